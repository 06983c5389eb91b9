// The diameter types D1 to D4: the groove on one picked line at the
// reference point, its mirrored placements offered in the selection dialog,
// and the pieces that remain of the line.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/objects/undercuts/CTavUndercut.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "geometry/objects/undercuts/UndercutGeometry.h"
#include "geometry/objects/undercuts/UndercutMessages.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_UndercutDiameter {

using namespace undercutgeom;

// One entity of a profile or picture. isArc decides whether line or arc is read; the other one
// stays at its default.
struct Item {
    bool isArc = false;
    Seg line;
    arctype_record arc;
};

struct Construction {
    std::vector<Item> items;  // in the working list's order
    rxyzcoord_record far{};   // F
    void Line(const Seg& l) { items.push_back(Item{false, l, {}}); }
    void Arc(const arctype_record& a) { items.push_back(Item{true, {}, a}); }
};

// A failed construction: message, script and code, and the entities of the
// picture (mirrored like the groove before they are shown).
struct Failure {
    std::string message;
    int script = 0;
    int code = 0;
    std::vector<Item> picture;
    bool messageBoxOnly = false;
};

// Fills f for a corner that could not be rounded. The arc is built again in mode 1, which does not
// test whether the tangent points fall on the lines, so the picture can show an arc that is too
// large for them. Parallel lines give no arc at all, and the picture then has only the lines.
void FilletFailure(Failure& f, unsigned message, int script, int code,
                   const std::vector<Item>& lines, const Seg& lineCopy, const Seg& a, const Seg& b,
                   double radius)
{
    f.message = Message(message);
    f.script = script;
    f.code = code;
    f.picture = lines;
    f.picture.push_back(Item{false, lineCopy, {}});
    Seg ca = a, cb = b;
    arctype_record untrimmed;
    if (Fillet(ca, cb, radius, 1, untrimmed))
        f.picture.push_back(Item{true, {}, untrimmed});
}

// Keeps (radius - depth) / radius at or above -1, the lower end of what asin accepts: a depth of 3
// needs a radius of at least 1.5. The test for a positive radius also rules out dividing by zero.
bool RadiusReachesDepth(double radius, double depth) { return radius > 0.0 && radius >= depth * 0.5; }

// Works in a frame at R: theta runs along the line, the groove goes back from R and rises towards
// theta + 90. With L1 = 4, D1 = 1, A1 = 45 and A2 = 0, Q1 is 5 back on the line, Q2 is 4 back and
// 1 up, and Q3 is 1 above R. Dividing by the cosines makes Q2 rise by exactly D1 and puts Q3
// straight above R for other angles too.
bool BuildD1(const double* p, const rxyzcoord_record& R, double theta, const Seg& copy,
             Construction& c, Failure& f)
{
    const double L1 = p[0], R1 = p[1], R2 = p[2], A1 = p[3], A2 = p[4], D1 = p[5];
    const rxyzcoord_record Q1 = AtAngle(theta + 180.0, R, L1 + D1 * std::tan(Rad(A1)));
    const rxyzcoord_record Q2 = AtAngle(theta + 90.0 - A1, Q1, D1 / std::cos(Rad(A1)));
    const rxyzcoord_record Q3 = AtAngle(theta + A2, Q2, L1 / std::cos(Rad(A2)));
    Seg flank{Q1, Q2}, bottom{Q2, Q3}, square{Q3, R};
    arctype_record arc1{}, arc2{};
    const bool hasArc1 = R1 > 0.0, hasArc2 = R2 > 0.0;
    if (hasArc1) {
        const Seg a = flank, b = bottom;
        if (!Fillet(flank, bottom, R1, 0, arc1)) {
            FilletFailure(f, 40634, 25662, 3,
                          {Item{false, flank, {}}, Item{false, bottom, {}}, Item{false, square, {}}},
                          copy, a, b, R1);
            return false;
        }
    }
    // The first fillet has already shortened bottom, so this one succeeds only if both roundings
    // fit on it together. A radius of 0 leaves its corner sharp.
    if (hasArc2) {
        const Seg a = square, b = bottom;
        if (!Fillet(square, bottom, R2, 0, arc2)) {
            std::vector<Item> lines{Item{false, flank, {}}, Item{false, bottom, {}},
                                    Item{false, square, {}}};
            if (hasArc1)
                lines.push_back(Item{true, {}, arc1});
            FilletFailure(f, 40634, 25662, 5, lines, copy, a, b, R2);
            return false;
        }
    }
    c.Line(flank);
    c.Line(bottom);
    c.Line(square);
    if (hasArc1) c.Arc(arc1);
    if (hasArc2) c.Arc(arc2);
    c.far = Q1;
    return true;
}

