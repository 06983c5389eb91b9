#pragma once
// The grooving operation: a radial groove on the outside diameter or in a
// bore, or a face groove, between two points picked on the part contour;
// its settings, the recognition of the groove's shape and dimensions, and
// the plunging and finishing toolpath.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machining/framework/kinds/OperationKind.h"
#include "geometry/contour/Contour.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/turning/TurningOperationSupport.h"

class CTavZezaGrooveDefaults;
class CToolData;
class CWorkSetUp;

// The eleven groove dimensions of a recognised profile (drawing frame).
struct GrooveRecord {
    double topZ = 0.0;
    double topDiameter = 0.0;
    double third = 0.0;
    double depth = 0.0;
    double baseWidth = 0.0;
    double sideAngle = 0.0;  // radians, from the wall perpendicular to the bottom
    double topCorner = 0.0;  // > 0 radius, < 0 chamfer, 0 sharp
    double baseCorner = 0.0;
    double referenceDiameter = 0.0;
    double referenceZ = 0.0;
    double grooveWidth = 0.0;
};

class CMachGroove : public CMachiningData {
    TAVO_DECLARE_SERIAL(CMachGroove)
public:
    enum : int { RADIAL = opkind::kGrooveRadial, FACE = opkind::kGrooveFace };
    enum : int { EXTERNAL = 0, INTERNAL = 1, RIGHT_FACE = 2, LEFT_FACE = 3 };

    CMachGroove();
    ~CMachGroove() override;

    void Serialize(platform::Archive& ar) override;
    void WritePostVariables(OperationPostVariables& post) const override;
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override;
    int GenerateToolpath(CToolpathContext& context) override;
    // An internal groove's tool kept above the set-up's clearance ID.
    std::string GetGenerationWarning() const override { return m_clearanceIdWarning; }
    int GetProcess() const override { return nProcess; }
    // Roughing speed, finishing speed or both (process 5), as the process
    // cuts: a constant-rpm program changes its S for the finishing passes.
    void GetSpindleSpeeds(double& first, double& second) const override;
    void GetCuttingData(double* feed, double* speed, int pass) const override;
    double GetPassFeedRate(int pass) const override { return GetFeedRate(pass); }
    // The shop documents' cutting values: the roughing feed and cutting
    // speed and the depth of cut.
    void SetCuttingData(double feed, double cuttingSpeed, double depthOfCut);
    // The power graph's cutting power, the width of cut being the tool's
    // tip width: with ownData 0 from the roughing feed and speed into both
    // power values, else from the given ones into the second only.
    void ComputeCuttingPower(double kc, double width, double efficiency, int ownData,
                             double ownFeed, double ownSpeed);
    bool GetGraphCuttingValues(GraphCuttingValues& values) const override;
    void SetGraphCuttingValues(const GraphCuttingValues& values) override;
    void ComputeGraphPower(const GraphPowerRequest& request) override;

    void InitFromDefaults(const CMachGroove* previous, const CTavZezaGrooveDefaults* defaults,
                          const CToolData* tool, const CWorkSetUp* workSetUp);
    // Takes the tool's grooving values into the working fields; 0 when the
    // base refuses the tool.
    int TakeTool(const CToolData* tool);
    int GetGrooveType() const { return nGrooveType; }
    double GetDepthOfCut() const { return dDepthOfCut; }
    double GetFeedRate(int which) const;
    double GetCuttingSpeed(int which) const;
    void ComputeSpindleSpeed();
    void SetPostVariables(TurningPostVariables& sink) const;
    void MoveToRetractPosition();

    // ---- recognition (canonical contGroove) ---------------------------------------
    int ClassifyGrooveProfile();
    void ComputeGrooveParameters();
    void SetGrooveParameters(const GrooveRecord& record) { m_groove = record; }
    const GrooveRecord& GetGrooveParameters() const { return m_groove; }
    int IsTopCornerArc() const;
    int IsTopCornerLine() const;
    int IsBaseCornerArc() const;
    // The groove kind (0 external, 1 internal, 2 right face, 3 left face)
    // of a section, from the side its opening faces; -1 when it is no
    // single recess.
    static int ClassifySection(const CContour& section);
    // Whether the blank lies beyond both ends of the groove profile (drawing
    // frame, this operation's groove type) once they are moved into the
    // groove by the allowance; 0 when an end has no raw material.
    int CheckRawMaterial(double allowance, const CContour& profile, const CContour& blank) const;

