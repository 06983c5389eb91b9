#pragma once
// The machine post data: every byte of the fixed sections of a post-processor
// file, held as the file lays them out (current layout) so that every field,
// used or not, is written back as read. Fields are read and written at their
// offsets, little-endian, never through packed structures.
#include <array>
#include <cstdint>
#include <string>

#include "ncgen/engine/WordFormat.h"

namespace ncgen {

struct CodeRecord {
    std::string text;
    std::int16_t always = 0;  // 1: written even when unchanged
};

namespace gpt {
constexpr int kSectionASize = 6421;
constexpr int kSectionCSize = 102320;
constexpr int kCurrentVersion = 13;

// Section A offsets (current layout).
constexpr int kVersion = 0;
// The machine's power ratings (continuous and half an hour) in kW, then in
// hp: the engine leaves them alone, the power graph draws them.
constexpr int kRatingContinuousKw = 264, kRatingHalfHourKw = 272;
constexpr int kRatingContinuousHp = 280, kRatingHalfHourHp = 288;
constexpr int kRapidRate1 = 296, kRapidRate2 = 304;
constexpr int kExtension = 320;
constexpr int kTurret = 325;
constexpr int kRapidTime1 = 367, kRapidTime2 = 375;
constexpr int kProgramStartText = 1415, kProgramEndText = 1495;
constexpr int kSubStartText = 1575, kSubEndText = 1655;
constexpr int kBlankChar = 1735, kDecimalChar = 1736;
constexpr int kImpliedDecimal = 1737, kDropPoint = 1739;
constexpr int kMaxLineChars = 1743;
constexpr int kWorkCoordsOff = 1747;
constexpr int kMaxBlockNumber = 1751, kMaxFileChars = 1755;
constexpr int kCommentsOff = 1759;
constexpr int kCommentStart = 1761, kCommentEnd = 1771;
constexpr int kFirstToolSeq = 1781, kFirstBlock = 1783, kBlockStep = 1785, kBlockNumbersOff = 1787;
constexpr int kEndOfBlock = 1791;
constexpr int kDateOrder = 1851;
constexpr int kFrontToolMin = 1853, kFrontToolMax = 1855, kRearToolMin = 1857, kRearToolMax = 1859;
constexpr int kNoToolChangePositionBlock = 1861, kKeepPositioningMode = 1863, kKeepModalText = 1865;
constexpr int kDiaOffsetOff = 1867, kDiaOffsetWithoutCrc = 1869;
constexpr int kLenOffsetOff = 1871, kLenOffsetOnZChange = 1873;
constexpr int kArcCentreMode = 1875, kArcCentreForm = 1877;
constexpr int kArcCharSmall = 1879, kArcCharLarge = 1880;
constexpr int kXScaleAbsFront = 1893, kXScaleIncFront = 1901, kXScaleAbsRear = 1909, kXScaleIncRear = 1917;
constexpr int kCentreXScaleFront = 1925, kCentreXScaleRear = 1933;
constexpr int kPositioningWarning = 1941;
constexpr int kSubMode = 1957, kSubFileMode = 1961;
constexpr int kSubFirstBlock = 1967, kSubBlockStep = 1971, kRepetitionSetting = 1973;
constexpr int kFirstSubNumber = 1975, kSubNumberStep = 1979;
constexpr int kMinSpindle = 2013, kMaxSpindle = 2021;
constexpr int kFeedKeptAfterRapid = 2029, kFeedKeptOverOps = 2035;
constexpr int kDirInSpeedWord = 2041, kDirCharCw = 2043, kDirCharCcw = 2044;
constexpr int kSpeedMode = 2045, kSpeedChoice = 2047, kSpeedCount = 2049, kSpeedTable = 2051;
constexpr int kGearCodesOff = 2451, kGearRanges = 2455, kGearCodes = 2855;
constexpr int kMaxSpeedEntries = 50;

// Word formats.
constexpr int kFmtProgramNumber = 4157, kFmtBlockNumber = 4221;
constexpr int kFmtXAbs = 4285, kFmtXInc = 4349, kFmtYAbs = 4413, kFmtYInc = 4477;
constexpr int kFmtZAbs = 4541, kFmtZInc = 4605, kFmtTableAbs = 4669, kFmtTableInc = 4733;
constexpr int kFmtFeed = 4797, kFmtRapidFeed = 4861, kFmtDwell = 4925, kFmtSpindle = 4989;
constexpr int kFmtSurfaceSpeed = 5053, kFmtLimitingSpeed = 5117, kFmtTool = 5181;
constexpr int kFmtLenOffset = 5245, kFmtDiaOffset = 5309, kFmtToolOffset = 5373;
constexpr int kFmtPitchZ = 5437, kFmtPitchX = 5501;
constexpr int kFmtCentreX = 5565, kFmtCentreY = 5629, kFmtCentreZ = 5693, kFmtArcRadius = 5757;
constexpr int kFmtSubNumber = 5821, kFmtSubCall = 5885, kFmtRepetitions = 5949;

// Code records.
constexpr int kCodeInch = 6025, kCodeMetric = 6037, kCodeAbsolute = 6049, kCodeIncremental = 6061;
constexpr int kCodeCrc2 = 6073, kCodeCrc0 = 6085, kCodeCrc1 = 6097;
constexpr int kCodePlane0 = 6109, kCodePlane1 = 6121, kCodePlane2 = 6133;
constexpr int kCodeWcsCancel = 6145, kCodeFeedMode1 = 6157, kCodeFeedMode0 = 6169;
constexpr int kCodeDwell = 6181, kCodeCssOff = 6193, kCodeCssOn = 6205, kCodeLimitingSpeed = 6217;
constexpr int kCodeRapid = 6229, kCodeLinear = 6265, kCodeThread = 6277, kCodeCircular = 6289;
constexpr int kCodeArcRearCw = 6313, kCodeArcRearCcw = 6325, kCodeArcFrontCw = 6337, kCodeArcFrontCcw = 6349;
constexpr int kCodeSubEnd = 6373, kCodeSubCall = 6385, kCodeCycleCancel = 6397, kCodeLocalCoords = 6409;

// Section C offsets (from the start of the section).
constexpr int kTemplateSize = 1024;
enum Template {
    kTplLinear = 0, kTplRapid, kTplCircular, kTplProgramStart, kTplProgramEnd, kTplToolChange,
    kTplFeedRate, kTplSpindleSpeed, kTplDwell, kTplSubCall, kTplSubStart, kTplSubEnd,
    kTplKept12, kTplKept13, kTplEndOfTool, kTplFirstToolChange, kTplToolChangePosition,
    kTplKept17, kTplThread, kTplComments, kTplStartOfOperation, kTplHelical, kTplTableRotation,
    kTplMiscFunction, kTplNcBlock, kTplLocalCoords, kTplCss, kTplCycleLinear, kTplCycleCircular,
    kTplEndReturn, kTemplateCount
};
enum CycleSet {
    kSetPlainTurn = 0, kSetPlainFace, kSetContourTurn, kSetContourFace, kSetAlongPart, kSetFinish,
    kSetRadialGroove, kSetFaceGroove, kSetThreading, kSetDrilling, kSetPeck, kSetDeep,
    kSetCounterbore, kSetReaming, kSetTap1, kSetTap2, kSetBackSpotface, kSetBoring,
    kSetFinishBore, kSetCountersink, kCycleSetCount, kNoSet = -1
};
constexpr int kCycleSetOffset[kCycleSetCount] = {
    30720, 35848, 40976, 46104, 51232, 56552, 61472, 65096, 68576, 71992,
    74400, 77064, 79792, 82264, 84800, 88520, 92240, 94776, 97248, 99784};
constexpr int kCycleSetSize[kCycleSetCount] = {
    5128, 5128, 5128, 5128, 5320, 4920, 3624, 3480, 3416, 2408,
    2664, 2728, 2472, 2536, 3720, 3720, 2536, 2472, 2536, 2536};
constexpr int kBoringShortSize = 2408;  // boring set of version 10 and lower
constexpr int kCycleCode = 2;           // char[10] after the int16 cycle mode
}  // namespace gpt

class PostData {
public:
    PostData();