// The flank rises from S1 on the line to depth D1, the bottom runs parallel to the line, and an
// arc of radius R2 leads down to R. The bottom is first drawn up to the point above R and then cut
// back to the arc.
bool BuildD2(const double* p, const rxyzcoord_record& R, double theta, const Seg& copy,
             Construction& c, Failure& f)
{
    const double L1 = p[0], R1 = p[1], R2 = p[2], A1 = p[3], D1 = p[4];
    const double run = L1 - D1 / std::tan(Rad(A1));
    // run is what the flank leaves of L1: 5 - 1 / tan(45) = 4. Written as a negated comparison,
    // the test also rejects the NaN or minus infinity that an angle of 0 can produce.
    if (!(run >= 1e-05)) {
        f.message = Message(40638);
        f.messageBoxOnly = true;
        return false;
    }
    if (!RadiusReachesDepth(R2, D1)) {
        f.message = Message(40137);
        f.messageBoxOnly = true;
        return false;
    }
    const rxyzcoord_record S1 = AtAngle(theta + 180.0, R, L1);
    const rxyzcoord_record S2 = AtAngle(theta + A1, S1, D1 / std::sin(Rad(A1)));
    const rxyzcoord_record S3 = AtAngle(theta, S2, run);
    Seg flank{S1, S2}, bottom{S2, S3};
    arctype_record arc1{};
    const bool hasArc1 = R1 > 0.0;
    if (hasArc1) {
        const Seg a = flank, b = bottom;
        if (!Fillet(flank, bottom, R1, 0, arc1)) {
            FilletFailure(f, 40611, 25663, 3, {Item{false, flank, {}}, Item{false, bottom, {}}},
                          copy, a, b, R1);
            return false;
        }
    }
    // Places the centre so that the circle passes through R and its top lies at height D1. With R2
    // = 2 and D1 = 1, alpha is 30 degrees and the centre sits 1.73 back and 1 below the line. The
    // arc covers the part from R up to that top.
    const double alpha = Deg(std::asin(std::max(-1.0, std::min(1.0, (R2 - D1) / R2))));
    const rxyzcoord_record C2 = AtAngle(theta - 180.0 + alpha, R, R2);
    const arctype_record flankArc = MakeArc(C2, R2, theta + alpha, theta + 90.0);
    // A fillet returns bottom already turned round, while an unrounded bottom still starts at S2.
    // The cut below moves the start, so that must be the end at S3.
    if (!Same(bottom.s, S3))
        Reverse(bottom);
    rxyzcoord_record hits[2];
    // The arc's top lies on the bottom's own line. If the flank or its fillet takes up too much
    // length, the top falls beyond the remaining bottom, there is no hit and the build fails.
    if (CrossSegmentArc(bottom, flankArc, hits) != 1) {
        f.message = Message(40639);
        f.script = 25663;
        f.code = 45;
        f.picture = {Item{false, flank, {}}, Item{false, bottom, {}}};
        if (hasArc1)
            f.picture.push_back(Item{true, {}, arc1});
        f.picture.push_back(Item{false, copy, {}});
        f.picture.push_back(Item{true, {}, flankArc});
        return false;
    }
    bottom.s = hits[0];
    c.Line(flank);
    c.Line(bottom);
    if (hasArc1) c.Arc(arc1);
    c.Arc(flankArc);
    c.far = S1;
    return true;
}

