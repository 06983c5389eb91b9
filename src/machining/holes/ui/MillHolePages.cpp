/*
 * Provides the entry form for ten kinds of hole operation, the property page and the stand-alone
 * dialog that host it, and two advanced pages. Differences between kinds are held as data: a
 * layout of control ids, where 0 means no such control, and an ordered list of checks.
 * MillHoleValues is the shared store: Fill writes it to the controls, while Check and the change
 * handlers read the controls back into it. The m_bSingleForm flag tells dialog from page and
 * selects other checks, formats and defaults handling. A host sets the tool, unit and defaults
 * after constructing the form and before the window is initialised.
 */
#include "machining/holes/ui/MillHolePages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/ui/CRpmCalculatorDlg.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/holes/ui/HolePictures.h"
#include "platform/base/ExpressionEvaluator.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_millHolePages {

// Upper limit for typed lengths, speeds and feeds. Z values run from minus this to plus this.
constexpr double kMax = 99999.999;
// Serves twice: as the lower bound of fields that must be above zero, and as the tolerance of
// comparisons with zero or with kUnset.
constexpr double kTol = 1e-05;
// Stands for a number left blank. It lies below -kMax, so a value within the allowed Z range
// cannot be mistaken for it.
constexpr double kUnset = -999999.999;

constexpr const char* kNameMessage = "Operation name not specified";
constexpr const char* kReturnZMessage = "Improper return Z value";
constexpr const char* kWorkMessage = "Improper work surface Z";
constexpr const char* kDepthMessage = "Hole depth must be more than 0.0";
constexpr const char* kTipMessage = "Tool tip depth must be more than or equal to hole depth.";
constexpr const char* kSpeedMessage = "Cutting speed must be more than 0.0";
constexpr const char* kFeedMessage = "Feed rate must be more than 0.0";
constexpr const char* kDwellMessage = "Dwell at bottom must be more than or equal to 0.0";
constexpr const char* kDwellStartMessage = "Dwell at start must be more than or equal to 0.0";
constexpr const char* kReductionMessage = "Value must be between 0 and  1.0";
constexpr const char* kRetractMessage = "Retract height must be more than 0.0.";
constexpr const char* kLateralMessage = "Lateral shift must be  more than or equal to 0.0.";
constexpr const char* kRatioMessage = "Retract feed rate ratio must be more than 0.0";
constexpr const char* kChamferTypedMessage = "Improper chamfer diameter. Must be more than 0.0";

// The fields a check reads.
enum Field { NAME, SPEED, FEED, DEPTH, TIP, WORK, RETURN_Z, PECK, REDUCTION, RETRACT, DWELL,
             DWELL_START, LATERAL, RATIO };
// Bounds that are values of other fields.
enum Bound { FIXED, TO_DEPTH, TO_TIP };

// One numeric field with its range and the message shown when it is refused. When lowBound or
// highBound names another field, that field's current value replaces the number in low or high. A
// null message makes the entry a marker, which Check handles apart and for which the other members
// do not count.
struct Check {
    Field field;
    double low;
    double high;
    const char* message;
    bool emptyGivesZero;
    bool rewrite;
    Bound lowBound = FIXED;
    Bound highBound = FIXED;
};

// Checks with a behaviour of their own, kept in the lists as markers.
constexpr Field kTipPositive = NAME;

using L = MillHoleLayout;
//                          tmpl  name  speed feed  depth tip   work  retZ  peck  redu  retr  dwell dwSt  lat   ratio dS    dR    sS    sR    uSp   uFd
const L kDrill{3198, 6063, 6094, 6100, 6082, 6088, 6071, 6076, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6105, 6108};
// The columns follow the heading above, and 0 means the kind has no such control. Ids are unique
// within one kind but shared between kinds: 5422 and 5435 are the dwell unit buttons of each kind
// with a dwell except deep drilling, which has its own two pairs.
const L kPeck{3199, 6116, 6155, 6164, 6130, 6133, 6119, 6127, 5907, 6139, 6144, 6148, 0, 0, 0, 5422, 5435, 0, 0, 6151, 6159};
const L kDeep{3197, 6173, 6207, 6212, 6181, 6185, 6175, 6177, 6188, 6192, 0, 6200, 6196, 0, 0, 5441, 5444, 5558, 5559, 6204, 6210};
const L kBore{3240, 6294, 6309, 6310, 6302, 0, 6297, 6301, 0, 0, 0, 6306, 0, 0, 0, 5422, 5435, 0, 0, 6308, 6311};
const L kCounterBore{3194, 6221, 6240, 6248, 6232, 0, 6224, 6229, 0, 0, 0, 6236, 0, 0, 0, 5422, 5435, 0, 0, 6238, 6244};
const L kCounterSink{3193, 6362, 6374, 6376, 6367, 6369, 6364, 6366, 0, 0, 0, 6371, 0, 0, 0, 5422, 5435, 0, 0, 6373, 6379};
// Shares its field ids with the countersink row but has another template and no dwell.
const L kCenterDrill{469, 6362, 6374, 6376, 6367, 6369, 6364, 6366, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6373, 6379};
const L kFinishBore{3202, 6315, 6323, 6329, 6320, 0, 6317, 6319, 0, 0, 0, 6148, 0, 6321, 0, 5422, 5435, 0, 0, 6322, 6326};
const L kReam{3201, 6258, 6271, 6275, 6264, 0, 6259, 6262, 0, 0, 0, 6269, 0, 0, 6277, 5422, 5435, 0, 0, 6270, 6311};
// Tapping has neither a feed rate nor a feed unit, so code that touches those ids has to test for
// 0 or for the kind first.
const L kTap{3192, 6281, 6290, 0, 6286, 0, 6282, 6285, 0, 0, 0, 6148, 0, 0, 0, 5422, 5435, 0, 0, 6287, 0};

// Gives 0 where the kind lacks the field, and callers must skip that field.
int IdOf(const L& l, Field f)
{
    switch (f) {
    case NAME: return l.name;
    case SPEED: return l.cuttingSpeed;
    case FEED: return l.feedRate;
    case DEPTH: return l.holeDepth;
    case TIP: return l.toolTipDepth;
    case WORK: return l.workFaceZ;
    case RETURN_Z: return l.returnZ;
    case PECK: return l.peckDepth;
    case REDUCTION: return l.peckReduction;
    case RETRACT: return l.retractAfterPeck;
    case DWELL: return l.dwell;
    case DWELL_START: return l.dwellAtStart;
    case LATERAL: return l.lateralShift;
    case RATIO: return l.retractFeedRate;
    }
    return 0;
}

// Points into v, so a reader can store its result directly. NAME has no number and gives null;
// callers dereference without a test, so they must not pass it.
double* ValueOf(MillHoleValues& v, Field f)
{
    switch (f) {
    case SPEED: return &v.cuttingSpeed;
    case FEED: return &v.feedRate;
    case DEPTH: return &v.holeDepth;
    case TIP: return &v.toolTipDepth;
    case WORK: return &v.workFaceZ;
    case RETURN_Z: return &v.returnZ;
    case PECK: return &v.peckDepth;
    case REDUCTION: return &v.peckReduction;
    case RETRACT: return &v.retractAfterPeck;
    case DWELL: return &v.dwell;
    case DWELL_START: return &v.dwellAtStart;
    case LATERAL: return &v.lateralShift;
    case RATIO: return &v.retractFeedRate;
    default: return nullptr;
    }
}

const Check kSpeed{SPEED, kTol, kMax, kSpeedMessage, false, true};
const Check kFeed{FEED, kTol, kMax, kFeedMessage, false, true};
const Check kDwell{DWELL, 0.0, kMax, kDwellMessage, false, true};
// The 0.0 is not used as the limit: TO_DEPTH puts the hole depth in its place. With a hole depth
// of 12 the tip depth must be at least 12.
const Check kTip{TIP, 0.0, kMax, kTipMessage, false, true, TO_DEPTH};
const Check kWork{WORK, -kMax, kMax, kWorkMessage, false, true};

