/*
 * Stores and draws a cutter whose head stands out from its shank. In the outline, height 0 is the
 * head face towards the holder; the head goes down from there by dLength and the shank goes up to
 * the holder face. The silhouette starts at height 0 and takes its proportions from the diameter,
 * with the holder length as its one other input.
 */
#include "tools/model/rotating/CToolCounterBore.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolCounterBore, platform::VERSIONABLE_SCHEMA | 4)

std::unique_ptr<CToolData> CToolCounterBore::Clone() const
{
    auto copy = std::make_unique<CToolCounterBore>();
    copy->dDiameter = dDiameter;
    copy->dShankDiameter = dShankDiameter;
    copy->dLength = dLength;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

void CToolCounterBore::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << dDiameter << dLength << dLengthFromHolderFace << nHand << dShankDiameter;
        return;
    }
    ar >> dDiameter >> dLength >> dLengthFromHolderFace >> nHand;
    // Records before schema 3 have no shank diameter.
    if (nSchema >= 3)
        ar >> dShankDiameter;
    // An older record leaves the shank diameter as it was, which is 0.0 on a new tool.
    RefuseDamagedValues(ar, {dDiameter, dLength, dLengthFromHolderFace, dShankDiameter});
}

int CToolCounterBore::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double D = dDiameter, SD = dShankDiameter, L = dLength, LH = dLengthFromHolderFace;
    // The head sticks out on one side only. Its lower corner lies a fifth of the way from the
    // cutter radius to the shank radius: with D 30 and SD 10 it is at -(12 + 1) = -13, between -15
    // and -5.
    AddPolyline({{-SD / 2, 0.0, 0.0}, {-D / 2, 0.0, 0.0}, {-0.4 * D - 0.1 * SD, -L, 0.0},
                 {SD / 2, -L, 0.0}, {SD / 2, LH, 0.0}});
    AddLine2D(-SD / 2, LH, -SD / 2, 0.0);
    TurnAxisYTool();
    return FinishBuild(count);
}

int CToolCounterBore::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Shank diameter", dShankDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Length till cutting edge", dLength);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolCounterBore::WriteSilhouette(std::string& file)
{
    const double D = dDiameter, LH = dLengthFromHolderFace;
    // With D 40 the shank radius is 15 and the head widens to 20 at height 10.
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {0.375 * D, 0.0, 0.0}, {0.5 * D, 0.25 * D, 0.0},
                                   {0.375 * D, 0.25 * D, 0.0}, {0.375 * D, LH, 0.0},
                                   {0.0, LH, 0.0}});
}
