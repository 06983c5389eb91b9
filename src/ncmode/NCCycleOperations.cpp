#include "ncmode/NCCycleOperations.h"

#include <algorithm>
#include <cmath>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/motions/ContourShift.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/turning/CToolThread.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/TurningCut.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_NCCycleOperations {

constexpr double kUndefined = -999999.999;

rxyzcoord_record Point(double first, double second) { return rxyzcoord_record{first, second, 0.0}; }

void AddLine(CContour& contour, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    contour.AppendLineFromPoints(a, b);
}

bool StartOf(const CContour& c, rxyzcoord_record& p) { return c.GetStartPoint(p) != 0; }
bool EndOf(const CContour& c, rxyzcoord_record& p) { return c.GetEndPoint(p) != 0; }

const CToolData* BaseOf(const CToolData* tool)
{
    if (tool != nullptr && tool->GetToolClass() == toolclass::kForm)
        return static_cast<const CToolForm*>(tool)->GetBaseTool();
    return tool;
}

// The side of the profile, seen along the program's travel on it (Z to the
// right, X up, as G41 and G42 are meant), that the tool works from: the
// side of the cycle's start point beside the profile's longest line, which
// a profile the roughing cycles take (Z and X each one way) keeps on one
// side throughout. 0 left (G41), 1 right (G42); -1 when no line tells.
int ToolSide(const CContour& programOrder, const rxyzcoord_record& start)
{
    double longest = 0.0;
    int side = -1;
    for (const auto& member : programOrder.GetMemberList().Entities()) {
        const auto* line = dynamic_cast<const CTavLine*>(member.get());
        rxyzcoord_record a{}, b{};
        if (line == nullptr || !line->GetStartPoint(a) || !line->GetEndPoint(b))
            continue;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length > longest))
            continue;
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        const double cross = (b.x - a.x) * (start.y - my) - (b.y - a.y) * (start.x - mx);
        longest = length;
        side = std::fabs(cross) < 1e-9 ? -1 : (cross > 0.0 ? 0 : 1);
    }
    return side;
}

// The path of the nose's reference point that the control's compensation
// gives the oriented profile: beside it on the side the program names. The
// side away from the tool is the part's: there the control runs the nose
// into the part, and so does the path. It is shifted as the operations'
// own finishing path is (a reference point above the nose lifts the whole
// path, the ends of its lines to the blank too).
void CompensateNose(const CMachContourZeza& op, CContour& profile, bool onTheToolsSide)
{
    CContour path(profile);
    if (!onTheToolsSide)
        path.GetMemberList().ReverseChain();
    op.OffsetFinishingPath(path);
    if (!onTheToolsSide)
        path.GetMemberList().ReverseChain();
    // A profile the nose cannot run beside keeps its own path.
    if (path.GetMemberCount() > 0)
        profile.Copy(path);
}

std::vector<const CTavEntity*> MembersOf(const CContour& contour)
{
    std::vector<const CTavEntity*> members;
    for (const auto& member : contour.GetMemberList().Entities())
        members.push_back(member.get());
    return members;
}

// Where the tool stands before the record at index: the operation's start
// position moved on by the records before it.
rxyzcoord_record PositionBefore(const CMachiningData& op, std::size_t index)
{
    rxyzcoord_record at = op.GetStartPosition();
    const CCLRecordList& records = op.GetMainList();
    for (std::size_t i = 0; i < index && i < records.GetCount(); ++i)
        at = records.GetAt(i)->ComputeEndPoint(at);
    return at;
}

// A point halfway along a motion: on its arc for a circular one.
rxyzcoord_record MiddleOfMotion(const CCLRecord& record, const rxyzcoord_record& from,
                                const rxyzcoord_record& to)
{
    rxyzcoord_record middle{(from.x + to.x) / 2.0, (from.y + to.y) / 2.0, 0.0};
    if (record.GetType() != CL_CIRCULAR)
        return middle;
    const auto& arc = static_cast<const CCLCircular&>(record);
    const rxyzcoord_record c = arc.ComputeCentre(from);
    const double radius = std::hypot(from.x - c.x, from.y - c.y);
    double a0 = std::atan2(from.y - c.y, from.x - c.x);
    double a1 = std::atan2(to.y - c.y, to.x - c.x);
    if (arc.GetDirection() == 2 && a1 < a0)
        a1 += 2.0 * M_PI;
    else if (arc.GetDirection() != 2 && a0 < a1)
        a0 += 2.0 * M_PI;
    const double a = (a0 + a1) / 2.0;
    return rxyzcoord_record{c.x + radius * std::cos(a), c.y + radius * std::sin(a), 0.0};
}

}  // namespace detail_NCCycleOperations

