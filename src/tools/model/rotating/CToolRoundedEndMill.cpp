/*
 * Saves, copies, lists and draws an end mill whose bottom edge is rounded by a corner radius.
 * BuildOutline obtains the corner arc by filleting two temporary lines, then combines a bottom
 * circle, the swept corner and two cylinders. WriteSilhouette does not use that arc; it steps
 * round the corner itself and produces points.
 */
#include "tools/model/rotating/CToolRoundedEndMill.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolRoundedEndMill, platform::VERSIONABLE_SCHEMA | 4)

void CToolRoundedEndMill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dCornerRadius << dFluteLength << dLengthFromHolderFace << nHand << nNumTeeth;
    else
        ar >> dDiameter >> dCornerRadius >> dFluteLength >> dLengthFromHolderFace >> nHand >> nNumTeeth;
    RefuseDamagedValues(ar, {dDiameter, dCornerRadius, dFluteLength, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolRoundedEndMill::Clone() const
{
    auto copy = std::make_unique<CToolRoundedEndMill>();
    copy->dDiameter = dDiameter;
    copy->dCornerRadius = dCornerRadius;
    copy->dFluteLength = dFluteLength;
    copy->nNumTeeth = nNumTeeth;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolRoundedEndMill::BuildOutline()
{
    const double D = dDiameter, r = D / 2, Rc = dCornerRadius, FL = dFluteLength;
    const double L = dLengthFromHolderFace;
    // The side and the bottom meet at (r, 0), the sharp corner that the fillet is to replace. They
    // are local lines used for the construction and are not added to the outline themselves.
    CTavLine side(r, L, 0.0, r, 0.0, 0.0);
    CTavLine bottom(r, 0.0, 0.0, -r, 0.0, 0.0);
    arctype_record corner;
    const int rounded = FilletEntities(side, bottom, Rc, corner);
    DeleteOutline();
    const std::size_t count = BeginBuild();
    arctype_record circle;
    // The flat part of the bottom stops where the corner begins. With a diameter of 20 and a
    // corner radius of 3, the circle has radius 7.
    circle.radius = r - Rc;
    circle.unit = 1;
    circle.start_angle = 0.0;
    circle.end_angle = 360.0;
    Outline.AddArc(circle);
    // A corner radius too small to round leaves a sharp corner: no sweep.
    if (rounded)
        AddSphereSection(D - (Rc + Rc), 0.0, corner);
    // The cylinder starts above the rounded corner. With a corner radius of 3, a flute length of
    // 30 and 80 to the holder face, it covers 3 to 30 and the next one covers 30 to 80.
    AddConeSection(D, D, FL - Rc, Rc, 0);
    AddConeSection(D, D, L - FL, FL, 0);
    return FinishBuild(count);
}

int CToolRoundedEndMill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Corner radius", dCornerRadius);
    AddValueRow(list, row, "Flute length", dFluteLength);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddCountRow(list, row, "Number of flutes", nNumTeeth);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolRoundedEndMill::WriteSilhouette(std::string& file)
{
    const double r = dDiameter / 2, Rc = dCornerRadius, L = dLengthFromHolderFace;
    std::vector<rxyzcoord_record> points{{0.0, 0.0, 0.0}, {r - Rc, 0.0, 0.0}};
    double a = 3.3161255781666665;
    // Nine steps of ten degrees bring the angle from about 190 to about 280 degrees, one step past
    // the bottom of the corner, whose point is already in the list.
    for (int i = 0; i < 9; ++i)
        a += 0.17453292516666666;
    for (int i = 0; i < 9; ++i) {
        // The corner's centre is (r - Rc, Rc). The nine points run from about 280 to 360 degrees,
        // so the last one practically coincides with the (r, Rc) added next. A corner radius of 0
        // puts all nine at (r, 0).
        points.push_back({(r - Rc) + Rc * std::cos(a), Rc + Rc * std::sin(a), 0.0});
        a += 0.17453292516666666;
    }
    points.insert(points.end(), {{r, Rc, 0.0}, {r, L, 0.0}, {0.0, L, 0.0}});
    return FinishSilhouette(file, points);
}