// The checks between the return Z and the return Z rule, by kind, for the
// pages (on leaving) and the forms (on OK).
std::vector<Check> PageChecks(MillHoleKind kind)
{
    // The high bound of 0.0 is replaced by the tool tip depth. With a tip depth of 23 a peck may
    // run from 0.00001 up to 23.
    const Check peck{PECK, kTol, 0.0, "Peck depth must be more than 0.0 and less than or equal to tool tip depth",
                     false, true, FIXED, TO_TIP};
    const Check reduction{REDUCTION, 0.0, 1.0, kReductionMessage, false, true};
    const Check chamfer{DEPTH, 0.0, kMax, "Chamfer diameter must be more than or equal to 0.0", true, true};
    const Check sinkTip{TIP, kTol, kMax, "Tool tip depth must be more 0.0", false, true};
    // The order of a list matters. The user sees the first failure only, and a bound taken from
    // another field needs that field read earlier: DEPTH stands before TIP, and TIP before PECK.
    switch (kind) {
    case MillHoleKind::Drill:
        // A hole depth of zero is within range here. The tip would then have zero as its lower
        // limit as well, so the marker after it asks for a tip depth that is really above zero.
        return {kWork, {DEPTH, 0.0, kMax, kDepthMessage, false, false}, kTip,
                {kTipPositive, 0, 0, nullptr, false, false}, kSpeed, kFeed};
    case MillHoleKind::PeckDrill:
        return {kWork, {DEPTH, 0.0, kMax, kDepthMessage, true, false}, kTip, peck, reduction,
                {RETRACT, kTol, kMax, kRetractMessage, false, true}, kDwell, kSpeed, kFeed};
    case MillHoleKind::DeepDrill:
        return {kWork, {DEPTH, 0.0, kMax, kDepthMessage, false, false}, kTip, peck, reduction,
                {DWELL_START, 0.0, kMax, kDwellStartMessage, false, true}, kDwell, kSpeed, kFeed};
    case MillHoleKind::Bore:
        return {kWork, {DEPTH, kTol, kMax, kDepthMessage, false, true}, kDwell, kSpeed, kFeed};
    case MillHoleKind::CounterBore:
        return {kWork, {DEPTH, kTol, kMax, kDepthMessage, true, true}, kDwell, kSpeed, kFeed};
    case MillHoleKind::CounterSink:
        return {kWork, chamfer, sinkTip, kDwell, kSpeed, kFeed};
    case MillHoleKind::CenterDrill:
        // No dwell entry, as the centre drill layout has no dwell control.
        return {kWork, chamfer, sinkTip, kSpeed, kFeed};
    case MillHoleKind::FinishBore:
        return {kWork, {DEPTH, kTol, kMax, kDepthMessage, false, true},
                {LATERAL, 0.0, kMax, kLateralMessage, false, true}, kSpeed, kFeed, kDwell};
    case MillHoleKind::Ream:
        return {kWork, {DEPTH, kTol, kMax, kDepthMessage, false, true}, kDwell, kSpeed, kFeed,
                {RATIO, kTol, kMax, kRatioMessage, false, true}};
    case MillHoleKind::Tap:
        return {kWork, {DEPTH, 0.0001, kMax, kDepthMessage, false, true}, kSpeed, kDwell};
    }
    return {};
}

// The lists of the stand-alone dialogs, under the same ordering rule as PageChecks. Some limits
// differ on purpose of the data: the peck reduction starts at 0.0001 instead of 0, and a chamfer
// diameter must be above zero where a page takes zero. Change a limit in both functions if it is
// meant to hold for both hosts.
std::vector<Check> FormChecks(MillHoleKind kind)
{
    const Check peck{PECK, kTol, 0.0, "Peck depth must be more than 0.0 and less than tool tip depth", false,
                     true, FIXED, TO_TIP};
    const Check retract{RETRACT, kTol, kMax, kRetractMessage, false, true};
    const Check depthE{DEPTH, kTol, kMax, kDepthMessage, true, false};
    const Check depthR{DEPTH, kTol, kMax, kDepthMessage, false, true};
    switch (kind) {
    case MillHoleKind::Drill:
        return {kWork, {DEPTH, 0.0, kMax, kDepthMessage, true, false}, kTip, kSpeed, kFeed};
    case MillHoleKind::PeckDrill:
        return {kWork, depthE, kTip, peck, {REDUCTION, 0.0001, 1.0, kReductionMessage, false, true}, retract,
                kDwell, kSpeed, kFeed};
    case MillHoleKind::DeepDrill:
        return {kWork, depthE, kTip, peck, {REDUCTION, 0.0, 1.0, kReductionMessage, false, true},
                {DWELL_START, 0.0, kMax, kDwellStartMessage, false, true}, kDwell, kSpeed, kFeed};
    case MillHoleKind::Bore: return {kWork, depthR, kDwell, kSpeed, kFeed};
    case MillHoleKind::CounterBore: return {kWork, depthE, kDwell, kSpeed, kFeed};
    case MillHoleKind::CounterSink:
    case MillHoleKind::CenterDrill:
        // Centre drilling shares this list. Its layout has 0 for the dwell, so Check passes over
        // that entry.
        return {kWork, {DEPTH, kTol, kMax, kChamferTypedMessage, true, false},
                {TIP, 0.0, kMax, kTipMessage, false, true}, kDwell, kSpeed, kFeed};
    case MillHoleKind::FinishBore:
        // Finish boring and tapping list no dwell, because Build adds no dwell field to their
        // dialogs.
        return {kWork, depthR, {LATERAL, 0.0, kMax, kLateralMessage, false, true}, kSpeed, kFeed};
    case MillHoleKind::Ream:
        return {kWork, depthR, kDwell, kSpeed, kFeed, {RATIO, kTol, kMax, kRatioMessage, false, true}};
    case MillHoleKind::Tap: return {kWork, {DEPTH, 0.0001, kMax, kDepthMessage, false, true}, kSpeed};
    }
    return {};
}

// A format with a single conversion ignores the second number. Text beyond 511 characters is cut
// off.
std::string Format(const char* format, double a, double b = 0.0)
{
    char text[512];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

bool IsUnset(double z) { return std::fabs(z - kUnset) < kTol; }

std::string UnitText(int unit) { return unit == 1 ? "spindle rotations" : "seconds"; }

}  // namespace detail_millHolePages

// Takes plain numbers and arithmetic: "10+2.5" gives 12.5. Empty text, or an expression that
// cannot be evaluated, leaves the value unchanged, so a half-typed sum does not destroy the last
// good number. A leading minus counts as an operator, so "-5" goes through the evaluator as well.
void ReadTypedNumber(const std::string& text, double& value)
{
    if (text.empty())
        return;
    if (text.find_first_of("+-/*()") != std::string::npos) {
        double v = 0.0;
        if (platform::EvaluateExpression(platform::BracketNegativeTerms(text), v) == platform::EVAL_OK)
            value = v;
    } else {
        // strtod takes the leading number and ignores the rest: "12abc" stores 12, and "abc"
        // stores 0.
        value = std::strtod(text.c_str(), nullptr);
    }
}

// The layouts are constants of the program, so the reference stays valid after the call. The
// return after the switch serves a value outside the enumeration.
const MillHoleLayout& MillHoleLayoutOf(MillHoleKind kind)
{
    namespace d = detail_millHolePages;
    switch (kind) {
    case MillHoleKind::Drill: return d::kDrill;
    case MillHoleKind::PeckDrill: return d::kPeck;
    case MillHoleKind::DeepDrill: return d::kDeep;
    case MillHoleKind::Bore: return d::kBore;
    case MillHoleKind::CounterBore: return d::kCounterBore;
    case MillHoleKind::CounterSink: return d::kCounterSink;
    case MillHoleKind::CenterDrill: return d::kCenterDrill;
    case MillHoleKind::FinishBore: return d::kFinishBore;
    case MillHoleKind::Ream: return d::kReam;
    case MillHoleKind::Tap: return d::kTap;
    }
    return d::kDrill;
}