bool ClassifyTurningTool(const CToolData* tool, NCTurningToolValues& values)
{
    if (tool == nullptr)
        return false;
    const CToolData* used = detail_NCCycleOperations::BaseOf(tool);
    if (used == nullptr)
        return false;
    const int cls = used->GetToolClass();
    if (cls == toolclass::kExternalTurning) {
        values.side = 1;
        if (const auto* ext = dynamic_cast<const CToolExtZeza*>(used))
            values.rotationAngle = ext->dRotationAngle;
    } else if (toolclass::IsBarTurning(cls)) {
        values.side = 2;
        values.rotationAngle = 0.0;
    } else {
        return false;
    }
    values.toolClass = cls;
    values.hand = used->GetHand();
    values.noseRadius = used->NoseRadius();
    values.turret = tool->nTurretPosition;
    return true;
}

// ---- single pass --------------------------------------------------------------------------

CNCMachSinglePass::CNCMachSinglePass() { m_nOperationType = FINISH_TURN; }

int CNCMachSinglePass::GenerateToolpath(CToolpathContext& context)
{
    using namespace detail_NCCycleOperations;
    SelectMainToolpath();
    const rxyzcoord_record s = m_cycleStart;
    // A regeneration starts from the two lines of the cycle again.
    m_MachiningProfile.RemoveAllMembers();
    if (m_nOperationType == FINISH_FACE) {
        AddLine(m_MachiningProfile, Point(m_dEndZ + m_dTaper, s.y), Point(m_dEndZ, m_dEndX));
        AddLine(m_MachiningProfile, Point(m_dEndZ, m_dEndX), Point(s.x, m_dEndX));
    } else {
        AddLine(m_MachiningProfile, Point(s.x, m_dEndX + m_dTaper), Point(m_dEndZ, m_dEndX));
        AddLine(m_MachiningProfile, Point(m_dEndZ, m_dEndX), Point(m_dEndZ, s.y));
    }
    NCTurningToolValues tool;
    if (!ClassifyTurningTool(context.tool, tool))
        return 0;
    m_nToolSide = tool.side;
    m_nToolClass = tool.toolClass;
    m_nToolHand = tool.hand;
    m_dNoseRadius = tool.noseRadius;
    m_dToolOrientationAngle = tool.rotationAngle;
    SetTurretPosition(tool.turret);
    TakeReferencePoint(*BaseOf(context.tool), tool.turret);
    m_PartSection.Copy(m_MachiningProfile);
    StartOf(m_MachiningProfile, m_StartPoint);
    EndOf(m_MachiningProfile, m_EndPoint);
    m_nOrientationCode = m_MachiningProfile.ComputeOrientationCode(
        opkind::TurningCutOf(m_nOperationType), tool.side, m_StartPoint, m_EndPoint, tool.rotationAngle, tool.hand,
        tool.toolClass == toolclass::kBackBore);
    SetClearanceLimits();
    AddFeedRate(m_dRoughFeedRate);
    AddRapidMotion(m_StartPoint.x, m_StartPoint.y, kUndefined, 0);
    for (const auto& member : m_MachiningProfile.GetMemberList().Entities()) {
        rxyzcoord_record end{};
        member->GetEndPoint(end);
        if (const auto* arc = dynamic_cast<const CTavArc*>(member.get())) {
            const auto& data = arc->GetArcData();
            AddCircularMotion(end.x, end.y, data.cx, data.cy, 0, 0, arc->GetOrientation() == 2 ? 2 : 1);
        } else {
            AddLinearMotion(end.x, end.y, kUndefined, 0);
        }
    }
    AddRapidMotion(s.x, s.y, kUndefined, 0);
    return 1;
}

// ---- contour cycles -------------------------------------------------------------------------

CNCMachContourZeza::CNCMachContourZeza() { m_nOperationType = CONTOUR_TURN; }

void CNCMachContourZeza::SetContour(const CContour& contour)
{
    m_storedCycleContour.Copy(contour);
    m_MachiningProfile.Copy(m_storedCycleContour);
}

