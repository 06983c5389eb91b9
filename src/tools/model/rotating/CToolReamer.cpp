/*
 * Saves, copies, lists and draws a cylindrical tool with a chamfered tip. The chamfer has no field
 * of its own: both drawings derive it from the diameter, each with its own proportions, so
 * changing one does not change the other. The outline is laid along x and then turned, and the
 * cutting profile treats the tip as flat.
 */
#include "tools/model/rotating/CToolReamer.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolReamer, platform::VERSIONABLE_SCHEMA | 4)

void CToolReamer::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    // Storing and loading must keep the same field order, as the three lengths are all doubles and
    // a mismatch would load without a type error.
    if (ar.IsStoring())
        ar << dDiameter << dFluteLength << dLengthFromHolderFace << nHand;
    else
        ar >> dDiameter >> dFluteLength >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar, {dDiameter, dFluteLength, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolReamer::Clone() const
{
    auto copy = std::make_unique<CToolReamer>();
    copy->dDiameter = dDiameter;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->dFluteLength = dFluteLength;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolReamer::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double D = dDiameter, FL = dFluteLength, LH = dLengthFromHolderFace;
    // The tip grows from 0.3 to 0.5 of the diameter over a length of 0.2 diameters. For a diameter
    // of 10, the radius goes from 3 to 5 in the first 2 units.
    AddPolyline({{0.0, 0.3 * D, 0.0}, {0.2 * D, 0.5 * D, 0.0}, {LH, 0.5 * D, 0.0}});
    // This polyline returns along the other side and also draws the tip face with its last
    // segment. The holder end stays open.
    AddPolyline({{LH, -0.5 * D, 0.0}, {0.2 * D, -0.5 * D, 0.0}, {0.0, -0.3 * D, 0.0},
                 {0.0, 0.3 * D, 0.0}});
    AddLine2D(FL, 0.5 * D, FL, -0.5 * D);
    TurnAxisXTool();
    return FinishBuild(count);
}

int CToolReamer::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Flute length", dFluteLength);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolReamer::WriteSilhouette(std::string& file)
{
    const double D = dDiameter, LH = dLengthFromHolderFace;
    // The chamfer is smaller here than in BuildOutline: for a diameter of 10, the radius goes from
    // 4 to 5 over a length of 1.
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {0.4 * D, 0.0, 0.0}, {0.5 * D, 0.1 * D, 0.0},
                                   {0.5 * D, LH, 0.0}, {0.0, LH, 0.0}});
}

int CToolReamer::BuildCuttingProfile(CToolProfileList* profile, double depth) const
{
    return AppendFlatEndProfile(profile, dDiameter / 2, depth);
}