// Peck and deep drilling share one picture. 0 comes back for a value outside the enumeration.
int MillHolePictureOf(MillHoleKind kind)
{
    namespace pic = holes_ui::holepic;
    switch (kind) {
    case MillHoleKind::Drill: return pic::kMillDrill;
    case MillHoleKind::PeckDrill:
    case MillHoleKind::DeepDrill: return pic::kMillPeckDrill;
    case MillHoleKind::Bore: return pic::kMillBore;
    case MillHoleKind::CounterBore: return pic::kMillCounterbore;
    case MillHoleKind::CounterSink: return pic::kMillCountersink;
    case MillHoleKind::CenterDrill: return pic::kMillCenterDrill;
    case MillHoleKind::FinishBore: return pic::kMillFinishBore;
    case MillHoleKind::Ream: return pic::kMillReam;
    case MillHoleKind::Tap: return pic::kMillTap;
    }
    return 0;
}

// The controls are built right here, before the host can set the tool, unit or defaults. Build
// must therefore not depend on them; what does depend on them waits for WriteUnitLabels and Fill.
MillHoleForm::MillHoleForm(platform::Dialog& dialog, MillHoleKind kind, bool singleForm)
    : m_dialog(dialog), m_kind(kind), m_layout(MillHoleLayoutOf(kind)), m_bSingleForm(singleForm)
{
    m_dialog.SetHighlightFocusedEdit(true);
    Build();
}

// Adds the controls in the order they appear, leaving out those whose id is 0, and then connects
// the handlers. The handlers hold this form and fields of its values by address, so the form must
// stay in place for as long as its dialog can raise events.
void MillHoleForm::Build()
{
    platform::Dialog& d = m_dialog;
    const MillHoleLayout& l = m_layout;
    const bool chamfer = m_kind == MillHoleKind::CounterSink || m_kind == MillHoleKind::CenterDrill;
    using holes_ui::HoleField;
    std::vector<std::pair<int, HoleField>> fields;
    // Pairs control ids with the parts of the picture they belong to. For countersinking and
    // centre drilling the hole depth control holds a chamfer diameter, so it is tied to another
    // part. Fields the kind lacks are dropped.
    for (auto [id, field] : {std::pair<int, HoleField>{l.workFaceZ, HoleField::WorkFace},
                             {l.holeDepth, chamfer ? HoleField::Chamfer : HoleField::Depth},
                             {l.toolTipDepth, HoleField::ToolTip},
                             {l.peckDepth, HoleField::PeckDepth},
                             {l.lateralShift, HoleField::LateralShift},
                             {l.returnZ, HoleField::ReturnZ}})
        if (id != 0)
            fields.emplace_back(id, field);
    const int picture = MillHolePictureOf(m_kind);
    holes_ui::AddHolePicture(d, picture, picture, std::move(fields));
    d.AddEdit(l.name, "Operation name");
    d.AddEdit(l.workFaceZ, "Work surface Z");
    d.AddEdit(l.holeDepth, chamfer ? "Chamfer diameter" : "Hole depth");
    if (l.toolTipDepth != 0)
        d.AddEdit(l.toolTipDepth, "Tool tip depth");
    if (l.peckDepth != 0)
        d.AddEdit(l.peckDepth, "Peck depth");
    if (l.peckReduction != 0) {
        // Each factor and unit reads after its field, as one phrase.
        d.BeginRow();
        d.AddEdit(l.peckReduction, "Reduce peck depth after each peck by");
        d.AddStatic(platform::IDC_STATIC, "x  Peck depth");
        d.EndRow();
    }
    if (l.retractAfterPeck != 0)
        d.AddEdit(l.retractAfterPeck, "Retract after peck");
    if (l.lateralShift != 0)
        d.AddEdit(l.lateralShift, "Lateral shift before retract");
    if (l.dwellAtStart != 0) {
        d.AddEdit(l.dwellAtStart, "Dwell at start");
        d.BeginRow();
        d.AddRadioButton(l.startSeconds, "seconds", true);
        d.AddRadioButton(l.startRotations, "spindle rotations");
        d.EndRow();
    }
    // The finish boring and tapping forms use no dwell.
    const bool formWithoutDwell =
        m_bSingleForm && (m_kind == MillHoleKind::FinishBore || m_kind == MillHoleKind::Tap);
    // The layout keeps its dwell ids even when the controls are left out here. That is why Fill,
    // Check and the unit handlers ask HasDlgItem and do not rely on the id alone.
    if (l.dwell != 0 && !formWithoutDwell) {
        d.AddEdit(l.dwell, "Dwell at bottom");
        d.BeginRow();
        d.AddRadioButton(l.dwellSeconds, "seconds", true);
        d.AddRadioButton(l.dwellRotations, "spindle rotations");
        d.EndRow();
    }
    if (l.retractFeedRate != 0) {
        d.BeginRow();
        d.AddEdit(l.retractFeedRate, "Retract feed rate   =");
        d.AddStatic(platform::IDC_STATIC, "X  Feed rate");
        d.EndRow();
    }
    // Tapping has no group. The EndGroup further down sits under the same test, and the two must
    // change together.
    if (m_kind != MillHoleKind::Tap)
        d.BeginGroup(6932, "Cutting parameters");
    d.BeginRow();
    d.AddEdit(l.cuttingSpeed, "Cutting speed");
    // The metric texts here and at the feed rate are starting texts; WriteUnitLabels replaces them
    // when the window is initialised.
    d.AddStatic(l.speedUnit, "m/min");
    d.EndRow();
    if (l.feedRate != 0) {
        d.BeginRow();
        d.AddEdit(l.feedRate, "Feed rate");
        d.AddStatic(l.feedUnit, "mm/rev");
        d.EndRow();
    }
    d.AddButton(5552, "RPM calculator");
    if (m_kind != MillHoleKind::Tap) {
        d.EndGroup();
        // The single-window forms draw the group as the window system does.
        if (!m_bSingleForm)
            d.SetControlTextColor(6932, platform::RGB(0, 0, 255));
    }
    d.BeginRow();
    d.AddEdit(l.returnZ, "Return to   Z");
    d.AddStatic(platform::IDC_STATIC, "after this operation");
    d.EndRow();

    // Connects a pair of radio buttons to a unit field, 0 for the first button and 1 for the
    // second. The pair is skipped when the kind has none or when the controls were not built. The
    // handlers refer to the field in values itself, not to a copy.
    auto unit = [&d](int first, int second, int& member) {
        if (first == 0 || !d.HasDlgItem(first))
            return;
        d.OnClicked(first, [&member] { member = 0; });
        d.OnClicked(second, [&member] { member = 1; });
    };
    unit(l.dwellSeconds, l.dwellRotations, values.dwellUnit);
    unit(l.startSeconds, l.startRotations, values.dwellAtStartUnit);
    // Typing a depth or chamfer diameter recalculates the tool tip depth. Kinds without a tip
    // field get no handler.
    if (chamfer)
        d.OnEditChange(l.holeDepth, [this] { OnChamferChanged(); });
    else if (l.toolTipDepth != 0)
        d.OnEditChange(l.holeDepth, [this] { OnDepthChanged(); });
    d.OnClicked(5552, [this] { RpmCalculator(); });
}

// Needs inch to be set, so the hosts call it from OnInitDialog. Any value but 0 selects the inch
// texts.
void MillHoleForm::WriteUnitLabels()
{
    m_dialog.SetDlgItemText(m_layout.speedUnit, platform::LoadString(inch != 0 ? 25082 : 25081));
    if (m_layout.feedUnit != 0)
        m_dialog.SetDlgItemText(m_layout.feedUnit, platform::LoadString(inch != 0 ? 25191 : 25190));
}

