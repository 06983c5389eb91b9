#pragma once
// The operation data of contour turning and contour facing, and the base of
// the plain turning and multipass operations: the user's parameters stored
// in the document, the working geometry a generation rebuilds, and the tool
// values a generation takes from the chosen tool.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machining/framework/kinds/OperationKind.h"
#include "geometry/contour/Contour.h"
#include "machining/framework/operations/CAreaPoint.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/CPointStack.h"
#include "machining/turning/LevelBands.h"

class CMachMultipass;
class CMachPlainZeza;
class CMachSinglePass;
class CTavContourZezaDefaults;
class CToolData;
class CWorkSetUp;
class CTavLine;
class COpenGL;

class CMachContourZeza : public CMachiningData {
    TAVO_DECLARE_SERIAL(CMachContourZeza)
    // The working state of the plain and multipass generations uses the
    // frame motions and messages of the contour turning itself.
    friend class TurningWork;

public:
    enum : int { CONTOUR_TURN = opkind::kContourTurn, CONTOUR_FACE = opkind::kContourFace };
    static constexpr double kUnset = -999999.999;

    CMachContourZeza();
    ~CMachContourZeza() override;

    void Serialize(platform::Archive& ar) override;
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return m_nOperationType; }

    int ComputeSpindleSpeeds(CContour* profile) override;
    void GetCuttingData(double* feed, double* speed, int pass) const override;
    void GetFirstSpindleValue(double* value) const override;
    // The roughing speed first and, for roughing and finishing, the
    // finishing speed second (0 otherwise): a constant-rpm program changes
    // its S for the finishing pass.
    void GetSpindleSpeeds(double& first, double& second) const override;
    double GetPassFeedRate(int pass) const override;
    int GetProcess() const override { return m_nProcess; }
    // Where the gouge prevention with the clearances set still lets the
    // insert into the part, the run is made again with more clearance on
    // both edges (the user hears how much); only when none keeps the insert
    // out is the operation refused.
    int GenerateToolpath(CToolpathContext& context) override;
    CCLRecord* FindMotionNearPoint(CLPickContext& context) override;

    virtual int GetContourCommand() const { return m_nOperationType; }
    // What the last generation has to say, the allowance it could not keep
    // face by face among it.
    std::string GetGenerationWarning() const override;
    // The depth the insert reached into the material the operation leaves,
    // measured after every generation, and where (drawing frame).
    double GetInsertIntrusion() const { return m_dInsertIntrusion; }
    const rxyzcoord_record& GetInsertIntrusionPoint() const { return m_InsertIntrusionAt; }
    // A message of the running generation: to the context's messages when
    // it has them, else to the message service.
    void ReportMessage(const std::string& text, unsigned type, int helpContext) const;
    // The messages of the generation in progress (set for its duration).
    GenerationMessages* m_pGenerationMessages = nullptr;
    // The generation in progress said it could not tell the raw material
    // somewhere (the path it goes on to make lacks what it could not tell).
    mutable bool m_bRawMaterialReported = false;
    // The run was refused because the insert entered the part with the
    // prevention on; while deferred, RefuseFaultyRun keeps the message in
    // m_GougeRefusal instead of showing it.
    bool m_bGougeRefused = false;
    bool m_bDeferGougeRefusal = false;
    // The clearance the last display run had to add (degrees, on both edges).
    double m_dGougeExtraClearance = 0.0;
    std::string m_GougeRefusal;
    virtual void InitializeFromDefaults(const CMachContourZeza* previous,
                                        const CTavContourZezaDefaults* defaults,
                                        const CToolData* tool, const CWorkSetUp* workSetUp);
    virtual int IsAreaOperation(int) const { return 1; }
    virtual double GetDepthOfCut() const { return m_dDepthOfCut; }
    virtual double GetPassCuttingSpeed(int pass) const;
    virtual int ApproachRoughing(CContour profile, CContour blank, rxyzcoord_record firstCut);
    // The finish contour's motions into the given list; the operation's own
    // list and tool position stay as they were.
    virtual void OutputFinishContour(CCLRecordList* list, int forward);
    // Both values for process 5 (result 1); one for processes 0 and 1.
    int GetSpindleValues(double* first, double* second) const;
    rxyzcoord_record* GetMachiningStart(rxyzcoord_record* out) const;
    // The power of the roughing cut by the chip-thickness law.
    struct PowerRecord {
        double specificCuttingForce = 0.0;
        double enteringAngle = 0.0;
        int mode = 0;
        double cuttingSpeed = 0.0;
        double depth = 0.0;
        double feed = 0.0;
        const CToolData* tool = nullptr;
        double efficiency = 1.0;
    };
    struct CuttingParameters {
        double depth = 0.0;
        double feedRate = 0.0;
        double cuttingSpeed = 0.0;
        double factor = 0.0;
        double extra1 = 0.0;
        double extra2 = 0.0;
    };
    void ComputeCuttingPower(const PowerRecord& record);
    bool GetGraphCuttingValues(GraphCuttingValues& values) const override;
    void SetGraphCuttingValues(const GraphCuttingValues& values) override;
    void ComputeGraphPower(const GraphPowerRequest& request) override;
    void GetCuttingParameters(CuttingParameters& record, int layout) const;
    void SetCuttingParameters(const CuttingParameters& record);
    // The system variables and turning-cycle values for the post-processor,
    // through a sink (id, value) for the variables and one for the cycle
    // values in the order orientation, tool class, orientation angle,
    // simple blank section, area shape.
    struct PostVariableSink {
        virtual ~PostVariableSink() = default;
        virtual void SetSysVarValue(int id, double value) = 0;
        virtual void SetTurningCycleValues(int orientation, int toolClass, double angle,
                                           int simpleBlank, int areaShape) = 0;
    };
    virtual void SetPostVariables(PostVariableSink& sink) const;
    void WritePostVariables(OperationPostVariables& post) const override;
    // NC generation (nc): appends the finishing contour of a contour cycle
    // to contour as feed records; 0 when the toolpath holds none.
    int GetCycleContour(CCLRecordList& contour, int option) const override;

    // The contour family's classes with values of their own (null for the
    // others), for the defaults of the next operation and the commands.
    virtual CMachPlainZeza* AsPlainTurning() { return nullptr; }
    virtual const CMachPlainZeza* AsPlainTurning() const { return nullptr; }
    virtual CMachMultipass* AsMultipass() { return nullptr; }
    virtual const CMachMultipass* AsMultipass() const { return nullptr; }
    virtual CMachSinglePass* AsSinglePass() { return nullptr; }
    virtual const CMachSinglePass* AsSinglePass() const { return nullptr; }

    // The operation for the tool layout sheet: the shown contour and the
    // operation's contour with their mirror images, the picked points, and
    // with show set the tool at the machining start and the toolpath from
    // there on.
    virtual void DrawLayoutGL(COpenGL* gl, CToolData* tool, CTavEntity* shown,
                              platform::COLORREF colour, int show);
    virtual void DrawLayoutDC(CToolData* tool, CTavEntity* shown, int unused, int show,
                              platform::DeviceContext* dc);
    // The index of the first main-list record that ends at the machining
    // start, walking from the toolpath's start position (-1 when none);
    // before receives the position the record starts from.
    int FindMachiningStartRecord(rxyzcoord_record& before) const;

    // ---- set-up at creation --------------------------------------------------------
    int CheckSelectedArea(rxyzcoord_record start, rxyzcoord_record end, const CToolData* tool,
                          const CContour* section, int commandId, int modeWord);
    int DetectAreaOptions(const CToolData* tool, int commandId, const CContour* contour,
                          int* areaShape, int* startJoin, int* endJoin, int omitUndercuts,
                          int detect);

    // ---- tool data and set-up helpers ----------------------------------------------
    int PrepareToolData(const CToolData* tool);
    int NumberContourMembers(CContour* contour);
    int GetDefaultBlankLineDirections(std::int32_t* start, std::int32_t* end);
    int AdjustCompensationSide(CContour contour, int turretPosition);
    void SwapCompensationSide();
    // Where the tool's reference point sits about its nose (on it, at a
    // corner of the square about it, or as its hand would have it), from
    // its outline on the turret given: what SetClearanceLimits shifts the
    // path by. PrepareToolData takes it; so must whatever sets the tool
    // values without it.
    void TakeReferencePoint(const CToolData& tool, int turretPosition);
    void SetClearanceLimits();
    // How far the path's point (SetClearanceLimits) stands above the nose's
    // lowest point in the frame, the point for which the profile's lines to
    // the blank end on it and the roughing lays its levels: twice the radius
    // for a corner above the nose (style K), else 0.
    double ReferencePointAboveTheNose() const;
    // Offsets a profile by the nose for the nose's lowest point (to the
    // right of its way, walked backwards where the area lies under the
    // part).
    void OffsetForTheNoseBottom(CContour& profile) const;
    // Offsets the finishing profile (its lines to the blank on) by the nose
    // and shifts it to the path of the reference point.
    void OffsetFinishingPath(CContour& profile) const;
    // The profile (in the frame) as a control's nose radius compensation can
    // follow it: each stretch the nose cannot reach into replaced by the arc
    // the nose runs round there. The number of stretches replaced.
    int MakeFollowableByTheNose(CContour& profile) const;
    int CheckRawMaterialForAllowances(double allowanceZ, double allowanceX, const CContour* part,
                                      const CContour* blank, const CToolData* tool);
    // Why an internal section (drawing frame) finds no raw material when the
    // stock (the blank section the last check or run took) is solid from it
    // down to the axis, and what to do; empty for any other section or
    // stock.
    std::string SolidStockUnderBoreNote(const CContour& section) const;

    // ---- passes and approach motions -----------------------------------------------
    int ApproachContourStart(CContour contour, rxyzcoord_record start);
    void OutputContourPass(CContour contour, int word);
    // The rapids to the finishing pass's start (a single pass has its own).
    virtual int ApproachFinishPass(CContour contour, rxyzcoord_record start);
    int OutputFinishPass(CContour contour, int side);
    int CountContourCrossings(rxyzcoord_record a, rxyzcoord_record b, CContour* contour);
    void OutputFinishContourWithCompensation(int side);

    // ---- the machining profile inside the blank section --------------------------
    int ClipProfileToArea(CContour* result);
    int ClipProfileFromFirstCrossing(CContour* result);
    const CContour& PieceInTheStock(const CContour& first, const CContour& second);
    int IsProfileEndInArea(CContour contour);
    int ClassifyPointInArea(rxyzcoord_record p);
    int CollectAreaCrossings(CTavEntity* member, int* count);
    void AppendContourPiece(CContour* target, rxyzcoord_record a, rxyzcoord_record b, int source);

    // ---- lines to the blank, area box, first cut -----------------------------------
    int FindLineToBlank(int end, rxyzcoord_record* out, int source);
    void GetLineToBlankDirections(int* start, int* end, int source);
    int IsOnSearchSide(rxyzcoord_record q, rxyzcoord_record p, int direction);
    int IsNearerOnSearchSide(rxyzcoord_record q, rxyzcoord_record best, int direction,
                             int source);
    int ExtendContourToPoint(int end, rxyzcoord_record p, int source);
    void SetAreaBox(CContour a, CContour b);
    int FindFirstCutStart(CContour a, CContour b, rxyzcoord_record* out);
    int FindLevelCrossing(int walk, CContour contour, const line_equation_record& line,
                          rxyzcoord_record* out);
    int RoughAreaAndContour(CContour profile, CContour blank, int* finalPass);

    // ---- removal by levels -----------------------------------------------------------
    void MakeLevelLine(double level, double x, line_equation_record& out) const;
    int CollectLevelPoints(const line_equation_record& line);
    void SortAreaPoints();
    void KeepPartPoints();
    double GetLowestPointBetween();
    void WidenLevelRange();
    void ExtendRangeBelowLevel(const CTavEntity& member, double& lowX, double& highX);
    int RemoveRawMaterial(int* finalPass);
    int TakeLevelEnds(int count, double& lowest);
    void OutputLevelPass(rxyzcoord_record a, rxyzcoord_record b);
    void OutputLevelCrossings();
    int OutputProfileSection(rxyzcoord_record p, int fromEntry);
    void FeedAlongProfileTo(const rxyzcoord_record& from, const rxyzcoord_record& to);
    int FinishAlongProfile();
    int SegmentCrossesProfile(const rxyzcoord_record* a, const rxyzcoord_record* b,
                              CContour contour, const int* flag);


    // The base words that carry the turning values.
    int GetConstantCuttingSpeed() const { return m_nConstantSurfaceSpeed; }
    void SetConstantCuttingSpeed(int on) { m_nConstantSurfaceSpeed = on; }
    double GetLimitingSpindleSpeed() const { return m_dSurfaceSpeed; }
    void SetLimitingSpindleSpeed(double rpm) { m_dSurfaceSpeed = rpm; }
    int GetDoNotOutputAsCycle() const { return m_nWordF; }
    void SetDoNotOutputAsCycle(int flag) { m_nWordF = flag; }

    // Stored parameters.
    std::int32_t m_nOperationType = 0;
    rxyzcoord_record m_StartPoint{kUnset, kUnset, kUnset};
    rxyzcoord_record m_EndPoint{kUnset, kUnset, kUnset};
    double m_dSafeApproachZ = 0.0;
    double m_dSafeApproachX = 0.0;
    double m_dFinishAllowanceX = 0.0;
    double m_dFinishAllowanceZ = 0.0;
    // Said by the run that could not keep each face's own allowance and
    // left the larger one on every face ("" when each kept its own).
    std::string m_AllowanceFallbackWarning;
    void NoteAllowanceFallback();
    // Said by the run whose internal tool goes to a radius above the
    // set-up's clearance ID, which would put its body into the stock across
    // the axis ("" when the clearance ID keeps it clear or is not used).
    std::string m_ClearanceIdWarning;
    // The radius the tool goes to for the set-up's clearance ID (given as a
    // radius) when the operation goes there (internal tool, approach via
    // the clearance ID or end position at it): raised where the tool's body
    // would reach the stock's far wall, and said so; where no radius inside
    // the stock's bore keeps the tool clear, kept as set and said so.
    // Always 1.
    int TakeClearanceIdRadius(const CToolData& tool, const CContour& stock, double setRadius, double& radius);
    double m_dDepthOfCut = 0.0;
    std::int32_t m_nNoseRadiusCompensation = -1;
    double m_dFinishCuttingSpeed = 0.0;
    double m_dRoughCuttingSpeed = 0.0;
    double m_dRoughFeedRate = 0.0;
    double m_dFinishFeedRate = 0.0;
    std::int32_t m_nProcess = -1;
    double m_dRoughSurfaceFinish = 0.0;
    double m_dFinishSurfaceFinish = 0.0;
    double m_dRetractDistance = 0.0;
    double m_dPlungeFeedFactor = 0.0;
    std::int32_t m_nContouringCutInRoughing = 1;
    std::int32_t m_nEndPosition = 0;
    std::int32_t m_nAreaShape = 0;
    std::int32_t m_nStartJoin = 0;
    std::int32_t m_nEndJoin = 0;
    std::int32_t m_nPlungeMotion = 0;
    std::int32_t m_nApproachMode = 0;
    std::int32_t m_nCuttingEdgeGougeCheck = 0;
    std::int32_t m_nTrailingEdgeGougeCheck = 0;
    double m_dCuttingEdgeClearance = 0.0;
    double m_dTrailingEdgeClearance = 0.0;
    std::int32_t m_nSimpleBlankSection = 0;
    rxyzcoord_record m_MachiningStart{kUnset, kUnset, kUnset};
    std::int32_t m_nOrientationCode = -1;
    std::int32_t m_nOmitUndercuts = -1;
    std::int32_t m_nEndOfCutMotion = 0;

    // Working contours, never stored.
    CContour m_MachiningProfile;
    CContour m_BlankSection;
    CContour m_FinishProfile;
    CContour m_FinishProfileCopy;
    CContour m_PartSection;
    // The whole part of a run, split at the picked points: what the part
    // does beyond the area's ends.
    CContour m_PartContour;
    // The stock the operations before this one left, as they left it (the
    // blank section bridges a groove they cut to size): what material the
    // operation leaves is measured against it.
    CContour m_StockAsLeft;

    // Working data of the levels and passes.
    CAreaPointList m_AreaPoints;
    // The members of the profile and the blank section by the heights they
    // span, kept for one removal by levels: a level is intersected only with
    // the members that reach it.
    LevelBands m_LevelBands;
    CPointStack m_CrossingStack;
    double m_AreaBox[4] = {0.0, 0.0, 0.0, 0.0};  // min x, max x, min y, max y
    rxyzcoord_record m_RangeHigh{kUnset, kUnset, kUnset};
    rxyzcoord_record m_RangeLow{kUnset, kUnset, kUnset};
    CAreaPoint m_AreaStart;
    CAreaPoint m_AreaEnd;
    double m_RetractVector[2] = {0.0, 0.0};
    std::int32_t m_nFirstPass = 0;
    double m_dClearanceZ = 0.0;
    double m_dClearanceODRadius = 0.0;
    double m_dClearanceIDRadius = 0.0;
    double m_dFrameClearanceX = 0.0;
    double m_dFrameClearanceY = 0.0;
    double m_dTipShiftY = 0.0;
    double m_dTipShiftX = 0.0;
    rxyzcoord_record m_EntryPoint{kUnset, kUnset, kUnset};
    rxyzcoord_record m_ExitPoint{kUnset, kUnset, kUnset};
    std::int32_t m_nEnterAlongProfile = 0;
    // This run faces a section whose part stands on the levels' side of it
    // (a face looking away from the raw material): the nose keeps to the
    // other side of the profile, and leaves the profile's end along the level.
    bool m_bAreaUnderThePart = false;
    // The insert's outline about the reference point (drawing frame) for
    // the run's own checks; empty when the tool gives none.
    std::vector<rxyzcoord_record> m_InsertOutline;
    // The roughing profile's end, as last closed, stood on the bar's surface
    // with its line to the blank running back along it: it meets the blank
    // there (the nose's offset later lowers it under the surface).
    bool m_bRoughingEndOnTheBlank = false;
    // Under the part, per profile (0 roughing, 1 finishing), in the frame:
    // where the front edge's line leaves the stock kept beyond the area's
    // start (the edge cuts that stock no deeper than a depth of cut), and
    // the foot where the profile drops onto its last level (the nose leaves
    // its fillet there). Unset when the rework made neither.
    rxyzcoord_record m_UnderThePartStockCut[2]{{kUnset, kUnset, kUnset}, {kUnset, kUnset, kUnset}};
    rxyzcoord_record m_UnderThePartFoot[2]{{kUnset, kUnset, kUnset}, {kUnset, kUnset, kUnset}};
    // Where the roughing profile's lean off the part (the trailing edge's
    // line from a wall's top) leaves the stock and comes back to it, the
    // clip to the stock lets the stock's outline stand in for it: the levels
    // find their crossings on that outline, and the walks along the profile
    // follow the lean instead (through the air, where the trailing edge
    // stays clear of the wall). In the frame, for one run.
    struct StandIn {
        rxyzcoord_record from;
        rxyzcoord_record to;
        CContour lean;
    };
    std::vector<StandIn> m_StandIns;
    rxyzcoord_record m_FinalStart{kUnset, kUnset, kUnset};
    rxyzcoord_record m_FinalEnd{kUnset, kUnset, kUnset};
    std::int32_t m_nStartOwner = 1;
    std::int32_t m_nEndOwner = 1;

    // Tool values taken at each generation.
    std::int32_t m_nToolSide = -1;
    double m_dTrailingEdgeAngle = 0.0;
    double m_dCuttingEdgeAngle = 0.0;
    double m_dNoseRadius = 0.0;
    std::int32_t m_nToolHand = -1;
    // The tool's reference point lies on its nose (not at the corner of the
    // square about it): its path is the nose's lowest point, whatever the
    // hand.
    bool m_bReferenceOnNose = false;
    // An external tool whose reference point is a corner of the square
    // about the nose (the common holders', the upper corner of style K's,
    // the neutral trigon's): the signs of that corner from the nose centre
    // along the drawing's Z and X. Both 0 for any other tool.
    std::int32_t m_nReferenceCornerZ = 0;
    std::int32_t m_nReferenceCornerX = 0;
    std::int32_t m_nToolClass = 0;
    double m_dToolOrientationAngle = 0.0;

