#pragma once
// Fixed-size records of the machine data (controller definition) and the ids
// of every controller function. The records are plain value types: a record
// built as `T r{}` is all zero, which is the state every default starts from.
// The file layout of each record is written out field by field by
// CMachineData (little-endian, packed); the member order here is that layout.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Ids. The id, not the code text, tells what a record means.
// ---------------------------------------------------------------------------
namespace mdid {

// Id ranges of the record kinds.
constexpr int kGCodeFirst = 1, kGCodeLast = 48;
constexpr int kMCodeFirst = 51, kMCodeLast = 67;
constexpr int kNCWordFirst = 101, kNCWordLast = 125;
constexpr int kDrillCycleFirst = 151, kDrillCycleLast = 160;
constexpr int kDrillWordFirst = 181, kDrillWordLast = 187;
constexpr int kZezaCycleFirst = 201, kZezaCycleLast = 213;
constexpr int kSingleBlockZezaLast = 206;
constexpr int kZezaWordFirst = 251, kZezaWordLast = 278;

// Machine kinds (header field "machine kind").
constexpr int kMachineMill = 0;
constexpr int kMachineLathe = 1;

// G codes.
enum GCodeId : int {
    G_RAPID = 1, G_LINEAR = 2, G_CIRCULAR_CW = 3, G_CIRCULAR_CCW = 4, G_DWELL = 5,
    G_INCH = 6, G_METRIC = 7, G_ABSOLUTE = 8, G_INCREMENTAL = 9,
    G_CUTTER_COMP_CANCEL = 10, G_CUTTER_COMP_LEFT = 11, G_CUTTER_COMP_RIGHT = 12,
    G_FEED_PER_MINUTE = 13, G_FEED_PER_REVOLUTION = 14, G_CANNED_CYCLE_CANCEL = 15,
    G_LOCAL_COORDINATES = 16, G_WORK_COORDINATES_CANCEL = 17,
    G_WORK_COORDINATES_1 = 18, G_WORK_COORDINATES_6 = 23,
    G_CSS_ON = 24, G_CSS_OFF = 25, G_SPINDLE_LIMIT = 26, G_RADIUS_MODE = 27, G_DIAMETER_MODE = 28,
    G_RETURN_INITIAL = 29, G_RETURN_SAFE = 30, G_REFERENCE_CHECK = 31, G_REFERENCE_RETURN = 32,
    G_RETURN_FROM_REFERENCE = 33, G_LENGTH_COMP_PLUS = 34, G_LENGTH_COMP_MINUS = 35,
    G_LENGTH_COMP_CANCEL = 36, G_PLANE_XY = 37, G_PLANE_ZX = 38, G_PLANE_YZ = 39,
    G_SCALING_OFF = 40, G_SCALING_ON = 41, G_THREAD_CUTTING = 42, G_MACRO_CALL = 43,
    G_MACRO_MODAL_CALL = 44, G_MACRO_MODAL_CANCEL = 45, G_ROTATION = 46, G_ROTATION_CANCEL = 47,
    G_ABSOLUTE_ZERO = 48
};

// M codes.
enum MCodeId : int {
    M_PROGRAM_STOP = 51, M_OPTIONAL_STOP = 52, M_END_OF_PROGRAM = 53, M_SPINDLE_CW = 54,
    M_SPINDLE_CCW = 55, M_SPINDLE_STOP = 56, M_TOOL_CHANGE = 57, M_MIST_ON = 58,
    M_FLOOD_ON = 59, M_COOLANT_OFF = 60, M_ORIENTED_STOP = 61, M_CALL_SUBPROGRAM = 62,
    M_END_SUBPROGRAM = 63, M_MIRROR_X = 64, M_MIRROR_X_CANCEL = 65, M_MIRROR_Y = 66,
    M_MIRROR_Y_CANCEL = 67
};

// NC words.
enum NCWordId : int {
    W_PROGRAM_NUMBER = 101, W_BLOCK_NUMBER = 102, W_X = 103, W_Y = 104, W_Z = 105,
    W_U = 106, W_V = 107, W_W = 108, W_ARC_I = 109, W_ARC_J = 110, W_ARC_K = 111,
    W_ARC_RADIUS = 112, W_FEED_PER_MINUTE = 113, W_FEED_PER_REVOLUTION = 114,
    W_RAPID_RATE = 115, W_DWELL = 116, W_SPINDLE_SPEED = 117, W_TOOL_NUMBER = 118,
    W_SUBPROGRAM_DEFINITION = 119, W_SUBPROGRAM_CALL = 120, W_SUBPROGRAM_REPETITION = 121,
    W_LENGTH_OFFSET = 122, W_DIAMETER_OFFSET = 123, W_TOOL_OFFSET = 124, W_TABLE_ROTATION = 125
};

// Drilling cycles and their words.
enum DrillCycleId : int {
    D_DRILLING = 151, D_PECK_DRILLING = 152, D_DEEP_DRILLING = 153, D_REAMING = 154,
    D_COUNTER_BORING = 155, D_LEFT_TAPPING = 156, D_RIGHT_TAPPING = 157,
    D_BACK_SPOT_FACING = 158, D_BORING = 159, D_FINISH_BORING = 160
};
enum DrillWordId : int {
    DW_FINAL_DEPTH = 181, DW_SAFE_HEIGHT = 182, DW_FEEDRATE = 183, DW_PECK_DEPTH = 184,
    DW_DWELL = 185, DW_LATERAL_SHIFT = 186, DW_REPETITIONS = 187
};

// Turning cycles (201-206 single block, 207-213 several blocks) and their words.
enum ZezaCycleId : int {
    Z_STRAIGHT = 201, Z_FACE = 202, Z_THREAD = 203, Z_TAPER = 204, Z_TAPER_FACE = 205,
    Z_TAPER_THREAD = 206, Z_ROUGH_TURNING = 207, Z_ROUGH_FACING = 208, Z_ROUGH_THREADING = 209,
    Z_MULTI_PASS = 210, Z_RADIAL_GROOVING = 211, Z_FACE_GROOVING = 212, Z_FINISHING = 213
};
enum ZezaWordId : int {
    ZW_X = 251, ZW_Z = 252, ZW_TAPER_HEIGHT = 253, ZW_CONTOUR_START = 254, ZW_CONTOUR_END = 255,
    ZW_X_ALLOWANCE = 256, ZW_Z_ALLOWANCE = 257, ZW_DEPTH_OF_CUT = 258, ZW_NUMBER_OF_CUTS = 259,
    ZW_RELIEF_X = 260, ZW_RELIEF_Z = 261, ZW_THREAD_FINAL_X = 262, ZW_THREAD_FINAL_Z = 263,
    ZW_THREAD_RADIUS_DIFFERENCE = 264, ZW_THREAD_DEPTH = 265, ZW_THREAD_FIRST_CUT = 266,
    ZW_THREAD_PITCH = 267, ZW_TOOL_NOSE_ANGLE = 268, ZW_REPETITIVE_COUNT = 269,
    ZW_CHAMFERING = 270, ZW_MINIMUM_CUT_DEPTH = 271, ZW_FINISHING_ALLOWANCE = 272,
    ZW_GROOVE_FINAL_X = 273, ZW_GROOVE_FINAL_Z = 274, ZW_WIDTH_OF_CUT = 275,
    ZW_GROOVE_DEPTH_OF_CUT = 276, ZW_RETRACT = 277, ZW_RETRACT_AT_BOTTOM = 278
};

}  // namespace mdid

