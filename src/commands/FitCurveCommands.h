#pragma once
// Fit curve and NURBS fit through clicked or typed points: the points make
// a polyline that the command keeps among its temporary entities, and the
// "End selection" action fits the curve through it. The polyline goes only
// once a curve has been made. With the C key the curve goes through the
// vertices of a picked contour instead.
#include "core/PointRecord.h"

class CCommandHost;
class CContour;
class CEntityList;
namespace platform {
class DeviceContext;
}

namespace fitcurve {

constexpr int kFitCurve = 20351;
constexpr int kNurbsFit = 20439;

void FitCurveStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// The completions: 1 when the curve was made.
void CompleteFitCurve(CCommandHost& host, platform::DeviceContext* dc);
void CompleteNurbsFit(CCommandHost& host, platform::DeviceContext* dc);
int FitFromPolyline(CCommandHost& host, int commandId);
// The curve through the vertices of the source added to the drawing with
// the command's record: 1 made, 0 the fit failed (nothing added).
int AddFittedCurve(CEntityList& drawing, CContour& source, int commandId);
// Contour mode (the C key at the first step): the curve through the
// vertices of the contour picked at the point (Fit curve or NURBS fit by
// the running command); nothing there asks again.
void FitContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                    int kind);

}  // namespace fitcurve