protected:
    // What the last generation said of the insert and the part alone.
    const std::string& InsertWarning() const { return m_GenerationWarning; }
    // Cuts the roughing profile back by the allowance from an end whose line
    // to the blank runs along a wall of the part; drawn: the section as drawn.
    // axialEnd (1 start, 2 end, 0 none): the end the passes come in at along
    // the axis whatever its join, whose wall along the axis keeps it too.
    void KeepAllowanceOnJoinWalls(const CContour& drawn, int axialEnd = 0);
    // Says where, and is true, when the line joining the profile's end at
    // `from` to the blank at `to` (drawing frame) runs through the part.
    // A join only weighed, not taken, is judged without a word (`say` false).
    bool JoinEntersThePart(const rxyzcoord_record& from, const rxyzcoord_record& to, bool say = true);
    // Says where, and is true, when a line joining the finishing profile to
    // the blank runs through the part; weighed only, without a word.
    bool FinishingJoinsEnterThePart(bool say = true);
    // The join (m_nStartJoin or m_nEndJoin) at the drawn end (1 start, 2
    // end) of a profile in the given frame.
    std::int32_t& JoinAtDrawnEnd(int end, int code);
    std::int32_t JoinAtDrawnEnd(int end, int code) const;
    // The drawn end (1 or 2) of the profile's start in the frame (its end
    // when atEnd), the profile closed with its lines to the blank, when
    // the join there runs along the radius and keeps stock beyond it that
    // the edge reworked there (trailing at the start, cutting at the end)
    // cannot come down beside: its line from the join's top passes over
    // the stretch the join leads to. Else 0.
    int JoinShadowingItsFoot(const CContour& frameProfile, bool atEnd);
    // Sets the join at that drawn end along the axis and keeps it there
    // when the open profile's (source 1 machining, 2 finishing; drawing
    // frame) line to the blank then crosses only the bar standing out
    // beyond the part's end, clear of the part; else puts it back along
    // the radius.
    bool JoinAlongTheAxisTakesOnlyTheBar(int source, int end);
    // The layout drawing with the mirror image of the operation's contour in
    // its own colour and, when given, one more marker.
    void DrawLayoutGLWith(COpenGL& gl, CToolData* tool, CTavEntity* shown,
                          platform::COLORREF colour, platform::COLORREF mirrorColour, int show,
                          rxyzcoord_record* extraMarker);
    void DrawLayoutDCWith(CToolData* tool, CTavEntity* shown, int show, platform::DeviceContext& dc,
                          rxyzcoord_record* extraMarker);
    // Rough and finish speeds and feeds from the tool's cutting data.
    void TakeToolCuttingData(const CToolData& tool);
    // 5 both, 1 finishing only, 0 roughing only; both off keeps Process.
    void TakeProcessSwitches(int finishing, int roughing);
    // Copies the values the contour family's operations share with the one
    // made before with the same tool.
    void CopyCommonParameters(const CMachContourZeza& previous);

    // Closes the finishing profile with its lines to the blank; section
    // receives the blank section between them (the single pass ends its
    // profile with straight shoot lines instead when it has them).
    virtual int CloseFinishingProfile(CContour& section);
    // Message 40740 or 40741 with the operation's name and an error number.
    void ReportRawMaterialError(unsigned stringId, int error, int helpId) const;
    // The current tool position in the frame of the given orientation code.
    rxyzcoord_record CurrentInFrame(int code) const;
    // Oriented motions in the operation's frame.
    void Rapid(double x, double y) { AddRapidOriented(x, y, m_nOrientationCode); }
    void Feed(double x, double y) { AddLinearOriented(x, y, m_nOrientationCode); }
    void Rapid(const rxyzcoord_record& p) { Rapid(p.x, p.y); }
    void Feed(const rxyzcoord_record& p) { Feed(p.x, p.y); }
    // Emits the members of a contour as motions (lines and arcs).
    void OutputMembers(const CContour& contour, int senseCode);
    bool IsFacingFrame() const;
    // Facing with a straight tool takes the insert's edge angles in the
    // facing sense (they are exchanged when the tool is prepared).
    bool ExchangesEdgeAnglesForFacing() const;
    // The gouge prevention reworks the profile against the trailing edge
    // at its angle: one from 0 (an edge along the axis) to 180 degrees, or,
    // in the facing sense, one that leans back past the face (0 or less).
    bool TrailingEdgeReworkable() const;
    // The angle the profile is reworked against for the cutting edge: the
    // edge's own and the clearance asked beyond it, but never past square
    // to the cut for an edge that clears a square shoulder by itself.
    double CuttingEdgeReworkAngle() const;
    // The same for the trailing edge: its angle less the clearance asked,
    // but never short of square to the cut for an edge that stands square
    // itself (a round insert's side).
    double TrailingEdgeReworkAngle() const;
    // The trailing edge's rework of the profile's start (in the frame).
    // Lines the profile starts with that run along the stock's outside (a
    // join along the bar's surface) have neither stock nor part beyond
    // them for an edge leaning back past them to enter: its rework starts
    // after them. Where it leaves nothing of the rest, nothing is left.
    std::unique_ptr<ContourPointStack> ReworkTrailingEdge(CContour& frameProfile, double angle) const;
    // After the trailing edge's rework at a positive angle: where the
    // profile runs down a wall with the part behind it and the edge's line
    // from the wall's top comes down onto nothing of the profile beyond, the
    // rest is out of the edge's reach. The profile leans off from the top
    // along that line to where it leaves the stock (or reaches the area's
    // end); the top goes onto the stack.
    void LeanOffWhereTheEdgeLandsNowhere(CContour& frameProfile, double angle, ContourPointStack& stack) const;
    // Facing with an unturned neutral holder: the section's orientation
    // code (the section in the drawing, its code computed), changed to the
    // other facing side where the part lies wholly on the tool's side.
    int FaceFromOutsideThePart(CContour& section) const;
    // 1 when the trailing edge's rework left some of the profile; else says
    // where the edge comes down on it from its start (the stack's point,
    // in the frame) and gives 0.
    int ReportUnfollowableStart(const CContour& reworked, const ContourPointStack* trailing) const;
    // 1 unless the tool is turned and a face of the picked section it
    // would cut looks away from its nose (the part on the tool's side, stock
    // against the face), or a join of the area would run from the axis
    // along the radius (the orientation code computed, the section still in
    // the drawing frame): then says which and where and gives 0.
    int CheckTurnedToolSide();
    // 1 unless a join of the area, from its end of the section (in the
    // drawing frame) toward the raw material, runs through the part, or the
    // two joins cross each other or (turning) run on one another: then
    // says where and gives 0.
    int CheckJoinsClearOfThePart();
    // True when the two joins of the area (in the drawing frame) cross each
    // other, the crossing said.
    bool ReportCrossingJoins();
    // True when the join from one end of the section (in the drawing frame)
    // runs through the other end and on along the part with stock beside
    // it: the area would fold back over itself. Says where.
    bool ReportJoinsOnOneAnother();
    // The hand the orientation frame takes: a turned tool keeps its drawing
    // on the front turret, where it works mirrored about the axis, so a left
    // hand one cuts there as a right hand one does on the rear turret.
    // Only the facing commands take a turned tool.
    static int HandInTheFrame(int command, int hand, double orientationAngle, int turretPosition);
    // Takes the tool's position after the operation as the current one, on
    // the work set-up too, and rebuilds the tool's tool-change motions from it.
    void TakeEndPosition(CToolpathContext& context);
    // A run that keeps the toolpath it has (valid for the mode asked) still
    // hands on where that toolpath leaves the tool, as its run did: the
    // next operation starts from there, not from wherever the last run of
    // another operation left the work set-up.
    int KeepToolpath(CToolpathContext& context);
    // The part section between the start and end points, from a copy of the
    // drawing's part; empty when the points do not cut it. Its shapes are
    // lines, its undercuts lines too when they are omitted, else their own
    // members; the part kept beside it has every undercut and shape as
    // the members it is drawn with.
    void TakePartSection(const CContour& part, bool omitUndercuts);