// Writes values to the controls; edits not yet taken in by Check or a change handler are
// overwritten.
void MillHoleForm::Fill()
{
    namespace d = detail_millHolePages;
    platform::Dialog& dlg = m_dialog;
    const MillHoleLayout& l = m_layout;
    dlg.SetDlgItemText(l.name, values.name);
    // NAME is left out of this list because ValueOf has no number for it.
    for (d::Field f : {d::WORK, d::DEPTH, d::TIP, d::PECK, d::REDUCTION, d::RETRACT, d::DWELL,
                       d::DWELL_START, d::LATERAL, d::RATIO, d::SPEED, d::FEED}) {
        const int id = d::IdOf(l, f);
        if (id != 0 && dlg.HasDlgItem(id))
            platform::SetDlgItemDouble(dlg, id, "%.5lf", *d::ValueOf(values, f));
    }
    // A blank box stands for "no return Z". Check turns a blank box back into kUnset, so the state
    // survives a round trip through the window.
    if (d::IsUnset(values.returnZ))
        dlg.SetDlgItemText(l.returnZ, "");
    else
        platform::SetDlgItemDouble(dlg, l.returnZ, "%.5lf", values.returnZ);
    // A unit other than 1 is shown as seconds.
    if (l.dwellSeconds != 0 && dlg.HasDlgItem(l.dwellSeconds))
        dlg.CheckRadioButton(l.dwellSeconds, l.dwellRotations,
                             values.dwellUnit == 1 ? l.dwellRotations : l.dwellSeconds);
    if (l.startSeconds != 0)
        dlg.CheckRadioButton(l.startSeconds, l.startRotations,
                             values.dwellAtStartUnit == 1 ? l.startRotations : l.startSeconds);
}

// Reads a field while the user is typing. It returns false only after showing a message for text
// it refuses. True does not promise a new number: empty text passes and leaves the value as it
// was.
bool MillHoleForm::ReadNumberText(int id, double& value, bool refuseLowerCase, bool refuseInvalid,
                                  const std::string& message)
{
    const std::string text = m_dialog.GetDlgItemText(id);
    if (refuseLowerCase && text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
        platform::ShowFieldError(m_dialog, id, message);
        return false;
    }
    if (refuseInvalid && !text.empty() && !platform::IsValidExpression(text)) {
        platform::ShowFieldError(m_dialog, id, message);
        return false;
    }
    ReadTypedNumber(text, value);
    return true;
}

// Recalculates the tool tip depth from the typed hole depth and the tool's point. The result
// overwrites whatever tip depth was there, including one typed by hand. Without a tool the depth
// is still stored, but the tip stays.
void MillHoleForm::OnDepthChanged()
{
    namespace d = detail_millHolePages;
    // On a page a change counts only while the depth field has the focus. Text put there with the
    // focus elsewhere therefore does not replace a stored tip depth.
    if (!m_bSingleForm && m_dialog.GetFocusedControl() != m_layout.holeDepth)
        return;
    const bool deep = m_kind == MillHoleKind::DeepDrill;
    const bool peck = m_kind == MillHoleKind::PeckDrill;
    // Deep drilling refuses lower-case letters in both hosts. Peck drilling refuses an invalid
    // expression in the stand-alone dialog, and the other cases take the text as ReadTypedNumber
    // reads it.
    if (!ReadNumberText(m_layout.holeDepth, values.holeDepth, deep, m_bSingleForm && peck, d::kDepthMessage))
        return;
    if (tool == nullptr)
        return;
    values.toolTipDepth = tool->GetDepthWithPoint(values.holeDepth);
    m_dialog.SetDlgItemText(m_layout.toolTipDepth,
                            d::Format(m_bSingleForm ? "%.6lf" : "%.5lf", values.toolTipDepth));
}

// Here holeDepth holds the chamfer diameter, and the tool's shape tells how deep it must go to cut
// that diameter. A countersink and a drill each have their own calculation; with a tool of another
// class the tip depth stays as the user left it.
void MillHoleForm::OnChamferChanged()
{
    namespace d = detail_millHolePages;
    if (!m_bSingleForm && m_dialog.GetFocusedControl() != m_layout.holeDepth)
        return;
    if (!ReadNumberText(m_layout.holeDepth, values.holeDepth, false, true, d::kChamferTypedMessage))
        return;
    if (tool == nullptr)
        return;
    if (tool->GetToolClass() == toolclass::kCountersink) {
        if (const auto* sink = dynamic_cast<const CToolCountersink*>(tool))
            values.toolTipDepth = sink->GetDepthAtDiameter(values.holeDepth);
    } else if (tool->GetToolClass() == toolclass::kDrill) {
        if (const auto* drill = dynamic_cast<const CToolDrill*>(tool))
            values.toolTipDepth = drill->GetTipLengthAtDiameter(values.holeDepth);
    } else {
        return;
    }
    m_dialog.SetDlgItemText(m_layout.toolTipDepth, d::Format("%lf", values.toolTipDepth));
}

// Compares the chamfer diameter with the tool; both limits themselves are accepted. A countersink
// running from 4 to 12 takes 4 and 12 but refuses 3.9 and 12.1. For a drill there is only the
// upper limit, its diameter. No tool, or a tool of another type, passes.
bool MillHoleForm::CheckChamferAgainstTool()
{
    namespace d = detail_millHolePages;
    if (const auto* sink = dynamic_cast<const CToolCountersink*>(tool)) {
        const double small = sink->dSmallDiameter;
        const double large = sink->GetDiameter();
        if (values.holeDepth < small || values.holeDepth > large) {
            platform::ShowFieldError(m_dialog, m_layout.holeDepth,
                                     d::Format("Improper chamfer diameter. Must be more than the \nsmall "
                                               "diameter ( %lf ) and less than the \nlarge diameter ( %lf ) "
                                               "of the tool.",
                                               small, large));
            return false;
        }
    } else if (const auto* drill = dynamic_cast<const CToolDrill*>(tool)) {
        if (values.holeDepth > drill->GetDiameter()) {
            platform::ShowFieldError(
                m_dialog, m_layout.holeDepth,
                d::Format("Chamfer diameter must be less than the drill diameter, %lf", drill->GetDiameter()));
            return false;
        }
    }
    return true;
}

