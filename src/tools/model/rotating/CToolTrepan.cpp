/*
 * Saves, copies, lists and draws a hollow cylindrical cutter. The outline shows the outer body and
 * the bore inside it, laid along x and then turned. The silhouette and the cutting profile use
 * only the outer diameter, so the bore does not appear in them.
 */
#include "tools/model/rotating/CToolTrepan.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolTrepan, platform::VERSIONABLE_SCHEMA | 4)

void CToolTrepan::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    // Four doubles in a row, so nothing but matching order in the two branches keeps them apart.
    // The outer diameter goes first.
    if (ar.IsStoring())
        ar << dOuterDiameter << dInnerDiameter << dLength << dLengthFromHolderFace << nHand;
    else
        ar >> dOuterDiameter >> dInnerDiameter >> dLength >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar, {dOuterDiameter, dInnerDiameter, dLength, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolTrepan::Clone() const
{
    auto copy = std::make_unique<CToolTrepan>();
    copy->dOuterDiameter = dOuterDiameter;
    copy->dInnerDiameter = dInnerDiameter;
    copy->dLength = dLength;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolTrepan::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double DO = dOuterDiameter, DI = dInnerDiameter, L = dLength;
    const double LH = dLengthFromHolderFace;
    // The outer body, left open at the holder face. It includes the whole end face at x = 0,
    // across the mouth of the bore.
    AddPolyline({{LH, -DO / 2, 0.0}, {0.0, -DO / 2, 0.0}, {0.0, DO / 2, 0.0}, {LH, DO / 2, 0.0}});
    // The bore runs from the end face to a depth of L and is closed there by the third line. With
    // an inner diameter of 40 and a length of 60, its walls lie at 20 and -20 and its floor at x =
    // 60.
    AddLine2D(0.0, DI / 2, L, DI / 2);
    AddLine2D(0.0, -DI / 2, L, -DI / 2);
    AddLine2D(L, DI / 2, L, -DI / 2);
    // Called after the bore lines as well as the body, as all of them are drawn with the axis
    // along x.
    TurnAxisXTool();
    return FinishBuild(count);
}

int CToolTrepan::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Outer diameter", dOuterDiameter);
    AddValueRow(list, row, "Inner diameter", dInnerDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Length", dLength);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolTrepan::WriteSilhouette(std::string& file)
{
    const double DO = dOuterDiameter, LH = dLengthFromHolderFace;
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {DO / 2, 0.0, 0.0}, {DO / 2, LH, 0.0},
                                   {0.0, LH, 0.0}});
}

int CToolTrepan::BuildCuttingProfile(CToolProfileList* profile, double depth) const
{
    // The outer radius is passed, so the profile is that of a solid flat end of the same size.
    return AppendFlatEndProfile(profile, dOuterDiameter / 2, depth);
}