private:
    // The machining profile's crossings with the area, oldest first, with
    // the crossing stack left empty; count receives the number collected.
    std::vector<rxyzcoord_record> CollectProfileCrossings(int* count);
    // The stretches of the clipped roughing profile (in the frame) where the
    // stock's outline stands in for a lean of the unclipped one.
    void NoteStandIns(const CContour& unclipped, double leanAngle);
    // A walk along the roughing profile that reaches the member at m, where a
    // stand-in stretch starts that ends on a member before stop, follows the
    // lean instead of it and moves m onto the stretch's last member; true
    // when it did.
    bool FollowLeanOverStandIn(CEntityList::EntityContainer::const_iterator& m,
                               CEntityList::EntityContainer::const_iterator stop);
    // The contour with each stand-in stretch replaced by its lean.
    CContour WithLeansForStandIns(const CContour& contour) const;
    // The steps of the generation.
    int PrepareGenerationInputs(CToolpathContext& context, const CToolData*& tool);
    int BuildMachiningProfile();
    int BuildRoughingProfile(CContour& blankR, std::unique_ptr<ContourPointStack> stacks[2]);
    int BuildFinishingProfile(CContour& blankF, std::unique_ptr<ContourPointStack> stacks[2]);
    int CloseProfile(int source, CContour& section);
    // CloseProfile, with the area started along the axis where the line to
    // the blank along the radius at the profile's start keeps stock beyond
    // it that the trailing edge cannot come down beside (its line from the
    // join's top passes over the stretch the join leads to): the area then
    // takes that stock.
    int CloseProfileWithinReach(int source, CContour& section);
    // The profile (in the frame) starts (ends, atEnd) with a line to the
    // blank along the radius, with the stock kept beyond it, and the edge's
    // line (at the angle) through its top meets the profile only past the
    // member the line leads to.
    bool JoinShadowsBeyondItsFoot(const CContour& frameProfile, double angle, bool atEnd) const;
    // When the roughing profile's end (1 start, 2 end; drawing frame) finds
    // no line to the blank because the allowance lifted it out of the
    // stock beside the part, says so and gives true.
    bool ReportAllowanceAboveStock(int end);
    // 0 when the insert can follow none of the profile (said to the user).
    int AdjustForToolAngles(CContour& contour, std::unique_ptr<ContourPointStack> stacks[2]);
    // The rework again on the profile closed with its lines to the blank
    // (closed; open is the same profile before, part the part's own open
    // profile, all in the frame), which keeps the insert out of the stock
    // beyond those lines. Where a line has no part beyond it (below), the
    // profile is given back its corner there when the insert, its nose in
    // the corner, stays clear of the part (RestoreOpenEnd).
    int ReworkWithJoins(CContour& closed, const CContour& open, const CContour& part,
                        std::unique_ptr<ContourPointStack> stacks[2]);
    // The reworked profile's first (last when atEnd) member, the rework's
    // line from the blank down to the profile, replaced by the closed
    // profile's own line to the blank and its members up to where that line
    // came down, unless the insert along them enters the part; its cut
    // point leaves the stacks.
    void RestoreOpenEnd(CContour& reworked, const CContour& closed, const CContour& open, bool atEnd,
                        std::unique_ptr<ContourPointStack> stacks[2]) const;
    // Whether the line to the blank at the frame's start (its end when
    // atEnd) of the closed profile, from the open profile's end (both in
    // the frame), has nothing beyond it: it runs up the part's own end
    // face, across the levels of a contour turn, and beyond lies neither
    // part nor stock (a faced front, the blank's own end). An edge may reach
    // over that line to bring the nose into the corner at size.
    bool JoinOpensOntoNoPart(const CContour& openFrame, const CContour& closedFrame, bool atEnd) const;
    // Facing with the prevention on, the part standing on the levels' side
    // of the profile (in the frame): under a face of it that falls less
    // steeply than the insert's front edge the edge would run into the
    // part. The profile is cut back to the line the edge takes from the
    // face's outer end; true with the last point where such a line meets
    // the profile again (or where the profile now ends).
    // The stock kept beyond the area's start may be cut as deep as a depth
    // of cut: the line starts where the edge would go deeper when that
    // keeps it further out than the face's end does.
    bool ReachUnderThePart(CContour& profile, rxyzcoord_record& met);
    // A member of the profile in the frame, under the part: it runs towards
    // the levels' ends no steeper than the front edge (along dir, down from
    // the nose) and has the part itself over it, past the allowance.
    bool FaceUnderThePart(const CContour& profile, const CTavEntity& member, const rxyzcoord_record& dir) const;
    // Facing under the part with a front edge along the axis, the face at
    // the area's start joined along the radius: sets that join along the
    // axis when its line to the blank stays clear of the part, so that the
    // stock it kept over the part is the area's own; true when it did.
    bool JoinAlongTheAxisOverThePart();
    // The stock the passes under the part leave, on the closed profile of
    // the source (0 roughing, 1 finishing) in the frame: the kept stock's
    // corner the front edge cut, and the nose's fillet at the drop's foot.
    void HandOnUnderThePartStock(CContour& shape, int source) const;
    // Facing: true when the part lies on the right of the profile (in the
    // frame) where the levels take the material to lie.
    bool PartOnTheLevelsSide(const CContour& profile) const;
    // Facing a section whose ends stand level across the levels (in the
    // frame): walks it with the part on its left, as a section whose ends
    // decide its way is walked; true when it was reversed.
    bool WalkLevelEndsAwayFromThePart(CContour& section) const;
    // The lengths of the profile's lines (in the frame) with the part on
    // their right and on their left.
    void MeasurePartSides(const CContour& profile, double& partRight, double& partLeft) const;
    int OutputRoughing(CContour& profileP, CContour& blankR);
    void TakeMaterialAboveProfile();
    void OutputFinishing(int entryCompensation);
    void OutputEndPosition();
    int MakeFinalShape(CContour& finalShape, CEntityList* drawing);
    int ClipInDrawingFrame(CContour& profile);
    void OutputArcMember(const CTavArc& arc, const rxyzcoord_record& target, int senseCode);
    // 1 when the frame point lies inside the blank the generation started
    // from (by more than a small margin).
    int IsInStock(rxyzcoord_record p, int frame);