// The whole groove is one arc whose height above the line is D1. With R1 = 2 and D1 = 1, beta is
// 30 degrees and the far end is 2 * 2 * cos(30) = 3.46 back from R. At R1 = D1 / 2, beta is -90,
// the arc closes to a full circle and the far end meets R.
bool BuildD3(const double* p, const rxyzcoord_record& R, double theta, Construction& c,
             Failure& f)
{
    const double R1 = p[0], D1 = p[1];
    if (!RadiusReachesDepth(R1, D1)) {
        f.message = MessageFormatted(40128, D1 * 0.5);
        f.messageBoxOnly = true;
        return false;
    }
    const double beta = Deg(std::asin(std::max(-1.0, std::min(1.0, (R1 - D1) / R1))));
    const rxyzcoord_record C = AtAngle(theta - 180.0 + beta, R, R1);
    c.Arc(MakeArc(C, R1, theta + beta, theta + 180.0 - beta));
    c.far = AtAngle(theta + 180.0 - beta, C, R1);
    return true;
}

// Two equal arcs, one at R and one at the point L1 back, each rise to depth D1, and a flat bottom
// joins their tops. With L1 = 6, R1 = 2 and D1 = 1 the tops lie 1.73 and 4.27 back, which leaves a
// bottom of 2.54.
bool BuildD4(const double* p, const rxyzcoord_record& R, double theta, const Seg& copy,
             Construction& c, Failure& f)
{
    const double L1 = p[0], R1 = p[1], D1 = p[2];
    if (!RadiusReachesDepth(R1, D1)) {
        f.message = MessageFormatted(40128, D1 * 0.5);
        f.messageBoxOnly = true;
        return false;
    }
    const double beta = Deg(std::asin(std::max(-1.0, std::min(1.0, (R1 - D1) / R1))));
    const rxyzcoord_record C1 = AtAngle(theta - 180.0 + beta, R, R1);
    const arctype_record arc1 = MakeArc(C1, R1, theta + beta, theta + 90.0);
    const rxyzcoord_record Q = AtAngle(theta - 180.0, R, L1);
    const rxyzcoord_record C2 = AtAngle(theta - beta, Q, R1);
    const arctype_record arc2 = MakeArc(C2, R1, theta + 90.0, theta + 180.0 - beta);
    const Seg bottom{AtAngle(theta + 90.0, C1, R1), AtAngle(theta + 90.0, C2, R1)};
    // Too large a radius makes the arcs overlap. The limit in the message is the radius of a
    // single arc with chord L1 and height D1: for L1 = 6 and D1 = 1 it is (9 + 1) * 0.5 / 1 = 5,
    // where the two tops coincide.
    if (CrossArcs(arc1, arc2) > 0) {
        f.message = MessageFormatted(40640, (L1 * L1 * 0.25 + D1 * D1) * 0.5 / D1);
        f.script = 25664;
        f.code = 234;
        f.picture = {Item{false, bottom, {}}, Item{true, {}, arc1}, Item{true, {}, arc2},
                     Item{false, copy, {}}};
        return false;
    }
    c.Line(bottom);
    c.Arc(arc1);
    c.Arc(arc2);
    c.far = Q;
    return true;
}

// Mirrors every entity of the list about the line a-b.
void MirrorList(CEntityList& list, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    for (auto& e : list.Entities()) {
        if (e->GetType() == ENTITY_LINE) {
            auto* line = static_cast<CTavLine*>(e.get());
            const rxyzcoord_record s = Reflect(line->StartPoint(), a, b);
            const rxyzcoord_record t = Reflect(line->EndPoint(), a, b);
            line->SetLineData(s.x, s.y, s.z, t.x, t.y, t.z);
        } else if (e->GetType() == ENTITY_ARC) {
            auto* arc = static_cast<CTavArc*>(e.get());
            arc->SetArcData(ReflectArc(arc->GetArcData(), a, b));
        }
    }
}