// ---------------------------------------------------------------------------
// Fixed text fields: at most N-1 characters, zero-terminated, rest zero.
// ---------------------------------------------------------------------------
namespace mdtext {

// The text of a fixed field up to its terminating zero (or its whole width).
template <std::size_t N>
std::string Get(const char (&field)[N])
{
    std::size_t len = 0;
    while (len < N && field[len] != '\0')
        ++len;
    return std::string(field, len);
}

// The same without a copy, for comparisons made for every word of a program.
template <std::size_t N>
std::string_view View(const char (&field)[N])
{
    std::size_t len = 0;
    while (len < N && field[len] != '\0')
        ++len;
    return std::string_view(field, len);
}

// Stores text cut to `limit` characters (never more than N-1) and zero-fills the rest.
template <std::size_t N>
void Set(char (&field)[N], const std::string& text, std::size_t limit = N - 1)
{
    if (limit > N - 1)
        limit = N - 1;
    const std::size_t len = text.size() < limit ? text.size() : limit;
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), len);
}

}  // namespace mdtext

// ---------------------------------------------------------------------------
// Records (24, 80, 640 and 288 bytes in the file).
// ---------------------------------------------------------------------------

// One G or M code.
struct gmcode_record {
    int32_t supported;   // 1 the controller has this function
    char code[10];       // alternatives separated by ';'
    int16_t modal;       // 0 modal, 1 not modal
    int32_t group;       // 0-25
    int32_t id;

