#pragma once
// The serialisable base of every tool: identity, NC numbers, cutting data,
// machine settings, tool change position, the drawing outline (a cache that
// is rebuilt on demand and never stored) and the tool change motions.
//
// Builders never show a message box: they may run on the simulation thread.
// A builder that cannot construct its geometry adds nothing, keeps the
// message in the tool and returns TOOL_BUILD_FAILED; the user-interface
// thread shows it with ShowBuildMessage.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "opengl/GlRecords.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/Object.h"
#include "tools/model/ToolRecords.h"

class COpenGL;
class CTavLine;

namespace platform {
class Archive;
}

// What a tool's cutter size measures: the kind GetCutterSize reports.
enum ToolCutterSizeKind : int {
    CUTTER_SIZE_NONE = 0,          // no size (the bare grooving and threading bases)
    CUTTER_SIZE_DIAMETER = 1,      // hole and milling tools, form tools: the diameter
    CUTTER_SIZE_NOSE_RADIUS = 2,   // turning and back boring tools: the nose radius
    CUTTER_SIZE_TIP_WIDTH = 3,     // grooving tools: the tip width
    CUTTER_SIZE_THREAD_ANGLE = 4,  // threading tools: the thread angle, degrees
};

// A cutter size with what it measures.
struct ToolCutterSize {
    int kind = CUTTER_SIZE_NONE;
    double value = 0.0;
};

class CToolData : public platform::Object {
    TAVO_DECLARE_SERIAL(CToolData)
public:
    CToolData();
    ~CToolData() override;
    CToolData(const CToolData&) = delete;
    CToolData& operator=(const CToolData&) = delete;

    void Serialize(platform::Archive& ar) override;