// The mirror of a candidate code: 22 about R-F, 4 about the bisector, 3 both.
void MirrorByCode(CEntityList& list, int code, const rxyzcoord_record& R,
                  const rxyzcoord_record& F)
{
    // The second axis passes through the midpoint of R-F at right angles to it. With R = (10, 0)
    // and F = (6, 0), the point (7, 1) goes to (7, -1) for code 22, (9, 1) for 4 and (9, -1) for
    // 3. Code 1 changes nothing.
    rxyzcoord_record mid = Pt((R.x + F.x) / 2.0, (R.y + F.y) / 2.0);
    const double gamma = std::atan2(F.y - R.y, F.x - R.x) + 1.5707963265;
    const rxyzcoord_record perp = Pt(mid.x + 10.0 * std::cos(gamma), mid.y + 10.0 * std::sin(gamma));
    if (code == 3 || code == 22)
        MirrorList(list, R, F);
    if (code == 3 || code == 4)
        MirrorList(list, mid, perp);
}

void AddItems(CEntityList& list, const std::vector<Item>& items, platform::COLORREF colour)
{
    for (const Item& item : items) {
        if (item.isArc)
            list.AddArcFromRecord(item.arc, colour);
        else
            list.AddLineFromRecord(item.line.s, item.line.e, colour);
    }
}

}  // namespace detail_UndercutDiameter

