#pragma once
// The rows of the time study sheet from the job's sequence: one row per
// machining operation and per operation of single motions (the motions from
// a start of operation to the next end of operation), every row with the
// same header and totals. The sequence comes as plain items so the rows can
// be formed without the document.
#include "documents/TimeStudyRecord.h"

#include <string>
#include <vector>

struct TimeStudyItem {
    enum Kind : int { Operation = 2, SingleMotion = 3 };
    enum MotionType : int {
        SubprogramCall = 0, SpindleSpeed = 1, FeedRate = 3, FeedMode = 4, ToolChange = 6, MiscFunction = 10,
        StartOfOperation = 11, EndOfOperation = 12, Linear = 13, Rapid = 14, Circular = 15,
    };
    static constexpr double kUndefinedFeed = -999999.999;

    int kind = Operation;
    int type = 0;  // the motion's type code; the operation type for operations
    std::string name;  // operation name, the name of a start of operation, a called subprogram's
    // Times after the machining time computation, minutes; lengths.
    double cuttingLength = 0.0;
    double cuttingTime = 0.0;
    double rapidTime = 0.0;
    double toolChangeTime = 0.0;

    // Operations: the tool and the cutting data of the process they run.
    bool hasTool = false;
    double toolDiameter = 0.0;
    double toolWidth = 0.0;  // the cutting width of a grooving or parting tool
    std::string toolIdentification;
    int toolNumber = 0;
    double feed = 0.0;           // feed per revolution of the operation
    double cuttingSpeed = 0.0;   // metres (feet) per minute
    double limitingSpindleSpeed = 0.0;  // 0: none
    // The speed the NC program runs the operation at when it turns at a
    // fixed speed (its S); 0 under constant surface speed.
    double programmedSpindleSpeed = 0.0;
    // The operation runs under constant surface speed: its spindle speed
    // follows the diameter cut.
    bool constantSurfaceSpeed = false;
    double speedUnitFactor = 1000.0;    // cutting speed to millimetres (12: feet to inches)

    // Single motions.
    double speed = 0.0;          // spindle speed motion (the limit under a constant cutting speed)
    int constantCuttingSpeed = 0;
    double motionCuttingSpeed = 0.0;  // the spindle speed motion's constant cutting speed
    int feedMode = 0;            // feed mode motion
    double feedRate = 0.0;       // feed rate motion
    double ownFeed = kUndefinedFeed;  // linear and circular motions
    int function = 0;            // miscellaneous function number
    bool toolFound = false;      // tool change: the tool it names exists
    std::string changeToolId;
    int changeToolNumber = 0;
};

// The machine's part of the rows.
class TimeStudyMachine {
public:
    virtual ~TimeStudyMachine() = default;
    // Minutes of a miscellaneous function; 0 when the machine defines none.
    virtual double MiscFunctionTime(int function) const { (void)function; return 0.0; }
    // A programmed spindle speed as the machine runs it (table entry or clamped).
    virtual double AdjustSpindleSpeed(double speed) const { return speed; }
};

// The spindle speed of an operation's line. The cutting speed is converted
// through the line's diameter (the tool's cutting diameter); a turning or
// grooving tool has none, and its operation runs at the speed the NC
// program gives it at a fixed speed (without one, at the speed its cut was
// timed at). At most the operation's limiting speed, then as the machine
// runs it; 0 when nothing gives a speed, and under constant surface speed,
// where no one speed is the operation's.
double OperationSpindleSpeed(const TimeStudyItem& operation, double diameter,
                             const TimeStudyMachine& machine);

struct TimeStudyHeader {
    std::string machineName;
    std::string partNumber;
    std::string partName;
    std::string workPieceMaterial;
    std::string fixtureName;
    std::string programmer;
    std::string setUpNumber;
    std::string date;
    double loadUnloadSeconds = 0.0;
    double switchingMinutes = 0.0;  // coolant and other switching, from the time computation
};

std::vector<TimeStudyRecord> BuildTimeStudyRows(const TimeStudyHeader& header, const std::vector<TimeStudyItem>& items,
                                                const TimeStudyMachine& machine);
