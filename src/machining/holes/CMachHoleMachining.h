#pragma once
// The common base of the hole operations: the picked hole geometry (points
// and point patterns, with members left out), the common cutting and
// approach values, the per-hole output of the toolpath and the operations
// that the view, the NC generation and the shop documents call on every
// hole operation.
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/COmittedEntity.h"
#include "geometry/entities/CSelectedEntity.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/kinds/OperationKind.h"

class CEntityList;
class CMachineTimeData;
class COpenGL;
class CTavDefaults;
class CTavEntity;
class CToolData;
class CWorkSetUp;

using CSelectedEntityList = std::vector<std::unique_ptr<CSelectedEntity>>;
using COmittedEntityList = std::vector<std::unique_ptr<COmittedEntity>>;

// The cutting-power request of the power graph: the specific cutting force,
// the tool diameter and point angle, a material reference (0: none), the
// efficiency, and a flag that selects the record's own speed and feed.
struct HoleCuttingPower {
    double kc = 0.0;
    double toolDiameter = 0.0;
    double pointAngle = 0.0;
    int material = 0;
    double efficiency = 1.0;
    int useOwnValues = 0;
    double cuttingSpeed = 0.0;
    double feed = 0.0;
};

// The values only some hole kinds have, as pointers to the operation's own
// fields; a null pointer is a value the kind does not have. The sheets, the
// NC reader, the old-document reader and the defaults of the next operation
// read and write a kind's values through these without naming its class.
template <class Double, class Int>
struct HoleOwnFieldsOf {
    Double* toolTipDepth = nullptr;
    Double* dwellAtBottom = nullptr;
    Int* dwellUnit = nullptr;
    Double* dwellSeconds = nullptr;
    Double* peckDepth = nullptr;
    Double* peckReduction = nullptr;
    Double* retractAfterPeck = nullptr;
    Double* dwellAtStart = nullptr;
    Int* dwellAtStartUnit = nullptr;
    Double* boreDiameter = nullptr;
    Double* radialShift = nullptr;
    Double* lateralShift = nullptr;
    Double* retractFeedRate = nullptr;
    Int* rigidTapping = nullptr;
    Double* chamferDiameter = nullptr;
    Int* separateStepSpeeds = nullptr;
    // Eight values: the cutting speed and feed of the steps 2 to 5.
    Double* stepValues = nullptr;
};
using HoleOwnFields = HoleOwnFieldsOf<double, std::int32_t>;
using ConstHoleOwnFields = HoleOwnFieldsOf<const double, const std::int32_t>;

class CMachHoleMachining : public CMachiningData {
    TAVO_DECLARE_SERIAL(CMachHoleMachining)
public:
    static constexpr double kUnset = -999999.999;
    static constexpr double kUnsetExtents = 99999.999;
    static constexpr double kTolerance = 1e-05;
    enum : int { HELICAL_BORING = opkind::kHelicalBore, BACK_SPOTFACE = opkind::kBackSpotface };

    CMachHoleMachining();
    ~CMachHoleMachining() override;

    void Serialize(platform::Archive& ar) override;