    // ---- canonical frame and profile preparation ------------------------------------
    // Exchanges the reference corner and the start location for internal
    // and left face grooves (code 1 into the canonical frame, 2 back).
    void MirrorSidesForCanonicalFrame(int code);
    // The bottom member of an offset groove profile: the lowest level line,
    // else the arc through the lowest point; null when none.
    CTavEntity* FindBottomEntity(CContour& contour) const;
    int SelectPlungeStrategy();
    // Closes the profile off where the tool no longer fits; 0 when it fits
    // nowhere up to the top of the groove.
    int BuildToolPathProfile(CContour& profile);
    int BuildExactWidthProfile(CContour& profile);
    void OffsetByNoseRadius(CContour& profile);
    void SetNoseCentreOffset();
    void ShiftForToolWidth(CContour& path);
    // Whether a tool moving straight down can machine the profile (canonical
    // order); sets the bottom member.
    int TestGrooveProfile(CContour& profile);
    // The sweep of plunges across a tool-path profile (start-side order);
    // 0 when the sweep finds no material.
    int PlungeRoughing(CContour& path);
    // The grooving passes of a groove outline given in contGroove (drawing
    // frame) instead of picked on the part, under the stock line across its
    // mouth (an interpreted grooving cycle): the tool is taken, the outline
    // recognised and cut as a picked groove is; contGroove keeps the
    // outline. 0 when the tool, the outline or the tool's width refuses
    // (reported).
    int CutOutline(CToolpathContext& context, const CContour& mouth);
    // How many plunges cut a groove outline (drawing frame, this
    // operation's groove type) across its width: one at the start wall,
    // then one a plunge step (the insert width times the width of cut)
    // further each time, the last against the far wall; the finish
    // allowance kept off both walls. 1 for a groove no wider than the
    // insert, 0 without an insert or an outline.
    int CountPlunges(const CContour& outline) const;

    // ---- stored fields ---------------------------------------------------------------
    std::int32_t nGrooveType = 0;
    double dFinishAllowance = 0.0;
    double dWidthOfCut = 0.0;
    double dDepthOfCut = 0.0;
    std::int32_t nCuttingMethod = 0;
    std::int32_t nProcess = 0;
    std::int32_t nStartLocation = 0;
    double dSafeApproach = 0.0;
    double dRoughFeed = 0.0;
    double dFinishFeed = 0.0;
    double dRoughCuttingSpeed = 0.0;
    double dFinishCuttingSpeed = 0.0;
    std::int32_t nRetractPosition = 0;
    double dRetractDistance = 0.0;
    std::int32_t nApproachMode = 0;
    double dClearanceZLeft = 0.0;
    rxyzcoord_record ptStartPosition{0.0, 0.0, 0.0};
    rxyzcoord_record ptFirstPick{turning_ops::kUnset, turning_ops::kUnset, 0.0};
    rxyzcoord_record ptSecondPick{turning_ops::kUnset, turning_ops::kUnset, 0.0};
    double dDwellUnit = 0.0;
    double dDwellAtBottom = 0.0;
    double dLateralRetract = 0.0;
    std::int32_t bFirstPlungePecking = 0;
    double dFirstPlungePeckDepth = 0.0;
    double dFirstPlungeFeedFactor = 1.0;
    std::int32_t bStartAfterFirstWidth = 0;
    std::int32_t bSkipLastPlunge = 0;
    std::int32_t bPeckingRequired = 0;
    std::int32_t m_nPickedObjectId = 0;
    std::int32_t nEndEntityId = 0;
    double dReserved1 = turning_ops::kUnset;
    double dReserved2 = turning_ops::kUnset;
    std::int32_t bToolRadiusAtEntryExit = 1;
    double dCornerFeedFactor = 1.0;

    int GetConstantCuttingSpeed() const { return m_nConstantSurfaceSpeed; }
    void SetConstantCuttingSpeed(int on) { m_nConstantSurfaceSpeed = on; }
    double GetLimitingSpindleSpeed() const { return m_dSurfaceSpeed; }
    void SetLimitingSpindleSpeed(double rpm) { m_dSurfaceSpeed = rpm; }
    int GetDoNotOutputAsCycle() const { return m_nWordF; }
    void SetDoNotOutputAsCycle(int flag) { m_nWordF = flag; }