    std::string Code() const { return mdtext::Get(code); }
    void SetCode(const std::string& text) { mdtext::Set(code, text); }
};

// One NC word (address letter and its number format).
struct ncword_record {
    int32_t supported;        // always 0 in words embedded in cycles
    char address[12];
    int32_t digitsBeforeMetric;
    int32_t digitsBeforeInch;
    int32_t digitsAfterMetric;
    int32_t digitsAfterInch;
    double minimumMetric;
    double minimumInch;
    double maximumMetric;
    double maximumInch;
    double factor;            // multiplication factor, never 0
    int16_t formatType;       // 0 decimal, 1 integer
    int16_t reserved;
    int32_t id;

    std::string Address() const { return mdtext::Get(address); }
    void SetAddress(const std::string& text) { mdtext::Set(address, text); }
};

constexpr int kDrillWordSlots = 7;
constexpr int kZezaWordSlots = 3;
constexpr int kMultiBlockMaxSlots = 11;

// One drilling cycle; its words sit in fixed slots (see DrillWordSlotIds).
struct drillcycle_record {
    int32_t supported;
    int32_t reserved1;
    char code[48];
    ncword_record words[kDrillWordSlots];
    int32_t finalDepthMode;   // 0 absolute, 1 from the safe point
    int32_t currentPosition;  // performed at the current position: 0 yes, 1 no
    int16_t modal;            // 0 yes, 1 no
    int16_t reserved2;
    int32_t group;
    int32_t id;
    int32_t reserved3;

    std::string Code() const { return mdtext::Get(code); }
    void SetCode(const std::string& text) { mdtext::Set(code, text); }
};

// One single-block turning cycle (201-206).
struct turncycle_record {
    int32_t supported;
    int32_t reserved1;
    char code[24];
    ncword_record words[kZezaWordSlots];
    int16_t modal;
    int16_t reserved2;
    int32_t group;
    int32_t id;
    int32_t reserved3;

    std::string Code() const { return mdtext::Get(code); }
    void SetCode(const std::string& text) { mdtext::Set(code, text); }
};

// One turning cycle written in several blocks (207-213). In memory every one
// has room for eleven word slots; the file holds only the cycle's own slots
// (MultiBlockSlotCount). The finishing cycle (213) has no multiple-block field
// and a 24-byte code; the others a 20-byte code.
struct multiblockcycle_record {
    int32_t supported;
    int32_t multipleBlocks;   // 1 specified in several blocks (207-212 only)
    char code[24];
    ncword_record words[kMultiBlockMaxSlots];
    int16_t modal;
    int32_t group;
    int32_t id;

    // Longest code text the cycle's file field holds (19, or 23 for 213).
    int CodeLimit() const { return id == mdid::Z_FINISHING ? 23 : 19; }
    std::string Code() const { return mdtext::Get(code); }
    void SetCode(const std::string& text) { mdtext::Set(code, text, static_cast<std::size_t>(CodeLimit())); }
};

// ---------------------------------------------------------------------------
// Word slots. A slot is addressed through these fixed orders, never by
// searching a slot's id field.
// ---------------------------------------------------------------------------

// Word ids of the seven drilling-cycle slots: 181, 182, 183, 185, 184, 186, 187.
const int* DrillWordSlotIds();
// Slot index (0-6) of a drilling word id, or -1.
int DrillWordSlot(int wordId);

// Word ids of the three single-block turning-cycle slots: 251, 252, 253.
const int* ZezaWordSlotIds();
// Slot index (0-2) of a single-block turning word id, or -1.
int ZezaWordSlot(int wordId);

// Number of word slots of a multi-block cycle in the current format (0 for other ids).
int MultiBlockSlotCount(int cycleId);
// Word ids of a multi-block cycle's slots, in slot order (nullptr for other ids).
const int* MultiBlockSlotIds(int cycleId);
// Slot index of a word in a multi-block cycle, or -1 when the cycle has no such slot.
int MultiBlockWordSlot(int cycleId, int wordId);
// File size of a multi-block record in the current format (0 for other ids).
int MultiBlockRecordSize(int cycleId);
