#pragma once
// The serialisable base of all machining operations: the operation's copy of
// the remaining blank, its picked geometry, machining locations and hole
// points, the secondary and subprogram toolpaths, the common cutting data,
// the common part of the archive, the lathe output operations and the walks
// over the toolpath (joining, replay, picking, extents).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "machining/framework/kinds/OperationPostVariables.h"
#include "machining/framework/kinds/PostObjectValues.h"
#include "machining/framework/operations/CMachiningBase.h"
#include "machining/framework/operations/CMachiningLocationId.h"
#include "machining/framework/operations/GraphCuttingPower.h"
#include "machining/framework/operations/CPointInfo.h"
#include "platform/base/DeviceContext.h"
#include "machining/framework/kinds/OperationKind.h"

class CMachiningData;
struct CCuttingDataRecord;

// What the view hands to the panes about an operation.
struct OperationInfo {
    std::string name;
    std::string toolId;
    double toolDiameter = 0.0;
    double currentFeed = 0.0;
    rxyzcoord_record position{0.0, 0.0, 0.0};
};

class CMachiningData : public CMachiningBase {
    TAVO_DECLARE_SERIAL(CMachiningData)
public:
    static constexpr int kCurrentSchema = 16;
    enum : int { SPOT_FACING = opkind::kSpotface };

    CMachiningData();
    ~CMachiningData() override;

    void Serialize(platform::Archive& ar) override;