// Reads the controls into values and stops at the first field that is refused. Fields read before
// that point keep their new values, so false does not mean that values is unchanged. The order is
// name, return Z, the list of the kind, then the rule that links return Z to the work surface.
bool MillHoleForm::Check()
{
    namespace d = detail_millHolePages;
    platform::Dialog& dlg = m_dialog;
    const MillHoleLayout& l = m_layout;
    const bool chamfer = m_kind == MillHoleKind::CounterSink || m_kind == MillHoleKind::CenterDrill;
    values.name = dlg.GetDlgItemText(l.name);
    if (values.name.empty()) {
        platform::ShowFieldError(dlg, l.name, d::kNameMessage);
        return false;
    }
    // On a page this runs before the list reads the field again, so it works on the diameter last
    // stored in values. The stand-alone dialog makes the same comparison at the end, on the
    // diameter just read.
    if (!m_bSingleForm && chamfer && !CheckChamferAgainstTool())
        return false;
    // Blanks and tabs count as empty, and an empty return Z is allowed. It is stored as kUnset,
    // which also switches off the work surface rule below.
    if (dlg.GetDlgItemText(l.returnZ).find_first_not_of(" \t") == std::string::npos) {
        values.returnZ = d::kUnset;
    } else if (!platform::GetDlgItemDouble(dlg, l.returnZ, values.returnZ, -d::kMax, d::kMax,
                                           d::kReturnZMessage, false, 0.0, !m_bSingleForm && chamfer)) {
        return false;
    }
    for (const d::Check& c : m_bSingleForm ? d::FormChecks(m_kind) : d::PageChecks(m_kind)) {
        // The marker entry: it tests the tip depth already read by the entry before it. The loop
        // must go on from here, because the marker's field is NAME, which has neither a number nor
        // a range.
        if (c.message == nullptr) {
            if (values.toolTipDepth < d::kTol) {
                platform::ShowFieldError(dlg, l.toolTipDepth, "Tool tip depth must be more 0.0");
                return false;
            }
            continue;
        }
        const int id = d::IdOf(l, c.field);
        // Passes over fields the kind lacks and fields the host did not build.
        if (id == 0 || !dlg.HasDlgItem(id))
            continue;
        // Linked bounds use what this same pass has just read. With a hole depth of 30 and a tip
        // depth of 33, the tip is checked from 30 upwards and the peck depth up to 33.
        const double low = c.lowBound == d::TO_DEPTH ? values.holeDepth : c.low;
        const double high = c.highBound == d::TO_TIP ? values.toolTipDepth : c.high;
        if (!platform::GetDlgItemDouble(dlg, id, *d::ValueOf(values, c.field), low, high, c.message,
                                        c.emptyGivesZero, 0.0, c.rewrite))
            return false;
    }
    if (!d::IsUnset(values.returnZ)) {
        // The tool may not return below its safe height over the work surface. With work surface Z
        // 5 and safe height 2, a return Z of 7 passes and 6.9 is refused. Without a tool the safe
        // height counts as 0.
        const double safe = tool != nullptr ? tool->dSafeHeight : 0.0;
        if (values.returnZ < values.workFaceZ + safe) {
            platform::ShowFieldError(dlg, l.returnZ,
                                     m_bSingleForm
                                         ? "Return Z must be more than or equal to Work surface Z"
                                         : "Return to Z must be more than or equal to  (work surface Z + safe height).");
            return false;
        }
    }
    if (m_bSingleForm && chamfer && !CheckChamferAgainstTool())
        return false;
    return true;
}

// Common way to run the dialogs this form opens; a set runDialog takes the place of DoModal.
int MillHoleForm::Run(platform::Dialog& dialog)
{
    return runDialog ? runDialog(dialog) : dialog.DoModal();
}

// Takes the typed speed and feed into the calculator and brings the results back after OK. A field
// that is refused stops it before the calculator opens. Nothing happens without a tool, since the
// calculator is built on one.
void MillHoleForm::RpmCalculator()
{
    namespace d = detail_millHolePages;
    platform::Dialog& dlg = m_dialog;
    if (tool == nullptr)
        return;
    auto read = [&](int id, double& v, const char* message) {
        return platform::GetDlgItemDouble(dlg, id, v, d::kTol, d::kMax, message, false, 0.0, true);
    };
    if (m_kind == MillHoleKind::Tap) {
        // Tapping has no feed control, so the speed is the one field read. In its stand-alone
        // dialog the button does nothing.
        if (m_bSingleForm || !read(m_layout.cuttingSpeed, values.cuttingSpeed, d::kSpeedMessage))
            return;
    } else if (m_kind == MillHoleKind::Ream && !m_bSingleForm) {
        // The reaming page reads the feed first, so with both fields wrong its user sees the feed
        // message, where the other kinds report the speed.
        if (!read(m_layout.feedRate, values.feedRate, d::kFeedMessage) ||
            !read(m_layout.cuttingSpeed, values.cuttingSpeed, d::kSpeedMessage))
            return;
    } else if (!read(m_layout.cuttingSpeed, values.cuttingSpeed, d::kSpeedMessage) ||
               !read(m_layout.feedRate, values.feedRate, d::kFeedMessage)) {
        return;
    }
    CRpmCalculatorDlg calculator(tool, inch, &dlg);
    calculator.m_dCuttingSpeed = values.cuttingSpeed;
    calculator.m_dFeedPerRev = values.feedRate;
    if (m_kind == MillHoleKind::Tap)
        calculator.m_nOperation = 69;
    if (Run(calculator) != platform::IDOK)
        return;
    values.cuttingSpeed = calculator.m_dCuttingSpeed;
    dlg.SetDlgItemText(m_layout.cuttingSpeed, d::Format("%.5lf", values.cuttingSpeed));
    // For tapping there is no feed control to write to, and values keeps its feed.
    if (m_kind != MillHoleKind::Tap) {
        values.feedRate = calculator.m_dFeedPerRev;
        dlg.SetDlgItemText(m_layout.feedRate, d::Format("%.5lf", values.feedRate));
    }
}

