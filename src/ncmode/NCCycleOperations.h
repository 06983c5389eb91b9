#pragma once
// The operations built from the turning cycles of an interpreted NC program.
// Each keeps the data, drawing, simulation and storage of the turning
// operation it derives from and replaces only the toolpath generation: the
// geometry and cutting values come from the cycle's NC words, and the
// toolpath follows the controller's cycle.
//
// None has a run-time class of its own: a stored document holds them as the
// operation they derive from.
#include <cstddef>
#include <vector>

#include "core/PointRecord.h"
#include "geometry/contour/Contour.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachThread.h"
#include "machining/framework/kinds/OperationKind.h"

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

// Straight, taper, face and taper face cutting cycles (201, 204: finish
// turn; 202, 205: finish face): rapid infeed, feed cut, feed retract,
// rapid return.
class CNCMachSinglePass : public CMachContourZeza {
public:
    enum : int { FINISH_TURN = opkind::kFinishTurn, FINISH_FACE = opkind::kFinishFace };
    CNCMachSinglePass();
    int GenerateToolpath(CToolpathContext& context) override;

    double m_dEndX = 0.0;  // radius
    double m_dEndZ = 0.0;
    double m_dTaper = 0.0;
    rxyzcoord_record m_cycleStart{0.0, 0.0, 0.0};
};

// Rough turning (207, contour turn) and rough facing (208, contour face): the
// contour turning's roughing between the allowance-shifted profile and a
// blank made from the profile's ends, then one finishing pass. Where the
// control compensates the nose (G41, G42 in force), the profile is the
// part's and every pass runs on the path the compensation gives it.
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
    // The roughing cycle's shift of its profile by the finishing
    // allowances, as the control takes its second block's W and U: along
    // the axis and across it as a radius, each signed (U less than 0 moves
    // the profile towards the axis, as a bore needs it).
    rxyzcoord_record m_programShift{0.0, 0.0, 0.0};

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
    // Contour turn or contour face along the part for the tool and
    // the profile's direction; 0 for a tool that is no turning tool.
    int SelectCommand(const CToolData* tool, const CContour& contour, int toolKind);

    // The cycle's contour blocks as the program has them (program order,
    // drawing frame) and the NC line of each: a pass along the profile runs
    // those blocks, and each of its motions is marked on its block's line.
    // leadLine: the line of the block before them that takes the tool to
    // the profile's start (-1 none); each pass's way there is marked on it.
    void SetContourBlocks(const CContour& blocks, const std::vector<int>& lines, int leadLine = -1);
    int GetRecordNCLine(std::size_t index) const override;

    int m_nNumberOfCuts = 0;
    double m_dTotalRelief = 0.0;

private:
    // Gives the records from firstRecord on, the tool standing at `at`
    // before them, the lines of the blocks their motions run.
    void NoteBlockLines(std::size_t firstRecord, rxyzcoord_record at);
    // Gives the records from firstRecord to the end the lead block's line.
    void NoteLeadLine(std::size_t firstRecord);

    CContour m_contourBlocks;
    std::vector<int> m_blockLines;
    int m_nLeadLine = -1;
    // By the place of the record in the main toolpath; -1 for none.
    std::vector<int> m_recordLines;
};

// The depths of the infeed passes of a thread of depth D in n passes with
// the first cut d1 (mode 0 constant area, 1 constant depth) and the least
// increment dmin. The last depth is always D.
std::vector<double> ThreadPassDepths(double depth, int passes, double firstCut, int mode,
                                     double minimumDepth);

// Thread cutting (203), taper thread cutting (206) and rough threading
// (209): the thread line comes from the cycle's words instead of picked
// geometry; the passes go through the threading operation's own output.
class CNCMachThread : public CMachThread {
public:
    CNCMachThread();
    int GenerateToolpath(CToolpathContext& context) override;
    void SetThreadGeometry(const rxyzcoord_record& end, double taper, double startZ);

    double m_dTaperR = 0.0;
    rxyzcoord_record m_threadEnd{0.0, 0.0, 0.0};
    double m_dStartZ = 0.0;
};

// Radial (211) and face (212) grooving cycles: the cycle's start point and
// final X and Z become the groove outline and opening, which the grooving
// operation's passes cut; a cycle without a final Z is one plunge.
class CNCMachGroove : public CMachGroove {
public:
    CNCMachGroove();
    int GenerateToolpath(CToolpathContext& context) override;
    // The groove outline and opening from the start point, the final Z and
    // the final X (radius). 0 after "Invalid tool for grooving operation".
    int BuildGrooveContours(const rxyzcoord_record& start, double finalZ, double finalX,
                            CToolData* tool);
    // The outline (contGroove of the base) and the mouth of the groove.
    const CContour& GetOutline() const { return contGroove; }
    const CContour& GetOpening() const { return m_opening; }

    int m_nPlungeOnly = 0;
    double m_dFinalZ = 0.0;
    double m_dFinalX = 0.0;
    int m_nCuttingDirection = 0;
    // The plunges across the groove the last generation counted (1 for a
    // cycle without a final Z; 0 before generation or when it was refused).
    int m_nPlungeCount = 0;
    CContour m_opening;
};