bool CNCMachContourZeza::PrepareCycle(CToolpathContext& context, bool sideOneBecomesTwo)
{
    using namespace detail_NCCycleOperations;
    SelectMainToolpath();
    NCTurningToolValues tool;
    if (!ClassifyTurningTool(context.tool, tool))
        return false;
    m_nToolSide = tool.side;
    m_nToolClass = tool.toolClass;
    m_nToolHand = tool.hand;
    m_dNoseRadius = tool.noseRadius;
    m_dToolOrientationAngle = tool.rotationAngle;
    SetTurretPosition(tool.turret);
    // The nose's path under the control's compensation is that of the
    // tool's reference point, wherever its holder puts it, as in the job's
    // own operations: the shift its hand alone gives ran a K holder's nose
    // twice its radius into the part.
    TakeReferencePoint(*BaseOf(context.tool), tool.turret);
    if (!StartOf(m_MachiningProfile, m_StartPoint) || !EndOf(m_MachiningProfile, m_EndPoint))
        return false;
    m_nOrientationCode = m_MachiningProfile.ComputeOrientationCode(
        opkind::TurningCutOf(m_nOperationType), tool.side, m_StartPoint, m_EndPoint, tool.rotationAngle, tool.hand,
        tool.toolClass == toolclass::kBackBore);
    m_MachiningProfile.SetOrientationCode(m_nOrientationCode);
    CContour copy(m_MachiningProfile);
    m_nAreaShape = m_MachiningProfile.ClassifyProfile(copy, tool.rotationAngle);
    m_MachiningProfile.ApplyOrientation(1);
    SetClearanceLimits();
    if (sideOneBecomesTwo && m_nAreaShape == 1)
        m_nAreaShape = 2;
    return true;
}

void CNCMachContourZeza::BuildBlankContour()
{
    using namespace detail_NCCycleOperations;
    rxyzcoord_record s{}, e{};
    // A regeneration builds the blank afresh instead of adding two more lines.
    // The profile is in its oriented frame; the blank leaves in the drawing's.
    m_BlankSection.RemoveAllMembers();
    if (!StartOf(m_MachiningProfile, s) || !EndOf(m_MachiningProfile, e))
        return;
    AddLine(m_BlankSection, s, Point(s.x, e.y));
    AddLine(m_BlankSection, Point(s.x, e.y), e);
    m_BlankSection.SetOrientationCode(m_nOrientationCode);
    m_BlankSection.ApplyOrientation(2);
}

int CNCMachContourZeza::OutputCompensatedPass(const CContour& contour, int mode)
{
    if (contour.GetMemberCount() == 0)
        return 0;
    AddCompensation(mode);
    AddToolChange(m_dFinishCuttingSpeed, 0.0, 1);
    OutputContourPass(CContour(contour), 0);
    AddCompensation(2);
    return 1;
}

int CNCMachContourZeza::GenerateToolpath(CToolpathContext& context)
{
    // A regeneration starts from the cycle's profile again.
    m_MachiningProfile.Copy(m_storedCycleContour);
    // The allowances shift the profile where the program's signs put them,
    // in the program's own frame: a U of the wrong sign puts the allowance
    // into the part, as the control would.
    TranslateContourEntities(m_MachiningProfile, m_programShift.x, m_programShift.y);
    if (!PrepareCycle(context, true))
        return 0;
    m_MachiningProfile.ApplyOrientation(2);
    const int code = m_nOrientationCode;
    if (code == 102 || code == 103 || code == 106 || code == 108)
        m_MachiningProfile.GetMemberList().ReverseChain();
    m_MachiningProfile.ApplyOrientation(1);
    // With the control's compensation the profile is the part's: the nose
    // runs beside it, as the operation's own offset puts it (along the cut),
    // on the side G41 or G42 names.
    if (m_nNoseRadiusCompensation == 0 || m_nNoseRadiusCompensation == 1) {
        // The reader reversed a facing cycle's profile; the program runs it the other way.
        CContour programOrder(m_storedCycleContour);
        if (m_nOperationType == CONTOUR_FACE)
            programOrder.GetMemberList().ReverseChain();
        const int side = detail_NCCycleOperations::ToolSide(programOrder, m_cycleStart);
        detail_NCCycleOperations::CompensateNose(*this, m_MachiningProfile,
                                                 side == -1 || side == m_nNoseRadiusCompensation);
    }
    m_FinishProfile.Copy(m_MachiningProfile);
    // The blank's corner is taken in the profile's oriented frame: in the
    // facing frame the axes are exchanged, and a corner taken in the
    // drawing's frame would lie on the wrong side of the profile.
    BuildBlankContour();
    m_MachiningProfile.ApplyOrientation(2);
    m_MachiningProfile.ApplyOrientation(1);
    m_BlankSection.ApplyOrientation(1);
    SetAreaBox(CContour(m_MachiningProfile), CContour(m_BlankSection));
    int finalPass = 1;
    m_dCurrentFeed = m_dRoughFeedRate;
    if (RoughAreaAndContour(CContour(m_MachiningProfile), CContour(m_BlankSection), &finalPass) == 0)
        return 0;
    if (finalPass == 1) {
        rxyzcoord_record start{};
        if (m_nNoseRadiusCompensation == 0 || m_nNoseRadiusCompensation == 1) {
            m_FinishProfile.GetStartPoint(start);
            ApproachContourStart(CContour(m_FinishProfile), start);
            OutputCompensatedPass(m_FinishProfile, m_nNoseRadiusCompensation);
        } else {
            m_MachiningProfile.GetStartPoint(start);
            ApproachContourStart(CContour(m_MachiningProfile), start);
            OutputContourPass(CContour(m_MachiningProfile), 0);
        }
    }
    AddRapidXZ(m_cycleStart.x, m_cycleStart.y);
    m_MachiningProfile.ApplyOrientation(2);
    m_BlankSection.ApplyOrientation(2);
    return 1;
}

