#pragma once
// The along-part contour operations: a layer of constant thickness removed
// by passes that are offset copies of the part contour.
#include <memory>
#include <string>
#include <vector>

#include "machining/framework/kinds/OperationKind.h"
#include "machining/turning/CMachContourZeza.h"

class TurningWork;
namespace turning_ops {
struct LeftMaterial;
}

class CMachMultipass : public CMachContourZeza {
    TAVO_DECLARE_SERIAL(CMachMultipass)
public:
    enum : int { CONTOUR_TURN_ALONG_PART = opkind::kContourTurnAlongPart, CONTOUR_FACE_ALONG_PART = opkind::kContourFaceAlongPart };

    CMachMultipass();
    ~CMachMultipass() override;

    void Serialize(platform::Archive& ar) override;
    CMachMultipass* AsMultipass() override { return this; }
    const CMachMultipass* AsMultipass() const override { return this; }
    void InitializeFromDefaults(const CMachContourZeza* previous,
                                const CTavContourZezaDefaults* defaults, const CToolData* tool,
                                const CWorkSetUp* workSetUp) override;
    int GenerateToolpath(CToolpathContext& context) override;
    // The contour family's variables, then the total depth.
    void SetPostVariables(PostVariableSink& sink) const override;
    // 1 done, 0 refused.
    virtual int AssignTool(const CToolData& tool);

    // ---- pass output ------------------------------------------------------------
    int ApproachFirstPass(CContour profile, const CContour& blankSection);
    int OutputRoughingPasses(CContour profile, const CContour& blankSection);
    int OutputFinishingPass(CContour profile, const CContour& blankSection, int compensation);
    int TrimPassStart(CContour& pass);
    void RemoveShortEndLines(CContour& contour);
    // The contour family's warning, then the material the gouge prevention
    // leaves where the insert cannot follow the profile.
    std::string GetGenerationWarning() const override;
    // The offsets of the roughing passes, outermost first, for TotalDepth,
    // DepthOfCut and the larger finish allowance.
    std::vector<double> RoughingOffsets() const;

    double m_dTotalDepth = 0.0;
    double m_dCurrentCuttingSpeed = 0.0;

    TurningWork& Work() { return *m_pWork; }

private:
    int RunGeneration(CToolpathContext& context);
    // `closed` (frame): the profile closed along the line to the blank at
    // its end, where that line turns a corner with stock standing beyond;
    // empty otherwise.
    int PrepareRoughingProfile(CContour& section, CContour& unextended, CContour& closed);
    // Where a roughing pass runs past the tool's climb up the line closing
    // the area's end, it turns there and climbs it instead.
    void ClimbAtEnd(CContour& pass) const;
    int PrepareFinishingProfile(CContour& section);
    // Where the roughing profile's line to the blank at the end (1 its
    // start, 2 its end, in the drawing frame; from there to `hit`) stops
    // short of the stock beyond, the point on that line level with the top
    // of the stock the part's own line at that end reaches; false when the
    // part's end finds no blank.
    bool EndLineToStockBeyond(int end, const rxyzcoord_record& hit, rxyzcoord_record& top);
    // The end of the profile (drawing frame: 1 its start, 2 its end) the
    // passes close along the line to the blank at.
    int PassesEndOf(const CContour& drawn, int code) const;
    // Says that the stock left is nowhere thicker than the allowance, from
    // the point of the profile (drawing frame) where the area starts.
    void ReportNoStockBeyondAllowance(const rxyzcoord_record& at);
    // Says that no line from the profile's end at `from` (drawing frame)
    // along its join meets the raw material.
    void ReportNoLineToBlank(const rxyzcoord_record& from);
    // The end of the profile (1 start, 2 end, drawing frame) the passes
    // come in at, with where the line along the axis from it meets the
    // blank; 0 when it meets none.
    int ApproachEnd(int source, rxyzcoord_record& along);
    // The end (1 start, 2 end, drawing frame) turning passes come in at
    // along the axis whatever its join; 0 for a facing frame.
    int AxialApproachEnd() const;
    // Moves the profile's ends back where the gouge checks ask, so the
    // tool's edges clear the part; 0 (said) when the trailing edge can
    // follow none of it.
    int AdjustEndsForToolAngles(CContour& profile);
    // Reworks the profile's start (drawing frame) again with its line to
    // the blank (to p1 at its drawn start, p2 at its drawn end) closing the
    // end the passes run to; the end (1 or 2) whose line the trailing
    // edge's line came down on, which the profile then ends on, else 0.
    int ReworkStartUpToEndLine(CContour& profile, const rxyzcoord_record& p1, const rxyzcoord_record& p2);
    // Turning along the part: where the end the passes come in at is
    // joined along the radius and the trailing edge cannot come down beside
    // the stock that join keeps (over the part itself, not the bar beyond
    // its end), reworks the profile's start (drawing frame) with that join
    // in place, as contour turning does. 2 when it changed the profile, 1
    // when it left it, 0 (said) when the edge can follow none of it.
    int ReworkStartDownItsJoin(CContour& profile, int source, const rxyzcoord_record& p1,
                               const rxyzcoord_record& p2);
    // Turning along the part: where the end the passes come in at is
    // joined along the radius up the part's own end face and the trailing
    // edge cannot come down beside the bar that join keeps beyond the face,
    // joins that end along the axis for the run, as contour turning does,
    // when that line crosses only the bar standing out beyond the part.
    void JoinAlongTheAxisBeyondTheEndFace();
    // Where the line from the profile's end (drawing frame) to the blank at
    // p2 runs back along the bar's surface over the area, the end standing
    // on that surface, p2 becomes that end: the profile meets the blank
    // there already.
    void MeetTheBlankAtAnEndOnItsSurface(const CContour& profile, rxyzcoord_record& p2) const;
    // Facing along the part reworks its profiles for the tool's edges again
    // with their lines to the blank at p1 and p2 in place (drawing frame),
    // as contour facing does: an edge behind a rounded corner keeps out of
    // the wall the profile climbs after it only where its line meets the
    // line to the blank beyond that wall. What the rework leaves of those
    // lines goes again; 0 (said) when the trailing edge can follow none of
    // the profile. Turning along the part climbs the stock beyond its end
    // instead (`closed`), which keeps the edges out of that stock too.
    bool FacesAlongThePart() const { return m_nOperationType == CONTOUR_FACE_ALONG_PART; }
    int AdjustWithLinesToBlank(CContour& profile, const rxyzcoord_record& p1, const rxyzcoord_record& p2);
    // 0 (said, no toolpath) when facing along the part with the prevention
    // on took the insert into the part all the same.
    int RefuseFacingThroughThePart(const CToolpathContext& context);
    // Refuses (said) a path that meets no stock: what the prevention
    // leaves (frame) says why where it keeps the insert out.
    int OffsetRoughingProfile(const turning_ops::LeftMaterial& leftByPrevention);
    // The warning of the material the prevention leaves (frame point).
    std::string LeftByPreventionText(const turning_ops::LeftMaterial& left) const;
    void OutputEndPosition();
    // The shape the passes leave in the drawing frame: the profile (in the
    // frame) with, after a finishing pass, its lines to the blank.
    CContour MachinedShape(const CContour& profile, int process) const;
    void Retract(const CContour& blankSection);
    void ApproachPass(const CContour& pass, const CContour& blankSection);
    // Where stock stands higher above the pass than the depth of cut on the
    // way the pass feeds in (a proud ring or collar beyond the area), it is taken
    // down to the pass in levels of the depth of cut first, and the tool
    // left at the pass's level (true); false when nothing stands so high.
    // The tool comes from the frame level `from` across to x0; the way in
    // runs on along the pass from `start` to the frame x `through`.
    bool CutDownApproach(const rxyzcoord_record& start, double through, double x0, double from);
    double LargerAllowance() const;

