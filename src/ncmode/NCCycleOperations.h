#pragma once
// The operations built from the turning cycles of an interpreted NC program.
// Each keeps the data, drawing, simulation and storage of the turning
// operation it derives from and replaces only the toolpath generation: the
// geometry and cutting values come from the cycle's NC words, and the
// toolpath follows the controller's cycle.
//
// None has a run-time class of its own: a stored document holds them as the
// operation they derive from.
#include <vector>

#include "core/PointRecord.h"
#include "geometry/contour/Contour.h"
#include "machining/turning/CMachContourZeza.h"

class CToolData;

// The tool values of a turning tool that the cycle operations take: side 1
// external (class 20), 2 internal (21, 22; a form tool through its base
// tool). False for any other tool, and for a form tool whose base is not a
// turning tool.
struct NCTurningToolValues {
    int side = 0;
    int toolClass = 0;
    int hand = 0;
    double noseRadius = 0.0;
    double rotationAngle = 0.0;
    int turret = 1;
};
bool ClassifyTurningTool(const CToolData* tool, NCTurningToolValues& values);

// Straight, taper, face and taper face cutting cycles (201, 204: command
// 20174; 202, 205: command 20175): rapid infeed, feed cut, feed retract,
// rapid return.
class CNCMachSinglePass : public CMachContourZeza {
public:
    enum : int { FINISH_TURN = 20174, FINISH_FACE = 20175 };
    CNCMachSinglePass();
    int GenerateToolpath(CToolpathContext& context) override;

    double m_dEndX = 0.0;  // radius
    double m_dEndZ = 0.0;
    double m_dTaper = 0.0;
    rxyzcoord_record m_cycleStart{0.0, 0.0, 0.0};
};

// Rough turning (207, command 20208) and rough facing (208, 20209): the
// contour turning's roughing between the allowance-shifted profile and a
// blank made from the profile's ends, then one finishing pass.
class CNCMachContourZeza : public CMachContourZeza {
public:
    CNCMachContourZeza();
    int GenerateToolpath(CToolpathContext& context) override;
    // The cycle's profile becomes the stored cycle contour and the part contour.
    void SetContour(const CContour& contour);
    // The pass around the finish contour with the controller's compensation.
    int OutputCompensatedPass(const CContour& contour, int mode);

    CContour m_storedCycleContour;
    rxyzcoord_record m_cycleStart{0.0, 0.0, 0.0};

protected:
    // Tool classification and the orientation of the part contour (steps 1
    // to 5 of the generation). False when the tool is no turning tool.
    bool PrepareCycle(CToolpathContext& context, bool sideOneBecomesTwo);
    void BuildBlankContour();
};

// Multi pass (210) and finishing (213) cycles: every pass follows the
// profile, offset from the total relief down to the finish allowance.
class CNCMachAlongPart : public CNCMachContourZeza {
public:
    CNCMachAlongPart();
    int GenerateToolpath(CToolpathContext& context) override;
    // 20207 (turn along part) or 20173 (face along part) for the tool and
    // the profile's direction; 0 for a tool that is no turning tool.
    int SelectCommand(const CToolData* tool, const CContour& contour, int toolKind);

    int m_nNumberOfCuts = 0;
    double m_dTotalRelief = 0.0;
};

// The depths of the infeed passes of a thread of depth D in n passes with
// the first cut d1 (mode 0 constant area, 1 constant depth) and the least
// increment dmin. The last depth is always D.
std::vector<double> ThreadPassDepths(double depth, int passes, double firstCut, int mode,
                                     double minimumDepth);

// Thread cutting (203), taper thread cutting (206) and rough threading (209).
class CNCMachThread : public CMachiningData {
public:
    CNCMachThread();
    int GetKind() const override { return KIND_OPERATION; }
    int GenerateToolpath(CToolpathContext& context) override;
    void SetThreadGeometry(const rxyzcoord_record& end, double taper, double startZ);

    double m_dXClearance = 0.0;
    double m_dPitch = 0.0;
    double m_dThreadDepth = 0.0;
    int m_nStarts = 1;
    int m_nPasses = 1;
    int m_nSpringPasses = 0;
    double m_dFinishAllowance = 0.0;
    double m_dLeadIn = 0.0;
    double m_dRunOut = 0.0;
    int m_nInfeedMode = 0;
    double m_dFirstCutDepth = 0.0;
    double m_dFeed = 0.0;
    int m_nFinalRetract = 0;
    int m_nApproachMode = -1;
    int m_nHand = 0;
    // Taken from the tool at generation.
    double m_dThreadAngle = 60.0;
    double m_dLargestDepth = 0.0;
    double m_dMinimumDepth = 0.0;
    int m_nToolClass = 0;
    int m_nOrientationCode = 100;
    CContour m_threadLine;

    double m_dTaperR = 0.0;
    rxyzcoord_record m_threadEnd{0.0, 0.0, 0.0};
    double m_dStartZ = 0.0;

private:
    rxyzcoord_record Mirror(rxyzcoord_record p) const;
    void Rapid(const rxyzcoord_record& p);
    void Feed(const rxyzcoord_record& p);
};

// Radial (211) and face (212) grooving cycles.
class CNCMachGroove : public CMachiningData {
public:
    CNCMachGroove();
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return m_nGrooveType; }
    int GenerateToolpath(CToolpathContext& context) override;
    // The groove outline and opening from the start point, the final Z and
    // the final X (radius). 0 after "Invalid tool for grooving operation".
    int BuildGrooveContours(const rxyzcoord_record& start, double finalZ, double finalX,
                            CToolData* tool);

    int m_nPlungeOnly = 0;
    double m_dFinalZ = 0.0;
    double m_dFinalX = 0.0;
    CContour m_outline;
    CContour m_opening;
    int m_nCuttingDirection = 0;
    int m_nGrooveType = 0;
    double m_dFinishAllowance = 0.0;
    double m_dDepthOfCut = 0.0;
    double m_dPeckDepth = 0.0;
    double m_dFeed = 0.0;
    double m_dWidthOfCut = 1.0;  // a fraction of the insert width
    double m_dRetract = 0.0;
    double m_dDwell = 0.0;
    double m_dClearanceZ = 0.0;
    rxyzcoord_record m_cycleStart{0.0, 0.0, 0.0};
};