// ---- along the part -------------------------------------------------------------------------

CNCMachAlongPart::CNCMachAlongPart() { m_dDepthOfCut = 0.0; }

int CNCMachAlongPart::SelectCommand(const CToolData* tool, const CContour& contour, int toolKind)
{
    using namespace detail_NCCycleOperations;
    int side = 0, hand = 0, cls = 0;
    if (tool != nullptr) {
        NCTurningToolValues values;
        if (!ClassifyTurningTool(tool, values))
            return 0;
        side = values.side;
        hand = values.hand;
        cls = values.toolClass;
    } else {
        switch (toolKind) {
        case 0: side = 1; hand = 0; cls = 20; break;
        case 1: side = 1; hand = 2; cls = 20; break;
        case 2: side = 1; hand = 1; cls = 20; break;
        case 4: side = 2; hand = 0; cls = 22; break;
        case 5: side = 2; hand = 0; cls = 0; break;
        case 6: side = 2; hand = 0; cls = 21; break;
        default: return 0;
        }
    }
    m_nToolSide = side;
    m_nToolHand = hand;
    m_nToolClass = cls;
    rxyzcoord_record s{}, e{};
    StartOf(contour, s);
    EndOf(contour, e);
    m_StartPoint = s;
    m_EndPoint = e;
    const bool less = s.x < e.x;
    if (side == 1) {
        if (hand == 0)
            return less ? opkind::kContourFaceAlongPart : opkind::kContourTurnAlongPart;
        if (hand == 1)
            return less ? opkind::kContourTurnAlongPart : opkind::kContourFaceAlongPart;
        return opkind::kContourTurnAlongPart;
    }
    if (cls == toolclass::kInternalTurning)
        return less ? opkind::kContourFaceAlongPart : opkind::kContourTurnAlongPart;
    return !less ? opkind::kContourFaceAlongPart : opkind::kContourTurnAlongPart;
}

void CNCMachAlongPart::SetContourBlocks(const CContour& blocks, const std::vector<int>& lines, int leadLine)
{
    m_contourBlocks.Copy(blocks);
    m_blockLines = lines;
    m_nLeadLine = leadLine;
}

void CNCMachAlongPart::NoteLeadLine(std::size_t firstRecord)
{
    const std::size_t count = GetMainList().GetCount();
    if (m_nLeadLine < 1 || firstRecord >= count)
        return;
    if (m_recordLines.size() < count)
        m_recordLines.resize(count, -1);
    for (std::size_t i = firstRecord; i < count; ++i)
        m_recordLines[i] = m_nLeadLine;
}

int CNCMachAlongPart::GetRecordNCLine(std::size_t index) const
{
    return index < m_recordLines.size() ? m_recordLines[index] : -1;
}

