/*
 * Stores, copies, lists and draws a cone that sits below a cylindrical shank. The cone is kept as
 * tip diameter, full angle and height, and its top diameter is worked out whenever it is needed.
 * BuildOutline takes that value from GetLargeDiameter, while WriteSilhouette derives the same
 * radius itself. Both reject an angle without a cone before they use its tangent.
 */
#include "tools/model/rotating/CToolChamferMill.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolChamferMill, platform::VERSIONABLE_SCHEMA | 4)

void CToolChamferMill::Serialize(platform::Archive& ar)
{
    // The base part comes first. Both branches must name the fields in the same order, since the
    // values are read back purely by position.
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dShankDiameter << dChamferAngle << dHeight << dLengthFromHolderFace << nNumOfTeeth << nHand;
    else
        ar >> dDiameter >> dShankDiameter >> dChamferAngle >> dHeight >> dLengthFromHolderFace >> nNumOfTeeth >> nHand;
    RefuseDamagedValues(ar, {dDiameter, dShankDiameter, dHeight, dLengthFromHolderFace},
                        {dChamferAngle});
}

std::unique_ptr<CToolData> CToolChamferMill::Clone() const
{
    auto copy = std::make_unique<CToolChamferMill>();
    copy->dDiameter = dDiameter;
    copy->dShankDiameter = dShankDiameter;
    copy->dChamferAngle = dChamferAngle;
    copy->dHeight = dHeight;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nNumOfTeeth = nNumOfTeeth;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

namespace detail_toolChamferMill {

// A cone of 180 degrees or more has no top diameter.
bool HasCone(double angle)
{
    // At 180 the divisor in GetDiameter would be tan(0). A NaN angle also compares false and
    // counts as no cone, while an angle of 0 passes and gives a straight side.
    return angle < 180.0;
}

}  // namespace detail_toolChamferMill

double CToolChamferMill::GetDiameter() const
{
    if (!detail_toolChamferMill::HasCone(dChamferAngle))
        return dDiameter;
    // With tip 2, height 5 and angle 90 the divisor is tan(45) = 1, so the result is 2 * (5 + 1) =
    // 12.
    return 2 * (dHeight / std::tan((90.0 - dChamferAngle * 0.5) * kToolDegToRad) + dDiameter * 0.5);
}

double CToolChamferMill::GetLargeDiameter() const
{
    // Since tan(x) equals 1 / tan(90 - x), this matches GetDiameter below 180 degrees. The angle
    // is not checked here, so the caller does it first, as BuildOutline does.
    return 2 * (std::tan(dChamferAngle * 0.5 * kToolDegToRad) * dHeight) + dDiameter;
}

int CToolChamferMill::BuildOutline()
{
    DeleteOutline();
    const std::size_t count = BeginBuild();
    if (!detail_toolChamferMill::HasCone(dChamferAngle))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    const double H = dHeight, ds = dShankDiameter;
    AddConeSection(dDiameter, GetLargeDiameter(), H, 0.0, 0);
    // The shank starts on top of the cone, so its length is what remains: a height of 5 out of 60
    // leaves 55.
    AddConeSection(ds, ds, dLengthFromHolderFace - H, H, 0);
    return FinishBuild(count);
}

int CToolChamferMill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Small diameter", dDiameter);
    AddValueRow(list, row, "Shank diameter", dShankDiameter);
    AddValueRow(list, row, "Nose Angle", dChamferAngle);
    AddValueRow(list, row, "Height", dHeight);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddCountRow(list, row, "Number of teeth", nNumOfTeeth);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolChamferMill::WriteSilhouette(std::string& file)
{
    if (!detail_toolChamferMill::HasCone(dChamferAngle))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    const double d = dDiameter, H = dHeight, ds = dShankDiameter, L = dLengthFromHolderFace;
    const double top = d * 0.5 + H / std::tan((90.0 - dChamferAngle * 0.5) * kToolDegToRad);
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {d * 0.5, 0.0, 0.0}, {top, H, 0.0},
                                   {ds * 0.5, H, 0.0}, {ds * 0.5, L, 0.0}, {0.0, L, 0.0}});
}
