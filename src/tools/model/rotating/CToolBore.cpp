/*
 * Stores, copies, draws and lists a boring tool. The outline is drawn with the tool axis along x
 * and turned at the end, whereas the silhouette is given directly with the radius in x and the
 * height in y.
 */
#include "tools/model/rotating/CToolBore.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolBore, platform::VERSIONABLE_SCHEMA | 4)

void CToolBore::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dLength << dLengthFromHolderFace << nHand;
    else
        ar >> dDiameter >> dLength >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar, {dDiameter, dLength, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolBore::Clone() const
{
    // A field added to the class has to be copied here and added to both branches of Serialize.
    auto copy = std::make_unique<CToolBore>();
    copy->dDiameter = dDiameter;
    copy->nHand = nHand;
    copy->dLength = dLength;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    CopyTo(*copy);
    return copy;
}

int CToolBore::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double D = dDiameter, L = dLength, LH = dLengthFromHolderFace;
    AddLine2D(0.0, -D / 2, LH, -D / 2);
    // The upper side carries the cutting corner. With D 20 the line rises from (0, -10) to (0,
    // 15), falls to (5, 10) and runs at 10 to the holder face.
    AddPolyline({{0.0, -D / 2, 0.0}, {0.0, 0.75 * D, 0.0}, {0.25 * D, 0.5 * D, 0.0},
                 {LH, 0.5 * D, 0.0}});
    AddLine2D(L, -D / 2, L, D / 2);
    TurnAxisXTool();
    return FinishBuild(count);
}

int CToolBore::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Length", dLength);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolBore::WriteSilhouette(std::string& file)
{
    const double D = dDiameter, LH = dLengthFromHolderFace;
    // With D 20 the edge starts at radius 10 and tapers to 7.5 at height 5, from where the bar
    // goes straight up to LH.
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {D / 2, 0.0, 0.0}, {0.375 * D, 0.25 * D, 0.0},
                                   {0.375 * D, LH, 0.0}, {0.0, LH, 0.0}});
}