public:
    // A rapid of a generation that would take the insert through the stock
    // goes round it instead (see ArmRapidGuard).
    void AddRapidXZ(double z, double x) override;
    // A feed straight back up a way the guard took down into the stock
    // takes that way back instead.
    void AddLinearXZ(double z, double x) override;
    // A tool change that follows feeds the guard made round the stock goes
    // in before them: the tool cuts only once it is in, and at the feed the
    // tool change brings.
    void AddToolChange(double feed, double secondValue, int outputToolNumber = -1,
                       int spindleDirection = -1, int coolant = -1) override;

protected:
    // From here until DisarmRapidGuard every rapid keeps the tool's insert
    // out of the stock: before the first cutting motion the stock is before
    // (the blank the generation started from), after it the stock is after
    // (that blank less what the operation machines), and all along the
    // stock as the feeds so far have left it (before less what the insert
    // swept), where levels still to come stand above after. A rapid that
    // would meet it leaves along the frame's y to the level clear of the
    // stock across its way (the clearance beyond it), crosses there and
    // comes down to its target; a move out of or into the stock there is a
    // feed.
    void ArmRapidGuard(const CToolData& tool, const CContour& before, const CContour& after,
                       double clearanceY);
    void DisarmRapidGuard() { m_pRapidGuard.reset(); }
    // Whether the insert, its reference point going straight from a to b
    // (drawing frame, as the motions are given), meets the stock the guard
    // was armed with as it stood before any cut; false when not armed.
    bool MeetsTheStockBefore(const rxyzcoord_record& a, const rxyzcoord_record& b) const;
    // stock := the blank of the run with the section between the shape's
    // ends replaced by the shape (drawing frame): the stock the operation
    // leaves; false when the shape does not end on the blank (a pass that
    // stops short of it), and what it leaves is not known.
    bool StockLeftBy(const CContour& shape, CContour& stock);

    // Measures how deep the tool's insert reaches into the machined shape
    // along the new toolpath; with gouge prevention off and a depth beyond
    // the tolerance the generation's warning names the operation, the depth
    // and the place. The generations call it once the shape is made.
    void CheckInsertIntrusion(const CToolpathContext& context);
    // After CheckInsertIntrusion: 0 (the toolpath emptied, the user told)
    // when the run could not tell the raw material somewhere, or when the
    // insert still enters the part with the gouge prevention on (or, for
    // plain turning and facing, which have none, at all); such a path is
    // never kept.
    int RefuseFaultyRun();
    // 0 (reported, no toolpath) when a facing with the prevention on would
    // still take the insert into the part.
    int RefuseFacingIntoThePart(const CToolpathContext& context);
    // Facing with both preventions on: the part beyond the picked section
    // (a collar before it, a diameter over a back taper) is an obstacle the
    // rapids' ways round the stock keep out of. Armed for one run with the
    // tool's insert and the drawing's part contour.
    void ArmPartObstacle(const CToolData& tool, const CContour& part);
    void DisarmPartObstacle();
    // Whether the insert, its reference point moving along the frame points
    // (straight from one to the next), enters the part while armed; false
    // when not armed.
    bool EntersThePart(const std::vector<rxyzcoord_record>& framePath) const;
    // Once the shape is made: the warning (empty when none) that the insert
    // runs through the stock the operation leaves, beyond the area's lines
    // to the blank, with the depth and the place.
    std::string StockKeptWarning(const CToolpathContext& context);
    // Whether the control's roughing cycle, from the machining start over
    // the finishing contour, cuts what the passes cut and nothing more.
    bool CycleStandsForThePasses() const;
    // Whether the control's roughing cycle (type I) can follow the cycle's
    // contour: its first block runs along one axis from the cycle's start
    // (across it for turning, along it for facing), and its diameter and Z
    // each run one way. z and r receive the contour's points (drawing
    // frame), start the cycle's start.
    bool CycleContourFitsTheControl(std::vector<double>& z, std::vector<double>& r,
                                    rxyzcoord_record& start) const;
    // The finishing pass of an operation that roughs alone, over the
    // allowance its roughing leaves, made into the list as the generation
    // makes the pass of an operation that also finishes; the operation's
    // own list, position, feed and pass kind stay as they were.
    void MakeFinishingPassInto(CCLRecordList& list);

    // The way to the operation's start. Armed for one run with where the
    // tool stands before it (after a tool change: the tool change
    // position), the insert and the stock the run starts from; between
    // BeginApproach and the next tool change (or EndApproach) the rapids
    // are the approach mode's way, and they are made as they are when they
    // keep clear of the stock, else along the axis from clear of it (or
    // down onto the start from above it). 0 from
    // EndApproach, and ApproachBlocked, when no way keeps clear: the run
    // makes no toolpath.
    void ArmApproachCheck(const CToolpathContext& context);
    void BeginApproach();
    int EndApproach();
    bool ApproachBlocked() const;
    void DisarmApproachCheck() { m_pApproachCheck.reset(); }

