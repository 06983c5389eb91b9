#pragma once
// The working state and the shared pass computations of the plain turning
// and multipass generations: the tool values in the orientation frame, the
// clearances, the lines from the profile ends to the blank, the area box,
// the roughing by levels of a step area, the contour pass and the approach
// motions. A generation owns one and rebuilds it on every run.
#include <string>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavEntity.h"
#include "opengl/GlRecords.h"

class CMachContourZeza;
class CToolData;
class CWorkSetUp;

class TurningWork {
public:
    static constexpr double kUnset = -999999.999;
    // Sources of the line-to-blank searches.
    enum : int { SOURCE_MACHINING = 1, SOURCE_FINISH = 2 };

    explicit TurningWork(CMachContourZeza& op) : op_(op) {}

    // ---- tool and set-up -------------------------------------------------------
    // The tool values of the turning frame; 0 when the tool is refused.
    int PrepareToolData(const CToolData& tool);
    // The set-up's clearances; an internal tool's clearance ID raised where
    // its body would reach the stock across the axis (said in the
    // operation's generation warning). 0 when the operation refuses.
    int TakeClearances(const CToolData& tool, const CWorkSetUp* setUp);
    void SetClearanceLimits();

    // ---- lines to the blank and the area --------------------------------------
    void GetLineToBlankDirections(int& start, int& end, int source) const;
    int FindLineToBlank(int end, rxyzcoord_record& out, int source) const;
    int ExtendContourToPoint(int end, const rxyzcoord_record& p, int source);
    void SetAreaBox(CContour& a, CContour& b);
    int FindFirstCutStart(CContour& a, CContour& b, rxyzcoord_record& out) const;
    // The profile (drawing frame) from where it first reaches the raw
    // material to where it last leaves it, with a wall or floor that goes on
    // along the stock's edge from there, into out; 0 when no end of it lies
    // in the air (nothing to clip).
    int ClipProfileToArea(const CContour& profile, const CContour& blank, CContour& out) const;
    // Whether the point lies in the raw material the blank bounds (drawing frame).
    bool InRawMaterial(const CContour& blank, const rxyzcoord_record& q) const;
    // The first point, going from a towards b (drawing frame), where that line
    // lies inside the part's material by more than a micrometre or so, into
    // at; false when it keeps out. The part's contour bounds its material
    // towards the axis (a bore's away from it) over its own length only.
    bool EntersThePart(const CContour& part, bool bore, const rxyzcoord_record& a, const rxyzcoord_record& b,
                       rxyzcoord_record& at) const;

    // ---- motions ----------------------------------------------------------------
    // The current position in the operation's frame.
    rxyzcoord_record Cur() const;
    rxyzcoord_record CurIn(int code) const;
    void Rapid(double x, double y);
    void Feed(double x, double y);
    void DRapid(double x, double y);
    void ToolChange(double feed, double speed, int passKind);
    int ApproachRoughing(CContour p, CContour b, const rxyzcoord_record& c);
    // The pass along a contour of the frame; the along-part commands end on
    // its last member without retract or end-of-pass.
    void OutputContourPass(const CContour& c);
    int ApproachFinishPass(CContour c, rxyzcoord_record p);
    int CountContourCrossings(const rxyzcoord_record& a, const rxyzcoord_record& b,
                              const CContour& c) const;
    void OutputMember(const CTavEntity& member, const rxyzcoord_record& target, int code);

    // ---- roughing by levels of a step area -------------------------------------
    // Profile and blank section in the frame. 0 when the area is not usable
    // (the message was shown); flag 1 when the final pass is still to come.
    int RoughStepArea(CContour& profile, CContour& blank, int& flag);
    int OutputProfileSection(const rxyzcoord_record& p, int fromEntry);
    std::string FormatRawMaterialMessage(unsigned id, int number) const;
    void ShowRawMaterialMessage(unsigned id, int number, unsigned helpContext) const;

    // ---- state --------------------------------------------------------------
    double frameClearanceX = 0.0;
    double frameClearanceY = 0.0;
    double retractX = 0.0;
    double retractY = 0.0;
    double tipShiftX = 0.0;
    double tipShiftY = 0.0;
    double clearanceZ = 0.0;
    double clearanceOD = 0.0;
    double clearanceID = 0.0;
    double boxMinX = 0.0, boxMaxX = 0.0, boxMinY = 0.0, boxMaxY = 0.0;
    rxyzcoord_record entryPoint{kUnset, kUnset, kUnset};
    rxyzcoord_record exitPoint{kUnset, kUnset, kUnset};
    rxyzcoord_record finalStart{kUnset, kUnset, kUnset};
    rxyzcoord_record finalEnd{kUnset, kUnset, kUnset};
    int firstPass = 0;
    int enterAlongProfile = 0;
    // The profile the level passes follow (frame), owned by the caller.
    CContour* levelProfile = nullptr;

private:
    void OutputLevelPass(const rxyzcoord_record& a, const rxyzcoord_record& b);
    void IntoMaterial(double x, double y);

    CMachContourZeza& op_;
};

// Points where the straight line through p in direction (dx, dy) meets a
// line or arc member.
int LineMeetsMember(const CTavEntity& member, const rxyzcoord_record& p, double dx, double dy,
                    rxyzcoord_record out[2]);
// Where the segment a-b meets a member (0 to 2 points).
int SegmentMeetsMember(const CTavEntity& member, const rxyzcoord_record& a,
                       const rxyzcoord_record& b, rxyzcoord_record out[2]);
bool IsUnsetPoint(const rxyzcoord_record& p);

// Small helpers the plain turning and multipass sources share.
namespace plainturning {

inline constexpr double kTol = 1e-05;

inline rxyzcoord_record StartOf(const CTavEntity& e)
{
    rxyzcoord_record p{TurningWork::kUnset, TurningWork::kUnset, 0.0};
    e.GetStartPoint(p);
    return p;
}

inline rxyzcoord_record EndOf(const CTavEntity& e)
{
    rxyzcoord_record p{TurningWork::kUnset, TurningWork::kUnset, 0.0};
    e.GetEndPoint(p);
    return p;
}

inline bool SameXY(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return a.x - b.x < kTol && b.x - a.x < kTol && a.y - b.y < kTol && b.y - a.y < kTol;
}

}  // namespace plainturning
