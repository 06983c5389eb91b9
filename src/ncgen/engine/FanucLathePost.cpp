// The post-processor of the common Fanuc lathe dialect, filled field by field
// so that what it writes is what FanucLathe.tfg lets the interpreter read:
// X as a diameter and U/W for increments (no G90/G91: those codes are turning
// cycles in G code system A), R arcs, P dwell in milliseconds, Q and P cycle
// depths in micrometres.
#include "ncgen/engine/FanucLathePost.h"

#include <cstdint>
#include <memory>
#include <string>

#include "ncgen/engine/PostProcessor.h"

namespace ncgen {

namespace detail_FanucLathePost {

// Number types and sign modes of a word format (see the template engine).
enum NumberType : std::int16_t { kInteger = 0, kIntegerZeros = 1, kDecimal = 2 };
enum SignMode : std::int16_t { kSignAlways = 0, kSignNegative = 1, kNoSign = 2 };

struct Digits {
    std::int16_t metricInteger, metricDecimals, inchInteger, inchDecimals;
};

constexpr Digits kLength{4, 3, 3, 4};
constexpr Digits kWhole5{5, 0, 5, 0};
constexpr Digits kTwoDigits{2, 0, 2, 0};
constexpr Digits kFourDigits{4, 0, 4, 0};

wordformat_record Format(const char* address, NumberType type, SignMode sign, Digits d, bool modal,
                         double factor = 1.0, double tolerance = 0.0001) {
    wordformat_record f;
    f.address[0] = f.address[1] = f.address[2] = address;
    f.numberType = type;
    f.signMode = sign;
    f.digits[0] = d.metricInteger;
    f.digits[1] = d.metricDecimals;
    f.digits[2] = d.inchInteger;
    f.digits[3] = d.inchDecimals;
    f.modal = modal ? 1 : 0;
    f.factor = factor;
    f.tolerance = tolerance;
    return f;
}

wordformat_record Length(const char* address, bool modal = true) {
    return Format(address, kDecimal, kSignNegative, kLength, modal);
}

// An increment of 0 along an axis moves nothing: its word is left out.
wordformat_record Increment(const char* address) {
    wordformat_record f = Length(address);
    f.zeroSuppress = 1;
    return f;
}

void SetCode(PostData& p, int offset, const char* text) {
    p.SetText(offset, 10, text);
    p.SetI16(offset + 10, 0);
}

void SetMachine(PostData& p) {
    p.SetI32(gpt::kVersion, gpt::kCurrentVersion);
    // A spindle drive of 11 kW continuous, 15 kW for half an hour (a lathe
    // of this turret's size); the hp are the same powers.
    p.SetF64(gpt::kRatingContinuousKw, 11.0);
    p.SetF64(gpt::kRatingHalfHourKw, 15.0);
    p.SetF64(gpt::kRatingContinuousHp, 11.0 / 0.7457);
    p.SetF64(gpt::kRatingHalfHourHp, 15.0 / 0.7457);
    p.SetF64(gpt::kRapidRate1, 20000.0);
    p.SetF64(gpt::kRapidRate2, 15000.0);
    p.SetF64(gpt::kRapidTime1, 0.1);
    p.SetF64(gpt::kRapidTime2, 0.1);
    p.SetText(gpt::kExtension, 5, "NC");
    p.SetI32(gpt::kTurret, 1);
    p.SetText(gpt::kProgramStartText, 80, "%");
    p.SetText(gpt::kProgramEndText, 80, "%");
    p.SetText(gpt::kSubStartText, 80, "%");
    p.SetText(gpt::kSubEndText, 80, "%");
    p.SetChar(gpt::kBlankChar, 0);
    p.SetChar(gpt::kDecimalChar, '.');
    p.SetI16(gpt::kImpliedDecimal, 0);
    // A Fanuc control reads a length without a point in its least input
    // increment: every length keeps its point ("X20.").
    p.SetI16(gpt::kDropPoint, 0);
    p.SetI16(gpt::kMaxLineChars, 256);
    p.SetI16(gpt::kWorkCoordsOff, 0);
    // Block numbers of five digits at most: the count question comes before N100000.
    p.SetI32(gpt::kMaxBlockNumber, 9999);
    p.SetI32(gpt::kMaxFileChars, 16777215);
    p.SetI16(gpt::kCommentsOff, 0);
    p.SetText(gpt::kCommentStart, 10, "(");
    p.SetText(gpt::kCommentEnd, 10, ")");
    p.SetI16(gpt::kFirstToolSeq, 1);
    p.SetI16(gpt::kFirstBlock, 10);
    p.SetI16(gpt::kBlockStep, 10);
    p.SetI16(gpt::kBlockNumbersOff, 0);
    p.SetText(gpt::kEndOfBlock, 60, "^13^^10^");
    p.SetI16(gpt::kDateOrder, 0);
    // The turret of the machine data shipped beside it (FanucLathe.tfg):
    // sixteen stations. A tool numbered beyond them is asked about before
    // it is written.
    p.SetI16(gpt::kFrontToolMin, 1);
    p.SetI16(gpt::kFrontToolMax, 16);
    p.SetI16(gpt::kRearToolMin, 1);
    p.SetI16(gpt::kRearToolMax, 16);
    p.SetI16(gpt::kNoToolChangePositionBlock, 0);
    p.SetI16(gpt::kKeepPositioningMode, 0);
    p.SetI16(gpt::kKeepModalText, 0);
    // A lathe has tool offsets only: the T word carries them.
    p.SetI16(gpt::kDiaOffsetOff, 1);
    p.SetI16(gpt::kDiaOffsetWithoutCrc, 0);
    p.SetI16(gpt::kLenOffsetOff, 1);
    p.SetI16(gpt::kLenOffsetOnZChange, 0);
    p.SetI16(gpt::kArcCentreMode, 0);
    p.SetI16(gpt::kArcCentreForm, 0);
    // Arcs are written with R; an arc of 180 degrees or more takes R-.
    p.SetChar(gpt::kArcCharSmall, ' ');
    p.SetChar(gpt::kArcCharLarge, '-');
    // The toolpaths of a front turret lie mirrored below the axis: X is
    // turned back to the positive diameter the machine reads. Arc centres
    // print as radii.
    p.SetF64(gpt::kXScaleAbsFront, -1.0);
    p.SetF64(gpt::kXScaleIncFront, -1.0);
    p.SetF64(gpt::kXScaleAbsRear, 1.0);
    p.SetF64(gpt::kXScaleIncRear, 1.0);
    p.SetF64(gpt::kCentreXScaleFront, -0.5);
    p.SetF64(gpt::kCentreXScaleRear, 0.5);
    p.SetI16(gpt::kPositioningWarning, 0);
    // Subprograms are called and follow the main program in the same file,
    // where the interpreter finds them.
    p.SetI16(gpt::kSubMode, 0);
    p.SetI16(gpt::kSubFileMode, 2);
    p.SetI32(gpt::kSubFirstBlock, 10);
    p.SetI16(gpt::kSubBlockStep, 10);
    p.SetI16(gpt::kRepetitionSetting, 1);
    p.SetI32(gpt::kFirstSubNumber, 1);
    p.SetI16(gpt::kSubNumberStep, 1);
    p.SetF64(gpt::kMinSpindle, 0.0);
    p.SetF64(gpt::kMaxSpindle, 6000.0);
    // F is modal on the control, also over G00.
    p.SetI16(gpt::kFeedKeptAfterRapid, 1);
    p.SetI16(gpt::kFeedKeptOverOps, 0);
    p.SetI16(gpt::kDirInSpeedWord, 1);
    p.SetI16(gpt::kSpeedMode, 0);
    p.SetI16(gpt::kSpeedChoice, 0);
    p.SetI16(gpt::kSpeedCount, 0);
    p.SetI16(gpt::kGearCodesOff, 1);
    for (int i = 0; i < gpt::kMaxSpeedEntries; ++i) p.SetF64(gpt::kGearRanges + 8 * i, 100000.0);
}

void SetFormats(PostData& p) {
    p.SetFormat(gpt::kFmtProgramNumber, Format("O", kIntegerZeros, kNoSign, kFourDigits, false));
    p.SetFormat(gpt::kFmtBlockNumber, Format("N", kInteger, kNoSign, kWhole5, false));
    p.SetFormat(gpt::kFmtXAbs, Length("X"));
    p.SetFormat(gpt::kFmtXInc, Increment("U"));
    p.SetFormat(gpt::kFmtYAbs, Length("Y"));
    p.SetFormat(gpt::kFmtYInc, Increment("V"));
    p.SetFormat(gpt::kFmtZAbs, Length("Z"));
    p.SetFormat(gpt::kFmtZInc, Increment("W"));
    p.SetFormat(gpt::kFmtTableAbs, Format("B", kDecimal, kSignNegative, {3, 3, 3, 3}, false));
    p.SetFormat(gpt::kFmtTableInc, Format("B", kDecimal, kSignNegative, {3, 3, 3, 3}, false));
    p.SetFormat(gpt::kFmtFeed, Format("F", kDecimal, kNoSign, {5, 4, 4, 5}, true));
    p.SetFormat(gpt::kFmtRapidFeed, Format("F", kDecimal, kNoSign, {5, 4, 4, 5}, false));
    // G04 P in milliseconds.
    p.SetFormat(gpt::kFmtDwell, Format("P", kInteger, kNoSign, {8, 0, 8, 0}, false, 1000.0));
    p.SetFormat(gpt::kFmtSpindle, Format("S", kInteger, kNoSign, kWhole5, true));
    p.SetFormat(gpt::kFmtSurfaceSpeed, Format("S", kInteger, kNoSign, kWhole5, true));
    p.SetFormat(gpt::kFmtLimitingSpeed, Format("S", kInteger, kNoSign, kWhole5, false));
    // T0101: two digits of tool, two of offset.
    p.SetFormat(gpt::kFmtTool, Format("T", kIntegerZeros, kNoSign, kTwoDigits, false));
    p.SetFormat(gpt::kFmtLenOffset, Format("H", kIntegerZeros, kNoSign, kTwoDigits, false));
    p.SetFormat(gpt::kFmtDiaOffset, Format("D", kIntegerZeros, kNoSign, kTwoDigits, false));
    p.SetFormat(gpt::kFmtToolOffset, Format("", kIntegerZeros, kNoSign, kTwoDigits, false));
    p.SetFormat(gpt::kFmtPitchZ, Format("F", kDecimal, kNoSign, {4, 4, 3, 6}, false));
    p.SetFormat(gpt::kFmtPitchX, Format("F", kDecimal, kNoSign, {4, 4, 3, 6}, false));
    p.SetFormat(gpt::kFmtCentreX, Length("I", false));
    p.SetFormat(gpt::kFmtCentreY, Length("J", false));
    p.SetFormat(gpt::kFmtCentreZ, Length("K", false));
    p.SetFormat(gpt::kFmtArcRadius, Length("R", false));
    p.SetFormat(gpt::kFmtSubNumber, Format("O", kIntegerZeros, kNoSign, kFourDigits, false));
    p.SetFormat(gpt::kFmtSubCall, Format("P", kIntegerZeros, kNoSign, kFourDigits, false));
    p.SetFormat(gpt::kFmtRepetitions, Format("L", kInteger, kNoSign, {4, 0, 4, 0}, false));
}

void SetCodes(PostData& p) {
    SetCode(p, gpt::kCodeInch, "G20");
    SetCode(p, gpt::kCodeMetric, "G21");
    // G code system A has no positioning codes: U and W are the increments.
    SetCode(p, gpt::kCodeAbsolute, "");
    SetCode(p, gpt::kCodeIncremental, "");
    // Compensation modes of the toolpaths: 0 left, 1 right, 2 off.
    SetCode(p, gpt::kCodeCrc0, "G41");
    SetCode(p, gpt::kCodeCrc1, "G42");
    SetCode(p, gpt::kCodeCrc2, "G40");
    // The interpreter takes the lathe's plane as given: no plane codes.
    SetCode(p, gpt::kCodePlane0, "");
    SetCode(p, gpt::kCodePlane1, "");
    SetCode(p, gpt::kCodePlane2, "");
    SetCode(p, gpt::kCodeWcsCancel, "");
    SetCode(p, gpt::kCodeFeedMode1, "G98");
    SetCode(p, gpt::kCodeFeedMode0, "G99");
    SetCode(p, gpt::kCodeDwell, "G04");
    SetCode(p, gpt::kCodeCssOff, "G97");
    SetCode(p, gpt::kCodeCssOn, "G96");
    SetCode(p, gpt::kCodeLimitingSpeed, "G50");
    SetCode(p, gpt::kCodeRapid, "G00");
    SetCode(p, gpt::kCodeLinear, "G01");
    SetCode(p, gpt::kCodeThread, "G32");
    SetCode(p, gpt::kCodeCircular, "G02");
    // The program is the part as drawn above the axis; a front turret's
    // mirrored arcs turn back with their X.
    SetCode(p, gpt::kCodeArcRearCw, "G02");
    SetCode(p, gpt::kCodeArcRearCcw, "G03");
    SetCode(p, gpt::kCodeArcFrontCw, "G03");
    SetCode(p, gpt::kCodeArcFrontCcw, "G02");
    SetCode(p, gpt::kCodeSubEnd, "M99");
    SetCode(p, gpt::kCodeSubCall, "M98");
    SetCode(p, gpt::kCodeCycleCancel, "G80");
    SetCode(p, gpt::kCodeLocalCoords, "G52");
}

// The templates of the blocks every job writes.
void SetTemplates(PostData& p) {
    const char* const speedBlocks =
        "<#BLOCK_NUM> <$SURFACE_SPEED_CODE> <#SPINDLE_SPEED> <$SPINDLE_DIR>\n"
        "<#BLOCK_NUM> <$COOLANT_STATUS>";
    const char* const toolChange =
        "<#BLOCK_NUM> <$WORK_COORD_SYSTEM> <#TOOL_NUM><$TOOL_OFFSET_NUM> "
        "<$COMMENTS_START_CHARS><$TOOL_ID><$COMMENTS_END_CHARS>";
    const char* const toolChangePosition = "<#BLOCK_NUM> <$CRC_CODE> <#RAPID_MOTION_CODE> <#TOOL_CHANGE_X> <#TOOL_CHANGE_Z>";
    p.SetTemplate(gpt::kTplLinear, "<#BLOCK_NUM> <$CRC_CODE> <$FEED_RATE_MODE> <#LINEAR_MOTION_CODE> <#X_COORD> <#Z_COORD> <#FEEDRATE>");
    p.SetTemplate(gpt::kTplRapid, "<#BLOCK_NUM> <$CRC_CODE> <#RAPID_MOTION_CODE> <#X_COORD> <#Z_COORD>");
    // Compensation is never switched on an arc: the control refuses it there.
    p.SetTemplate(gpt::kTplCircular,
                  "<#BLOCK_NUM> <$FEED_RATE_MODE> <#CIRCULAR_MOTION_CODE> <#X_COORD> <#Z_COORD> <#ARC_RADIUS> <#FEEDRATE>");
    p.SetTemplate(gpt::kTplProgramStart,
                  "<#PROGRAM_NUM>\n"
                  "<#BLOCK_NUM> <$INCH_METRIC_CODE> G40 <$FEED_RATE_MODE>");
    p.SetTemplate(gpt::kTplProgramEnd, "<#BLOCK_NUM> <$PROGRAM_END_CODE>");
    p.SetTemplate(gpt::kTplToolChange, toolChange);
    p.SetTemplate(gpt::kTplFirstToolChange, toolChange);
    // F goes with the motion that uses it.
    p.SetTemplate(gpt::kTplFeedRate, "");
    p.SetTemplate(gpt::kTplSpindleSpeed, speedBlocks);
    p.SetTemplate(gpt::kTplDwell, "<#BLOCK_NUM> <$DWELL_CODE> <#DWELL_TIME>");
    p.SetTemplate(gpt::kTplSubCall, "<#BLOCK_NUM> <$SUB_CALL_CODE> <#SUB_CALL_NUM>");
    p.SetTemplate(gpt::kTplSubStart, "<#SUB_NUM>");
    // Alone on its line, so that a file per subprogram splits at it.
    p.SetTemplate(gpt::kTplSubEnd, "<$SUB_END_CODE>");
    p.SetTemplate(gpt::kTplEndOfTool, "<#BLOCK_NUM> <$COOLANT_STATUS>\n<#BLOCK_NUM> <$SPINDLE_DIR>");
    p.SetTemplate(gpt::kTplToolChangePosition, toolChangePosition);
    p.SetTemplate(gpt::kTplThread, "<#BLOCK_NUM> <$THREAD_MOTION_CODE> <#X_COORD> <#Z_COORD> <#THREAD_PITCH>");
    p.SetTemplate(gpt::kTplComments, "<#BLOCK_NUM> <$COMMENT_START_CHARS><$COMMENT><$COMMENT_END_CHARS>");
    p.SetTemplate(gpt::kTplStartOfOperation,
                  "<#BLOCK_NUM> <$COMMENTS_START_CHARS><$OPERATION_NAME><$COMMENTS_END_CHARS>");
    // A lathe has no helix: the arc in its plane.
    p.SetTemplate(gpt::kTplHelical, "<#BLOCK_NUM> <#CIRCULAR_MOTION_CODE> <#X_COORD> <#Z_COORD> <#ARC_RADIUS> <#FEEDRATE>");
    p.SetTemplate(gpt::kTplTableRotation, "<#BLOCK_NUM> <#TABLE_COORD>");
    p.SetTemplate(gpt::kTplMiscFunction, "<#BLOCK_NUM> <$MISC_CODE>");
    p.SetTemplate(gpt::kTplNcBlock, "<#BLOCK_NUM> <$NC_BLOCK>");
    p.SetTemplate(gpt::kTplLocalCoords, "<#BLOCK_NUM> <$CODE_FOR_LOCAL_COORD_SYSTEM> <!#X_COORD> <!#Z_COORD>");
    p.SetTemplate(gpt::kTplCss,
                  "<#BLOCK_NUM> <$LIMITING_SPINDLE_SPEED_CODE> <#LIMITING_SPINDLE_SPEED>\n"
                  "<#BLOCK_NUM> <$SURFACE_SPEED_CODE> <#SURFACE_SPEED> <$SPINDLE_DIR>\n"
                  "<#BLOCK_NUM> <$COOLANT_STATUS>");
    p.SetTemplate(gpt::kTplCycleLinear, "<#BLOCK_NUM> <#LINEAR_MOTION_CODE> <#X_COORD> <#Z_COORD> <#FEEDRATE>");
    p.SetTemplate(gpt::kTplCycleCircular,
                  "<#BLOCK_NUM> <#CIRCULAR_MOTION_CODE> <#X_COORD> <#Z_COORD> <#ARC_RADIUS> <#FEEDRATE>");
    // The program ends at the machine's reference point.
    p.SetTemplate(gpt::kTplEndReturn, "<#BLOCK_NUM> G28 U0. W0.");
}

// Offsets inside the cycle data sets.
constexpr int kMode = 0;
struct ContourPlace {
    int option, placement, start, end;
};
constexpr ContourPlace kPlainPlace{1014, 1012, 1026, 3074};
constexpr ContourPlace kContourPlace{1014, 1012, 1028, 3076};
constexpr ContourPlace kAlongPlace{1206, 1204, 1220, 3268};
constexpr ContourPlace kFinishPlace{822, 820, 824, 2872};

struct CycleTemplates {
    int first, second;
};
constexpr CycleTemplates kPlainTemplates{2050, 4098};
constexpr CycleTemplates kContourTemplates{2052, 4100};
constexpr CycleTemplates kAlongTemplates{2244, 4292};
constexpr CycleTemplates kFinishTemplates{1848, 3896};
constexpr CycleTemplates kRadialTemplates{1572, 2596};
constexpr CycleTemplates kFaceTemplates{1432, 2456};
constexpr CycleTemplates kThreadTemplates{1368, 2392};
constexpr CycleTemplates kHoleTemplates{14, 1038};
constexpr int kTapVariantMode = 2474, kTapVariantTemplate = 2488;

void SetCycle(PostData& p, int set, std::int16_t mode, const char* code, CycleTemplates at, const char* first,
              const char* second) {
    p.PutCycleI16(set, kMode, mode);
    p.PutCycleText(set, gpt::kCycleCode, 10, code);
    p.PutCycleText(set, at.first, gpt::kTemplateSize, first);
    p.PutCycleText(set, at.second, gpt::kTemplateSize, second);
}

// The finishing contour follows the cycle block in the main program, where
// P and Q of the cycle find its block numbers.
void SetContourInline(PostData& p, int set, ContourPlace at) {
    p.PutCycleI16(set, at.option, 0);
    p.PutCycleI16(set, at.placement, 1);
    p.PutCycleText(set, at.start, gpt::kTemplateSize, "");
    p.PutCycleText(set, at.end, gpt::kTemplateSize, "");
}

// Contour cycles. Roughing cycles are written only where the operation asks
// for them; roughing along the part and finishing alone always write their
// passes (mode 2 has no cycle).
void SetContourCycles(PostData& p) {
    const char* const turn =
        "<#BLOCK_NUM> G71 <#DEPTH_OF_CUT> R0.5\n"
        "<#BLOCK_NUM> G71 P<$CONTOUR_START_BLOCK_NUM> Q<$CONTOUR_END_BLOCK_NUM> <#ALLOWANCE_X> <#ALLOWANCE_Z> "
        "<#FEEDRATE>";
    const char* const face =
        "<#BLOCK_NUM> G72 W<@D_F O_N_S 4 3 3 4>[<DEPTH_OF_CUT>] R0.5\n"
        "<#BLOCK_NUM> G72 P<$CONTOUR_START_BLOCK_NUM> Q<$CONTOUR_END_BLOCK_NUM> <#ALLOWANCE_X> <#ALLOWANCE_Z> "
        "<#FEEDRATE>";
    const char* const finish = "<#BLOCK_NUM> G70 P<$CONTOUR_START_BLOCK_NUM> Q<$CONTOUR_END_BLOCK_NUM>";
    SetCycle(p, gpt::kSetPlainTurn, 1, "G71", kPlainTemplates, turn, finish);
    SetContourInline(p, gpt::kSetPlainTurn, kPlainPlace);
    SetCycle(p, gpt::kSetPlainFace, 1, "G72", kPlainTemplates, face, finish);
    SetContourInline(p, gpt::kSetPlainFace, kPlainPlace);
    SetCycle(p, gpt::kSetContourTurn, 0, "G71", kContourTemplates, turn, finish);
    SetContourInline(p, gpt::kSetContourTurn, kContourPlace);
    SetCycle(p, gpt::kSetContourFace, 0, "G72", kContourTemplates, face, finish);
    SetContourInline(p, gpt::kSetContourFace, kContourPlace);
    SetCycle(p, gpt::kSetAlongPart, 2, "G73", kAlongTemplates,
             "<#BLOCK_NUM> G73 U<@D_F O_N_S 4 3 3 4>[<MATERIAL_DEPTH>] W0. R<@I_F O_N_S 4 0 4 0>[<NUMBER_OF_CUTS>]\n"
             "<#BLOCK_NUM> G73 P<$CONTOUR_START_BLOCK_NUM> Q<$CONTOUR_END_BLOCK_NUM> <#ALLOWANCE_X> <#ALLOWANCE_Z> "
             "<#FEEDRATE>",
             finish);
    SetContourInline(p, gpt::kSetAlongPart, kAlongPlace);
    SetCycle(p, gpt::kSetFinish, 2, "G70", kFinishTemplates, finish, "");
    SetContourInline(p, gpt::kSetFinish, kFinishPlace);
}

// Groove cycles where the operation asks for them: G75 into the diameter,
// G74 into the face, in micrometres: P moves along X and Q along Z, so G75
// takes the depth of each cut as P and the shift as Q, G74 the other way
// round. The shift is the width of cut (a share of the tool's width).
void SetGrooveCycles(PostData& p) {
    SetCycle(p, gpt::kSetRadialGroove, 0, "G75", kRadialTemplates, "<#BLOCK_NUM> G75 R0.5",
             "<#BLOCK_NUM> G75 <#GROOVE_END_X> <#GROOVE_END_Z> P<@I_F O_N_S 8 0 8 0>[<DEPTH_OF_CUT>*1000] "
             "Q<@I_F O_N_S 8 0 8 0>[<RADIAL_GROOVE_WIDTH_OF_CUT>*<RADIAL_GROOVE_TOOL_WIDTH>*1000] <#FEEDRATE>");
    SetCycle(p, gpt::kSetFaceGroove, 0, "G74", kFaceTemplates, "<#BLOCK_NUM> G74 R0.5",
             "<#BLOCK_NUM> G74 <#GROOVE_END_X> <#GROOVE_END_Z> "
             "P<@I_F O_N_S 8 0 8 0>[<FACE_GROOVE_WIDTH_OF_CUT>*<FACE_GROOVE_TOOL_WIDTH>*1000] "
             "Q<@I_F O_N_S 8 0 8 0>[<DEPTH_OF_CUT>*1000] <#FEEDRATE>");
}

// G76 in its two blocks: P finishing passes, chamfer and angle; Q least and
// first depth, P thread height in micrometres; X the root diameter. Both
// blocks go into the first template, so that every start of a multi-start
// thread gets its whole cycle after its rapid to the start.
void SetThreadCycle(PostData& p) {
    SetCycle(p, gpt::kSetThreading, 0, "G76", kThreadTemplates,
             "<#BLOCK_NUM> G76 P{<$THREAD_IDLE_PASSES> < 1 ?01:<@I_F_L_Z O_N_S 2 0 2 0>[<THREAD_IDLE_PASSES>]}"
             "00<@I_F_L_Z O_N_S 2 0 2 0>[<THREAD_ANGLE>] Q<@I_F O_N_S 8 0 8 0>[<THREAD_MINIMUM_DEPTH>*1000] "
             "R<@D_F O_N_S 4 3 3 4>[<THREAD_FINISH_ALLOWANCE>]\n"
             "<#BLOCK_NUM> G76 X{<$INT_EXT> = <$internal> ?<@D_F O_S_N 4 3 3 4>[<THREAD_DEPTH>*2+<THREAD_END_X>]:"
             "<@D_F O_S_N 4 3 3 4>[<THREAD_DEPTH>*-2+<THREAD_END_X>]} <#THREAD_END_Z> "
             "P<@I_F O_N_S 8 0 8 0>[<THREAD_DEPTH>*1000] Q<@I_F O_N_S 8 0 8 0>[<THREAD_FIRST_CUT_DEPTH>*1000] "
             "<#THREAD_PITCH>",
             "");
}

// Hole cycles on the axis: G83 drills (with Q it pecks out of the hole),
// G74 breaks the chip by a small retract, G84 taps, G85 bores and reams.
void SetHoleCycles(PostData& p) {
    const char* const cancel = "<#BLOCK_NUM> <$CYCLE_CANCEL_CODE>";
    // Blank and all inside the branch, so that no dwell leaves no blank behind.
    const char* const dwell = "{<$DWELL_AT_BOTTOM> > 0 ? P<@I_F O_N_S 8 0 8 0>[<DWELL_AT_BOTTOM>*1000]:}";
    // Plain drilling has no dwell of its own (the word keeps no value for it).
    const std::string drill = "<#BLOCK_NUM> <$DRILL_CODE> <#FINAL_DEPTH> <#FEEDRATE>";
    const std::string deep = std::string("<#BLOCK_NUM> <$DEEP_DRILL_CODE> <#FINAL_DEPTH> ") +
                             "Q<@I_F O_N_S 8 0 8 0>[<PECK_DEPTH>*1000]" + dwell + " <#FEEDRATE>";
    const char* const peck =
        "<#BLOCK_NUM> G74 R<@D_F O_N_S 4 3 3 4>[<RETRACT_HEIGHT>]\n"
        "<#BLOCK_NUM> G74 <#FINAL_DEPTH> Q<@I_F O_N_S 8 0 8 0>[<PECK_DEPTH>*1000] <#FEEDRATE>";
    const std::string tapLeft = std::string("<#BLOCK_NUM> <$LEFT_TAP_CODE> <#FINAL_DEPTH>") + dwell + " <#THREAD_PITCH>";
    const std::string tapRight =
        std::string("<#BLOCK_NUM> <$RIGHT_TAP_CODE> <#FINAL_DEPTH>") + dwell + " <#THREAD_PITCH>";
    const std::string ream = std::string("<#BLOCK_NUM> <$REAM_CODE> <#FINAL_DEPTH>") + dwell + " <#INFEED_FEEDRATE>";
    SetCycle(p, gpt::kSetDrilling, 0, "G83", kHoleTemplates, drill.c_str(), cancel);
    SetCycle(p, gpt::kSetPeck, 0, "G74", kHoleTemplates, peck, "");
    SetCycle(p, gpt::kSetDeep, 0, "G83", kHoleTemplates, deep.c_str(), cancel);
    SetCycle(p, gpt::kSetTap1, 0, "G84", kHoleTemplates, tapLeft.c_str(), cancel);
    SetCycle(p, gpt::kSetTap2, 0, "G84", kHoleTemplates, tapRight.c_str(), cancel);
    for (int set : {gpt::kSetTap1, gpt::kSetTap2}) {
        p.PutCycleI16(set, kTapVariantMode, 0);
        p.PutCycleText(set, kTapVariantTemplate, gpt::kTemplateSize, set == gpt::kSetTap1 ? tapLeft : tapRight);
    }
    SetCycle(p, gpt::kSetReaming, 0, "G85", kHoleTemplates, ream.c_str(), cancel);
    // The dialect has no cycle of their own: their passes are written. A
    // boring bar leaves its bore at rapid, where G85 would feed it out.
    for (int set : {gpt::kSetBoring, gpt::kSetCounterbore, gpt::kSetBackSpotface, gpt::kSetFinishBore,
                    gpt::kSetCountersink})
        SetCycle(p, set, 1, "G83", kHoleTemplates, drill.c_str(), cancel);
}

struct Misc {
    int number;
    const char* code;
    double seconds;
};

// The code numbers the word rules ask for: 4, 5 and 6 spindle clockwise,
// counter-clockwise and stop; 8, 11 and 19 coolant flood, through the tool
// and mist; 9 and 12 their stops.
const Misc kMiscFunctions[] = {
    {1, "M00", 0.0}, {2, "M01", 0.0}, {3, "M30", 0.0}, {4, "M03", 2.0}, {5, "M04", 2.0}, {6, "M05", 2.0},
    {7, "M08", 0.5}, {8, "M08", 0.5}, {9, "M09", 0.5}, {11, "M08", 0.5}, {12, "M09", 0.5}, {19, "M07", 0.5},
};

}  // namespace detail_FanucLathePost

void SetFanucLathePost(CPostProcessor& post) {
    using namespace detail_FanucLathePost;
    post.m_post = PostData();
    PostData& p = post.m_post;
    SetMachine(p);
    SetFormats(p);
    SetCodes(p);
    SetTemplates(p);
    SetContourCycles(p);
    SetGrooveCycles(p);
    SetThreadCycle(p);
    SetHoleCycles(p);
    post.m_miscFunctions.clear();
    for (const Misc& m : kMiscFunctions) {
        auto f = std::make_unique<CMiscFunction>();
        f->m_nCodeNumber = m.number;
        f->m_strCode = m.code;
        f->m_strName = m.code;
        f->m_dTime = m.seconds;
        post.m_miscFunctions.push_back(std::move(f));
    }
    // The turret's index time, which the time study charges to every tool
    // change; the T word itself changes the tool, so it has no code.
    auto toolChange = std::make_unique<CMiscFunction>();
    toolChange->m_nCodeNumber = 30;
    toolChange->m_strName = "Tool change";  // string 53006
    toolChange->m_dTime = 2.0;
    post.m_miscFunctions.push_back(std::move(toolChange));
    post.m_workCoords.clear();
    for (int i = 0; i < 6; ++i) {
        // Numbered both 1 to 6 and 54 to 59: the work set-up may name either.
        for (int number : {1 + i, 54 + i}) {
            auto w = std::make_unique<WorkCoordCode>();
            w->m_nNumber = number;
            w->m_strText = "G" + std::to_string(54 + i);
            post.m_workCoords.push_back(std::move(w));
        }
    }
    post.ClearSysVars();
    post.BuildSysVarTable();
}

}  // namespace ncgen
