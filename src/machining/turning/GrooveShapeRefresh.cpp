// The groove shapes' dimensions from the grooving operation's recognition.
#include "machining/turning/GrooveShapeRefresh.h"

#include <cmath>

#include "geometry/objects/shapes/Groove.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/turning/CMachGroove.h"

// Recomputes the dimensions of a groove shape from its own contour and writes them back to it. The
// side is found first, then the contour is rotated and given its running direction, classified and
// measured. The shape is written only when the kind is 1 or 2; otherwise 0 is returned before any
// setter is called.
int RefreshGrooveShape(CTavEntity& entity)
{
    auto* shape = dynamic_cast<CTavGroove*>(&entity);
    if (shape == nullptr)
        return 0;
    CMachGroove groove;
    groove.contGroove.SetFromShape(shape);
    const int side = CMachGroove::ClassifySection(groove.contGroove);
    if (side < 0)
        return 0;
    groove.nGrooveType = side;
    groove.contGroove.RotateQuarterTurns(1, side);
    rxyzcoord_record s{}, e{};
    groove.contGroove.GetStartPoint(s);
    groove.contGroove.GetEndPoint(e);
    // Recognition expects the start at the larger x.
    if (s.x < e.x)
        groove.contGroove.Reverse();
    const int kind = groove.ClassifyGrooveProfile();
    if (kind != 1 && kind != 2)
        return 0;
    // Must precede the measuring, which extends inclined walls to the bottom line only for kind 1.
    groove.nProfileKind = kind;
    groove.ComputeGrooveParameters();
    const GrooveRecord record = groove.GetGrooveParameters();
    groove.SetGrooveParameters(record);
    shape->SetGrooveType(side);
    // A corner of exactly zero leaves the kind stored in the shape unchanged.
    if (record.topCorner > 0.0)
        shape->SetTopCornerKind(groove.IsTopCornerArc() == 1 ? CTavGroove::CORNER_RADIUS
                                                             : CTavGroove::CORNER_CHAMFER);
    else if (record.topCorner < 0.0)
        shape->SetTopCornerKind(CTavGroove::CORNER_CHAMFER);
    if (record.baseCorner > 0.0)
        shape->SetBaseCornerKind(groove.IsBaseCornerArc() == 1 ? CTavGroove::CORNER_RADIUS
                                                               : CTavGroove::CORNER_CHAMFER);
    else if (record.baseCorner < 0.0)
        shape->SetBaseCornerKind(CTavGroove::CORNER_CHAMFER);
    // The shape keeps its side angle in degrees and its corner sizes
    // positive beside their kind; the recognition gives radians and signs.
    shape->SetDimensions(record.depth, record.baseWidth,
                         record.sideAngle / turning_ops::kDegreesToRadians,
                         std::fabs(record.topCorner), std::fabs(record.baseCorner));
    return kind;
}

// Until this has run, CEntityList does not have this refresher; the wrapper drops the returned
// kind.
void InstallGrooveShapeRefresh()
{
    CEntityList::SetGrooveShapeRefresher([](CTavEntity& shape) { RefreshGrooveShape(shape); });
}