    // ---- item slots -----------------------------------------------------------
    int GetKind() const override { return -1; }
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int draw,
                         MotionState* state) override;
    CCLRecord* FindMotionNearPoint(CLPickContext& context) override;
    int FindSecondaryMotionNearPoint(CLPickContext& context) override;
    void AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                           CLDrawState& state) override;

    // ---- operation slots --------------------------------------------------------
    virtual void AddToolChange(double feed, double secondValue, int outputToolNumber = -1,
                               int spindleDirection = -1, int coolant = -1);
    virtual void AddEndOfPass();
    virtual int IsToolSuitable(const CToolData* tool) const;
    virtual int GetOperationType() const { return -1; }
    // The object and values the post scripts read for the operation.
    virtual PostObjectValues GetPostObjectValues() const { return {}; }
    // The power graph's cutting values (false: the kind has no power rule),
    // the edited ones taken back, and the cutting power into the graph values.
    virtual bool GetGraphCuttingValues(GraphCuttingValues& /*values*/) const { return false; }
    virtual void SetGraphCuttingValues(const GraphCuttingValues& /*values*/) {}
    virtual void ComputeGraphPower(const GraphPowerRequest& /*request*/) {}
    // The system variables the operation hands the post processor when the
    // generator starts it; the base hands none.
    virtual void WritePostVariables(OperationPostVariables& post) const { (void)post; }
    // The finishing contour of a turning cycle appended to contour as feed
    // records; 0 for an operation whose toolpath holds none.
    virtual int GetCycleContour(CCLRecordList& contour, int option) const
    {
        (void)contour;
        (void)option;
        return 0;
    }
    virtual CContour& GetContour() { return m_blankContour; }
    virtual void AddRapidXZ(double z, double x);
    virtual void AddLinearXZ(double z, double x);
    virtual void AddRapidOriented(double z, double x, int code);
    virtual void AddLinearOriented(double z, double x, int code);
    virtual void AddArcCCWXZ(double endZ, double endX, double centreZ, double centreX);
    virtual void AddArcCWXZ(double endZ, double endX, double centreZ, double centreX);
    virtual void AddArcCCWOriented(double endZ, double endX, double centreZ, double centreX,
                                   int code);
    virtual void AddArcCWOriented(double endZ, double endX, double centreZ, double centreX,
                                  int code);
    // Reads the common data of an operation of the earlier document version.
    virtual void LoadLegacyData(platform::Archive& ar);
    virtual int OperationCheck(int value) const;
    virtual int UsesFeedPerRevolution() const { return 0; }
    virtual int IsInIdList(const std::vector<std::uint32_t>& ids) const;
    virtual void GetSpindleSpeeds(double& first, double& second) const;
    virtual double GetOperationValue(int value) const;
    virtual int GetSpeedSelector() const { return 0; }
    virtual void SetReturnZVariable(CMachineTimeData& postProcessor) const;
    virtual rxyzcoord_record GetEndPosition();
    virtual int OperationQuery(int first, int second) const;
    // The operation's power-graph values from the filled cutting data; the
    // operation classes compute them, the base has none.
    virtual void ComputeGraphValues(const CCuttingDataRecord& record) { (void)record; }
    // The cutting values of the turning operations; the base has none.
    virtual int ComputeSpindleSpeeds(CContour*) { return 0; }
    virtual void GetCuttingData(double*, double*, int) const {}
    virtual void GetFirstSpindleValue(double*) const {}
    virtual double GetPassFeedRate(int) const { return 0.0; }
    virtual int GetProcess() const { return -1; }
    // A warning of the last toolpath generation for the user (the command
    // that made the toolpath shows it); empty when there is none.
    virtual std::string GetGenerationWarning() const { return {}; }

    // ---- list selection ------------------------------------------------------------
    CCLRecordList& SelectMainToolpath();
    CCLRecordList& ResumeMainToolpath() { return SelectMainToolpath(); }
    void SelectSecondaryToolpath();
    CSubprogramToolpath& BeginSubprogramToolpath();
    CSubprogramToolpath* FindSubprogramToolpath(int id) const;
    void ClearToolpath();

    // Joins consecutive collinear straight motions and continuing arcs.
    void ValidateToolpath();
    // Every record of the toolpath in the order the machine runs it: the
    // main list with the secondary list at its call and the subprogram
    // toolpaths that list calls, as the simulation replays them. What the
    // views draw of a toolpath is this walk.
    void VisitRecordsInRunOrder(const std::function<void(CCLRecord&)>& visit);
    // Markers of the operation previews in device pixels around a world point.
    static void DrawToolpathMarker(platform::DeviceContext& dc, const platform::Point& pixel,
                                   int style, int size, platform::COLORREF colour);

    // ---- plain accessors -------------------------------------------------------------
    void SetToolNumber(int outputToolNumber) { m_nOutputToolNumber = outputToolNumber; }
    void SetValidationState(int state) { m_nValidationState = state; }
    // The turning operations' pass kind that tool-change and end-of-pass
    // records take when given -1 (0 roughing, 1 finishing), and the mode of
    // their last generation (4 display, 5 NC output).
    int GetPassKind() const { return m_nPassKind; }
    void SetPassKind(int kind) { m_nPassKind = kind; }
    int GetLastGenerationMode() const { return m_nLastGenerationMode; }
    void SetLastGenerationMode(int mode) { m_nLastGenerationMode = mode; }
    // The turning tool change: the operation's own tool number and the pass
    // kind (-1: the operation's current one) in the record.
    void AddPassToolChange(double feed, double cuttingSpeed, int passKind);
    int GetValidationState() const { return m_nValidationState; }
    void ClearPickedObjects() { m_pickedObjects.clear(); }
    int GetPickedObjectCount() const { return static_cast<int>(m_pickedObjects.size()); }
    std::vector<std::unique_ptr<platform::Object>>& GetPickedObjects() { return m_pickedObjects; }
    int HasSeveralTargets() const;
    void ClearHolePoints() { m_holePoints.clear(); }
    std::vector<std::unique_ptr<CPointInfo>>& GetHolePoints() { return m_holePoints; }
    void NotifyPickDone(int, int) {}
    void SetMachiningLocationIds(const std::vector<int>& ids);
    void AddMachiningLocationId(int id);
    // Drops every reference to a machining location; the number dropped.
    int RemoveMachiningLocationId(int id);
    const std::vector<std::unique_ptr<CMachiningLocationId>>& GetMachiningLocationIds() const
    {
        return m_machiningLocations;
    }
    void GetOperationInfo(OperationInfo& info) const;

    CCLRecordList& GetSecondaryList() { return m_secondaryList; }
    const CCLRecordList& GetSecondaryList() const { return m_secondaryList; }
    CCLRecordList& GetThirdList() { return m_thirdList; }
    const CCLRecordList& GetThirdList() const { return m_thirdList; }
    CSubprogramToolpathList& GetSubprogramToolpaths() { return m_subprogramToolpaths; }
    const CSubprogramToolpathList& GetSubprogramToolpaths() const { return m_subprogramToolpaths; }
    CWorkSetUp* GetWorkSetUp() const { return m_pWorkSetUp; }
    int GetTurretPosition() const { return m_nTurretPosition; }
    void SetTurretPosition(int position) { m_nTurretPosition = position; }
    int GetFeedMultiplier() const { return m_nFeedMultiplier; }
    int GetSpindleDirection() const { return m_nSpindleDirection; }
    int GetCoolant() const { return m_nCoolant; }
    double GetSpeedUnitFactor() const { return m_dSpeedUnitFactor; }
    int GetDisplayFlag() const { return m_nDisplayFlag; }
    void SetDisplayFlag(int flag) { m_nDisplayFlag = flag; }
    int GetLoadedSchema() const { return m_nLoadedSchema; }
    int GetNCLine() const { return m_nNCLine; }
    void SetNCLine(int line) { m_nNCLine = line; }
    // The NC line of the block that the record at this place of the main
    // toolpath runs, when it is not the operation's own (a finishing cycle
    // runs the blocks of its contour, each with its line); -1 for the
    // operation's line.
    virtual int GetRecordNCLine(std::size_t index) const
    {
        (void)index;
        return -1;
    }

    // The common operation values (the operation classes name the words).
    double m_dWorkSurfaceZ = 0.0;
    double m_dReturnZ;
    std::int32_t m_nConstantSurfaceSpeed = 0;
    double m_dSurfaceSpeed = 0.0;
    double m_dSpindleSpeed1 = 0.0;
    double m_dSpindleSpeed2 = 0.0;
    std::int32_t m_nWordF = 0;
    std::int32_t m_nWordG = 0;
    std::int32_t m_nWordH = 0;
    std::int32_t m_nWordI = 0;
    std::int32_t m_nWordJ = 0;
    std::int32_t m_nWordK = 0;
    std::int32_t m_nWordL = 0;
    std::vector<std::uint32_t> m_indexArray;
    // The part contour the operation works on (0: the first part contour).
    // Kept in memory here; only the operations that store it archive it.
    std::int32_t m_nPickedContourId = 0;

