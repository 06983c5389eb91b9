#pragma once
// Fit curve and NURBS fit through clicked or typed points: the points make
// a polyline that the command keeps among its temporary entities, and the
// "End selection" action fits the curve through it. The polyline goes only
// once a curve has been made.
#include "core/PointRecord.h"

class CCommandHost;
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

}  // namespace fitcurve