    // A level of the stock standing more than a depth of cut beyond the
    // outermost pass: at the frame height y of the tool's reference point,
    // fed from the frame x `from` (where the tool comes in) to `to`.
    struct LevelBeyond {
        double y = 0.0;
        double from = 0.0;
        double to = 0.0;
        // The most stock over the pass below the level, and where (frame).
        double thickest = 0.0;
        rxyzcoord_record at{0.0, 0.0, 0.0};
    };
    // Plans the levels beyond the outermost pass (frame): those the tool
    // feeds in from beside the stock go to m_WayInLevels, those it reaches
    // by leaving the pass where the pass comes down through their height
    // to m_LevelsOffThePass.
    void PlanLevelsBeyond(const CContour& pass);
    // The way-in levels, from the top down, fed from the clear column at x0
    // (the tool coming from the frame level `from`), ending at the pass's
    // start height.
    void CutWayInLevels(const rxyzcoord_record& start, double x0, double from);
    // A rapid to the frame point, unless the tool stands there already.
    void RapidInFrame(double x, double y);
    // The pass, leaving it for each level off the pass where it comes down
    // through that level's height, and coming back along the level. A level
    // whose start the pass no longer holds (trimmed where the tool cannot
    // reach it) is left, and m_dLeftBeyond says how much stock the pass
    // then takes at once.
    void OutputPassWithLevels(const CContour& pass);
    // Notes a level left: the pass takes its stock at once.
    void LeaveLevel(const LevelBeyond& level);
    // What the levels left make the outermost pass take at once; empty
    // when it takes no more than a depth of cut anywhere.
    std::string LeftBeyondText() const;

    std::vector<LevelBeyond> m_WayInLevels;
    std::vector<LevelBeyond> m_LevelsOffThePass;
    double m_dLeftBeyond = 0.0;
    rxyzcoord_record m_LeftBeyondAt{0.0, 0.0, 0.0};

    // What the last generation adds to the contour family's warning.
    std::string m_AlongPartWarning;
    std::unique_ptr<TurningWork> m_pWork;
    // The tool's path (frame) up the line closing the area's end after the
    // roughing's nose offset; empty when the passes end as the profile does.
    CContour m_RoughingClimb;
    // The insert's outline about the tool's reference point in the frame.
    std::vector<rxyzcoord_record> m_FramedInsert;
    // Where the finishing profile's lines to the blank meet it.
    rxyzcoord_record m_finishToBlank[2]{};
    // The frame level down to which the passes so far have cut the way in.
    double m_dApproachCut = 0.0;
    bool m_bApproachCut = false;
    // The roughing passes start on their area's line to the blank that
    // runs along the part's own surface: the level run from their start
    // is still their way in.
    bool m_bWayInAlongThePart = false;
};
