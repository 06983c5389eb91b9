/*
 * Turns contour entities or a single motion into NC text: it loads end point, centre and radius
 * into the post-processor's variables and expands the matching block template. The post keeps
 * these values from block to block, so order matters: the previous position is noted before the
 * new one is set, and centre offsets are measured from it. With swapped axes the drawing's y goes
 * to the X word and its x to the Z word. The insert methods put the finished text in place of the
 * editor's selection.
 */
#include "ncgen/motiontext/CMotionNCText.h"

#include <cmath>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMRapidMotion.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/motiontext/NCTextEditor.h"

// The list is kept by pointer and must stay alive until the text has been made; a null list gives
// an empty text.
CMotionNCText::CMotionNCText(const std::vector<const CTavEntity*>* entities, ncgen::CPostProcessor& post)
    : m_pEntities(entities), m_post(post) {}

// Swaps the axes and chooses the factor that TakeDiameterFactor later hands to the post: 2 for
// mode 1, otherwise 1.
void CMotionNCText::SetLathe(int programMode) {
    m_nAxisSwap = 1;
    m_nDiameterFactor = programMode == 1 ? 2 : 1;
}

// With swapped axes the point x 50, y 10 gives X 10, Y 50 and Z 50. Without the swap it gives X
// 50, Y 10, and Z is not set.
void CMotionNCText::SetPosition(double x, double y) {
    m_post.SetSysVarValue(ncgen::var::X_COORD, m_nAxisSwap == 1 ? y : x);
    m_post.SetSysVarValue(ncgen::var::Y_COORD, m_nAxisSwap == 1 ? x : y);
    if (m_nAxisSwap == 1) m_post.SetSysVarValue(ncgen::var::Z_COORD, x);
}

// Swaps the centre just as SetPosition swaps the point, so that offsets between the two stay on
// one axis.
void CMotionNCText::SetCentre(double x, double y) {
    m_post.SetSysVarValue(ncgen::var::CENTER_X, m_nAxisSwap == 1 ? y : x);
    m_post.SetSysVarValue(ncgen::var::CENTER_Y, m_nAxisSwap == 1 ? x : y);
    if (m_nAxisSwap == 1) m_post.SetSysVarValue(ncgen::var::CENTER_Z, x);
}

// This also wipes the position that NotePrevious stored; a caller that still needs it must copy it
// first.
void CMotionNCText::ForgetModalWords() {
    ncgen::OutputState& s = m_post.m_state;
    s.lastX = s.lastY = s.lastZ = ncgen::kUnsetValue;
    // Unset, every coordinate differs from them: the first block writes all
    // it has, the blocks after it what changes.
    s.coordinatesKnown = 1;
    s.lastMotionCode.clear();
}

// A factor of 0 or less means none was chosen, and the post's own stays in force.
void CMotionNCText::TakeDiameterFactor() {
    if (m_nDiameterFactor > 0) m_post.m_state.diameterFactor = m_nDiameterFactor;
}

// Reads the variables, where the axes are already swapped, so it must run before SetPosition
// overwrites them.
void CMotionNCText::NotePrevious() {
    m_post.GetSysVarValue(ncgen::var::X_COORD, m_post.m_state.lastX);
    m_post.GetSysVarValue(ncgen::var::Y_COORD, m_post.m_state.lastY);
}

// Empties out first, so one string can serve for many blocks. Only the result -8 is passed on;
// every other result becomes 0.
int CMotionNCText::Expand(int templateIndex, std::string& out) {
    std::string tpl = m_post.m_post.Template(templateIndex);
    out.clear();
    return m_post.ProcessBlockTemplate(tpl, out) == -8 ? -8 : 0;
}

int CMotionNCText::PointBlock(double x, double y, double, std::string& out) {
    NotePrevious();
    SetPosition(x, y);
    return Expand(ncgen::gpt::kTplRapid, out);
}

int CMotionNCText::LineBlock(double x, double y, double, std::string& out) {
    NotePrevious();
    SetPosition(x, y);
    return Expand(ncgen::gpt::kTplLinear, out);
}