// Works in three steps: read the fields to be saved, list them for confirmation, and store them
// after OK. The kind picks the record type, and a defaults record of another type is left
// untouched without a message. A new value has to be added to all three steps.
void MillHoleForm::SaveAsDefault()
{
    namespace d = detail_millHolePages;
    platform::Dialog& dlg = m_dialog;
    const MillHoleLayout& l = m_layout;
    const bool form = m_bSingleForm;
    // A control the kind lacks counts as read, so the chains below need no test for it. They stop
    // at the first refused field, and their order is thus the order of the messages.
    auto read = [&](int id, double& v, double low, double high, const char* message) {
        return id == 0 || platform::GetDlgItemDouble(dlg, id, v, low, high, message, false, 0.0, true);
    };
    auto reduction = [&] { return read(l.peckReduction, values.peckReduction, 0.0, 1.0, d::kReductionMessage); };
    auto dwell = [&] { return read(l.dwell, values.dwell, 0.0, d::kMax, d::kDwellMessage); };
    auto dwellStart = [&] { return read(l.dwellAtStart, values.dwellAtStart, 0.0, d::kMax, d::kDwellStartMessage); };
    bool ok = true;
    switch (m_kind) {
    case MillHoleKind::PeckDrill:
        ok = reduction() && read(l.retractAfterPeck, values.retractAfterPeck, d::kTol, d::kMax, d::kRetractMessage) &&
             dwell();
        break;
    case MillHoleKind::DeepDrill: ok = reduction() && dwellStart() && dwell(); break;
    case MillHoleKind::Bore:
    case MillHoleKind::CounterBore:
    case MillHoleKind::CounterSink:
    // The tapping dialog has no dwell field, so there is nothing to read and the step succeeds.
    case MillHoleKind::Tap: ok = form && m_kind == MillHoleKind::Tap ? true : dwell(); break;
    case MillHoleKind::FinishBore:
        // The finish boring dialog has no dwell field either, so it reads the lateral shift alone.
        ok = form ? read(l.lateralShift, values.lateralShift, 0.0, d::kMax, d::kLateralMessage)
                  : dwell() && read(l.lateralShift, values.lateralShift, 0.0, d::kMax, d::kLateralMessage);
        break;
    case MillHoleKind::Ream:
        ok = read(l.retractFeedRate, values.retractFeedRate, d::kTol, d::kMax, d::kRatioMessage) && dwell();
        break;
    default: break;
    }
    // Tested after the reads, so values is brought up to date even when there is no record to
    // store into.
    if (!ok || defaults == nullptr)
        return;
    // Both flags come from the advanced page's members and count as 0 without such a page.
    // m_bNoCycle follows its check box at each click, while m_bRigidTapping is taken over when
    // that page is left.
    const int noCycle = advanced != nullptr ? advanced->m_bNoCycle : 0;
    const int rigid = advanced != nullptr ? advanced->m_bRigidTapping : 0;
    const bool centreCommand = commandId == opkind::kCentreDrill;
    // Stored at once, without the confirmation: the forms of finish boring and reaming.
    if (form && m_kind == MillHoleKind::FinishBore) {
        // The dwell in the record is not touched, because this dialog has no field for it.
        if (auto* r = dynamic_cast<CTavFinishBoreDefaults*>(defaults))
            r->m_dLateralShift = values.lateralShift;
        return;
    }
    if (form && m_kind == MillHoleKind::Ream) {
        if (auto* r = dynamic_cast<CTavReamDefaults*>(defaults)) {
            r->m_dDwell = values.dwell;
            r->m_dRetractFeed = values.retractFeedRate;
            r->m_nDwellMode = values.dwellUnit;
        }
        return;
    }
    CSaveAsDefaultDlg confirm(&dlg);
    const std::string noCycleRow = platform::LoadString(25720);
    // The two rows of the bottom dwell, value and unit, which several kinds share.
    auto dwellRows = [&] {
        confirm.AddDoubleValue("Dwell at bottom", values.dwell);
        confirm.AddRow(platform::LoadString(25426), d::UnitText(values.dwellUnit));
    };
    switch (m_kind) {
    // Drilling lists no values, and the second switch has no case for it, so OK changes no record.
    case MillHoleKind::Drill: break;
    case MillHoleKind::PeckDrill:
        if (form) {
            confirm.AddDoubleValue("Reduce peck depth after each peck by", values.peckReduction);
            confirm.AddDoubleValue("Retract after peck", values.retractAfterPeck);
            dwellRows();
        } else {
            confirm.AddDoubleValue("Retract after peck", values.retractAfterPeck);
            confirm.AddDoubleValue("Reduce peck depth after each peck by", values.peckReduction);
            dwellRows();
            // The no-cycle row belongs to the pages, where an advanced page can supply the flag.
            confirm.AddRow(noCycleRow, platform::YesNoText(noCycle));
        }
        break;
    case MillHoleKind::DeepDrill:
        confirm.AddDoubleValue("Reduce peck depth after each peck by", values.peckReduction);
        dwellRows();
        confirm.AddDoubleValue("Dwell at start", values.dwellAtStart);
        confirm.AddRow(platform::LoadString(25427), d::UnitText(values.dwellAtStartUnit));
        if (!form)
            confirm.AddRow(noCycleRow, platform::YesNoText(noCycle));
        break;
    case MillHoleKind::CounterSink:
        if (form || !centreCommand)
            dwellRows();
        if (!form)
            confirm.AddRow(noCycleRow, platform::YesNoText(noCycle));
        break;
    case MillHoleKind::CenterDrill: confirm.AddRow(noCycleRow, platform::YesNoText(noCycle)); break;
    case MillHoleKind::FinishBore:
        confirm.AddDoubleValue("Lateral shift before retract", values.lateralShift);
        dwellRows();
        confirm.AddRow(noCycleRow, platform::YesNoText(noCycle));
        break;
    case MillHoleKind::Ream:
        dwellRows();
        confirm.AddRow("Retract feed rate   =", d::Format("%f", values.retractFeedRate) + "X  Feed rate");
        confirm.AddRow(noCycleRow, platform::YesNoText(noCycle));
        break;
    case MillHoleKind::Tap:
        // In the tapping dialog no row is added, and the store step below does nothing for it.
        if (!form) {
            dwellRows();
            confirm.AddRow(noCycleRow, platform::YesNoText(noCycle));
            confirm.AddRow(platform::LoadString(25721), platform::YesNoText(rigid));
        }
        break;
    // Bore and counterbore come here, with the dwell as their one saved value besides the no-cycle
    // flag.
    default:
        dwellRows();
        if (!form)
            confirm.AddRow(noCycleRow, platform::YesNoText(noCycle));
        break;
    }
    // Up to this point the record is unchanged, so any other answer needs no undo.
    if (Run(confirm) != platform::IDOK)
        return;
    // The stand-alone dialog sets up no advanced page, so its noCycle is 0 by default. Leaving the
    // flag out keeps that 0 from overwriting what the record holds.
    const bool withNoCycle = !form;
    switch (m_kind) {
    case MillHoleKind::PeckDrill:
        if (auto* r = dynamic_cast<CTavPeckDrillDefaults*>(defaults)) {
            r->m_dPeckReduction = values.peckReduction;
            r->m_dDwell = values.dwell;
            r->m_dRetractAfterPeck = values.retractAfterPeck;
            r->m_nDwellMode = values.dwellUnit;
            if (withNoCycle)
                r->m_nDoNotOutputAsCycle = noCycle;
        }
        break;
    case MillHoleKind::DeepDrill:
        if (auto* r = dynamic_cast<CTavDeepDrillDefaults*>(defaults)) {
            r->m_dPeckReduction = values.peckReduction;
            r->m_dDwellAtBottom = values.dwell;
            r->m_dDwellAtStart = values.dwellAtStart;
            r->m_nDwellAtBottomMode = values.dwellUnit;
            r->m_nDwellAtStartMode = values.dwellAtStartUnit;
            if (withNoCycle)
                r->m_nDoNotOutputAsCycle = noCycle;
        }
        break;
    case MillHoleKind::Bore:
        if (auto* r = dynamic_cast<CTavBoreDefaults*>(defaults)) {
            r->m_dDwell = values.dwell;
            r->m_nDwellMode = values.dwellUnit;
            if (withNoCycle)
                r->m_nDoNotOutputAsCycle = noCycle;
        }
        break;
    case MillHoleKind::CounterBore:
        if (auto* r = dynamic_cast<CTavCounterBoreDefaults*>(defaults)) {
            r->m_dDwell = values.dwell;
            r->m_nDwellMode = values.dwellUnit;
            if (withNoCycle)
                r->m_nDoNotOutputAsCycle = noCycle;
        }
        break;
    case MillHoleKind::CounterSink:
        if (auto* r = dynamic_cast<CTavSinkFieldsDefaults*>(defaults)) {
            // A countersink page stores for two commands, countersinking and centre drilling. With
            // any other command id it leaves the record alone, even though its type fits.
            if (!form && commandId != opkind::kCountersink && !centreCommand)
                break;
            r->m_dDwell = values.dwell;
            r->m_nDwellMode = values.dwellUnit;
            if (withNoCycle)
                r->m_nDoNotOutputAsCycle = noCycle;
        }
        break;
    case MillHoleKind::CenterDrill:
        // Centre drilling has no dwell fields, so the dwell in the record must stay as it is.
        if (auto* r = dynamic_cast<CTavSinkFieldsDefaults*>(defaults))
            r->m_nDoNotOutputAsCycle = noCycle;
        break;
    case MillHoleKind::FinishBore:
        if (auto* r = dynamic_cast<CTavFinishBoreDefaults*>(defaults)) {
            r->m_dDwell = values.dwell;
            r->m_nDwellMode = values.dwellUnit;
            r->m_dLateralShift = values.lateralShift;
            // Stored without the withNoCycle test, because the finish boring and reaming dialogs
            // have already returned above and only pages get here.
            r->m_nDoNotOutputAsCycle = noCycle;
        }
        break;
    case MillHoleKind::Ream:
        if (auto* r = dynamic_cast<CTavReamDefaults*>(defaults)) {
            r->m_dDwell = values.dwell;
            r->m_dRetractFeed = values.retractFeedRate;
            r->m_nDwellMode = values.dwellUnit;
            r->m_nDoNotOutputAsCycle = noCycle;
        }
        break;
    case MillHoleKind::Tap:
        // The dialog is shut out in the condition itself; the record changes from a page alone.
        if (auto* r = dynamic_cast<CTavTapDefaults*>(defaults); r != nullptr && !form) {
            r->m_dDwell = values.dwell;
            r->m_nDwellMode = values.dwellUnit;
            r->m_nDoNotOutputAsCycle = noCycle;
            r->m_nRigidTapping = rigid;
        }
        break;
    default: break;
    }
}

// ---- pages ----------------------------------------------------------------------------------