private:
    int GenerateToolpathOnce(CToolpathContext& context);
    struct ApproachCheck;
    void ResolveApproach();
    // True when the rapid is kept as a point of the approach's way.
    bool CollectApproachRapid(double z, double x);
    std::shared_ptr<ApproachCheck> m_pApproachCheck;
    // Where the last run left the tool (set by TakeEndPosition); not kept
    // in the document.
    rxyzcoord_record m_HandedOnEnd{0.0, 0.0, 0.0};
    bool m_bHandedOnEnd = false;
    struct RapidGuard;
    void NoteLastWay(RapidGuard& guard, CCLRecordList& list, const rxyzcoord_record& from,
                     bool descent);
    void TakeBackLastWay(RapidGuard& guard);
    // Brings the guard's stock up to the main list's last record.
    void SweepStockSoFar(RapidGuard& guard);
    std::shared_ptr<RapidGuard> m_pRapidGuard;
    struct PartObstacle;
    std::shared_ptr<PartObstacle> m_pPartObstacle;
    std::string m_GenerationWarning;
    double m_dInsertIntrusion = 0.0;
    rxyzcoord_record m_InsertIntrusionAt{0.0, 0.0, 0.0};
};

// Points the operation's messages at the context's for one generation.
class GenerationMessagesScope {
public:
    GenerationMessagesScope(CMachContourZeza& operation, GenerationMessages* messages)
        : m_operation(operation), m_saved(operation.m_pGenerationMessages)
    {
        m_operation.m_pGenerationMessages = messages;
        m_operation.m_bRawMaterialReported = false;
    }
    ~GenerationMessagesScope() { m_operation.m_pGenerationMessages = m_saved; }
    GenerationMessagesScope(const GenerationMessagesScope&) = delete;
    GenerationMessagesScope& operator=(const GenerationMessagesScope&) = delete;

private:
    CMachContourZeza& m_operation;
    GenerationMessages* m_saved;
};

// The levels and passes of the turning family cut from the larger x of the
// orientation frame towards its smaller x: a section drawn the other way is
// reversed (in the drawing frame, with the section's own orientation code),
// so that the direction in which the part was drawn never changes the
// machining. Returns 1 when the section was reversed.
int OrientSectionAlongCut(CContour& section);

// Rounds a spindle value half away from zero.
double RoundSpindleValue(double value);
// The tool whose values a tool gives: a form tool's base tool (the form
// tool itself without one); null stays null.
const CToolData* EffectiveTool(const CToolData* tool);
// The class whose values a tool gives: a form tool's base tool's class.
int EffectiveToolClass(const CToolData& tool);
// The defaults' tool approach and position after operation, by tool side.
int DefaultsApproach(const CTavContourZezaDefaults& defaults, int internal);
int DefaultsEndPosition(const CTavContourZezaDefaults& defaults, int internal);
int DefaultsOvershootRequired(const CTavContourZezaDefaults& defaults);
