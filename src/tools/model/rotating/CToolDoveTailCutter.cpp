/*
 * Stores and draws a cutter head that is widest at the tip, with a thin neck up to the holder
 * face. The neck width is not stored, and each drawing derives its own from the cutter radius.
 * They also limit the angle differently: the outline caps it at 90 degrees, while the silhouette
 * draws a straight head from 178 degrees up.
 */
#include "tools/model/rotating/CToolDoveTailCutter.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolDoveTailCutter, platform::VERSIONABLE_SCHEMA | 4)

void CToolDoveTailCutter::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dAngle << dHeight << dLengthFromHolderFace << nNumTeeth << nHand;
    else
        ar >> dDiameter >> dAngle >> dHeight >> dLengthFromHolderFace >> nNumTeeth >> nHand;
    RefuseDamagedValues(ar, {dDiameter, dHeight, dLengthFromHolderFace}, {dAngle});
}

std::unique_ptr<CToolData> CToolDoveTailCutter::Clone() const
{
    auto copy = std::make_unique<CToolDoveTailCutter>();
    copy->dDiameter = dDiameter;
    copy->dAngle = dAngle;
    copy->dHeight = dHeight;
    copy->nNumTeeth = nNumTeeth;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolDoveTailCutter::BuildOutline()
{
    DeleteOutline();
    const std::size_t count = BeginBuild();
    const double D = dDiameter, r = D / 2, H = dHeight, L = dLengthFromHolderFace;
    const double A = dAngle <= 90.0 ? dAngle : 90.0;
    const rxyzcoord_record flankStart{r, 0.0, 0.0};
    rxyzcoord_record X;
    // The flank leans inwards from the tip edge by half the angle and is cut at half the height.
    // With D 50, H 10 and A 60, X lies at radius 25 - 5 * tan(30), about 22.1.
    if (!IntersectConstruction({r, H * 0.5, 0.0}, {-r, H * 0.5, 0.0}, flankStart,
                               RayEnd(flankStart, 180.0 - (90.0 - A * 0.5)), X))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    const double t = Distance2D({0.0, X.y, 0.0}, X);
    AddConeSection(D, t, H, 0.0, 0);
    // For D 50 the neck is 25 - 10 = 15 across.
    AddConeSection(r - r * 0.4, r - r * 0.4, L - H, H, 0);
    return FinishBuild(count);
}

int CToolDoveTailCutter::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Height", dHeight);
    AddValueRow(list, row, "Angle", dAngle);
    AddCountRow(list, row, "Number of teeth", nNumTeeth);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolDoveTailCutter::WriteSilhouette(std::string& file)
{
    const double r = dDiameter / 2, H = dHeight, L = dLengthFromHolderFace;
    // Close to 180 the tangent grows without bound; an angle of 0 makes the inward run t zero
    // instead.
    const double A = dAngle < 178.0 ? dAngle : 0.0;
    const double t = std::tan(A * 0.5 * kToolDegToRad) * H;
    // The head never gets narrower than the neck. With r 25, H 10 and A 90 the flank moves in by
    // 10 and ends at 15; with H 20 it would end at 5, so it stops at 12.5.
    const double x1 = t <= r * 0.5 ? r - t : r * 0.5;
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {r, 0.0, 0.0}, {x1, H, 0.0}, {r * 0.5, H, 0.0},
                                   {r * 0.5, L, 0.0}, {0.0, L, 0.0}});
}