int CMotionNCText::ArcBlock(const rxyzcoord_record& end, const rxyzcoord_record& centre, double radius,
                            std::string& out) {
    NotePrevious();
    return ArcFrom(m_post.m_state.lastX, m_post.m_state.lastY, end, centre, radius, out);
}

// The previous point comes as arguments because MotionText has already unset the one in the post's
// state when it calls this.
int CMotionNCText::ArcFrom(double previousX, double previousY, const rxyzcoord_record& end,
                           const rxyzcoord_record& centre, double radius, std::string& out) {
    SetPosition(end.x, end.y);
    SetCentre(centre.x, centre.y);
    m_post.SetSysVarValue(ncgen::var::ARC_RADIUS, radius);
    // Modes 0 and 1 rewrite the centre relative to the arc's start, in the form chosen below; in
    // any other mode it stays the coordinates SetCentre stored.
    const int mode = m_post.m_post.I16(ncgen::gpt::kArcCentreMode);
    if (mode == 0 || mode == 1) {
        double cx = 0.0, cy = 0.0;
        // Read back from the variables rather than taken from centre, since previousX and
        // previousY are in swapped axes too.
        m_post.GetSysVarValue(ncgen::var::CENTER_X, cx);
        m_post.GetSysVarValue(ncgen::var::CENTER_Y, cy);
        // For a start at 4 and a centre at 10 on one axis, form 0 gives 6, form 1 gives -6 and
        // form 2 gives 6. For a start at 10 and a centre at 4 they give -6, 6 and 6.
        switch (m_post.m_post.I16(ncgen::gpt::kArcCentreForm)) {
        case 0: cx -= previousX, cy -= previousY; break;
        case 1: cx = previousX - cx, cy = previousY - cy; break;
        case 2: cx = std::fabs(cx - previousX), cy = std::fabs(cy - previousY); break;
        default: break;
        }
        m_post.SetSysVarValue(ncgen::var::CENTER_X, cx);
        m_post.SetSysVarValue(ncgen::var::CENTER_Y, cy);
        // After the swap cy belongs to the drawing's x, which is the Z axis, as in SetCentre.
        if (m_nAxisSwap == 1) m_post.SetSysVarValue(ncgen::var::CENTER_Z, cy);
    }
    return Expand(ncgen::gpt::kTplCircular, out);
}

// The first line or arc gets a rapid block to its start point ahead of its own block. Later
// entities are written by their end points alone, so the list must hold them in order, each
// starting where the last one ended.
std::string CMotionNCText::EntitiesText() {
    std::string text;
    if (m_pEntities == nullptr) return text;
    m_post.m_state.lastX = m_post.m_state.lastY = ncgen::kUnsetValue;
    // This default gives way to the factor set by SetLathe, if there is one.
    m_post.m_state.diameterFactor = m_nAxisSwap == 1 ? 2 : 1;
    TakeDiameterFactor();
    if (m_nAxisSwap == 1) {
        // The contour is pasted into a program the post never saw: its first
        // blocks say everything.
        ForgetModalWords();
        m_post.SetSysVarInteger(ncgen::var::abs_incr_mode, 0);
    }
    bool first = true;
    std::string block;
    for (const CTavEntity* entity : *m_pEntities) {
        if (first) {
            if (const auto* line = dynamic_cast<const CTavLine*>(entity)) {
                // The flag is cleared with the marker, so the marker is written once, and only
                // ahead of a contour whose first line or arc is a line.
                if (m_nInsertZ == 1) {
                    text += "(**INSERT Z HERE)\n";
                    m_nInsertZ = 0;
                }
                rxyzcoord_record s;
                line->GetStartPoint(s);
                SetPosition(s.x, s.y);
                Expand(ncgen::gpt::kTplRapid, block);
                text += block + "\n";
                first = false;
            } else if (const auto* arc = dynamic_cast<const CTavArc*>(entity)) {
                m_post.m_state.arcDirection = arc->GetOrientation();
                const rxyzcoord_record s = arc->StartPoint();
                SetPosition(s.x, s.y);
                SetCentre(arc->GetArcData().cx, arc->GetArcData().cy);
                m_post.SetSysVarValue(ncgen::var::ARC_RADIUS, arc->GetRadius());
                Expand(ncgen::gpt::kTplRapid, block);
                text += block + "\n";
                first = false;
            }
        }
        // The first entity passes through here as well: a contour of one line gives two blocks,
        // the rapid to its start and the line to its end.
        if (const auto* line = dynamic_cast<const CTavLine*>(entity)) {
            rxyzcoord_record e;
            line->GetEndPoint(e);
            LineBlock(e.x, e.y, e.z, block);
        } else if (const auto* arc = dynamic_cast<const CTavArc*>(entity)) {
            const arctype_record& data = arc->GetArcData();
            const rxyzcoord_record s = arc->StartPoint(), e = arc->EndPoint();
            // Its sweep decides the sign of a radius word (R- from 180 degrees).
            m_post.SetCurrentArc(arc->GetOrientation(), s.x, s.y, e.x, e.y, data.cx, data.cy);
            ArcBlock(e, rxyzcoord_record{data.cx, data.cy, data.cz}, data.radius, block);
        } else if (const auto* point = dynamic_cast<const CTavPoint*>(entity)) {
            const rxyzcoord_record& p = point->GetPoint();
            PointBlock(p.x, p.y, p.z, block);
        } else {
            // Skips the append below, as block still holds the text of the entity before.
            continue;
        }
        text += block + "\n";
    }
    return text;
}