    // ---- the tool interface -------------------------------------------------
    virtual int GetToolClass() const { return 0; }
    virtual double GetDiameter() const { return 0.0; }
    virtual double GetLengthFromHolder() const { return 0.0; }
    virtual int GetNumberOfTeeth() const { return 1; }
    virtual double GetDepthWithPoint(double depth) const { return depth; }
    virtual double GetNoseRadius() const { return 0.0; }
    virtual int GetHand() const { return -1; }
    int GetToolHand() const { return iToolHand; }
    virtual int GetInsertShape() const { return -1; }
    virtual std::string GetHolderStyle() const { return std::string(1, '@'); }
    virtual double GetCuttingEdgeLength() const { return 0.0; }
    virtual double GetApproachAngle() const { return 0.0; }
    virtual double GetTipWidth() const { return 0.0; }
    virtual double GetMaxCutDepth() const { return 0.0; }
    virtual double GetTipOffset() const { return 0.0; }
    virtual int GetToolDirection() const { return -1; }
    virtual double GetSpareValue1() const { return 0.0; }
    virtual double GetSpareValue2() const { return 0.0; }
    virtual double GetCutterSize(int* kind) const;
    // x is the current Z, y the current X as a radius. Returns 1 when the
    // motions were rebuilt, 0 when the tool does not go to its tool change.
    virtual int BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                                       double z);
    virtual int BuildView(int view);
    virtual int BuildOutline() { return TOOL_BUILD_OK; }
    int BuildEndView();
    virtual int ListParameters(CToolParameterList& list) const;
    // Appends the tool's record of the simulation's tool file to file.
    // 1 written, 0 nothing written (no silhouette, or a failure kept in the tool).
    virtual int WriteSilhouette(std::string& file);
    void GetAuxText(std::string& text) const { text.clear(); }
    virtual std::unique_ptr<CToolData> Clone() const { return nullptr; }
    virtual double GetNoseAngle() const { return 0.0; }
    virtual double GetOffsetValue() const { return 0.0; }
    virtual void SetDiameter(double) {}
    virtual void SetNoseRadius(double) {}
    virtual int BuildCuttingProfile(CToolProfileList* profile, double depth) const;

    // ---- the tool's size as operations read it --------------------------------
    // Operations, the NC output and the simulation read a tool's nose radius
    // and cutter size through this pair only. The virtual GetNoseRadius,
    // GetOffsetValue and GetCutterSize behind them are the tool classes' own
    // slots, and the fields are the database's columns.
    // The radius of the cutting corner: turning, back boring and grooving
    // tools and form tools on such a base; 0.0 for every other tool.
    double NoseRadius() const { return GetNoseRadius(); }
    // The size the tool cuts with and what it measures (the kinds above);
    // a tool without one gives CUTTER_SIZE_NONE and 0.0.
    ToolCutterSize CutterSize() const
    {
        ToolCutterSize size;
        size.value = GetCutterSize(&size.kind);
        return size;
    }

    // ---- the names other subsystems know these values by ------------------
    // The cutting edge angle the NC output writes: the approach angle.
    double GetCuttingEdgeAngle() const { return GetApproachAngle(); }
    // The cutting edge length of a grooving tool: its maximum cutting depth.
    double GetGrooveEdgeLength() const { return GetMaxCutDepth(); }
    // Thread depth and angle of a threading tool (0.0 for other tools).
    virtual double GetThreadDepth() const { return 0.0; }
    virtual double GetThreadAngle() const { return 0.0; }

    // ---- use count, identity ------------------------------------------------
    int IncrementUseCount() { return ++nUseCount; }
    int DecrementUseCount() { return --nUseCount; }
    int GetUseCount() const { return nUseCount; }
    void SetUseCount(const int* count) { nUseCount = *count; }
    std::string GetToolId() const { return strToolId; }

    // ---- outline ------------------------------------------------------------
    CEntityList& GetOutline() { return Outline; }
    const CEntityList& GetOutline() const { return Outline; }
    int DeleteOutline() { return Outline.DeleteAll(); }
    void OrderOutlineFromStart(double radius);
    // Rounds the corner two lines share with radius r; 1 and the arc (in
    // degrees) on success, the lines trimmed to it; 0 and the lines as they
    // were (or reversed towards the corner) otherwise.
    static int FilletEntities(CTavLine& line1, CTavLine& line2, double radius,
                              arctype_record& arc);
    // Whether p is an end of the segment from-to or lies on it between its
    // ends, within the geometry tolerance measured as a distance (an angle
    // test misjudges tangent points a few tolerances from a corner).
    static bool IsPointOnSegment(const rxyzcoord_record& from, const rxyzcoord_record& to,
                                 const rxyzcoord_record& p);
    void MoveTipToOrigin();
    void MirrorForRightHand();
    void MirrorBarForRightHand();
    void MirrorForFrontTurret(double rotationAngle);
    void MirrorForHandMismatch();
    // A frustum about the z axis: mode 0 two circles and eight generator
    // lines, any other mode the two lines at 0 and 180 degrees.
    void AddConeSection(double d1, double d2, double length, double z0, int mode);
    // The surface a profile arc sweeps about the z axis, as cone sections.
    void AddSphereSection(double diameter, double z0, const arctype_record& arc);
    // Writes the outline to folder/strToolId.txt (folder = program folder +
    // "tools" for ExportOutline). 1 written, 0 refused or failed (logged).
    int ExportOutline();
    int ExportOutlineTo(const std::string& folder) const;

    // ---- tool change motions ------------------------------------------------
    const CToolMotionList& GetToolChangeMotions() const { return ToolChangeMotions; }
    CToolMotionList& GetToolChangeMotions() { return ToolChangeMotions; }
    void ClearToolChangeMotions() { ToolChangeMotions.clear(); }
    void AddToolChangeMotion(const rxyzcoord_record& p, int flag);
    void AddRapidMotion(double x, double y, double z);
    void AddMiscFunction(int function);

    // ---- copying, settings --------------------------------------------------
    void CopyTo(CToolData& target) const;
    void SetMachineKindLathe() { nMachineKind = 12; }
    void DeleteDisplayList(COpenGL& gl);
    void SetColour(int index);
    platform::COLORREF GetColour() const { return crColour; }

    // ---- build and load results ---------------------------------------------
    // The text of the last failed build ("" after a good one).
    const std::string& GetBuildMessage() const { return strBuildMessage; }
    // Shows that text in an OK box when there is one (user-interface thread).
    void ShowBuildMessage() const;
    // 0 when the stored record was read into a usable tool; otherwise a
    // string id or 1 (the archive itself stays readable).
    int GetLoadStatus() const { return nLoadStatus; }

    // ---- fields (database column names) -------------------------------------
    int nUseCount = 0;
    double dTipX = 0.0;
    double dTipY = 0.0;
    int nMachineKind = 12;
    int nToolIndex = 0;
    std::string strToolId;
    int nSchema = 0;
    double dToolChangeZ = 350.0;
    double dToolChangeX = 100.0;
    double dToolChangeY = 25.0;
    int nSpindleDirection = 0;
    int nCoolantType = 0;
    int nToolNumber = 0;
    // The T number an NC program calls this copy of a tool by (its tool
    // number is the document's own); 0 for a tool of no NC program. Not stored.
    int nProgramToolNumber = 0;
    int nLengthOffset = 0;
    int nDiameterOffset = 0;
    int nManufacturerId = 0;
    int nToolMaterialId = 0;
    int nToolTypeId = 0;
    int nToolMounting = 0;
    int nTurretPosition = 1;
    int iToolHand = -1;
    double dCutSpeedRough = 0.0;
    double dCutSpeedFinish = 0.0;
    double dFeedRateRough = 0.0;
    double dFeedRateFinish = 0.0;
    double dZFeedRateRough = 0.0;
    double dZFeedRateFinish = 0.0;
    int nReserved = 0;
    double dDepthOfCut = 0.0;
    double dCutSpeed = 0.0;
    double dFeedRate = 0.0;
    int bStopSpindle = 0;
    int bStopCoolant = 0;
    int bGoToToolChange = 0;
    double dSafeHeight = 3.0;
    double dFeedRatio = 0.0;
    unsigned nDisplayList = 0;
    platform::COLORREF crColour = platform::RGB(128, 255, 255);

