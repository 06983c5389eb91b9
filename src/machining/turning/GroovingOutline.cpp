// The grooving passes of a groove outline that was not picked on the part:
// the outline stands for the groove, the line across its mouth for the stock
// over it, and the operation's own recognition and strategies cut it.
#include <algorithm>
#include <cmath>

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachGroove.h"
#include "platform/base/StringTable.h"

int CMachGroove::CutOutline(CToolpathContext& context, const CContour& mouth)
{
    m_pMessages = context.messages;
    dFinishReferenceDiameter = turning_ops::kUnset;
    if (TakeTool(context.tool) == 0)
        return 0;
    pWorkSetUp = context.workSetUp;
    if (contGroove.GetMemberCount() == 0 || mouth.GetMemberCount() == 0)
        return 0;
    // The recognition merges and splits members: the stored outline stays.
    const CContour outline(contGroove);
    struct Restore {
        CContour& target;
        const CContour& from;
        ~Restore()
        {
            target.RemoveAllMembers();
            target.Copy(from);
        }
    } const restore{contGroove, outline};
    contBlank.RemoveAllMembers();
    contBlank.Copy(mouth);
    contGroove.UpdateExtents();

    contGroove.RotateQuarterTurns(1, nGrooveType);
    rxyzcoord_record gs{}, ge{};
    contGroove.GetStartPoint(gs);
    contGroove.GetEndPoint(ge);
    if (gs.x < ge.x)
        contGroove.Reverse();
    nProfileKind = ClassifyGrooveProfile();
    if (nProfileKind < 1 || nProfileKind > 3) {
        contGroove.RotateQuarterTurns(2, nGrooveType);
        return 0;
    }
    if (nProfileKind == 1 || nProfileKind == 2) {
        ComputeGrooveParameters();
        const GrooveRecord& g = m_groove;
        const bool noSide = IsEqual(g.sideAngle, 0.0), noTop = IsEqual(g.topCorner, 0.0);
        if (nProfileKind == 1 && noSide && noTop && IsLessOrEqual(g.baseCorner, dToolNoseRadius))
            nProfileKind = 2;
    }
    contGroove.RotateQuarterTurns(2, nGrooveType);
    const rxyzcoord_record p1 = ToCanonical(ptFirstPick);
    const rxyzcoord_record p2 = ToCanonical(ptSecondPick);
    if (std::fabs(p1.x - p2.x) - 2.0 * dFinishAllowance - dToolWidth < -1e-05) {
        turning_ops::Report(context.messages, platform::LoadString(40476), 0x20000 + 40476);
        return 0;
    }
    dDwellSeconds = dDwellAtBottom;
    const int done = SelectPlungeStrategy() ? GrooveNarrow() : GrooveGeneral();
    if (done == 0)
        return 0;
    MoveToRetractPosition();
    return 1;
}

int CMachGroove::CountPlunges(const CContour& outline) const
{
    if (outline.GetMemberCount() == 0 || !(dToolWidth > 1e-05))
        return 0;
    // Radial grooves are as wide as they run along the axis, face grooves
    // as they run across it.
    const bool face = nGrooveType == RIGHT_FACE || nGrooveType == LEFT_FACE;
    double least = 0.0, most = 0.0;
    bool any = false;
    for (const auto& member : outline.GetMemberList().Entities()) {
        if (member == nullptr || member->IsDeleted())
            continue;
        rxyzcoord_record ends[2]{};
        member->GetStartPoint(ends[0]);
        member->GetEndPoint(ends[1]);
        for (const rxyzcoord_record& p : ends) {
            const double v = face ? p.y : p.x;
            least = any ? std::min(least, v) : v;
            most = any ? std::max(most, v) : v;
            any = true;
        }
    }
    const double room = (most - least) - 2.0 * dFinishAllowance - dToolWidth;
    if (room <= 1e-05)
        return 1;
    double step = dToolWidth * dWidthOfCut;
    if (!(step > 1e-05) || step > dToolWidth)
        step = dToolWidth;
    return 1 + static_cast<int>(std::ceil(room / step - 1e-05));
}
