/*
 * Builds the table of system variables that block templates name, gives each its first value, and
 * finds them by id. BuildSysVarTable turns a list of plans, made once per run, into variables
 * using constants, the clock and the post data, so m_post has to hold the machine's data first.
 * Changes to the table end in ForgetSysVarPositions, which lays out the id lookup again and drops
 * what was resolved against the old table. PostFormat, PostCode and PostTemplate decode fields of
 * m_post and keep the result until the bytes change. ResetOutputState prepares the modal state for
 * a new generation.
 */
#include "ncgen/engine/PostProcessor.h"

#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/StringTable.h"

namespace ncgen {

namespace detail_PostProcessor {

// Names whose variables hold text: SysVarPlans gives them kind 0 and every other name kind 1. The
// match is exact, case and blanks included, so an entry has to be spelled as the string table
// spells it. The kind does not steer InitialValue, which may fill m_strText for a name missing
// here.
const std::set<std::string>& TextVariables() {
    static const std::set<std::string> names = {
        "ABS_INCR_CODE", "BORE_CODE", "CIRCULAR_MOTION_CODE", "COMMENTS", "COMMENTS_END_CHARS",
        "COMMENTS_START_CHARS", "CYCLE_CANCEL_CODE", "CYCLE_CRC_CODE", "DEEP_DRILL_CODE", "DRILL_CODE",
        "DWELL_CODE", "FIXTURE", "GEAR_CHANGE_CODE", "INCH_METRIC_CODE", "INFEED_SPINDLE_DIR",
        "LEFT_TAP_CODE", "LINEAR_MOTION_CODE", "NC_BLOCK", "OPERATION_NAME", "PART_NAME", "PART_NUMBER",
        "PECK_DRILL_CODE", "PROCESS_NAME", "PROGRAM_END_CODE", "PROGRAM_END_TEXT",
        "PROGRAM_GENERATION_DATE", "PROGRAM_GENERATION_TIME", "PROGRAM_NUM", "PROGRAM_START_TEXT",
        "PROGRAMMER_NAME", "RAPID_FEED_RATE_CODE", "RAPID_MOTION_CODE", "REAM_CODE", "RETRACT_SPINDLE_DIR",
        "RIGHT_TAP_CODE", "SETUP_NUMBER", "SPINDLE_CCW_CODE", "SPINDLE_CW_CODE", "SUB_CALL_CODE",
        "SUB_END_CODE", "SUB_END_TEXT", "SUB_START_TEXT", "TOOL_CHANGE_CODE", "TOOL_ID", "TOOL_MATERIAL",
        "TOTAL_DEPTH", "WORK_COORD_SYSTEM_CANCEL", "WORKPIECE_MATERIAL", "BACK_SPOTFACE_CODE",
        "CIRCLE_POCKET_CODE", "CODE_FOR_LOCAL_COORD_SYSTEM", "CORNER_RADIUS", "COUNTERBORE_CODE",
        "COUNTERSINK_CODE", "FEEDRAT_ALONG_ Z", "FEEDRATE_ALONG_XY", "FINISHBORE_CODE", "POCKET_ANGLE",
        "POCKET_DIAMETER", "POCKET_LENGTH", "POCKET_RADIUS", "POCKET_WIDTH", "RECTANGLE_POCKET_CODE",
        "TOOL_COLOUR", "TOOL_SHAPE", "WORK_COORD_GROUP", "CYCLE_CODE", "LIMITING_SPINDLE_SPEED_CODE",
        "THREAD_MOTION_CODE"};
    return names;
}

struct RealInit {
    const char* name;
    double value;
};

// First values for m_dValue. The entries at kUnsetValue start with the same mark that OutputState
// uses for a feed or speed not yet output.
const RealInit kRealInits[] = {
    {"X_COORD", kUnsetValue}, {"Z_COORD", kUnsetValue}, {"Y_COORD", kUnsetValue},
    {"TABLE_COORD", kUnsetValue}, {"FEEDRATE", kUnsetValue}, {"SPINDLE_SPEED", kUnsetValue},
    {"ARC_RADIUS", 5.894}, {"CENTER_Z", 12.344}, {"DEGRESSION", 3.625626}, {"DEPTH_OF_CUT", 3.1},
    {"DWELL_AT_BOTTOM", 2.5}, {"DWELL_AT_START", 3.5}, {"FINAL_DEPTH", -100.523}, {"RETURN_Z", -100.523},
    {"PECK_DEPTH", 1.023}, {"RAPID_FEED_RATE", 10.0}, {"RETRACT_FEEDRATE", 160.538}, {"SAFE_HEIGHT", 3.555},
    {"WORK_SURFACE", 3.555}, {"TOOL_CHANGE_X", 200.76}, {"TOOL_CHANGE_Y", 200.78}, {"TOOL_CHANGE_Z", 101.34},
    {"TOOL_NUM", 1.0}, {"PREVIOUS_TOOL_NUM", 1.0}, {"SUB_REPETITIONS", 1.0}, {"TRUE", 1.0},
    {"inch_units", 1.0}, {"increment", 1.0}, {"external", 1.0}, {"left_side", 1.0},
    {"right_start_location", 1.0}, {"SPINDLE_DIR", 2.0}, {"NEXT_TOOL_NUM", 2.0}, {"internal", 2.0},
    {"right_side", 2.0}};

struct TextInit {
    const char* name;
    const char* text;
};

const TextInit kTextInits[] = {
    {"COMMENTS", "Comment string"}, {"FIXTURE", "SN-6617"}, {"NC_BLOCK", "G01 Z50.75 M36"},
    {"OPERATION_NAME", "Facing"}, {"PART_NAME", "Piston"}, {"PART_NUMBER", "A555"},
    {"PROGRAM_END_CODE", "M30"}, {"PROGRAM_NUM", "1234"}, {"PROGRAMMER_NAME", "1234"},
    {"RAPID_FEED_RATE_CODE", "F9999.999"}, {"SETUP_NUMBER", "A666"}, {"TOOL_ID", "End mill - Dia 25"},
    {"TOOL_MATERIAL", "Coated carbide"}, {"WORKPIECE_MATERIAL", "Aluminium"},
    {"TOOL_COLOUR", "PPRINT COLOR,1"}, {"TOOL_SHAPE", "Wedge"}, {"CIRCLE_POCKET_CODE", " "}};

struct CodeInit {
    const char* name;
    int offset;
};

// Codes taken from the post data at the given offset, so the machine's own file decides their
// text.
const CodeInit kCodeInits[] = {
    {"ABS_INCR_CODE", gpt::kCodeAbsolute}, {"INCH_METRIC_CODE", gpt::kCodeInch},
    {"CYCLE_CRC_CODE", gpt::kCodeCrc1}, {"WORK_COORD_SYSTEM_CANCEL", gpt::kCodeWcsCancel},
    {"DWELL_CODE", gpt::kCodeDwell}, {"LIMITING_SPINDLE_SPEED_CODE", gpt::kCodeLimitingSpeed},
    {"RAPID_MOTION_CODE", gpt::kCodeRapid}, {"LINEAR_MOTION_CODE", gpt::kCodeLinear},
    {"THREAD_MOTION_CODE", gpt::kCodeThread}, {"CIRCULAR_MOTION_CODE", gpt::kCodeCircular},
    {"SUB_END_CODE", gpt::kCodeSubEnd}, {"SUB_CALL_CODE", gpt::kCodeSubCall},
    {"CYCLE_CANCEL_CODE", gpt::kCodeCycleCancel}, {"CODE_FOR_LOCAL_COORD_SYSTEM", gpt::kCodeLocalCoords}};

struct CycleCodeInit {
    const char* name;
    int set;
};

// Here the text comes from a cycle data set: the set number picks the set, and InitialValue reads
// the same field, gpt::kCycleCode, from each.
const CycleCodeInit kCycleCodeInits[] = {
    {"DRILL_CODE", gpt::kSetDrilling}, {"PECK_DRILL_CODE", gpt::kSetPeck}, {"DEEP_DRILL_CODE", gpt::kSetDeep},
    {"COUNTERBORE_CODE", gpt::kSetCounterbore}, {"REAM_CODE", gpt::kSetReaming},
    {"LEFT_TAP_CODE", gpt::kSetTap1}, {"RIGHT_TAP_CODE", gpt::kSetTap2},
    {"BACK_SPOTFACE_CODE", gpt::kSetBackSpotface}, {"BORE_CODE", gpt::kSetBoring},
    {"FINISHBORE_CODE", gpt::kSetFinishBore}, {"COUNTERSINK_CODE", gpt::kSetCountersink}};

struct PostTextInit {
    const char* name;
    int offset;
    int width;
};

const PostTextInit kPostTextInits[] = {
    {"PROGRAM_START_TEXT", gpt::kProgramStartText, 80}, {"PROGRAM_END_TEXT", gpt::kProgramEndText, 80},
    {"SUB_START_TEXT", gpt::kSubStartText, 80}, {"SUB_END_TEXT", gpt::kSubEndText, 80},
    {"COMMENTS_START_CHARS", gpt::kCommentStart, 10}, {"COMMENTS_END_CHARS", gpt::kCommentEnd, 10}};

// Formats the local time at the moment of the call. A result that does not fit the 64 bytes makes
// strftime return 0, which gives an empty string.
std::string FormatNow(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[64];
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

// Which entries of the tables above give a variable its first value (the
// last of a table, as a search through it would leave it), found once per
// variable: names and tables do not change while the program runs, and a
// table is built for every post read.
struct SysVarPlan {
    int index = 0;
    std::string name;
    int kind = 1;
    const RealInit* real = nullptr;
    const TextInit* text = nullptr;
    const CodeInit* code = nullptr;
    const CycleCodeInit* cycle = nullptr;
    const PostTextInit* postText = nullptr;
    bool special = false;  // set from the post or the clock below
};

// Null means the table does not have the name, and InitialValue then leaves that source out. The
// result points into the table itself, so the table has to outlive the plans, as the constant
// arrays above do.
template <class Init, std::size_t N>
const Init* LastNamed(const Init (&table)[N], const std::string& name) {
    const Init* found = nullptr;
    for (const Init& entry : table)
        if (name == entry.name) found = &entry;
    return found;
}

// Gate for the name comparisons at the end of InitialValue: a name handled there but not listed
// here would never be reached, so the two lists have to change together.
bool IsSpecial(const std::string& name) {
    for (const char* special : {"BLOCK_NUM", "TOOL_SEQ_NUM", "CRC_CODE", "WORK_COORD_SYSTEM", "SUB_CALL_NUM",
                                "SUB_NUM", "PROGRAM_GENERATION_DATE", "PROGRAM_GENERATION_TIME"})
        if (name == special) return true;
    return false;
}

// Made on the first call and shared by all post-processors. The names are those LoadString gives
// at that moment; a later change of the string table would not be seen.
const std::vector<SysVarPlan>& SysVarPlans() {
    static const std::vector<SysVarPlan> plans = [] {
        std::vector<SysVarPlan> made;
        // Adds the ids from first to last, both included, without skip. The first call below
        // covers 95 ids less one, so it adds 94 plans.
        auto add = [&made](int first, int last, int skip) {
            for (int id = first; id <= last; ++id) {
                if (id == skip) continue;
                SysVarPlan p;
                p.index = id - kSysVarBase;
                p.name = platform::LoadString(static_cast<unsigned>(id));
                p.kind = TextVariables().count(p.name) ? 0 : 1;
                p.real = LastNamed(kRealInits, p.name);
                p.text = LastNamed(kTextInits, p.name);
                p.code = LastNamed(kCodeInits, p.name);
                p.cycle = LastNamed(kCycleCodeInits, p.name);
                p.postText = LastNamed(kPostTextInits, p.name);
                p.special = IsSpecial(p.name);
                made.push_back(std::move(p));
            }
        };
        add(52001, 52095, 52031);
        add(52117, 52147, 52129);
        // No id in this range is 0, so nothing is skipped and all 77 are added. With 94 and 30
        // from the calls above, there are 201 plans.
        add(52166, 52242, 0);
        return made;
    }();
    return plans;
}

// Each source that the plan found writes its own member, and a later one overwrites an earlier
// one: for m_strText the order is fixed text, code, cycle code, then post text. Members without a
// source keep the defaults of CSysVar.
void InitialValue(const PostData& post, const SysVarPlan& plan, CSysVar& v) {
    if (plan.real) v.m_dValue = plan.real->value;
    if (plan.text) v.m_strText = plan.text->text;
    if (plan.code) v.m_strText = post.Code(plan.code->offset).text;
    if (plan.cycle) v.m_strText = post.CycleText(plan.cycle->set, gpt::kCycleCode, 10);
    if (plan.postText) v.m_strText = post.Text(plan.postText->offset, plan.postText->width);
    if (!plan.special) return;
    const std::string& name = plan.name;
    // Block and tool sequence numbers go to m_dValue, while the codes and subprogram numbers below
    // go to m_nInteger. Readers have to ask for the matching member, as the other one stays 0.
    if (name == "BLOCK_NUM") v.m_dValue = post.I16(gpt::kFirstBlock);
    if (name == "TOOL_SEQ_NUM") v.m_dValue = post.I16(gpt::kFirstToolSeq);
    if (name == "CRC_CODE") v.m_nInteger = 2;
    if (name == "WORK_COORD_SYSTEM") v.m_nInteger = 1;
    if (name == "SUB_CALL_NUM" || name == "SUB_NUM") v.m_nInteger = post.I32(gpt::kFirstSubNumber);
    // The clock is read when the table is built, not when a program is written. A nonzero date
    // order puts the month before the day.
    if (name == "PROGRAM_GENERATION_DATE")
        v.m_strText = FormatNow(post.I16(gpt::kDateOrder) != 0 ? "%m-%d-%Y" : "%d-%m-%Y");
    if (name == "PROGRAM_GENERATION_TIME") v.m_strText = FormatNow("%HH:%MM:%SS");
}

}  // namespace detail_PostProcessor

CPostProcessor::CPostProcessor() = default;

namespace detail_PostProcessor {

// The memo of the field of `size` bytes at p, read again when its bytes
// changed (post data are written in place by readers and dialogs).
template <class Decoded, class Decode>
const Decoded& Remember(PostFieldMemo<Decoded>& memo, const unsigned char* p, std::size_t size, Decode decode) {
    // A fresh memo has no bytes, so any field of nonzero size is decoded on first use. A field of
    // size 0 matches at once and gives the default value, which for a template is the empty
    // string. The returned reference stays in place, but its content changes when the field is
    // decoded again.
    if (memo.raw.size() != size || std::memcmp(memo.raw.data(), p, size) != 0) {
        memo.raw.assign(reinterpret_cast<const char*>(p), size);
        memo.decoded = decode();
    }
    return memo.decoded;
}

// The memo of a field in a row of fields `stride` bytes apart from `first`.
template <class Decoded, std::size_t N>
PostFieldMemo<Decoded>& MemoOf(std::array<PostFieldMemo<Decoded>, N>& row,
                               std::unordered_map<int, PostFieldMemo<Decoded>>& others, int key, int first,
                               int stride) {
    // A key on the grid goes to the array, any other to the map. With a stride of 12, a key 24
    // past first takes slot 2, while one 30 past first is off the grid and goes to the map. The
    // sign is tested first, since a negative distance could also divide evenly.
    const int from = key - first;
    if (from >= 0 && from % stride == 0 && from / stride < static_cast<int>(N))
        return row[static_cast<std::size_t>(from / stride)];
    return others[key];
}

}  // namespace detail_PostProcessor

const wordformat_record& CPostProcessor::PostFormat(int offset) const {
    using namespace detail_PostProcessor;
    return Remember(MemoOf(m_formatRow, m_formatMemo, offset, gpt::kFmtProgramNumber, 64),
                    &m_post.a[static_cast<std::size_t>(offset)], wordformat_record::kSize,
                    [&] { return m_post.Format(offset); });
}

const CodeRecord& CPostProcessor::PostCode(int offset) const {
    using namespace detail_PostProcessor;
    // The 12 bytes compared are one code record, and also the distance between records in the row.
    return Remember(MemoOf(m_codeRow, m_codeMemo, offset, gpt::kCodeInch, 12), &m_post.a[static_cast<std::size_t>(offset)],
                    12, [&] { return m_post.Code(offset); });
}

const std::string& CPostProcessor::PostTemplate(int which) const {
    using namespace detail_PostProcessor;
    // Only the bytes up to the end mark make the text.
    const unsigned char* p = &m_post.c[static_cast<std::size_t>(which) * gpt::kTemplateSize];
    // Without an end mark the whole slot is the text. Bytes behind the mark are left out of the
    // comparison, so a change there does not cause a new decode.
    const void* end = std::memchr(p, 0, gpt::kTemplateSize);
    const std::size_t size =
        end == nullptr ? gpt::kTemplateSize : static_cast<std::size_t>(static_cast<const unsigned char*>(end) - p);
    return Remember(MemoOf(m_templateRow, m_templateMemo, which, 0, 1), p, size, [&] { return m_post.Template(which); });
}

// Appends to the table and does not empty it. On a table already filled, the older variables would
// still be the ones found by id, because the first of an index wins; ClearSysVars has to come
// before a rebuild that should take new values.
void CPostProcessor::BuildSysVarTable() {
    using namespace detail_PostProcessor;
    const std::vector<SysVarPlan>& plans = SysVarPlans();
    m_sysVars.reserve(m_sysVars.size() + 1 + plans.size());
    // The header has index 0 and takes position 0, so in a new table the planned variables start
    // at position 1. Position and index part after the first skipped id: index 32 stands at
    // position 31.
    CSysVar header;
    header.m_nKind = 1;
    m_sysVars.push_back(header);
    for (const SysVarPlan& plan : plans) {
        CSysVar v;
        v.m_nIndex = plan.index;
        v.m_nKind = plan.kind;
        InitialValue(m_post, plan, v);
        m_sysVars.push_back(std::move(v));
    }
    // Has to follow the last push_back, since the slots are laid out from the finished table.
    ForgetSysVarPositions();
}

void CPostProcessor::ClearSysVars() {
    m_sysVars.clear();
    ForgetSysVarPositions();
}

// Variables are found by index on every word of every block: the slots are
// laid out once per table, the first variable of an index winning as a
// search from the front would find it.
void CPostProcessor::ForgetSysVarPositions() {
    m_sysVarPositions.clear();
    // Pieces of a read template hold positions in m_sysVars, which mean nothing once the table has
    // changed.
    ForgetTemplates();
    m_sysVarSlots.clear();
    for (std::size_t i = 0; i < m_sysVars.size(); ++i) {
        const int index = m_sysVars[i].m_nIndex;
        // Keeps a stray index from growing the slots without bound; such a variable stays in the
        // table but cannot be found by id.
        if (index < 0 || index > 4096) continue;
        // Grows with -1 in the gaps: after index 95, index 117 extends the slots to 118 entries,
        // and 96 to 116 read as no variable.
        if (static_cast<std::size_t>(index) >= m_sysVarSlots.size())
            m_sysVarSlots.resize(static_cast<std::size_t>(index) + 1, -1);
        if (m_sysVarSlots[static_cast<std::size_t>(index)] < 0)
            m_sysVarSlots[static_cast<std::size_t>(index)] = static_cast<int>(i);
    }
}

// An id without a variable is ignored without notice.
void CPostProcessor::SetSysVarText(int id, const std::string& text) {
    if (CSysVar* v = FindSysVar(id)) v->m_strText = text;
}
// For an id without a variable, text keeps what the caller put there, so callers can preset a
// default.
void CPostProcessor::GetSysVarText(int id, std::string& text) const {
    if (const CSysVar* v = FindSysVar(id)) text = v->m_strText;
}

// Starts from a default OutputState, so a field added to that struct is reset here unless it is
// copied over like the five below.
void CPostProcessor::ResetOutputState(double startX, double startY, double startZ) {
    OutputState fresh;
    fresh.unitsSelector = m_state.unitsSelector;
    fresh.diameterFactor = m_state.diameterFactor;
    fresh.firstToolNumber = m_state.firstToolNumber;
    fresh.lastSteppedSpeed = m_state.lastSteppedSpeed;
    fresh.lastPlane = m_state.lastPlane;
    // The start position is stored, but coordinatesKnown stays 0 from the fresh state.
    fresh.lastX = startX;
    fresh.lastY = startY;
    fresh.lastZ = startZ;
    // Both counters start from the machine's post data, so a post read later does not change them
    // until the next reset.
    fresh.toolSeqCounter = m_post.I16(gpt::kFirstToolSeq);
    fresh.subBlockCounter = m_post.I32(gpt::kSubFirstBlock);
    m_state = fresh;
    // Drops any earlier request to stop: a Cancel made before this point has no effect on the
    // generation that follows.
    ClearCancel();
}

}  // namespace ncgen