    // ---- working fields ----------------------------------------------------------------
    double dApproachLevel = 0.0;
    double dWorkDepthOfCut = 0.0;
    double dDwellSeconds = 0.0;
    int bStandardProfile = 0;
    int bSkipWallPlunges = 1;
    int bFirstPlunge = 1;
    rxyzcoord_record ptMachiningStart{0.0, 0.0, 0.0};
    rxyzcoord_record ptGrooveEnd{0.0, 0.0, 0.0};
    CWorkSetUp* pWorkSetUp = nullptr;
    const CToolData* pTool = nullptr;
    CContour contGroove;
    CContour contBlank;
    int nToolReferenceSide = 0;
    int nProfileKind = -1;
    double dToolWidth = 0.0;
    double dToolMaxDepth = 0.0;
    double dToolNoseRadius = 0.0;
    double dAvailableWidth = 0.0;
    double dRoughReferenceDiameter = 0.0;
    double dFinishReferenceDiameter = turning_ops::kUnset;

    CTavEntity* pBottomEntity = nullptr;
    double dNoseCentreOffsetX = 0.0;
    double dNoseCentreOffsetY = 0.0;

private:
    int RunGeneration(CToolpathContext& context);
    // Motions in the canonical frame, turned back for output.
    rxyzcoord_record ToDrawing(rxyzcoord_record p) const;
    rxyzcoord_record ToCanonical(rxyzcoord_record p) const;
    void RapidTo(double x, double y);
    void FeedTo(double x, double y);
    // An arc motion to end about centre, in the orientation of the member.
    void ArcTo(const rxyzcoord_record& end, const rxyzcoord_record& centre, int orientation);
    void PlungeTo(double x, double y);
    void ComputeStartPosition();
    // The approach mode's rapids to the start position, or a way clear of
    // the stock in their place; 0 (reported) when there is none.
    int ApproachToOperation();
    // The points where lines from both picks away from the part meet the
    // blank (drawing frame); false when a line meets no blank.
    bool FindBlankPoints(const CContour& blank, rxyzcoord_record& first,
                         rxyzcoord_record& second) const;
    // The operation's blank after machining: the groove cut into the blank
    // between the points where the lines from the picks meet it.
    void BuildMachinedBlank(const CContour& fullBlank);

    // ---- strategies ---------------------------------------------------------------------
    int PrepareStrategy();
    void FinishStrategy();
    int GrooveNarrow();
    int GrooveGeneral();
    // The canonical groove profile with level ends (canonical order).
    void LevelProfile(CContour& profile) const;
    // The bottom height of a symmetric standard groove as wide as the tool.
    double StandardGrooveDepth() const;
    void SinglePlunge(double x, double depth);
    int DeepGrooveRoughing(CContour& path);
    int LateralRoughing(CContour& path, bool twoWay);
    // The levels of Deep groove and the lateral methods, down to bottom.
    std::vector<double> RoughingLevels(double bottom) const;
    // Where a level meets the path: its start on the start side and its end.
    void LevelSpan(const CContour& path, double level, double& start, double& end) const;
    void FinishPass(bool afterRoughing);
    void FinishProfile(CContour& path, int mode);
    bool IsCornerMember(int position, int count, bool firstIsLine) const;

    CContour m_toolPath;
    rxyzcoord_record m_blankPoint1{0.0, 0.0, 0.0};
    rxyzcoord_record m_blankPoint2{0.0, 0.0, 0.0};
    GenerationMessages* m_pMessages = nullptr;
    GrooveRecord m_groove;
    // The way to the groove: where the tool stands before the operation,
    // its insert and the stock the run starts from (drawing frame).
    rxyzcoord_record m_approachFrom{0.0, 0.0, 0.0};
    std::vector<rxyzcoord_record> m_approachInsert;
    CContour m_approachStock;
    // The radius an internal groove's tool goes to for the set-up's
    // clearance ID (raised where its body would reach the stock across the
    // axis), and what the run said of it.
    double m_dClearanceIdRadius = 0.0;
    std::string m_clearanceIdWarning;
};
