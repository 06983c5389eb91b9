/*
 * Models a cone with a flat tip that widens to the large diameter, followed by a shank. The
 * outline finds the corner between flank and side by intersecting two lines, while the silhouette,
 * the cutting profile and GetDepthAtDiameter use the tangent of the angle. Outline and silhouette
 * points are radius and height; cutting profile points are depth and radius, so the two kinds
 * cannot be mixed.
 */
#include "tools/model/rotating/CToolCountersink.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolCountersink, platform::VERSIONABLE_SCHEMA | 4)

void CToolCountersink::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dLargeDiameter << dSmallDiameter << dNoseAngle << dLength << dLengthFromHolderFace << nHand;
    else
        ar >> dLargeDiameter >> dSmallDiameter >> dNoseAngle >> dLength >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar, {dLargeDiameter, dSmallDiameter, dLength, dLengthFromHolderFace},
                        {dNoseAngle});
}

std::unique_ptr<CToolData> CToolCountersink::Clone() const
{
    auto copy = std::make_unique<CToolCountersink>();
    copy->dLargeDiameter = dLargeDiameter;
    copy->dSmallDiameter = dSmallDiameter;
    copy->dNoseAngle = dNoseAngle;
    copy->dLength = dLength;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolCountersink::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double DL = dLargeDiameter, DS = dSmallDiameter, NA = dNoseAngle, L = dLength;
    const double LH = dLengthFromHolderFace;
    const rxyzcoord_record flankStart{DS / 2, 0.0, 0.0};
    rxyzcoord_record X;
    // With diameters 4 and 20 and a nose angle of 90, the flank leaves radius 2 at 45 degrees and
    // reaches radius 10 at height 8. At an angle of 0 it runs parallel to the side and there is no
    // corner to find.
    if (!IntersectConstruction(flankStart, RayEnd(flankStart, 90.0 - NA / 2), {DL / 2, 0.0, 0.0},
                               {DL / 2, L, 0.0}, X))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    AddPolyline({flankStart, X, {DL / 2, L, 0.0}});
    AddLine2D(DS / 2, L, DS / 2, LH);
    // The left half mirrors X across the axis and also draws the flat tip.
    AddPolyline({flankStart, {-DS / 2, 0.0, 0.0}, {-X.x, X.y, 0.0}, {-DL / 2, L, 0.0}});
    AddLine2D(-DS / 2, L, -DS / 2, LH);
    AddLine2D(-DL / 2, L, DL / 2, L);
    RotateOutline(-90.0);
    return FinishBuild(count);
}

int CToolCountersink::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Large diameter", dLargeDiameter);
    AddValueRow(list, row, "Small diameter", dSmallDiameter);
    AddValueRow(list, row, "Length", dLength);
    AddValueRow(list, row, "Nose angle", dNoseAngle);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolCountersink::WriteSilhouette(std::string& file)
{
    const double DL = dLargeDiameter, DS = dSmallDiameter, NA = dNoseAngle, L = dLength;
    const double LH = dLengthFromHolderFace;
    std::vector<rxyzcoord_record> points{{0.0, 0.0, 0.0}, {DS / 2, 0.0, 0.0}};
    // A cone that reaches the large diameter within the length; a flat
    // (zero) angle never does.
    if (NA > 0.0 && DS / 2 + L * std::tan(NA / 2 * kToolDegToRad) > DL / 2)
        points.push_back({DL / 2, (DL - DS) / (2 * std::tan(NA / 2 * kToolDegToRad)), 0.0});
    // With diameters 4 and 20, angle 90 and length 10 the cone would reach radius 12, so a corner
    // was added at height 8. With length 5 it would reach only 7, and the profile goes straight
    // from the tip edge to radius 10 at height 5.
    points.insert(points.end(), {{DL / 2, L, 0.0}, {DL / 4, L, 0.0}, {DL / 4, LH, 0.0},
                                 {0.0, LH, 0.0}});
    return FinishSilhouette(file, points);
}

int CToolCountersink::BuildCuttingProfile(CToolProfileList* profile, double depth) const
{
    const double DL = dLargeDiameter, DS = dSmallDiameter;
    // The depth at which the cone reaches the large diameter, such as (20 - 4) / (2 * tan(45)) =
    // 8.
    const double k = (DL - DS) / (2 * std::tan(DegToRad(dNoseAngle / 2)));
    return AppendProfile(profile, {{0.0, 0.0, 0.0}, {0.0, DS / 2, 0.0}, {k, DL / 2, 0.0},
                                   {depth, DL / 2, 0.0}});
}

double CToolCountersink::GetDepthAtDiameter(double d) const
{
    if (!(dNoseAngle > 0.0) || !(dSmallDiameter > 0.0) || !(dLargeDiameter > 0.0))
        return 0.0;
    // On a 90 degree cone that starts at 4, diameter 12 lies at depth 4 * tan(45) = 4. The result
    // is not limited to the cone: it is negative below the small diameter and keeps growing beyond
    // the large one.
    return ((d - dSmallDiameter) / 2) * std::tan((180.0 - dNoseAngle) / 2 * kToolDegToRad);
}