void CNCMachAlongPart::NoteBlockLines(std::size_t firstRecord, rxyzcoord_record at)
{
    using namespace detail_NCCycleOperations;
    const std::vector<const CTavEntity*> blocks = MembersOf(m_contourBlocks);
    if (blocks.empty() || blocks.size() != m_blockLines.size())
        return;
    const CCLRecordList& records = GetMainList();
    std::size_t previous = blocks.size();
    // What the pass sets before its first motion (the compensation, the
    // finishing speed) stays on the line the tool came by.
    int line = firstRecord > 0 && firstRecord - 1 < m_recordLines.size() ? m_recordLines[firstRecord - 1] : -1;
    for (std::size_t i = firstRecord; i < records.GetCount(); ++i) {
        CCLRecord& record = *records.GetAt(i);
        const rxyzcoord_record end = record.ComputeEndPoint(at);
        const int type = record.GetType();
        if (type == CL_LINEAR || type == CL_CIRCULAR || type == CL_RAPID) {
            const rxyzcoord_record middle = MiddleOfMotion(record, at, end);
            // The block the motion runs beside: the nearest one, the block
            // before when two are as near (a corner's arc belongs to the
            // block it ends).
            std::size_t best = blocks.size();
            double nearest = 0.0;
            for (std::size_t b = 0; b < blocks.size(); ++b) {
                const double d = blocks[b]->DistanceTo(middle);
                if (best == blocks.size() || d < nearest - 1e-6 || (d < nearest + 1e-6 && b == previous)) {
                    best = b;
                    nearest = d;
                }
            }
            previous = best;
            line = m_blockLines[best];
        }
        if (line >= 1) {
            if (m_recordLines.size() <= i)
                m_recordLines.resize(i + 1, -1);
            m_recordLines[i] = line;
        }
        at = end;
    }
}

int CNCMachAlongPart::GenerateToolpath(CToolpathContext& context)
{
    m_recordLines.clear();
    m_MachiningProfile.Copy(m_storedCycleContour);
    if (!PrepareCycle(context, false))
        return 0;
    if ((m_nAreaShape == 1 || m_nAreaShape == 2) &&
        (m_dFinishAllowanceX != 0.0 || m_dFinishAllowanceZ != 0.0)) {
        const double larger = m_dFinishAllowanceZ > m_dFinishAllowanceX ? m_dFinishAllowanceZ
                                                                          : m_dFinishAllowanceX;
        m_dFinishAllowanceX = m_dFinishAllowanceZ = larger;
    }
    if (std::fabs(m_dFinishAllowanceX - m_dFinishAllowanceZ) < 1e-05)
        OffsetContourEntities(m_MachiningProfile, m_dFinishAllowanceZ, 1);
    m_MachiningProfile.ApplyOrientation(2);
    const int code = m_nOrientationCode;
    if (code == 102 || code == 103 || code == 106 || code == 108)
        m_MachiningProfile.GetMemberList().ReverseChain();
    m_MachiningProfile.ApplyOrientation(1);
    // With the control's compensation every pass runs beside the part's
    // profile, as the nose's offset puts it (along the cut), on the side G41
    // or G42 names.
    if (m_nNoseRadiusCompensation == 0 || m_nNoseRadiusCompensation == 1) {
        CContour programOrder(m_storedCycleContour);
        if (m_nOperationType == opkind::kContourFaceAlongPart)
            programOrder.GetMemberList().ReverseChain();
        const int side = detail_NCCycleOperations::ToolSide(programOrder, m_cycleStart);
        detail_NCCycleOperations::CompensateNose(*this, m_MachiningProfile,
                                                 side == -1 || side == m_nNoseRadiusCompensation);
    }
    m_FinishProfile.Copy(m_MachiningProfile);
    const double m = m_dFinishAllowanceX > m_dFinishAllowanceZ + 1e-05 ? m_dFinishAllowanceX
                                                                       : m_dFinishAllowanceZ;
    const int cuts = m_nNumberOfCuts > 0 ? m_nNumberOfCuts : 1;
    const double d = m_dTotalRelief / cuts;
    double r = m_dTotalRelief - m < d ? 0.0 : m_dTotalRelief - m - d;
    rxyzcoord_record p0 = GetStartPosition();
    OrientPoint(code, 1, p0);
    // Each pass lowers r by d > 0, so the passes end; a depth of 0 makes one pass.
    int guard = cuts + 2;
    while (r >= 0.0 && guard-- > 0) {
        const bool last = r == 0.0;
        CContour w(m_MachiningProfile);
        if (r >= 1e-05) {
            OffsetContourEntities(w, r, 1);
        }
        w.UpdateExtents();
        rxyzcoord_record s{}, e{};
        w.GetStartPoint(s);
        w.GetEndPoint(e);
        const std::size_t leadStart = GetMainList().GetCount();
        AddRapidOriented(p0.x, s.y, code);
        AddRapidOriented(s.x, s.y, code);
        NoteLeadLine(leadStart);
        const std::size_t passStart = GetMainList().GetCount();
        if (last && (m_nNoseRadiusCompensation == 0 || m_nNoseRadiusCompensation == 1))
            OutputCompensatedPass(m_FinishProfile, m_nNoseRadiusCompensation);
        else
            OutputContourPass(CContour(w), 0);
        NoteBlockLines(passStart, detail_NCCycleOperations::PositionBefore(*this, passStart));
        AddRapidOriented(e.x, p0.y, code);
        AddRapidOriented(p0.x, p0.y, code);
        if (last)
            break;
        r -= d;
        if (r < 0.0 || d <= 0.0)
            r = 0.0;
    }
    return 1;
}