// Runs in a fixed order: ask for the parameters, build the groove, fill the working list with
// groove and remaining line pieces, let the user pick a placement, then copy the groove into the
// members. The members are replaced only after a placement is accepted, and the returns from the
// build onwards leave the working list empty or untouched.
int CTavUndercut::GenerateDiameter(CTavLine* line, UndercutLineRecord* firstOut,
                                   UndercutLineRecord* secondOut)
{
    using namespace detail_UndercutDiameter;
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    if (dialogs == nullptr)
        return 0;
    Seg picked;
    line->GetLineData(picked.s.x, picked.s.y, picked.s.z, picked.e.x, picked.e.y, picked.e.z);
    const double radius =
        std::fabs(picked.s.y - picked.e.y) <= 1e-05 ? std::fabs(picked.s.y) : -1.0;
    const double second = Dist(picked.e, m_reference);
    double values[8] = {};
    for (int i = 0; i < 8; ++i)
        values[i] = m_params[static_cast<std::size_t>(i)];
    if (EditParameters(radius, second, values) != 1)
        return 0;
    // Stored before the build, so that after a return of 2 the block already holds the new entries
    // for the next call.
    SetParameters(values, Info().count);

    CTavLine lineCopy(picked.s, picked.e);
    rxyzcoord_record P1 = picked.s, P2 = picked.e;
    // P1 becomes the end with the larger x, or the lower end of a vertical line, whatever
    // direction the line was drawn in. The groove therefore always extends from R towards P2.
    if (P1.x < P2.x)
        std::swap(P1, P2);
    if (P1.x == P2.x && P1.y > P2.y)
        std::swap(P1, P2);
    const rxyzcoord_record R = Pt(m_reference.x, m_reference.y);
    // With R on P1 the direction from R to P1 is undefined, so the same direction is taken from
    // P2.
    const double theta = Same(R, P1) ? AngleOf(P2, R) : AngleOf(R, P1);
    const Seg copySeg{picked.s, picked.e};

    Construction c;
    Failure f;
    bool built = false;
    switch (m_nTypeIndex) {
    case 11: built = BuildD1(m_params.data(), R, theta, copySeg, c, f); break;
    case 12: built = BuildD2(m_params.data(), R, theta, copySeg, c, f); break;
    case 13: built = BuildD3(m_params.data(), R, theta, c, f); break;
    case 14: built = BuildD4(m_params.data(), R, theta, copySeg, c, f); break;
    default: return 0;
    }
    CEntityList& list = dialogs->PictureList();
    if (!built) {
        if (f.messageBoxOnly) {
            platform::ShowMessageIdAlt(f.message, platform::MB_OK);
            return 2;
        }
        AddItems(list, f.picture, 0xFFFFFF);
        MirrorByCode(list, 3, R, c.far);
        dialogs->ShowFailure(f.message, f.script, 0, f.code);
        list.DeleteAll();
        return 2;
    }

    list.DeleteAll();
    AddItems(list, c.items, 0xFFFFFF);
    // Colours the groove before the line pieces are added, so those keep their own white.
    const platform::COLORREF colour = m_color;
    list.SetAllColor(&colour);
    int pieces = 0;
    const rxyzcoord_record F = c.far;
    // Starting from the caller's values means a record for which there is no piece goes back
    // unchanged.
    UndercutLineRecord records[2] = {firstOut ? *firstOut : UndercutLineRecord{},
                                     secondOut ? *secondOut : UndercutLineRecord{}};
    // A piece exists only where a groove end lies strictly inside the line. For a line from x = 0
    // to 10 with R at 7 and F at 3, the pieces are 10 to 7 and 0 to 3. With R at 10 only the
    // second remains and moves up to records[0]. The placements map R and F onto themselves or
    // each other, so the records hold for each of them.
    if (lineCopy.IsPointOn(R) && lineCopy.IsEndPoint(R, 1e-05) == 0) {
        list.AddLineFromRecord(P1, R, 0xFFFFFF);
        records[0] = {P1.x, P1.y, picked.s.z, R.x, R.y, picked.s.z};
        pieces = 1;
    }
    if (lineCopy.IsPointOn(F) && lineCopy.IsEndPoint(F, 1e-05) == 0) {
        list.AddLineFromRecord(P2, F, 0xFFFFFF);
        records[pieces] = {P2.x, P2.y, picked.s.z, F.x, F.y, picked.s.z};
        ++pieces;
    }
    if (m_nTypeIndex == 13 && pieces >= 1 && lineCopy.IsPointOn(R) &&
        lineCopy.IsEndPoint(R, 1e-05) == 0)
        m_nLink1 = 1;

    CUndercutSelection selection;
    // These grooves are symmetric about the bisector of R-F: D3, D4, and D1 with both angles 0 and
    // equal radii. Mirroring about it gives the same shape, so two pictures are enough.
    selection.shortDialog = m_nTypeIndex == 13 || m_nTypeIndex == 14 ||
                            (m_nTypeIndex == 11 && m_params[3] == 0.0 && m_params[4] == 0.0 &&
                             m_params[1] == m_params[2]);
    selection.first = R;
    selection.second = F;
    selection.lineCopy = &lineCopy;
    selection.modifyFlag = m_nModifyFlag;
    selection.trimState = m_nLink1;
    const int choice = dialogs->SelectPlacement(selection);
    if (choice == 2 || choice == 6536) {
        list.DeleteAll();
        return choice == 2 ? 0 : 2;
    }
    // The mirror also moves the line pieces in the list, which does no harm: they are dropped
    // below, and the records were taken before.
    MirrorByCode(list, choice, R, F);
    auto& entities = list.Entities();
    // An unchecked box leaves the line copy at the tail of the list.
    if (selection.trimState == 0 && !entities.empty() && entities.back()->GetType() == ENTITY_LINE) {
        const auto* tail = static_cast<const CTavLine*>(entities.back().get());
        // The count test also finds a line copy that the mirroring has moved. It must go before
        // the pieces are popped, or one pop would hit the copy and a piece would end up among the
        // members.
        if (tail->IsEqual(lineCopy) || (Same(tail->StartPoint(), lineCopy.EndPoint()) &&
                                        Same(tail->EndPoint(), lineCopy.StartPoint())) ||
            static_cast<int>(entities.size()) > static_cast<int>(c.items.size()) + pieces)
            entities.pop_back();
    }
    for (int i = 0; i < pieces && !entities.empty(); ++i)
        entities.pop_back();
    RemoveAllMembers();
    const platform::COLORREF highlight = dialogs->m_highlightColour;
    for (auto& e : entities) {
        if (e->GetType() == ENTITY_LINE) {
            const auto* l = static_cast<const CTavLine*>(e.get());
            m_members.AddLineFromRecord(l->StartPoint(), l->EndPoint(), highlight);
        } else if (e->GetType() == ENTITY_ARC) {
            m_members.AddArcFromRecord(static_cast<const CTavArc*>(e.get())->GetArcData(),
                                       highlight);
        }
    }
    list.DeleteAll();
    if (firstOut) *firstOut = records[0];
    if (secondOut) *secondOut = records[1];
    // The link fields keep the final state of the trim box and the number of records filled. The
    // records are written even when the box is unchecked.
    SetLinkFields(selection.trimState, pieces);
    return 1;
}
