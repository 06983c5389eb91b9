/*
 * Stores, copies, draws and lists a centre drill and gives its cutting profile. ComputePoints
 * decides from the angles which chamfers exist and where their corners lie; the outline, the
 * silhouette and the cutting profile all start from its result, so they agree on the shape. Points
 * are kept as x along the axis and y as radius, and the silhouette swaps the two. The outline is
 * turned only after its last line has been added.
 */
#include "tools/model/rotating/CToolCenterDrill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CToolCenterDrill, platform::VERSIONABLE_SCHEMA | 4)

void CToolCenterDrill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dTipDiameter << dLengthFromHolderFace << dTipLength << dTipAngle << dPriChamferAngle << dSecChamferAngle << dShankDiameter << nHand << nDrillType;
    else
        ar >> dTipDiameter >> dLengthFromHolderFace >> dTipLength >> dTipAngle >> dPriChamferAngle >> dSecChamferAngle >> dShankDiameter >> nHand >> nDrillType;
    // The angles are passed as a list of their own, apart from the lengths and diameters.
    RefuseDamagedValues(ar, {dTipDiameter, dLengthFromHolderFace, dTipLength, dShankDiameter},
                        {dTipAngle, dPriChamferAngle, dSecChamferAngle});
}

std::unique_ptr<CToolData> CToolCenterDrill::Clone() const
{
    // A field added to the class must be copied here and be added to both branches of Serialize.
    auto copy = std::make_unique<CToolCenterDrill>();
    copy->dTipDiameter = dTipDiameter;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->dTipLength = dTipLength;
    copy->dTipAngle = dTipAngle;
    copy->nDrillType = nDrillType;
    copy->dPriChamferAngle = dPriChamferAngle;
    copy->dSecChamferAngle = dSecChamferAngle;
    copy->dShankDiameter = dShankDiameter;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

namespace detail_toolCenterDrill {

// An angle gives a cone when it is greater than 0 and not 180.
bool Usable(double angle)
{
    // The comparison with 0 is also false for a NaN, so such an angle gives no cone.
    return angle != 180.0 && angle > 0.0;
}

// Callers divide by the result, so the angle must have passed Usable first: 0 would give a
// division by zero.
double HalfTan(double angle)
{
    return std::tan(angle / 2 * kToolDegToRad);
}

}  // namespace detail_toolCenterDrill

// The cases of the outline: both chamfers (P2, P3), the primary chamfer only
// (P2 at the shank), or none (the shank at the tip diameter).
struct CToolCenterDrill::Points {
    // P1 is set in each case, P2 only for BOTH and PRIMARY, P3 only for BOTH; read them after
    // looking at kind.
    enum Case { BOTH, PRIMARY, NONE } kind = NONE;
    rxyzcoord_record P1, P2, P3;
};

CToolCenterDrill::Points CToolCenterDrill::ComputePoints() const
{
    using namespace detail_toolCenterDrill;
    const double TD = dTipDiameter, TL = dTipLength, SD = dShankDiameter;
    Points p;
    // The tip length is measured from the very point and so includes the cone. With TD 4, TL 5 and
    // a tip angle of 90, P1 is (2, 2) and the tip cylinder runs from 2 to 5.
    p.P1 = {Usable(dTipAngle) ? (TD / 2) / HalfTan(dTipAngle) : 0.0, TD / 2, 0.0};
    if (Usable(dSecChamferAngle)) {
        // Each chamfer takes half of the radius difference. With TD 4, SD 10, TL 5 and both angles
        // 90, h is 1.5, P2 is (6.5, 3.5) and P3 is (8, 5). Without a usable primary angle P2 stays
        // at TL, which gives a square step.
        const double h = (SD - TD) / 4;
        p.kind = Points::BOTH;
        p.P2 = {Usable(dPriChamferAngle) ? TL + h / HalfTan(dPriChamferAngle) : TL, TD / 2 + h, 0.0};
        p.P3 = {p.P2.x + h / HalfTan(dSecChamferAngle), SD / 2, 0.0};
    } else if (Usable(dPriChamferAngle)) {
        p.kind = Points::PRIMARY;
        // A single chamfer takes the whole difference: with the same numbers P2 is (8, 5), already
        // on the shank.
        p.P2 = {TL + ((SD - TD) / 2) / HalfTan(dPriChamferAngle), SD / 2, 0.0};
    }
    return p;
}

int CToolCenterDrill::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double TD = dTipDiameter, TL = dTipLength, SD = dShankDiameter;
    const double LH = dLengthFromHolderFace;
    const Points p = ComputePoints();
    // Mirrors a point across the axis; the contour goes out along the upper side and comes back
    // through the mirrored points in reverse order.
    auto m = [](const rxyzcoord_record& q) { return rxyzcoord_record{q.x, -q.y, 0.0}; };
    const rxyzcoord_record O{0.0, 0.0, 0.0}, T{TL, TD / 2, 0.0}, Tm{TL, -TD / 2, 0.0};
    if (p.kind == Points::BOTH) {
        AddPolyline({O, p.P1, T, p.P2, p.P3, {LH, SD / 2, 0.0}, {LH, -SD / 2, 0.0}, m(p.P3),
                     m(p.P2), Tm, m(p.P1), O});
        // The short lines across the tool mark the places where its contour changes direction.
        AddPolyline({p.P1, m(p.P1)});
        AddPolyline({T, Tm});
        AddPolyline({p.P2, m(p.P2)});
        AddPolyline({p.P3, m(p.P3)});
    } else if (p.kind == Points::PRIMARY) {
        AddPolyline({O, p.P1, T, p.P2, {LH, SD / 2, 0.0}, {LH, -SD / 2, 0.0}, m(p.P2), Tm,
                     m(p.P1), O});
        AddPolyline({p.P1, m(p.P1)});
        AddPolyline({T, Tm});
        AddPolyline({p.P2, m(p.P2)});
    } else {
        // Without a chamfer the shank diameter is not used; the tool keeps its tip diameter up to
        // the holder face.
        AddPolyline({O, p.P1, T, {LH, TD / 2, 0.0}, {LH, -TD / 2, 0.0}, Tm, m(p.P1), O});
        AddPolyline({p.P1, m(p.P1)});
        AddPolyline({T, Tm});
    }
    TurnAxisXTool();
    return FinishBuild(count);
}