    // ---- framework operations the family overrides ---------------------------
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return -1; }
    void WritePostVariables(OperationPostVariables& post) const override;
    // The kind's own values (the base has none), to change and to read.
    virtual HoleOwnFields OwnFields() { return {}; }
    ConstHoleOwnFields OwnValues() const;
    // The frame of every hole operation: the class's cycle into the cycle
    // list, then the output of every hole.
    int GenerateToolpath(CToolpathContext& context) override;
    // Mode (draw) 0: the picked entities extruded from the work face down to
    // the hole depth; 1: the replay of the toolpath; others nothing.
    int SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int draw,
                         MotionState* state) override;
    // The search starts at the first hole, at the tool's safe height above
    // the work face.
    CCLRecord* FindMotionNearPoint(CLPickContext& context) override;
    // The contour and its mirror image about the axis (yellow), the blank
    // copy and its mirror image in the colour, and with showTool the tool
    // outline (cyan) at the approach point.
    virtual void DrawGL(COpenGL& gl, CToolData* tool, CContour& contour, unsigned long colour,
                        int showTool);
    // Every included hole in green; with showTool and a tool, the tool
    // outline at each hole.
    virtual void DrawPickedGeometryGL(COpenGL& gl, CToolData* tool, CEntityList& drawing, int showTool);
    // The drawing the operation was last generated or referenced in (not
    // stored; the operation and the drawing belong to the same document).
    void SetDrawing(CEntityList* drawing) { m_pDrawing = drawing; }

    // ---- operations of the hole family ------------------------------------------
    // Spindle speed from the cutting speed and the tool diameter, capped at
    // the limiting spindle speed; stored in both spindle-speed fields.
    virtual int ComputeSpindleSpeed();
    virtual int UsesAnyEntity(const std::vector<int>& ids) const;
    // Collects the hole points of the picked entities into the point-info list.
    virtual void RebuildPointInfo(CEntityList& drawing);
    virtual void AddPointInfoAt(CTavEntity* entity, const rxyzcoord_record& position,
                                double extents);
    virtual void GetSpeedAndFeed(double& feed, double& cuttingSpeed) const;
    // The operation's feed and cutting speed as the shop documents ask every
    // operation for them (through GetSpeedAndFeed).
    void GetCuttingData(double* feed, double* speed, int pass) const override;
    virtual void SetPostVariables(CMachineTimeData& post) const;
    // 1 computed; 0 when no material is given or the operation type has no
    // rule (both logged).
    virtual int ComputeCuttingPower(const HoleCuttingPower& record);
    bool GetGraphCuttingValues(GraphCuttingValues& values) const override;
    void SetGraphCuttingValues(const GraphCuttingValues& values) override;
    void ComputeGraphPower(const GraphPowerRequest& request) override;
    // which 0: feed, cutting speed, 1, 1; otherwise 1, cutting speed, feed, 1
    // and three words 0.
    virtual void GetHoleCuttingData(double values[4], int words[3], int which) const;
    virtual void SetCuttingData(double feed, double cuttingSpeed);
    virtual void ReferencePickedEntities(CEntityList& drawing, int add);
    // previous: the last operation of the same kind with the same tool,
    // whose values the new one continues (null: none, the defaults apply).
    virtual void SetDefaults(const CMachHoleMachining* previous, const CTavDefaults* defaults,
                             const CToolData* tool, const CWorkSetUp* workSetUp);
    // The generation of an operation converted from an old document.
    virtual int RegenerateConverted(CToolpathContext& context) { return GenerateToolpath(context); }
    virtual void AddToolChangeRecord();
    void PrepareToolData(const CToolpathContext& context);

protected:
    // previous when it is of this operation's kind, and so of its class.
    const CMachHoleMachining* OfSameKind(const CMachHoleMachining* previous) const
    {
        return previous != nullptr && previous->GetOperationType() == GetOperationType() ? previous
                                                                                        : nullptr;
    }