CMillHolePage::CMillHolePage(MillHoleKind kind, const std::string& caption)
    : platform::PropertyPage(caption), m_form(*this, kind, false)
{
    // Page and dialog of one kind share a help topic, found by adding the layout's template id to
    // the help base: 3198 for drilling.
    SetHelpContext(platform::kDialogHelpBase + static_cast<unsigned>(MillHoleLayoutOf(kind).templateId));
}

// Prepares what depends on the tool and unit, which were not yet known in the constructor. The
// fields themselves are filled in OnSetActive.
bool CMillHolePage::OnInitDialog()
{
    m_form.WriteUnitLabels();
    const MillHoleKind k = m_form.Kind();
    MillHoleValues& v = m_form.values;
    // With both depths zero, the tip depth starts at what the tool's point takes up at hole depth
    // zero. Any depth already stored, in either field, prevents this, so an existing operation is
    // not altered.
    if ((k == MillHoleKind::Drill || k == MillHoleKind::PeckDrill || k == MillHoleKind::DeepDrill) &&
        v.holeDepth == 0.0 && v.toolTipDepth == 0.0 && m_form.tool != nullptr)
        v.toolTipDepth = m_form.tool->GetDepthWithPoint(0.0);
    // With a centre drill as the tool the chamfer diameter cannot be typed. This matches
    // OnChamferChanged, which has no calculation for that tool class, so the tip depth is what the
    // user sets.
    if ((k == MillHoleKind::CounterSink || k == MillHoleKind::CenterDrill) && m_form.tool != nullptr &&
        m_form.tool->GetToolClass() == toolclass::kCenterDrill)
        EnableDlgItem(m_form.Layout().holeDepth, false);
    return true;
}

// Refills the controls at each activation. This loses nothing, because the page could be left only
// after Check had taken the typed values over.
bool CMillHolePage::OnSetActive()
{
    m_form.Fill();
    return true;
}

// False keeps the user on the page until the refused field is put right.
bool CMillHolePage::OnKillActive() { return m_form.Check(); }

// ---- forms ----------------------------------------------------------------------------------

CHoleOperationDlg::CHoleOperationDlg(MillHoleKind kind, const std::string& caption, const CToolData* tool,
                                     int inch, CTavDefaults* defaults, QWidget* parent)
    : platform::Dialog(parent, caption), m_form(*this, kind, true)
{
    // The form was built by the initializer list with no tool, unit or defaults. They are handed
    // over here, ahead of OnInitDialog, which needs the unit.
    SetHelpContext(platform::kDialogHelpBase + static_cast<unsigned>(MillHoleLayoutOf(kind).templateId));
    m_form.tool = tool;
    m_form.inch = inch;
    m_form.defaults = defaults;
    AddOkCancel();
}

// Fills the form, then rewrites two fields in the dialog's own formats. Fill must come first, or
// it would overwrite them with the five-decimal texts.
bool CHoleOperationDlg::OnInitDialog()
{
    namespace d = detail_millHolePages;
    m_form.WriteUnitLabels();
    m_form.Fill();
    MillHoleValues& v = m_form.values;
    const MillHoleLayout& l = m_form.Layout();
    SetDlgItemText(l.returnZ, v.returnZ == d::kUnset ? std::string() : d::Format("%.4lf", v.returnZ));
    const MillHoleKind k = m_form.Kind();
    // A zero depth of the drilling kinds is shown as an empty box, ready for typing. The depth
    // checks of these kinds in FormChecks have emptyGivesZero set, so a box left empty counts as
    // zero again. A depth of 12.5 is shown as 12.500000.
    if (k == MillHoleKind::Drill || k == MillHoleKind::PeckDrill || k == MillHoleKind::DeepDrill)
        SetDlgItemText(l.holeDepth, v.holeDepth == 0.0 ? std::string() : d::Format("%6lf", v.holeDepth));
    return true;
}

// A refused field leaves the dialog open; IDOK thus tells the caller that values has passed Check.
void CHoleOperationDlg::OnOK()
{
    if (m_form.Check())
        EndDialog(platform::IDOK);
}

// ---- advanced pages -------------------------------------------------------------------------

CMillDrillAdvancePage::CMillDrillAdvancePage() : platform::PropertyPage("Advanced")
{
    SetHelpContext(platform::kDialogHelpBase + 3055);
    BeginGroup(5210, "Mode for toolpath generation");
    AddRadioButton(5453, "Absolute", true);
    AddRadioButton(5448, "Incremental");
    EndGroup();
    AddCheckBox(6708, "Do not output as cycle  ");
    AddCheckBox(6855, "Output as rigid tapping ? ");
    AddCheckBox(7229, "Optimize tool motion between hole positions.");
    SetControlTextColor(5210, 0xFF0000);
    // Kept current at each click, so "Save as default" sees the new state even while this page is
    // still the active one. The other controls are read when the page is left.
    OnClicked(6708, [this] { m_bNoCycle = IsDlgButtonChecked(6708); });
}

// Coordinate mode 1 is incremental; any other value shows as absolute. OnKillActive reads it back
// as 0 or 1.
bool CMillDrillAdvancePage::OnInitDialog()
{
    CheckDlgButton(5453, m_nCoordinateMode == 1 ? 0 : 1);
    CheckDlgButton(5448, m_nCoordinateMode == 1 ? 1 : 0);
    CheckDlgButton(6708, m_bNoCycle);
    CheckDlgButton(6855, m_bRigidTapping);
    CheckDlgButton(7229, m_bOptimizeMotion);
    // The rigid tapping box is hidden but still set above and read back on leaving, so the value
    // passes through this page unchanged.
    ShowDlgItem(6855, false);
    return true;
}

// Copies all the controls into the members and accepts any state, so leaving this page is not
// refused.
bool CMillDrillAdvancePage::OnKillActive()
{
    m_nCoordinateMode = IsDlgButtonChecked(5448) != 0 ? 1 : 0;
    m_bNoCycle = IsDlgButtonChecked(6708);
    m_bRigidTapping = IsDlgButtonChecked(6855);
    m_bOptimizeMotion = IsDlgButtonChecked(7229);
    return true;
}

CMillAdvancePage::CMillAdvancePage() : platform::PropertyPage("Advanced")
{
    SetHelpContext(platform::kDialogHelpBase + 3040);
    SetHighlightFocusedEdit(true);
    BeginGroup(platform::IDC_STATIC, "Mode for toolpath generation");
    AddRadioButton(5453, "Absolute", true);
    AddRadioButton(5448, "Incremental");
    EndGroup();
    AddCheckBox(5561, "Move to return Z after each cut");
    AddCheckBox(6767, "Move to safe Z after each cut");
    BeginGroup(6380, "");
    AddCheckBox(5442, "Leave the tool at final Z");
    AddCheckBox(6707, "Start operation from previous operation final Z");
    EndGroup();
    BeginGroup(6385, "");
    AddEdit(5097, "Safe distance for re-entry after lift off", 5709);
    AddStatic(5685, "Type of motion for lift-offs");
    BeginRow();
    AddRadioButton(5681, "Rapid", true);
    AddRadioButton(5682, "Feed");
    EndRow();
    AddStatic(5687, "Type of motion for re-entry");
    BeginRow();
    AddRadioButton(5684, "Rapid", true);
    AddRadioButton(5689, "Feed");
    EndRow();
    AddEdit(5711, "Feed rate for lift off and re-entry", 5710);
    AddStatic(5712, "x   programmed Z feed rate");
    EndGroup();
    // Switching this box also resets and locks other boxes, so the click must go through
    // ApplyReturnZRule and not just store the state.
    OnClicked(5561, [this] {
        m_bMoveToReturnZ = IsDlgButtonChecked(5561);
        ApplyReturnZRule(m_bMoveToReturnZ != 0);
    });
    // The member is set before the rule is applied, because ApplyMotionRule looks at the members
    // and not at the buttons.
    OnClicked(5681, [this] { m_nLiftOffMotion = 0; ApplyMotionRule(); });
    OnClicked(5682, [this] { m_nLiftOffMotion = 1; ApplyMotionRule(); });
    OnClicked(5684, [this] { m_nReEntryMotion = 0; ApplyMotionRule(); });
    OnClicked(5689, [this] { m_nReEntryMotion = 1; ApplyMotionRule(); });
    OnClicked(6707, [this] { m_bStartFromPreviousZ = IsDlgButtonChecked(6707); });
    OnClicked(5442, [this] { m_bLeaveAtFinalZ = IsDlgButtonChecked(5442); });
    OnClicked(6767, [this] { m_bMoveToSafeZ = IsDlgButtonChecked(6767); });
}

