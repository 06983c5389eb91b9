/*
 * Stores and draws a plain cylinder with a flat end at height 0 and the holder face at the top.
 * The outline is made of single lines and marks where the flutes end, while the silhouette needs
 * just the radius and the length. Tooth count and hand are stored and listed but play no part in
 * either drawing.
 */
#include "tools/model/rotating/CToolEndMill.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolEndMill, platform::VERSIONABLE_SCHEMA | 4)

void CToolEndMill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dFluteLength << dLengthFromHolderFace << nNumTeeth << nHand;
    else
        ar >> dDiameter >> dFluteLength >> dLengthFromHolderFace >> nNumTeeth >> nHand;
    // This tool has no angle, so the second list is left out.
    RefuseDamagedValues(ar, {dDiameter, dFluteLength, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolEndMill::Clone() const
{
    auto copy = std::make_unique<CToolEndMill>();
    copy->dDiameter = dDiameter;
    copy->dFluteLength = dFluteLength;
    copy->nNumTeeth = nNumTeeth;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolEndMill::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double r = dDiameter / 2, FL = dFluteLength, L = dLengthFromHolderFace;
    AddLine2D(0.0, 0.0, r, 0.0);
    // The right side is drawn in two pieces that meet at the flute end, the left side as one line.
    // No line closes the holder end.
    AddLine2D(r, 0.0, r, FL);
    AddLine2D(r, FL, r, L);
    AddLine2D(0.0, 0.0, -r, 0.0);
    AddLine2D(-r, 0.0, -r, L);
    AddLine2D(-r, FL, r, FL);
    // The lines are laid out with the tool axis along Y, so the turn comes after the last of them.
    TurnAxisYTool();
    return FinishBuild(count);
}

int CToolEndMill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Flute length", dFluteLength);
    AddCountRow(list, row, "Number of teeth", nNumTeeth);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolEndMill::WriteSilhouette(std::string& file)
{
    const double r = dDiameter / 2, L = dLengthFromHolderFace;
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {r, 0.0, 0.0}, {r, L, 0.0}, {0.0, L, 0.0}});
}