public:

    // ---- picked geometry ------------------------------------------------------------
    // Replaces both lists (and the point-info list) by clones of the given
    // elements; the caller keeps its lists. The drawing is not used.
    void SetEntityLists(const CSelectedEntityList& selected, const COmittedEntityList& omitted,
                        CEntityList* drawing);
    int IsPointIncluded(int entityId, int pointId) const;
    CSelectedEntityList& GetSelectedEntities() { return m_SelectedEntities; }
    const CSelectedEntityList& GetSelectedEntities() const { return m_SelectedEntities; }
    COmittedEntityList& GetOmittedEntities() { return m_OmittedEntities; }
    const COmittedEntityList& GetOmittedEntities() const { return m_OmittedEntities; }
    // The member points of a point or point pattern, in order (a single
    // point is a pattern of one member).
    static void ForEachMember(CTavEntity& entity,
                              const std::function<void(CTavEntity& member,
                                                       const rxyzcoord_record& position)>& visit);
    // A hole the operation would drill away from the turning axis: every
    // member of a grouped pattern, the included members of the others.
    bool FindHoleOffTurningAxis(CEntityList& drawing, rxyzcoord_record& position) const;
    // A point or pattern with a member away from the turning axis.
    static bool HasMemberOffTurningAxis(CTavEntity& entity, rxyzcoord_record& position);
    // A hole's place as the messages give it, "Z-12.5 X40": X as the set-up
    // writes it (a diameter or a radius), to the thousandth, without the
    // arithmetic noise of a pattern's rotation (no "Z-1.02e-10").
    static std::string PlaceText(const rxyzcoord_record& position, bool diameterMode);
    // Why a lathe set-up (X as a diameter) cannot drill the operation of the
    // name and type with its tool axis at toolAxisX: it has no driven tools;
    // empty when it can.
    static std::string ToolAxisRefusal(const std::string& name, int operationType, double toolAxisX,
                                       bool diameterMode);
    // The second hole the operation would drill (every member of a grouped
    // pattern, the included members of the others), when it has one: on a
    // lathe the holes lie on the one turning axis.
    bool FindSecondHole(CEntityList& drawing, rxyzcoord_record& position) const;
    // Every included member point of every live picked entity, in order.
    void ForEachIncludedHole(CEntityList& drawing,
                             const std::function<void(CTavEntity& member,
                                                      const rxyzcoord_record& position)>& visit) const;

    // ---- framework fields under the names of the hole Parts ----------------------
    double GetWorkFaceZ() const { return m_dWorkSurfaceZ; }
    void SetWorkFaceZ(double z) { m_dWorkSurfaceZ = z; }
    double GetSpindleSpeedLimit() const { return m_dSurfaceSpeed; }
    void SetSpindleSpeedLimit(double speed) { m_dSurfaceSpeed = speed; }
    int GetNoCycle() const { return m_nWordF; }
    void SetNoCycle(int flag) { m_nWordF = flag; }
    int GetCoordinateMode() const { return m_nWordG; }
    void SetCoordinateMode(int mode) { m_nWordG = mode; }
    bool IsReturnZSet() const;
    // The level the tool comes to above the work face before the hole and
    // goes back to after it: the work face plus the safe approach distance.
    virtual double ApproachLevel() const { return m_dWorkSurfaceZ + m_dSafeApproach; }

    // ---- fields --------------------------------------------------------------------------
    std::int32_t m_nFirstHoleDone = 0;
    std::int32_t m_nCurrentGroup = -1;
    rxyzcoord_record m_ptFirstHole{kUnset, kUnset, 0.0};
    double m_dHoleDepth = 0.0;
    double m_dCuttingSpeed = 0.0;
    double m_dFeedRate = 0.0;
    std::int32_t m_nHolesOutput = 0;
    double m_dToolSafeHeight = 0.0;
    double m_dSafeApproach = 0.0;
    std::int32_t m_nApproachMode = 0;
    double m_dToolAxisX = 0.0;
    double m_dToolAxisRadius = 0.0;
    CContour m_BlankContour;
    CContour m_BlankContourCopy;
    std::int32_t m_bOptimizeMotion = 0;