protected:
    // The lathe output: X negated and the direction swapped for a front
    // turret; the position stays in the operation's frame.
    double TurretX(double x) const { return m_nTurretPosition == 0 ? -x : x; }
    int TurretDirection(int direction) const;
    void OutputArcXZ(double endZ, double endX, double centreZ, double centreX, int direction);

private:
    void StoreCommon(platform::Archive& ar) const;
    void LoadCommon(platform::Archive& ar);
    // The joining walk over one list from position p (depth: calls followed).
    bool ValidateList(CCLRecordList& list, rxyzcoord_record& p, int depth);
    bool TryJoin(CCLRecordList& list, std::size_t index, const rxyzcoord_record& p);
    void ReplayList(CCLRecordList& list, COpenGL* gl, int second, rxyzcoord_record& position,
                    int draw, MotionState& state, int depth);
    void StepRecord(CCLRecord& record, COpenGL* gl, int second, rxyzcoord_record& position,
                    int draw, MotionState& state, bool updateState);
    void ExtentsOfList(CCLRecordList& list, rxyzcoord_record& minCorner,
                       rxyzcoord_record& maxCorner, CLDrawState& state, int depth);
    void PickInList(CCLRecordList& list, CLPickContext& context, int depth);
    void VisitList(CCLRecordList& list, const std::function<void(CCLRecord&)>& visit, int depth);

    CContour m_blankContour;
    CWorkSetUp* m_pWorkSetUp = nullptr;
    std::vector<std::unique_ptr<platform::Object>> m_pickedObjects;
    std::vector<std::unique_ptr<CMachiningLocationId>> m_machiningLocations;
    std::vector<std::unique_ptr<CPointInfo>> m_holePoints;
    CCLRecordList m_secondaryList;
    CCLRecordList m_thirdList;
    CSubprogramToolpathList m_subprogramToolpaths;
    std::int32_t m_nDisplayFlag = 0;
    std::int32_t m_nReservedFlag = 1;
    std::int32_t m_nTurretPosition = 1;
    std::int32_t m_nValidationState = 1;
    std::int32_t m_nPassKind = -1;
    std::int32_t m_nLastGenerationMode = 0;
    std::int32_t m_nLoadedSchema = 0;
    std::int32_t m_nNCLine = -1;
};
