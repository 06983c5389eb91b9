#pragma once
// Codes and payloads of the interpreter's record files NCProgram.sim and
// Error.sim. A record is an int32 code followed by its payload; the code
// fixes the payload size, so readers must know it for every code.
#include <cstddef>
#include <cstdint>

namespace simrec {

// The interpreter's own codes (the others are machine data ids).
constexpr int32_t kStartOfFile = 300;
constexpr int32_t kEndOfFile = 301;
constexpr int32_t kToolSectionStart = 302;
constexpr int32_t kToolSectionEnd = 303;
constexpr int32_t kComment = 351;
constexpr int32_t kNumberOfTools = 352;
constexpr int32_t kDiameterOffsets = 353;
constexpr int32_t kLengthOffsets = 354;
constexpr int32_t kEndOfCycle = 355;
constexpr int32_t kStartPosition = 356;
constexpr int32_t kRapidRateMetric = 357;
constexpr int32_t kRapidRateInch = 358;
constexpr int32_t kError = 0;

// Coordinate that a block did not program.
constexpr double kUndefined = -999999.999;

// Fixed text fields.
constexpr int kTextField = 32;
constexpr int kErrorTextField = 52;
constexpr int kCommentField = 1024;

// Payload sizes in bytes.
constexpr int kLinePayload = 4;
constexpr int kFlagPayload = 8;
constexpr int kValuePayload = 16;
constexpr int kTextPayload = 36;
constexpr int kPositionPayload = 40;
constexpr int kArcPayload = 96;
constexpr int kDrillingPayload = 16;
constexpr int kCommentPayload = 1028;
constexpr int kCountPayload = 4;
constexpr int kErrorPayload = 60;

// Error kinds of Error.sim. Kind 1 is a warning, every other kind an error.
enum ErrorKind : int32_t {
    kInvalidCode = 1,
    kNotSupported = 2,
    kOutOfRange = 3,
    kInvalidFormat = 4,
    kFeedWithoutTool = 5,
    kSubprogramNotFound = 6,
    kCycleWithoutTool = 9,
    kPlaneNotSupported = 10,
    kFeedWithoutSpeed = 11,
    kFeedWithoutFeedrate = 12,
    kCycleWithoutSpeed = 13,
    kCycleWithoutFeedrate = 14,
    kCommentNotClosed = 15,
    kArcNotDefined = 16,
    kSubprogramEndNotFound = 17,
    // Nesting of subprograms and contour replays too deep, or the program
    // runs more blocks than any real program could: the run is cut short.
    kRunawayProgram = 21,
    // The block that a contour cycle names by P or Q is not in the program.
    kContourBlockNotFound = 22,
    // A subprogram that calls itself, directly or through others: it would
    // run until the nesting limit, so the call is refused.
    kRecursiveCall = 23,
    // Most of the program is not in the machine's dialect (another control's
    // language): said once, before the rows of single words.
    kOtherDialect = 24,
    // A repetition count in L where the machine data give it ahead of the
    // subprogram number in the call word.
    kRepetitionNotThisForm = 25,
    // An arc whose radius cannot span the chord from its start to its end.
    kRadiusTooSmall = 26,
    // An arc whose centre lies on its start or its end point.
    kArcCentreOnEnd = 27,
    // Custom macro variables and expressions: named once, at the first line
    // that holds them.
    kMacroNotSupported = 28,
    // A coordinate setting after the tool has moved: the moves after it
    // would be drawn in a frame the simulation does not know, so the
    // records end at it. A warning.
    kCoordinateSettingNotSimulated = 29,
    // An end of subprogram in the main program with blocks after it: the
    // control starts the program again there, so they never run. A warning.
    kMainProgramRepeats = 30,
    // A G code that the machine data do not hold (or hold as one the
    // simulation cannot run): a control stops at the block with its alarm,
    // so it is an error, and the block writes no motion.
    kUnknownGCode = 31
};

// The payload layouts.
enum class Payload { None, Line, Flag, Value, Text, Position, Arc, Drilling, Comment, Count, Error };

// The layout of a code of NCProgram.sim; false for a code the file never holds.
bool ProgramPayloadOf(int32_t code, Payload& payload);
// The layout of a code of Error.sim (0 error, 300 and 301 no payload); false for any other.
bool ErrorPayloadOf(int32_t code, Payload& payload);
std::size_t PayloadSize(Payload payload);

struct Position {
    int32_t line = 0;
    int32_t incremental[3] = {0, 0, 0};   // X, Y, Z
    double xyz[3] = {kUndefined, kUndefined, kUndefined};
};

struct Arc {
    int32_t line = 0;
    int32_t direction = 1;                // 1 clockwise, 2 counter-clockwise
    int32_t incremental[3] = {0, 0, 0};
    int32_t radiusProgrammed = 0;
    int32_t centreMode = 0;
    int32_t negativeRadiusRule = 0;
    int32_t centreSign = 0;
    double xyz[3] = {kUndefined, kUndefined, kUndefined};
    double ijk[3] = {0.0, 0.0, 0.0};
    double r = kUndefined;
};

}  // namespace simrec
