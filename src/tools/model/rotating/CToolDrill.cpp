/*
 * Stores a drill and works out its pointed end, with the tip at height 0. The height of the point
 * is the radius divided by the tangent of half the nose angle; the outline gets it by intersecting
 * lines, the other methods by that formula or its equal. An angle of 180 means a flat end. For an
 * angle of 0 the silhouette also draws a flat end, while the two length queries return 0.0.
 */
#include "tools/model/rotating/CToolDrill.h"

#include <algorithm>
#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolDrill, platform::VERSIONABLE_SCHEMA | 4)

void CToolDrill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dFluteLength << dNoseAngle << dLengthFromHolderFace << nHand;
    else
        ar >> dDiameter >> dFluteLength >> dNoseAngle >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar, {dDiameter, dFluteLength, dLengthFromHolderFace}, {dNoseAngle});
}

std::unique_ptr<CToolData> CToolDrill::Clone() const
{
    auto copy = std::make_unique<CToolDrill>();
    copy->dDiameter = dDiameter;
    copy->dFluteLength = dFluteLength;
    copy->dNoseAngle = dNoseAngle;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolDrill::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double D = dDiameter, NA = dNoseAngle, FL = dFluteLength, LH = dLengthFromHolderFace;
    const rxyzcoord_record tip{0.0, 0.0, 0.0};
    rxyzcoord_record X;
    // A diameter of 10 and a nose angle of 118 send the ray up at 31 degrees, so it meets the side
    // at height 5 * tan(31), about 3.0.
    if (!IntersectConstruction(tip, RayEnd(tip, 90.0 - NA / 2), {D / 2, 0.0, 0.0},
                               {D / 2, kToolLongLine, 0.0}, X))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    const rxyzcoord_record mirrored{-X.x, X.y, 0.0};
    AddPolyline({{X.x, LH, 0.0}, X, tip, mirrored, {-X.x, LH, 0.0}});
    // On a flat end this line would lie on top of the edges already drawn through the tip.
    if (180.0 - NA > GetGeometryTolerance())
        AddPolyline({X, mirrored});
    AddLine2D(-X.x, FL, X.x, FL);
    TurnAxisYTool();
    return FinishBuild(count);
}

int CToolDrill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Flute length", dFluteLength);
    AddValueRow(list, row, "Nose angle", dNoseAngle);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolDrill::WriteSilhouette(std::string& file)
{
    // A nose angle of 0 stands for a flat end; the tool's own angle stays.
    const double NA = dNoseAngle == 0.0 ? 180.0 : dNoseAngle;
    const double r = dDiameter / 2, LH = dLengthFromHolderFace;
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {r, r / std::tan(NA / 2 * kToolDegToRad), 0.0},
                                   {r, LH, 0.0}, {0.0, LH, 0.0}});
}

int CToolDrill::BuildCuttingProfile(CToolProfileList* profile, double depth) const
{
    const double r = dDiameter / 2;
    rxyzcoord_record T{0.0, r, 0.0};
    // T is the corner between point and side, given as depth and radius. A flat end keeps it at
    // depth 0.
    if (180.0 - dNoseAngle > GetGeometryTolerance())
        T.x = r / std::tan(DegToRad(dNoseAngle / 2));
    // The profile reaches at least the tool's full length: a depth of 30 on a drill 80 long still
    // gives 80.
    return AppendProfile(profile,
                         {{0.0, 0.0, 0.0}, T, {std::max(depth, dLengthFromHolderFace), r, 0.0}});
}

double CToolDrill::GetDepthWithPoint(double depth) const
{
    // Written as !(x > 0.0), the tests also catch NaN.
    if (!(dNoseAngle > 0.0) || !(dDiameter > 0.0))
        return 0.0;
    const double t = (dDiameter / 2) / std::tan(dNoseAngle / 2 * kToolDegToRad);
    // With diameter 10 and angle 118, t is about 3.0, so a depth of 20 gives 23.0. A depth of 0 or
    // less gives the point length alone.
    return depth > 0.0 ? depth + t : t;
}

double CToolDrill::GetTipLengthAtDiameter(double d) const
{
    if (!(dNoseAngle > 0.0) || !(dDiameter > 0.0))
        return 0.0;
    // Diameter 6 at 118 degrees gives 3 * tan(31), about 1.8. A d beyond the drill's own diameter
    // is not cut off.
    return (d / 2) * std::tan((180.0 - dNoseAngle) / 2 * kToolDegToRad);
}