// ---- threading --------------------------------------------------------------------------------

std::vector<double> ThreadPassDepths(double depth, int passes, double firstCut, int mode,
                                     double minimumDepth)
{
    std::vector<double> depths;
    if (passes < 1)
        passes = 1;
    double reached = 0.0;
    double remaining = depth;
    for (int k = 1; k <= passes; ++k) {
        const double dk = mode == 0 ? firstCut * std::sqrt(static_cast<double>(k)) : firstCut * k;
        if (dk - reached >= minimumDepth && dk < depth + 1e-09) {
            depths.push_back(k == passes ? depth : dk);
            remaining -= dk - reached;
            reached = dk;
            continue;
        }
        // Increments below the least depth of cut: passes of exactly that
        // depth, then one at the full depth. A least depth of 0 would never
        // end, so it counts as no such passes.
        while (minimumDepth > 1e-09 && remaining > minimumDepth + 1e-09 &&
               reached + minimumDepth < depth - 1e-09) {
            reached += minimumDepth;
            remaining -= minimumDepth;
            depths.push_back(reached);
        }
        depths.push_back(depth);
        return depths;
    }
    if (depths.empty() || std::fabs(depths.back() - depth) > 1e-09)
        depths.push_back(depth);
    return depths;
}

CNCMachThread::CNCMachThread()
{
    nNumberOfStarts = 1;
    nCuttingPasses = 1;
    nApproachMode = -1;
    nRetractPosition = 0;
}

void CNCMachThread::SetThreadGeometry(const rxyzcoord_record& end, double taper, double startZ)
{
    m_threadEnd = end;
    m_dTaperR = taper;
    m_dStartZ = startZ;
}

