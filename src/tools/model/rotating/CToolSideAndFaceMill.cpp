/*
 * Saves, copies, lists and draws a disc cutter on a shank, with a nut on the far side of the disc.
 * Height 0 is the disc face away from the holder: the disc and shank are built upward from it and
 * the nut the other way. The silhouette covers the disc and shank only.
 */
#include "tools/model/rotating/CToolSideAndFaceMill.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolSideAndFaceMill, platform::VERSIONABLE_SCHEMA | 4)

void CToolSideAndFaceMill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    // Width and nut height sit next to each other and are both doubles, so the two branches must
    // agree on the order or the values would trade places unnoticed.
    if (ar.IsStoring())
        ar << dDiameter << dShankDiameter << dWidth << dHeightOfNut << nNumTeeth << dLengthFromHolderFace << nHand;
    else
        ar >> dDiameter >> dShankDiameter >> dWidth >> dHeightOfNut >> nNumTeeth >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar,
                        {dDiameter, dShankDiameter, dWidth, dHeightOfNut, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolSideAndFaceMill::Clone() const
{
    auto copy = std::make_unique<CToolSideAndFaceMill>();
    copy->dDiameter = dDiameter;
    copy->dShankDiameter = dShankDiameter;
    copy->dWidth = dWidth;
    copy->dHeightOfNut = dHeightOfNut;
    copy->nNumTeeth = nNumTeeth;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    // The base class part is handed over last, after this class's fields. Those have to be listed
    // by hand above.
    CopyTo(*copy);
    return copy;
}

int CToolSideAndFaceMill::BuildOutline()
{
    // The old outline goes before BeginBuild, so the count it returns, which FinishBuild needs, is
    // taken after the clearing.
    DeleteOutline();
    const std::size_t count = BeginBuild();
    const double D = dDiameter, ds = dShankDiameter, Wd = dWidth, L = dLengthFromHolderFace;
    AddConeSection(D, D, Wd, 0.0, 0);
    // With a width of 10 and 60 to the holder face, the shank starts at 10 and has a height of 50,
    // ending at the holder face.
    AddConeSection(ds, ds, L - Wd, Wd, 0);
    // The height is negated because the nut extends from 0 away from the holder. It is drawn with
    // the shank diameter, as the nut has no diameter of its own.
    AddConeSection(ds, ds, -dHeightOfNut, 0.0, 0);
    return FinishBuild(count);
}

int CToolSideAndFaceMill::WriteSilhouette(std::string& file)
{
    const double r = dDiameter / 2, ds = dShankDiameter, Wd = dWidth, L = dLengthFromHolderFace;
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {r, 0.0, 0.0}, {r, Wd, 0.0}, {ds * 0.5, Wd, 0.0},
                                   {ds * 0.5, L, 0.0}, {0.0, L, 0.0}});
}

int CToolSideAndFaceMill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Shank diameter", dShankDiameter);
    AddValueRow(list, row, "Width", dWidth);
    AddValueRow(list, row, "Height of nut", dHeightOfNut);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddCountRow(list, row, "Number of teeth", nNumTeeth);
    AddHandRow(list, row, nHand);
    return 1;
}