// Keeps the choices about the tool's Z moves from contradicting each other. Moving to return Z
// after each cut rules out leaving the tool at final Z, starting from the previous final Z, and
// moving to safe Z. Both final Z boxes are cleared in either direction; switching the rule off
// frees them but does not bring their old state back.
void CMillAdvancePage::ApplyReturnZRule(bool on)
{
    for (int id : {6707, 5442}) {
        CheckDlgButton(id, 0);
        EnableDlgItem(id, !on);
    }
    m_bStartFromPreviousZ = 0;
    m_bLeaveAtFinalZ = 0;
    if (on) {
        CheckDlgButton(6767, 0);
        m_bMoveToSafeZ = 0;
        EnableDlgItem(6767, false);
    } else if (m_bSafeZFree == 1) {
        EnableDlgItem(6767, true);
    } else {
        // Otherwise one of the two moves is required: without the return to return Z, the move to
        // safe Z is ticked and locked.
        CheckDlgButton(6767, 1);
        m_bMoveToSafeZ = 1;
        EnableDlgItem(6767, false);
    }
}

// The feed factor matters when at least one of the two motions is made at feed. Rapid lift-off
// with re-entry at feed enables the field and its texts; both at rapid disables them.
void CMillAdvancePage::ApplyMotionRule()
{
    const bool feed = m_nLiftOffMotion == 1 || m_nReEntryMotion == 1;
    for (int id : {5710, 5711, 5712})
        EnableDlgItem(id, feed);
}

// Sets the controls from the members, applies the return Z rule, and then hides what the operation
// kind has no use for. The order counts: the safe Z lock comes last because the earlier steps also
// change that box.
bool CMillAdvancePage::OnInitDialog()
{
    CheckDlgButton(5453, m_nCoordinateMode == 1 ? 0 : 1);
    CheckDlgButton(5448, m_nCoordinateMode == 1 ? 1 : 0);
    CheckDlgButton(5561, m_bMoveToReturnZ);
    CheckRadioButton(5681, 5682, m_nLiftOffMotion == 1 ? 5682 : 5681);
    CheckRadioButton(5684, 5689, m_nReEntryMotion == 1 ? 5689 : 5684);
    CheckDlgButton(6707, m_bStartFromPreviousZ);
    CheckDlgButton(5442, m_bLeaveAtFinalZ);
    CheckDlgButton(6767, m_bMoveToSafeZ);
    m_bMoveToReturnZ = IsDlgButtonChecked(5561);
    // Hidden for a start; kinds 51 and 55 show it again further down.
    ShowDlgItem(6767, false);
    // Applied only when the box is ticked. Applying the rule for the other case would clear the
    // two final Z boxes just restored from the members.
    if (m_bMoveToReturnZ != 0)
        ApplyReturnZRule(true);
    const int k = m_nOperationKind;
    // Disables the controls as well as hiding them, so they cannot be reached by keyboard either.
    auto hide = [this](std::initializer_list<int> ids) {
        for (int id : ids) {
            EnableDlgItem(id, false);
            ShowDlgItem(id, false);
        }
    };
    if (k == 54)
        hide({5561, 5685, 5681, 5682});
    if (k == 52)
        hide({5685, 5681, 5682});
    if (k == 56 || k == 57)
        hide({5561});
    // With both final Z boxes gone, the frame around them is hidden too.
    if (k == 52 || k == 53 || k == 56 || k == 57) {
        hide({6707, 5442});
        ShowDlgItem(6380, false);
    }
    // Lift-off and re-entry settings are shown for kinds 51 and 53 only; the whole group goes for
    // the others.
    if (k != 51 && k != 53) {
        for (int id : {5709, 5097, 5685, 5681, 5682, 5687, 5684, 5689, 5710, 5711, 5712, 6385})
            ShowDlgItem(id, false);
    }
    if (k == 51 || k == 55)
        ShowDlgItem(6767, true);
    ApplyMotionRule();
    // Locks the safe Z box. It is ticked as well unless the return to return Z is on, since the
    // two exclude each other, as in ApplyReturnZRule.
    if (m_bSafeZFree == 0) {
        if (m_bMoveToReturnZ == 0) {
            CheckDlgButton(6767, 1);
            m_bMoveToSafeZ = 1;
        }
        EnableDlgItem(6767, false);
    }
    return true;
}

bool CMillAdvancePage::OnSetActive()
{
    EnableDlgItem(5561, m_bReturnZLocked != 1);
    // An exact comparison is enough for a blank entry, because CheckValues stores the constant
    // itself. Blank is shown as blank, not as a large negative number.
    if (m_dReEntrySafeDistance == detail_millHolePages::kUnset)
        SetDlgItemText(5097, "");
    else
        platform::SetDlgItemDouble(*this, 5097, "%.5lf", m_dReEntrySafeDistance);
    platform::SetDlgItemDouble(*this, 5711, "%.5lf", m_dFeedFactor);
    return true;
}

// Reads the two numbers of the page. The re-entry distance may be left blank and is then stored as
// kUnset; if given, it must be above zero. The feed factor has no blank state of its own. The
// distance is already stored when the factor is refused.
bool CMillAdvancePage::CheckValues()
{
    namespace d = detail_millHolePages;
    if (GetDlgItemText(5097).find_first_not_of(" \t") == std::string::npos)
        m_dReEntrySafeDistance = d::kUnset;
    else if (!platform::GetDlgItemDouble(*this, 5097, m_dReEntrySafeDistance, d::kTol, d::kMax,
                                         "Safe distance for re-entry must be more than 0.0", false, 0.0, false))
        return false;
    return platform::GetDlgItemDouble(*this, 5711, m_dFeedFactor, d::kTol, d::kMax,
                                      "Feed rate for lift off and re-entry must be more than 0.0");
}

// Takes the final state of the buttons and boxes. This covers the coordinate mode, which has no
// click handler, and confirms the members the handlers have kept up to date. The two numbers are
// left to CheckValues.
void CMillAdvancePage::ReadControls()
{
    m_nCoordinateMode = IsDlgButtonChecked(5448) != 0 ? 1 : 0;
    m_bMoveToReturnZ = IsDlgButtonChecked(5561);
    m_nLiftOffMotion = GetCheckedRadioButton(5681, 5682) == 5682 ? 1 : 0;
    m_nReEntryMotion = GetCheckedRadioButton(5684, 5689) == 5689 ? 1 : 0;
    m_bStartFromPreviousZ = IsDlgButtonChecked(6707);
    m_bLeaveAtFinalZ = IsDlgButtonChecked(5442);
    m_bMoveToSafeZ = IsDlgButtonChecked(6767);
}

// The numbers are checked for kind 53 alone, and before ReadControls, so a refusal leaves the
// button members as they were.
bool CMillAdvancePage::OnKillActive()
{
    if (m_nOperationKind == 53 && !CheckValues())
        return false;
    ReadControls();
    return true;
}

// Repeats the checks of OnKillActive, because Apply can come while this page is still active and
// has not been left. The base class is called last, after the members hold the accepted values.
bool CMillAdvancePage::OnApply()
{
    if (m_nOperationKind == 53 && !CheckValues())
        return false;
    ReadControls();
    return platform::PropertyPage::OnApply();
}
