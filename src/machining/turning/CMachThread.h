#pragma once
// The single-point threading operation: a straight or tapered thread along
// one line of the part contour, cut start by start in passes of growing
// depth entering along the thread flank, followed by idle passes.
#include <cstdint>
#include <string>
#include <vector>

#include "machining/framework/kinds/OperationKind.h"
#include "geometry/contour/Contour.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/CThreadFormSource.h"
#include "machining/turning/TurningOperationSupport.h"

class CTavZezaThreadingDefaults;
class CToolData;
class CWorkSetUp;

class CMachThread : public CMachiningData, public CThreadFormSource {
    TAVO_DECLARE_SERIAL(CMachThread)
public:
    enum : int { THREADING = opkind::kThread };

    CMachThread();
    ~CMachThread() override;

    void Serialize(platform::Archive& ar) override;
    void WritePostVariables(OperationPostVariables& post) const override;
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return THREADING; }
    int GenerateToolpath(CToolpathContext& context) override;
    // An internal thread's tool kept above the set-up's clearance ID.
    std::string GetGenerationWarning() const override { return m_clearanceIdWarning; }
    int IsToolSuitable(const CToolData* tool) const override;
    void GetCuttingData(double* feed, double* speed, int) const override;
    double GetPassFeedRate(int) const override { return dFeed; }
    bool GetThreadForm(ThreadFormValues& values) const override;

    int GetThreadCommandId() const { return THREADING; }
    double GetCuttingSpeed() const { return dCuttingSpeed; }
    // Takes the tool's thread values and sets the lead; 0 when the base
    // refuses the tool.
    int TakeTool(const CToolData* tool);
    void InitFromDefaults(const CMachThread* previous, const CTavZezaThreadingDefaults* defaults,
                          const CToolData* tool, const CWorkSetUp* workSetUp);
    void ComputeSpindleSpeed();
    void SetPostVariables(TurningPostVariables& sink) const;
    // The power-graph values (feed and speed of the record when ownData).
    void ComputeCuttingPower(double kc, double efficiency, int ownData, double ownFeed,
                             double ownSpeed);
    bool GetGraphCuttingValues(GraphCuttingValues& values) const override;
    void SetGraphCuttingValues(const GraphCuttingValues& values) override;
    void ComputeGraphPower(const GraphPowerRequest& request) override;

    // ---- pass output (shared with the NC program mode's threading) ------------
    // The approach mode's rapids to p; in a toolpath generation a way clear
    // of the stock in their place where they would run through it, and 0
    // (reported) when there is none.
    int ApproachViaClearance(const rxyzcoord_record& p);
    int RapidToPoint(const rxyzcoord_record& p);
    void OutputPassStartRecord(const rxyzcoord_record& u);
    void OutputPass(const rxyzcoord_record& u, const rxyzcoord_record& s,
                    const rxyzcoord_record& e, const rxyzcoord_record& a,
                    const rxyzcoord_record& r, int first, int last);
    void OutputThreadMotion(double x, double y);
    void MoveToRetractPosition();
    void PurgeThreadContour();
    void SetMirrorMode(int spindleDirection);
    void MirrorThreadContour();
    void MirrorPoint(rxyzcoord_record& p) const;

    // The thread's line between the picked points in the canonical frame of
    // the tool's hand and spindle (contThread, the mirror mode and the
    // turret position set): s0 the end the cut starts from, e0 the end it
    // runs to. 0 when the points give no line along the axis.
    int PrepareThreadLine(const CContour& part, const CToolData& tool, rxyzcoord_record& s0,
                          rxyzcoord_record& e0);
    // The same with the spindle turning as given.
    int PrepareThreadLine(const CContour& part, const CToolData& tool, int spindleDirection, rxyzcoord_record& s0,
                          rxyzcoord_record& e0);
    // Whether the tool's form, standing at the given tips (canonical frame)
    // beyond the thread's stretch (over the run-up beyond s0, the run-out
    // beyond e0), meets part that rises above the thread's line (through s0
    // with the slope): 1 at the run-up, 2 at the run-out, 0 where it meets
    // none; where receives the thread's end next to it, met (when given)
    // the point of the part the form meets (drawing frame).
    int FindPartInForm(const CContour& part, const rxyzcoord_record& s0, const rxyzcoord_record& e0,
                       double slope, const std::vector<rxyzcoord_record>& runUpTips,
                       const std::vector<rxyzcoord_record>& runOutTips, rxyzcoord_record& where,
                       rxyzcoord_record* met = nullptr) const;
    // The same for the passes the settings give (PrepareThreadLine first);
    // sides: 1 the run-up alone, 2 the run-out alone, 3 both.
    int CheckRunUpAndRunOut(const CContour& part, const rxyzcoord_record& s0, const rxyzcoord_record& e0,
                            rxyzcoord_record& where, rxyzcoord_record* met = nullptr, int sides = 3) const;
    // Refuses (reported, 1) passes whose form meets the part beyond an end
    // of the thread, naming the end, where the form meets the part and the
    // longest entry or exit distance that clears it, and for the run-up the
    // spindle direction that cuts the thread the other way where the entry
    // asked for fits that way; 0 when none meets it.
    int RefuseFormInPart(const CContour& part, const CToolData& tool, const rxyzcoord_record& s0,
                         const rxyzcoord_record& e0, GenerationMessages* messages);
    // The thread cut the other way, with the tool's spindle turning the
    // other way: whether the entry distance fits at its run-up then, from
    // and to where its passes run (drawing frame) and the longest exit
    // distance up to the one set that fits at its run-out. The operation's
    // thread line is the tool's own again afterwards.
    struct OtherWay {
        bool entryFits = false;
        int spindleDirection = 0;
        rxyzcoord_record from{0.0, 0.0, 0.0}, to{0.0, 0.0, 0.0};
        double exitFits = 0.0;
    };
    OtherWay TryTheOtherWay(const CContour& part, const CToolData& tool);
    // Shortens the entry and exit distances, a tenth at a time, until the
    // tool's form clears the part beyond both ends of the thread; 1 when it
    // does.
    int FitRunUpAndRunOut(const CContour& part, const CToolData& tool);
    // A new thread on the picked line, as a user would start it: one start;
    // where pitch, depth and passes are not set yet, the metric coarse
    // thread of the line's diameter (a metric document only); the run-up
    // and run-out fitted to the part.
    void ProposeThread(const CContour& part, const CToolData& tool, int inch);

    // The depths of one start's cutting passes: the schedule with the
    // minimum-depth rule, for depth D.
    std::vector<double> PassDepths(double depth) const;

    // ---- stored fields ------------------------------------------------------------
    std::int32_t m_nPickedObjectId = 0;
    rxyzcoord_record ptFirstPick{turning_ops::kUnset, turning_ops::kUnset, 0.0};
    rxyzcoord_record ptSecondPick{turning_ops::kUnset, turning_ops::kUnset, 0.0};
    double dSafeApproach = 0.0;
    double dThreadPitch = 0.0;
    double dThreadDepth = 0.0;
    std::int32_t nNumberOfStarts = 0;
    std::int32_t nCuttingPasses = 0;
    std::int32_t nIdlePasses = 0;
    double dFinishAllowance = 0.0;
    double dEntryDistance = 0.0;
    double dExitDistance = 0.0;
    double dCuttingSpeed = 0.0;
    double dFeed = 0.0;
    std::int32_t nThreadHand = 0;
    double dLead = 0.0;
    std::int32_t nRetractPosition = 0;
    std::int32_t nApproachMode = -1;
    rxyzcoord_record ptCutStart{0.0, 0.0, 0.0};
    rxyzcoord_record ptCutEnd{0.0, 0.0, 0.0};
    rxyzcoord_record ptApproach{0.0, 0.0, 0.0};
    rxyzcoord_record ptRetract{0.0, 0.0, 0.0};
    std::int32_t nInfeedMode = 0;
    double dThreadAngle = 0.0;
    std::int32_t nThreadTypeId = -1;

    // The common words that carry the threading values.
    int GetConstantCuttingSpeed() const { return m_nConstantSurfaceSpeed; }
    void SetConstantCuttingSpeed(int on) { m_nConstantSurfaceSpeed = on; }
    double GetLimitingSpindleSpeed() const { return m_dSurfaceSpeed; }
    void SetLimitingSpindleSpeed(double rpm) { m_dSurfaceSpeed = rpm; }
    int GetDoNotOutputAsCycle() const { return m_nWordF; }
    void SetDoNotOutputAsCycle(int flag) { m_nWordF = flag; }

    // ---- working fields -------------------------------------------------------------
    int nToolClass = -1;
    const CToolData* pTool = nullptr;
    CWorkSetUp* pWorkSetUp = nullptr;
    double dMaxThreadDepth = 0.0;
    double dMinDepthOfCut = 0.0;
    int nMirrorMode = 100;
    double dFirstCutDepth = 0.0;
    rxyzcoord_record ptRootStart{0.0, 0.0, 0.0};
    rxyzcoord_record ptRootEnd{0.0, 0.0, 0.0};
    CContour contThread;

private:
    int RunGeneration(CToolpathContext& context);
    // The way to the thread, armed for one generation: where the tool stands
    // before the operation, its insert and the stock the run starts from
    // (drawing frame).
    rxyzcoord_record m_approachFrom{0.0, 0.0, 0.0};
    std::vector<rxyzcoord_record> m_approachInsert;
    CContour m_approachStock;
    GenerationMessages* m_pApproachMessages = nullptr;
    // The radius an internal thread's tool goes to for the set-up's
    // clearance ID (raised where its body would reach the stock across the
    // axis), and what the run said of it.
    double m_dClearanceIdRadius = 0.0;
    std::string m_clearanceIdWarning;
};