protected:
    CEntityList* m_pDrawing = nullptr;

    // The class's cycle of one hole into the cycle list (current, relative);
    // 0 when it cannot be built.
    virtual int WriteCycle(CToolpathContext& context);
    // The drilling classes append the feed before their cycle.
    virtual int FeedBeforeCycle() const { return 0; }
    // The combination hole's values of the step used for the operation.
    virtual void UseStepValues(CToolData*) {}
    // The finish bore turns the current X round the cycle's placement.
    virtual int NegatesXAroundCycle() const { return 0; }

    // ---- the output of every hole ------------------------------------------------
    int OutputHoles(CToolpathContext& context);
    void OutputHolePosition(const rxyzcoord_record& point, CToolData* tool, int& firstOutput);
    void OutputPatternSubprogram(CTavEntity& pattern, CToolData* tool, int& firstOutput,
                                 int& newGroup);
    void ExpandCycleAtPosition();
    // The current position advanced through the cycle (its records stay).
    void AdvanceThroughCycle();
    void StepProgress() const;
    void Report(const std::string& text, unsigned type, int helpContext) const;

    // ---- cycle motions (incremental) ----------------------------------------------
    void CycleFeedZ(double dz) { AddLinearMotion(dz, kUnset, kUnset, 1); }
    void CycleRapidZ(double dz) { AddRapidMotion(dz, kUnset, kUnset, 1); }
    void CycleFeedThird(double dz) { AddLinearMotion(kUnset, kUnset, dz, 1); }
    void CycleRapidThird(double dz) { AddRapidMotion(kUnset, kUnset, dz, 1); }
    // The level a retract from the hole goes to: the return Z when it is set
    // and not below the approach level, else the approach level.
    double RetractLevel(double approachLevel) const;
    // The rapid from the bottom B to the retract level.
    void RetractFrom(double bottom) { CycleRapidZ(RetractLevel(ApproachLevel()) - bottom); }
    // The spindle speed of the cycles (capped by the limit).
    double CycleSpindleSpeed();
    void CycleDwell(double seconds)
    {
        if (seconds > kTolerance)
            AddDwell(seconds);
    }
    // Dwell seconds reported when a rotation dwell has no spindle speed.
    double CycleDwellSeconds(double dwell, int unit, double spindleSpeed) const;
    // One feed from the approach level to the tool tip depth, the dwell and
    // the retract (counterboring and countersinking).
    void WriteFeedDwellRetract(double toolTipDepth, double dwellSeconds);
    // The pecks of the pecking drills down to the tool tip depth, each
    // smaller than the one before by the reduction (never below reduction x
    // the first peck). After each peck's feed (and its dwell, when every
    // peck dwells; else the dwell is the hole bottom's alone), backOff moves
    // the tool off the peck bottom at level and returns how far above that
    // bottom the next peck starts. 0 without a peck depth.
    int WritePeckCycle(double toolTipDepth, double peckDepth, double reduction, double dwellSeconds,
                       bool dwellEveryPeck, const std::function<double(double level)>& backOff);
    // The tool tip depth, the dwell and its unit of the archive (the unit
    // from schema unitSchema on).
    void SerializeTipAndDwell(platform::Archive& ar, double& toolTipDepth, double& dwell, std::int32_t& unit,
                              int unitSchema);
    // The final depth and the dwell at the bottom for the post-processor.
    void SetDepthAndDwellVariables(CMachineTimeData& post, double toolTipDepth, double dwellSeconds) const;

    // The post-processor's system variables of the hole cycles.
    enum : int {
        kDegressionVariable = 52018,
        kDwellAtBottomVariable = 52021,
        kDwellAtStartVariable = 52022,
        kFinalDepthVariable = 52028,
        kPeckDepthVariable = 52045,
        kRetractFeedRateVariable = 52060,
        kRetractHeightVariable = 52061,
        kSafeHeightVariable = 52065,
        kThreadPitchVariable = 52079,
        kWorkSurfaceVariable = 52092,
        kLateralShiftVariable = 52130,
    };

    // The values every class takes from the previous operation or the tool.
    void SetBaseDefaults(const CMachHoleMachining* previous, const CToolData* tool,
                         const CWorkSetUp* workSetUp);
    // Dwell seconds of a dwell in the unit (0 seconds, 1 rotations) at the
    // spindle speed; a rotation dwell at speed 0 has no seconds (0, reported).
    double DwellSeconds(double dwell, int unit, double spindleSpeed) const;

    COmittedEntityList m_OmittedEntities;
    CSelectedEntityList m_SelectedEntities;
    // Working state of a generation.
    CToolpathContext* m_pContext = nullptr;
    int m_nFirstHoleFromPoint = 0;
};