// A motion that is neither type 13 or 14 nor circular gives the end-of-block text alone.
std::string CMotionNCText::MotionText(const CSingleMotion& motion) {
    std::string block;
    rxyzcoord_record end = motion.GetEndPoint();
    int mode = motion.GetInputMode();
    // In this mode the end point holds the distance in x and the angle in degrees in y: distance
    // 10 at 30 degrees becomes the increments 8.66 and 5.
    if (mode == 2) {
        // Angle and distance from wherever the tool stands: the control
        // takes them as the increments they make.
        const double angle = end.y * M_PI / 180.0, distance = end.x;
        end = rxyzcoord_record{distance * std::cos(angle), distance * std::sin(angle), end.z};
        mode = 1;
    }
    TakeDiameterFactor();
    const int type = motion.GetMotionType();
    if (type == 13 || type == 14) {
        m_post.SetSysVarInteger(ncgen::var::abs_incr_mode, mode);
        int compensation = 2;
        if (const auto* feed = dynamic_cast<const CSMFeedMotion*>(&motion)) compensation = feed->GetCompensation();
        if (const auto* rapid = dynamic_cast<const CSMRapidMotion*>(&motion)) compensation = rapid->GetCompensation();
        m_post.SetSysVarInteger(ncgen::var::CRC_CODE, compensation);
        NotePrevious();
        ForgetModalWords();
        SetPosition(end.x, end.y);
        Expand(type == 13 ? ncgen::gpt::kTplLinear : ncgen::gpt::kTplRapid, block);
    } else if (const auto* arc = dynamic_cast<const CSMCircularMotion*>(&motion)) {
        m_post.m_state.arcDirection = arc->GetDirection();
        // Where the arc starts is the program's business: the radius word
        // asks for the shorter arc.
        m_post.m_state.arcSweptAngle = 0.0;
        m_post.SetSysVarInteger(ncgen::var::abs_incr_mode, mode);
        NotePrevious();
        // Saved before ForgetModalWords unsets them; otherwise the centre offsets would be
        // measured from the unset value.
        const double previousX = m_post.m_state.lastX, previousY = m_post.m_state.lastY;
        ForgetModalWords();
        ArcFrom(previousX, previousY, end, arc->GetCenter(), arc->GetRadius(), block);
    }
    std::string endOfBlock;
    ncgen::CPostProcessor::ExpandControlCodes(endOfBlock, m_post.m_post.Text(ncgen::gpt::kEndOfBlock, 60));
    return block + endOfBlock;
}

void CMotionNCText::InsertEntities(NCTextEditor& editor) {
    const std::string text = EntitiesText();
    // An empty text must not reach the editor, where it would replace the selection with nothing.
    if (!text.empty()) editor.ReplaceSelection(text);
}

void CMotionNCText::InsertMotion(const CSingleMotion& motion, NCTextEditor& editor) {
    const std::string text = MotionText(motion);
    if (!text.empty()) editor.ReplaceSelection(text);
}
