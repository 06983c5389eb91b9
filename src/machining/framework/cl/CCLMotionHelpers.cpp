/*
 * Holds the steps that straight motions share, so that feed and rapid records differ only in
 * style, pen and label. The functions ask the record for its end point and then move the caller's
 * position there, which makes the order of the records matter. Positions are held without offsets;
 * only the last drawn point includes them.
 */
#include "machining/framework/cl/CCLMotionHelpers.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/MotionState.h"
#include "opengl/COpenGL.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace cl_motion {

rxyzcoord_record Offset(const rxyzcoord_record& p, const rxyzcoord_record& work,
                        const rxyzcoord_record& local)
{
    return {p.x + work.x + local.x, p.y + work.y + local.y, p.z + work.z + local.z};
}

rxyzcoord_record OffsetByState(const rxyzcoord_record& p, const MotionState& state)
{
    return Offset(p, state.workOffset, state.localOffset);
}

double Distance3D(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The line starts at the last drawn point, not at the current position plus offsets. If the local
// offset changes from 0 to 5 between two motions, the next line still joins the previous one.
void DrawStraight(CCLRecord& record, CLDrawState& state, unsigned style)
{
    const rxyzcoord_record end = record.ComputeEndPoint(state.currentPosition);
    state.currentPosition = end;
    const rxyzcoord_record to = Offset(end, state.workOffset, state.localOffset);
    if (state.renderer != nullptr) {
        const unsigned long colour = state.colour;
        const float width = 1.0f;
        state.renderer->DrawLine(state.lastDrawnPoint.x, state.lastDrawnPoint.y,
                                 state.lastDrawnPoint.z, to.x, to.y, to.z, colour, width, style);
    }
    state.lastDrawnPoint = to;
}

void TestStraight(CCLRecord& record, CLPickContext& context)
{
    const rxyzcoord_record start = context.currentPosition;
    const rxyzcoord_record end = record.ComputeEndPoint(start);
    const CTavLine line(start, end);
    const double distance = line.DistanceTo(context.pickPoint);
    // The strict comparison keeps the earlier record when two are equally near. The context stores
    // a plain pointer, so the record must outlive its use there.
    if (distance < context.bestDistance) {
        context.bestDistance = distance;
        context.nearestRecord = &record;
        context.nearestStart = start;
        context.nearestEnd = end;
    }
    // Moves on after a miss too, since the next record starts from here.
    context.currentPosition = end;
}

void DrawStraightGDI(CCLRecord& record, rxyzcoord_record& current, platform::DeviceContext& dc,
                     const platform::Pen& pen)
{
    const platform::Pen previous = dc.SelectPen(pen);
    const rxyzcoord_record end = record.ComputeEndPoint(current);
    const double scale = GetGeometryTolerance();
    // One device unit is one geometry tolerance, which must not be 0, and fractions are cut toward
    // zero. With a tolerance of 0.25, x 2.5 lands on 10.
    dc.MoveTo(static_cast<int>(current.x / scale), static_cast<int>(current.y / scale));
    dc.LineTo(static_cast<int>(end.x / scale), static_cast<int>(end.y / scale));
    dc.SelectPen(previous);
    current = end;
}

// The pair format must take two floating-point values. With y 10, x -5 and a factor of 2 it
// receives 20, then -5.
std::string PointText(const CLPickContext& context, const rxyzcoord_record& p)
{
    // The view's formats use '.', whatever the locale says.
    return platform::FormatC(context.pairFormat.c_str(), p.y * context.diameterFactor, p.x);
}

// Relies on the start and end that TestStraight stored for the nearest record.
std::string StraightText(unsigned labelId, const CLPickContext& context)
{
    std::string text = platform::LoadString(labelId);
    text += "\n\n";
    text += platform::LoadString(25736) + PointText(context, context.nearestStart);
    text += "\n";
    text += platform::LoadString(25737) + PointText(context, context.nearestEnd);
    return text;
}

void ReportZeroDivisor(const char* what)
{
    // The logged line number is the same for every caller, so the text in what has to tell the
    // cases apart.
    platform::WriteErrorLog("CLData", __LINE__, std::string("Machining time not computed: ") + what);
}

}  // namespace cl_motion
