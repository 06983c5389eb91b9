/*
 * Stores, copies, draws and lists a ball nose end mill, all from the same few dimensions. The
 * outline is built from a ball and two cylinders, while the silhouette approximates the ball by a
 * row of points.
 */
#include "tools/model/rotating/CToolBallNoseEndMill.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolBallNoseEndMill, platform::VERSIONABLE_SCHEMA | 4)

void CToolBallNoseEndMill::Serialize(platform::Archive& ar)
{
    // The base data comes first in both directions, and loading must name the fields in the order
    // of storing, or values end up in the wrong fields.
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dFluteLength << dLengthFromHolderFace << nHand << nNumTeeth;
    else
        ar >> dDiameter >> dFluteLength >> dLengthFromHolderFace >> nHand >> nNumTeeth;
    RefuseDamagedValues(ar, {dDiameter, dFluteLength, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolBallNoseEndMill::Clone() const
{
    auto copy = std::make_unique<CToolBallNoseEndMill>();
    copy->dDiameter = dDiameter;
    copy->dFluteLength = dFluteLength;
    copy->nNumTeeth = nNumTeeth;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolBallNoseEndMill::BuildOutline()
{
    DeleteOutline();
    const std::size_t count = BeginBuild();
    const double D = dDiameter, FL = dFluteLength, L = dLengthFromHolderFace;
    arctype_record ball;
    ball.radius = D * 0.5;
    ball.unit = 1;
    ball.start_angle = 270.0;
    ball.end_angle = 360.0;
    // The sections join end to end along the axis. With D 10, FL 30 and L 70, the ball has radius
    // 5, the fluted cylinder is 25 long from 5, and the rest is 40 long from 30.
    AddSphereSection(0.0, 0.0, ball);
    AddConeSection(D, D, FL - D * 0.5, D * 0.5, 0);
    AddConeSection(D, D, L - FL, FL, 0);
    return FinishBuild(count);
}

int CToolBallNoseEndMill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Flute length", dFluteLength);
    AddCountRow(list, row, "Number of flutes", nNumTeeth);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolBallNoseEndMill::WriteSilhouette(std::string& file)
{
    const double r = dDiameter / 2, L = dLengthFromHolderFace;
    std::vector<rxyzcoord_record> points{{0.0, 0.0, 0.0}};
    double a = 3.3161255781666665;
    // Nine steps of ten degrees bring the angle to 280 degrees, just past the tip at 270, which
    // the first point already covers.
    for (int i = 0; i < 9; ++i)
        a += 0.17453292516666666;
    for (int i = 0; i < 9; ++i) {
        points.push_back({r * std::cos(a), (std::sin(a) + 1) * r, 0.0});
        a += 0.17453292516666666;
    }
    // The arc's last point is rounded, so the exact corner (r, r) follows it.
    points.insert(points.end(), {{r, r, 0.0}, {r, L, 0.0}, {0.0, L, 0.0}});
    return FinishSilhouette(file, points);
}
