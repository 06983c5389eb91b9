/*
 * Saves, copies, lists and draws a plain cylindrical cutter given by a diameter, a flute length
 * and a length from the holder face. The outline is drawn lying along x and then turned, whereas
 * the silhouette is given directly with radius in x and length in y. The cutting profile is left
 * to a shared flat-end helper.
 */
#include "tools/model/rotating/CToolHolemill.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolHolemill, platform::VERSIONABLE_SCHEMA | 4)

void CToolHolemill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    // The read order must mirror the write order, which differs from the order in which Clone and
    // ListParameters take other fields elsewhere only by convention; nothing here marks which
    // value is which.
    if (ar.IsStoring())
        ar << dDiameter << dFluteLength << dLengthFromHolderFace << nHand;
    else
        ar >> dDiameter >> dFluteLength >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar, {dDiameter, dFluteLength, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolHolemill::Clone() const
{
    auto copy = std::make_unique<CToolHolemill>();
    copy->dDiameter = dDiameter;
    copy->dFluteLength = dFluteLength;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolHolemill::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double D = dDiameter, FL = dFluteLength, LH = dLengthFromHolderFace;
    // Three sides of a rectangle, starting and ending at the holder face, so that end stays open.
    // The separate line at FL marks where the flutes stop.
    AddPolyline({{LH, -D / 2, 0.0}, {0.0, -D / 2, 0.0}, {0.0, D / 2, 0.0}, {LH, D / 2, 0.0}});
    AddLine2D(FL, D / 2, FL, -D / 2);
    // The turn comes after the lines are added, since they are laid out with the tool axis along
    // x.
    TurnAxisXTool();
    return FinishBuild(count);
}

int CToolHolemill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Flute length", dFluteLength);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolHolemill::WriteSilhouette(std::string& file)
{
    const double D = dDiameter, LH = dLengthFromHolderFace;
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {D / 2, 0.0, 0.0}, {D / 2, LH, 0.0},
                                   {0.0, LH, 0.0}});
}

int CToolHolemill::BuildCuttingProfile(CToolProfileList* profile, double depth) const
{
    // The helper takes a radius, not a diameter. The flute length plays no part in the profile.
    return AppendFlatEndProfile(profile, dDiameter / 2, depth);
}