int CNCMachThread::GenerateToolpath(CToolpathContext& context)
{
    using namespace detail_NCCycleOperations;
    // The base's tool check sets the feed from the lead; the cycle's feed
    // is the programmed one.
    const double feed = dFeed;
    if (TakeTool(context.tool) == 0)
        return 0;
    dFeed = feed;
    if (!toolclass::IsThreading(nToolClass))
        return 0;
    ClearToolpath();
    if (CMachiningData::GenerateToolpath(context) == 0)
        return 0;
    SelectMainToolpath();
    pWorkSetUp = context.workSetUp;
    SetTurretPosition(context.tool->nTurretPosition);
    contThread.RemoveAllMembers();
    AddLine(contThread, Point(m_dStartZ, m_threadEnd.y + m_dTaperR), m_threadEnd);
    PurgeThreadContour();
    nMirrorMode = nToolClass == toolclass::kExternalThread ? 101 : 104;
    MirrorThreadContour();
    rxyzcoord_record S{}, E{};
    if (!StartOf(contThread, S) || !EndOf(contThread, E))
        return 0;
    const double half = dThreadAngle / 2.0;
    const double D = dThreadDepth - dFinishAllowance;
    if (D > dMaxThreadDepth + 1e-05 && dMaxThreadDepth > 0.0)
        platform::ShowMessageId(40486, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    const double dz = S.x - E.x;
    const double m = std::fabs(dz) > 1e-12 ? (S.y - E.y) / dz : 0.0;
    const double theta = std::atan(m);
    const double t = std::fabs(half - 90.0) < 1e-09 ? 0.0 : std::tan((90.0 - half) * M_PI / 180.0);
    const int n = std::max(1, nCuttingPasses);
    if (dFirstCutDepth <= 0.0)
        dFirstCutDepth = nInfeedMode == 0 ? D / std::sqrt(static_cast<double>(n)) : D / n;
    const double L2 = dExitDistance;
    ptCutStart = {S.x + dEntryDistance * std::cos(theta), S.y + dEntryDistance * std::sin(theta), 0.0};
    ptCutEnd = {E.x - L2 * std::cos(theta), E.y - L2 * std::sin(theta), 0.0};
    MirrorPoint(ptCutStart);
    MirrorPoint(ptCutEnd);
    const rxyzcoord_record Er{E.x - L2, E.y - D - m * L2, 0.0};
    const double c = dSafeApproach;
    const std::vector<double> depths =
        ThreadPassDepths(D, n, dFirstCutDepth, nInfeedMode, dMinDepthOfCut);
    const auto back = [this](rxyzcoord_record p) {
        MirrorPoint(p);
        return p;
    };
    double L1 = dEntryDistance;
    for (int i = 0; i < std::max(1, nNumberOfStarts); ++i) {
        if (i > 0)
            L1 += dThreadPitch;
        const rxyzcoord_record Sr{S.x + L1, S.y - D + m * L1, 0.0};
        const rxyzcoord_record A{S.x + L1, S.y + m * L1 + c, 0.0};
        const rxyzcoord_record C{Er.x, E.y - m * L2 + c, 0.0};
        rxyzcoord_record approach = A;
        if (Sr.y - Er.y < 1e-05)
            approach.y = C.y;
        if (i == 0) {
            ApproachViaClearance(back(approach));
            ptApproach = back(A);
            ptRetract = back(C);
        } else {
            RapidToPoint(back(approach));
        }
        const auto pass = [&](double x, int notFirst, int last) {
            rxyzcoord_record P{};
            if (t != 0.0) {
                const double L = S.x + L1;
                P.x = (L * t + (S.y - x - Sr.y) - S.x * m) / (t - m);
                P.y = (P.x - L) * t + Sr.y;
            } else {
                P = rxyzcoord_record{S.x + L1, S.y - x, 0.0};
            }
            const rxyzcoord_record Q{P.x, A.y + m * (P.x - A.x), 0.0};
            const rxyzcoord_record R{Er.x, E.y - m * L2 - x, 0.0};
            OutputPass(back(Q), back(P), back(R), back(A), back(C), notFirst, last);
        };
        for (std::size_t k = 0; k < depths.size(); ++k)
            pass(depths[k], k == 0 ? 0 : 1, k + 1 == depths.size() && nIdlePasses == 0 ? 1 : 0);
        for (int j = 1; j <= nIdlePasses; ++j)
            pass(D, 1, j == nIdlePasses ? 1 : 0);
    }
    MoveToRetractPosition();
    return 1;
}

// ---- grooving ---------------------------------------------------------------------------------

CNCMachGroove::CNCMachGroove()
{
    dFinishAllowance = 0.0;
    dWidthOfCut = 1.0;
    nProcess = 0;
    nCuttingMethod = 0;
    nApproachMode = 0;
    nRetractPosition = 0;
}

int CNCMachGroove::BuildGrooveContours(const rxyzcoord_record& start, double finalZ, double finalX,
                                       CToolData* tool)
{
    using namespace detail_NCCycleOperations;
    CToolData* used = tool;
    if (used != nullptr && used->GetToolClass() == toolclass::kForm)
        used = static_cast<CToolForm*>(used)->GetBaseTool();
    const int cls = used != nullptr ? used->GetToolClass() : 0;
    if (cls != toolclass::kFaceGroove && cls != toolclass::kExternalGroove && cls != toolclass::kInternalGroove) {
        platform::DoMessageBox("Invalid tool for grooving operation", platform::MB_OK);
        return 0;
    }
    // A cycle moves the insert's reference corner from the start to its
    // final Z and X; the insert reaches its width past it, the groove being
    // the whole sweep. A radial insert reaches along Z: towards +Z from the
    // corner "Left" (0), towards -Z from "Right" (1).
    double zs = start.x;
    double xs = start.y;
    auto* blade = dynamic_cast<CToolGrooving*>(used);
    if (cls != toolclass::kFaceGroove && blade != nullptr) {
        const double w = blade->dToolTipWidth;
        double& low = finalZ < zs ? finalZ : zs;
        double& high = finalZ < zs ? zs : finalZ;
        if (blade->nReferenceCorner == 0)
            high += w;
        else
            low -= w;
    }
    // A plunge alone goes to the programmed X, not to the insert's far side.
    const double programmedX = finalX;
    const bool inward = finalX < xs;
    if (cls == toolclass::kFaceGroove && blade != nullptr) {
        // The blade faces the way the cycle plunges, whatever face the
        // library's tool was kept for: the machine cuts the face the program
        // goes into (the tool is this program's copy). Drawn the other way
        // round its blade and holder stood in the part.
        if (auto* face = dynamic_cast<CToolFaceGroove*>(blade))
            face->iToolDirection = finalZ < zs ? 1 : 0;
        // A face insert reaches across the face: away from the axis from
        // its corner "Smaller dia." (1), towards it from "Larger dia." (0).
        const double w = blade->dToolTipWidth;
        double& low = inward ? finalX : xs;
        double& high = inward ? xs : finalX;
        if (blade->nReferenceCorner == 1)
            high += w;
        else
            low -= w;
    }
    m_dFinalZ = finalZ;
    m_dFinalX = programmedX;
    CContour& outline = contGroove;
    outline.RemoveAllMembers();
    m_opening.RemoveAllMembers();
    if (cls == toolclass::kFaceGroove) {
        const int g = used->GetToolDirection();
        AddLine(outline, Point(zs, xs), Point(finalZ, xs));
        AddLine(outline, Point(finalZ, xs), Point(finalZ, finalX));
        AddLine(outline, Point(finalZ, finalX), Point(zs, finalX));
        if (inward) {
            m_nCuttingDirection = 0;
            if (g == 1)
                outline.GetMemberList().ReverseChain();
            AddLine(m_opening, Point(zs, xs), Point(zs, finalX));
        } else {
            m_nCuttingDirection = 1;
            if (g == 0)
                outline.GetMemberList().ReverseChain();
            AddLine(m_opening, Point(zs, finalX), Point(zs, xs));
        }
        nGrooveType = finalZ < zs ? RIGHT_FACE : LEFT_FACE;
        return 1;
    }
    AddLine(outline, Point(zs, xs), Point(zs, finalX));
    AddLine(outline, Point(zs, finalX), Point(finalZ, finalX));
    AddLine(outline, Point(finalZ, finalX), Point(finalZ, xs));
    if (finalZ < zs) {
        m_nCuttingDirection = 1;
        AddLine(m_opening, Point(zs, xs), Point(finalZ, xs));
    } else {
        m_nCuttingDirection = 0;
        if (cls == toolclass::kExternalGroove)
            outline.GetMemberList().ReverseChain();
        AddLine(m_opening, Point(finalZ, xs), Point(zs, xs));
    }
    nGrooveType = finalX < xs ? EXTERNAL : INTERNAL;
    return 1;
}

int CNCMachGroove::GenerateToolpath(CToolpathContext& context)
{
    using namespace detail_NCCycleOperations;
    ClearToolpath();
    SelectMainToolpath();
    const rxyzcoord_record start = GetStartPosition();
    m_nPlungeCount = 0;
    if (m_nPlungeOnly != 0) {
        m_nPlungeCount = 1;
        AddFeedRate(dRoughFeed);
        AddLinearMotion(kUndefined, m_dFinalX, kUndefined, 0);
        AddRapidMotion(kUndefined, start.y, kUndefined, 0);
        return 1;
    }
    if (context.tool == nullptr)
        return 1;
    SetTurretPosition(context.tool->nTurretPosition);
    // The tool change of the passes names the cycle's tool.
    AssignToolNumber(context.tool->nToolNumber);
    SetToolNumber(context.tool->nToolNumber);
    // The grooving operation's own passes cut the outline: its insert's
    // corner radius, the finish allowance and the depth the insert reaches.
    // An outline they refuse (said why) leaves no toolpath.
    if (CutOutline(context, m_opening) == 0) {
        ClearToolpath();
        return 1;
    }
    m_nPlungeCount = CountPlunges(contGroove);
    // The cycle ends where it started.
    AddRapidXZ(start.x, start.y);
    return 1;
}