protected:
    CEntityList Outline;
    CToolMotionList ToolChangeMotions;
    std::string strBuildMessage;
    int nLoadStatus = 0;

    // The loading schema of the record under way (nSchema once read).
    unsigned TakeLoadingSchema(platform::Archive& ar);
    // Builds start with BeginBuild; a failure records the message and
    // returns TOOL_BUILD_FAILED.
    std::size_t BeginBuild();
    int FailBuild(unsigned stringId);
    int FailBuildText(const std::string& text);
    // Ends a build that appended from count entities on: any non-finite
    // coordinate removes what it added and fails with 40171.
    int FinishBuild(std::size_t count);
    int FinishSilhouette(std::string& file, const std::vector<rxyzcoord_record>& points);
    // Parameter rows: "%.2f" values, hand rows "Left"/"Right"/nothing.
    static void AddValueRow(CToolParameterList& list, int& row, const std::string& label,
                            double value);
    static void AddCountRow(CToolParameterList& list, int& row, const std::string& label,
                            int value);
    static void AddTextRow(CToolParameterList& list, int& row, const std::string& label,
                           const std::string& text);
    static void AddHandRow(CToolParameterList& list, int& row, int hand);
    // Views 0 to 2 the outline, 3 to 5 the end view, others nothing.
    int BuildRotatingView(int view);
    void AddLine2D(double x1, double y1, double x2, double y2);
    void AddPolyline(const std::vector<rxyzcoord_record>& points);
    void RotateOutline(double angle);
    void SetLoadFailed(int status) { nLoadStatus = status; }
    // Final turns of the hole tools: tools built along x turn +90 degrees on
    // a milling machine (kind 11), tools built along y turn -90 degrees on a
    // lathe (kinds 12 and 13).
    void TurnAxisXTool();
    void TurnAxisYTool();
    // The crossing of two construction segments (bounded), false when none.
    static bool IntersectConstruction(const rxyzcoord_record& a1, const rxyzcoord_record& a2,
                                      const rxyzcoord_record& b1, const rxyzcoord_record& b2,
                                      rxyzcoord_record& out);
    // The end of a construction ray from p in direction angle (degrees).
    static rxyzcoord_record RayEnd(const rxyzcoord_record& p, double angle);
    // Appends the lines through the points to profile; 0 and nothing
    // appended when a point is not finite.
    static int AppendProfile(CToolProfileList* profile,
                             const std::vector<rxyzcoord_record>& points);
    // The profile of a flat-ended cylinder of that radius: the end face from
    // the axis, then the side down to depth.
    static int AppendFlatEndProfile(CToolProfileList* profile, double radius, double depth);
};

// The degree-to-radian factor the tool classes use (3.141592653 / 180).
constexpr double kToolDegToRad = 0.017453292516666667;
// The length of construction segments that stand for rays.
constexpr double kToolLongLine = 99999.999;
