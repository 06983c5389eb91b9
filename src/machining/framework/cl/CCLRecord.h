#pragma once
// One cutter-location record of a toolpath. A record knows only its own
// data: whoever walks a list holds the tool position and hands it to each
// record, which computes its end point from it and hands the new position
// back. Records are never stored in documents.
#include <string>

#include "opengl/GlRecords.h"
#include "platform/base/Object.h"

class CMachineTimeData;
class COpenGL;
struct CLDrawState;
struct CLPickContext;
struct MotionState;

namespace platform {
class DeviceContext;
}

// Type codes, shared with the single motions of the operation list.
enum CLRecordType : int {
    CL_SUBPROGRAM_CALL = 0,
    CL_SPINDLE_SPEED = 1,
    CL_FEED_RATE = 3,
    CL_FEED_MODE = 4,
    CL_COMPENSATION = 5,
    CL_TOOL = 6,
    CL_NC_BLOCK = 7,
    CL_COMMENT = 8,
    CL_MACHINING_PLANE = 9,
    CL_MISC_FUNCTION = 10,
    CL_START_OF_OPERATION = 11,
    CL_END_OF_OPERATION = 12,
    CL_LINEAR = 13,
    CL_RAPID = 14,
    CL_CIRCULAR = 15,
    CL_DWELL = 16,
    CL_TOOL_CHANGE = 17,
    CL_END_OF_PASS = 18,
    CL_SUBPROGRAM_TOOLPATH_CALL = 19,
    CL_SUBPROGRAM_TOOLPATH_END = 20,
    CL_HELICAL = 27,
    CL_CYLINDRICAL = 28,
    CL_TOOL_CHANGE_MOTION = 29,
    CL_SECONDARY_TOOLPATH_CALL = 30,
    CL_SECONDARY_TOOLPATH_END = 31,
    CL_TABLE_ROTATION = 32,
    CL_LOCAL_COORDINATES = 33,
    CL_WORK_COORDINATES = 34,
    CL_MACHINING_LOCATION = 35,
    CL_THREAD_MOTION = 36,
    CL_VALUE_MARK = 37,
    CL_CYLINDRICAL_RAPID = 38,
};

// Input modes of end points and centres.
enum CLInputMode : int { CL_ABSOLUTE = 0, CL_INCREMENTAL = 1, CL_POLAR = 2 };

class CCLRecord : public platform::Object {
public:
    CCLRecord();
    ~CCLRecord() override = default;

    virtual rxyzcoord_record ComputeEndPoint(rxyzcoord_record current);
    virtual std::string GetName() const;
    virtual double ComputeTime(rxyzcoord_record& current, double& distance,
                               const CMachineTimeData& machine, MotionState& state);
    virtual double GetPlanarDistance(rxyzcoord_record p) const;
    virtual int DrawGL(CLDrawState& state);
    virtual int DrawGDI(rxyzcoord_record& current, int unused, platform::DeviceContext& dc);
    virtual int AdvancePosition(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                                rxyzcoord_record& current);
    virtual int SimulateStep(COpenGL* gl, int word, rxyzcoord_record& current, int wait,
                             MotionState& state);
    virtual std::string GetPropertyText(const CLPickContext& context) const;
    virtual void TestProximity(CLPickContext& context);
    virtual int GetType() const = 0;

    void SetEndPoint(double x, double y, double z, int mode);
    void SetEndPoint(const rxyzcoord_record& p, int mode) { SetEndPoint(p.x, p.y, p.z, mode); }
    // Copies the stored point and mode out; returns the mode.
    int GetEndPoint(rxyzcoord_record& point, int& mode) const;
    const rxyzcoord_record& GetStoredPoint() const { return m_endPoint; }
    int GetMode() const { return m_nMode; }
    int GetNameId() const { return m_nNameId; }

    // The rounding of computed end points and centres: printed with
    // "%.4lf" and read back.
    static double RoundCoordinate(double value);
    // The base end-point rule for a stored point and mode.
    static rxyzcoord_record ResolvePoint(const rxyzcoord_record& stored, int mode,
                                         const rxyzcoord_record& current);

protected:
    void SetNameId(int id) { m_nNameId = id; }

private:
    rxyzcoord_record m_endPoint;
    int m_nMode = CL_ABSOLUTE;
    int m_nNameId = 0;
};
