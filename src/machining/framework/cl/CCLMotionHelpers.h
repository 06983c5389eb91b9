#pragma once
// Pieces shared by the motion records: offsets, the straight-line pick test,
// drawing and tooltip text.
#include <string>

#include "opengl/GlRecords.h"
#include "platform/base/DeviceContext.h"

class CCLRecord;
struct CLDrawState;
struct CLPickContext;
struct MotionState;

namespace cl_motion {

rxyzcoord_record Offset(const rxyzcoord_record& p, const rxyzcoord_record& work,
                        const rxyzcoord_record& local);
rxyzcoord_record OffsetByState(const rxyzcoord_record& p, const MotionState& state);
double Distance3D(const rxyzcoord_record& a, const rxyzcoord_record& b);
// Moves the draw state to the record's end and draws the segment in the
// given style (0 solid, 20 dashed).
void DrawStraight(CCLRecord& record, CLDrawState& state, unsigned style);
// The pick test of straight motions.
void TestStraight(CCLRecord& record, CLPickContext& context);
// Device-context line in the given pen, the position moving to the end.
void DrawStraightGDI(CCLRecord& record, rxyzcoord_record& current, platform::DeviceContext& dc,
                     const platform::Pen& pen);
// "<label>\n\n<Start point> ...\n<End point> ..." of a picked straight motion.
std::string StraightText(unsigned labelId, const CLPickContext& context);
// One point in the context's pair format: radial value (times the diameter
// factor) first, axial second.
std::string PointText(const CLPickContext& context, const rxyzcoord_record& p);
// Reports a time that would need a division by zero.
void ReportZeroDivisor(const char* what);

}  // namespace cl_motion