    std::array<unsigned char, gpt::kSectionASize> a{};
    std::array<unsigned char, gpt::kSectionCSize> c{};
    std::int32_t sectionE = 0;

    // Section A fields.
    std::int16_t I16(int offset) const;
    std::int32_t I32(int offset) const;
    double F64(int offset) const;
    char Char(int offset) const { return static_cast<char>(a[offset]); }
    // A fixed text: the bytes up to the first zero within the field (UTF-8).
    std::string Text(int offset, int width) const;
    wordformat_record Format(int offset) const { return wordformat_record::Decode(&a[offset]); }
    CodeRecord Code(int offset) const;

    void SetI16(int offset, std::int16_t v);
    void SetI32(int offset, std::int32_t v);
    void SetF64(int offset, double v);
    void SetChar(int offset, char v) { a[offset] = static_cast<unsigned char>(v); }
    // Refuses (false, nothing changed) a text that with its end mark does not
    // fit the field; the bytes after the end mark stay as they were.
    bool SetText(int offset, int width, const std::string& utf8);
    bool SetFormat(int offset, const wordformat_record& f);  // false: an address too long

    // Section C.
    std::string Template(int which) const;
    bool SetTemplate(int which, const std::string& utf8);
    std::int16_t CycleI16(int set, int offset) const;
    std::string CycleText(int set, int offset, int width) const;
    wordformat_record CycleFormat(int set, int offset) const;
    void PutCycleI16(int set, int offset, std::int16_t v);
    bool PutCycleText(int set, int offset, int width, const std::string& utf8);
    bool PutCycleFormat(int set, int offset, const wordformat_record& f);

    double SpeedTable(int i) const { return F64(gpt::kSpeedTable + 8 * i); }
    double GearRange(int i) const { return F64(gpt::kGearRanges + 8 * i); }
    std::string GearCode(int i) const { return Text(gpt::kGearCodes + 10 * i, 10); }
};

// Little-endian field access on a byte buffer.
std::int16_t GetI16(const unsigned char* p);
std::int32_t GetI32(const unsigned char* p);
double GetF64(const unsigned char* p);
void PutI16(unsigned char* p, std::int16_t v);
void PutI32(unsigned char* p, std::int32_t v);
void PutF64(unsigned char* p, double v);
std::string GetFixedText(const unsigned char* p, int width);
bool PutFixedText(unsigned char* p, int width, const std::string& utf8);
bool EncodeWordFormat(unsigned char* p, const wordformat_record& f);

}  // namespace ncgen