int CToolCenterDrill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Tip diameter", dTipDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Tip length", dTipLength);
    AddValueRow(list, row, "Tip angle", dTipAngle);
    AddValueRow(list, row, "Primary chamfer angle", dPriChamferAngle);
    AddValueRow(list, row, "Shank diameter", dShankDiameter);
    AddHandRow(list, row, nHand);
    // The text stays empty for a drill type other than 0 or 1.
    std::string form;
    if (nDrillType == 0)
        form = platform::LoadString(IDS_TOOL_FORM_A);
    else if (nDrillType == 1)
        form = platform::LoadString(IDS_TOOL_FORM_B);
    AddTextRow(list, row, "Form", form);
    // The type decides only whether this row is listed; the drawn shape depends on the angle
    // itself.
    if (nDrillType == 1)
        AddValueRow(list, row, "Secondary chamfer angle", dSecChamferAngle);
    return 1;
}

// The silhouette follows the outline's cases: an angle that gives no cone
// (0 or 180) gives a flat end or a square shoulder, never a point at
// infinity.
int CToolCenterDrill::WriteSilhouette(std::string& file)
{
    const double TD = dTipDiameter, TL = dTipLength, SD = dShankDiameter;
    const double LH = dLengthFromHolderFace;
    const Points p = ComputePoints();
    std::vector<rxyzcoord_record> points{{0.0, 0.0, 0.0}, {TD / 2, p.P1.x, 0.0}, {TD / 2, TL, 0.0}};
    if (p.kind == Points::BOTH) {
        // This is the radius of P2 written out: TD / 2 + (SD - TD) / 4 equals (SD + TD) / 4, or
        // 3.5 for 4 and 10.
        points.push_back({(SD + TD) / 4, p.P2.x, 0.0});
        points.push_back({SD / 2, p.P3.x, 0.0});
    } else if (p.kind == Points::PRIMARY) {
        points.push_back({SD / 2, p.P2.x, 0.0});
    }
    const double shankRadius = p.kind == Points::NONE ? TD / 2 : SD / 2;
    points.push_back({shankRadius, LH, 0.0});
    points.push_back({0.0, LH, 0.0});
    return FinishSilhouette(file, points);
}

int CToolCenterDrill::BuildCuttingProfile(CToolProfileList* profile, double depth) const
{
    const double TD = dTipDiameter, TL = dTipLength, SD = dShankDiameter;
    // With a chamfer the shank reaches at least to the holder face: a depth of 12 and a holder
    // length of 50 give 50. Without one the profile ends at depth.
    const double far = std::max(depth, dLengthFromHolderFace);
    const Points p = ComputePoints();
    std::vector<rxyzcoord_record> points{{0.0, 0.0, 0.0}, p.P1, {TL, TD / 2, 0.0}};
    if (p.kind == Points::BOTH)
        points.insert(points.end(), {p.P2, p.P3, {far, SD / 2, 0.0}});
    else if (p.kind == Points::PRIMARY)
        points.insert(points.end(), {p.P2, {far, SD / 2, 0.0}});
    else
        points.push_back({depth, TD / 2, 0.0});
    return AppendProfile(profile, points);
}

double CToolCenterDrill::GetDepthWithPoint(double depth) const
{
    // Written as negated comparisons so that a NaN is caught as well as zero and negative values.
    if (!(dTipAngle > 0.0) || !(dTipDiameter > 0.0))
        return 0.0;
    const double t = (dTipDiameter / 2) / std::tan(dTipAngle / 2 * kToolDegToRad);
    // With a tip diameter of 4 and an angle of 90 the point is 2 long, so a depth of 10 gives 12,
    // and a depth of 0 or less gives 2.
    return depth > 0.0 ? depth + t : t;
}
