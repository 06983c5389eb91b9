/*
 * Runs the main page of several lathe hole operations, with the kind given to the constructor
 * deciding which fields exist and which control ids they use. Build creates the controls,
 * OnInitDialog adapts them to the members set by the opener, and Fill copies members to controls.
 * While the user types a depth, FollowDepth keeps the tip depth in step. On leaving, OnKillActive
 * reads and checks the fields in an order where later checks use values read earlier, and then
 * compares the work face with the blank.
 */
#include "machining/holes/ui/CZezaHolePage.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/contour/Contour.h"
#include "machining/holes/HoleWorkFace.h"
#include "machining/holes/ui/HolePictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/ToolClasses.h"

namespace detail_zezaHolePage {

constexpr double kMax = 99999.999;
constexpr double kMinPositive = 1e-05;
// Stands for a return Z left blank. It lies outside the range of ±99999.999 that CheckReturnZ
// accepts, so a typed value can't be mistaken for it.
constexpr double kUnsetZ = -999999.999;

// A text too long for the buffer is cut at 511 characters by snprintf rather than overrunning it.
std::string FormatTwo(const char* format, double a, double b)
{
    char text[512];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace detail_zezaHolePage

// The kind must be stored before Build runs, since the id functions and the choice of fields
// depend on it. A dwell unit of -1 means that no unit is chosen: Fill then checks neither radio
// button, until the opener sets 0 or 1 or the user clicks.
CZezaHolePage::CZezaHolePage(int templateId, const std::string& caption, Kind kind)
    : platform::PropertyPage(caption), m_kind(kind), m_nTemplateId(templateId)
{
    SetHelpContext(platform::kDialogHelpBase + static_cast<unsigned>(templateId));
    if (kind == DEEP_DRILL || kind == FINISH_BORE || kind == REAM || kind == TAP)
        m_nDwellUnit = -1;
    if (kind == DEEP_DRILL)
        m_nDwellAtStartUnit = -1;
    SetHighlightFocusedEdit(true);
    Build();
    OnClicked(DwellSecondsId(), [this] { m_nDwellUnit = 0; });
    OnClicked(DwellRotationsId(), [this] { m_nDwellUnit = 1; });
    if (kind == DEEP_DRILL) {
        OnClicked(6543, [this] { m_nDwellAtStartUnit = 0; });
        OnClicked(6540, [this] { m_nDwellAtStartUnit = 1; });
    }
    // Runs at every change of the depth text; FollowDepth itself decides whether the change came
    // from the user.
    OnEditChange(HoleDepthId(), [this] { FollowDepth(); });
}

// The finish boring, reaming and tapping pages number their shared fields differently from the
// rest: the work face is 6197 on a reaming page and 6152 on a drilling page. Code that touches
// such a field has to go through these functions, not a fixed id.
int CZezaHolePage::WorkFaceId() const
{
    return m_kind == FINISH_BORE || m_kind == REAM || m_kind == TAP ? 6197 : 6152;
}
int CZezaHolePage::SafeApproachId() const
{
    return m_kind == FINISH_BORE || m_kind == REAM || m_kind == TAP ? 6079 : 6165;
}
int CZezaHolePage::HoleDepthId() const
{
    return m_kind == FINISH_BORE || m_kind == REAM || m_kind == TAP ? 6209 : 6186;
}
int CZezaHolePage::ReturnZId() const
{
    return m_kind == FINISH_BORE || m_kind == REAM || m_kind == TAP ? 6203 : 6178;
}
// Finish boring gets 6201 here too, but HasToolAxis keeps that field off its page.
int CZezaHolePage::ToolAxisId() const { return m_kind == REAM || m_kind == TAP ? 6219 : 6201; }
// Guards each use of the tip field outside OnKillActive's own switch, so the kinds here must match
// those that read a tip depth there.
bool CZezaHolePage::HasToolTip() const
{
    return m_kind == DRILL || m_kind == PECK_DRILL || m_kind == DEEP_DRILL || m_kind == COUNTERSINK;
}
bool CZezaHolePage::HasToolAxis() const { return m_kind != FINISH_BORE; }
int CZezaHolePage::DwellSecondsId() const { return m_kind == DEEP_DRILL ? 6547 : 6538; }
int CZezaHolePage::DwellRotationsId() const { return m_kind == DEEP_DRILL ? 6546 : 6539; }

// Called from the constructor, when just the kind is known. Whatever depends on members set later,
// such as the unit texts, the drill mode and the visibility of the dwell, is settled in
// OnInitDialog.
void CZezaHolePage::Build()
{
    // Each page shows the hole it makes; the dimension of the field being
    // typed into is highlighted.
    {
        using holes_ui::HoleField;
        // The table is shared by all kinds, so it also names fields that some pages don't have,
        // such as the radial shift on a drilling page.
        holes_ui::AddHolePicture(*this, PictureId(), PictureBitmap(),
                                 {{WorkFaceId(), HoleField::WorkFace},
                                  {SafeApproachId(), HoleField::SafeApproach},
                                  {HoleDepthId(), m_kind == COUNTERSINK ? HoleField::Chamfer : HoleField::Depth},
                                  {kToolTipId, HoleField::ToolTip},
                                  {ToolAxisId(), HoleField::ToolAxisX},
                                  {ReturnZId(), HoleField::ReturnZ},
                                  {kPeckDepthId, HoleField::PeckDepth},
                                  {kBoreDiameterId, HoleField::Diameter},
                                  {kRadialShiftId, HoleField::RadialShift}},
                                 // The pecking pages have the most rows: a lower
                                 // picture keeps them on a 768-pixel screen.
                                 m_kind == PECK_DRILL || m_kind == DEEP_DRILL ? QSize(320, 100) : QSize(320, 160));
    }
    AddEdit(kNameId, "Operation name");
    AddEdit(WorkFaceId(), "Work face Z");
    AddEdit(SafeApproachId(), "Safe approach distance");
    if (m_kind == FINISH_BORE)
        AddEdit(kBoreDiameterId, "Bore diameter");
    // On a countersink page this field, and m_dHoleDepth behind it, hold the chamfer diameter and
    // not a depth. The checks and the tip calculation treat that kind separately for this reason.
    AddEdit(HoleDepthId(), m_kind == COUNTERSINK ? "Chamfer diameter" : "Hole depth");
    if (HasToolTip())
        AddEdit(kToolTipId, "Tool tip depth");
    if (m_kind == PECK_DRILL || m_kind == DEEP_DRILL)
        AddEdit(kPeckDepthId, "Peck depth");
    if (m_kind == DEEP_DRILL) {
        AddEdit(kDwellAtStartId, "Dwell at hole start");
        BeginRow();
        AddRadioButton(6543, "seconds", true);
        AddRadioButton(6540, "spindle rotations");
        EndRow();
    }
    AddEdit(kDwellId, "Dwell at hole bottom");
    BeginRow();
    AddRadioButton(DwellSecondsId(), "seconds", true);
    AddRadioButton(DwellRotationsId(), "spindle rotations");
    EndRow();
    if (m_kind == FINISH_BORE)
        AddEdit(kRadialShiftId, "Radial shift before tool retraction in X");
    if (m_kind == REAM) {
        // The factor's unit reads after the field, as one phrase.
        BeginRow();
        AddEdit(kRetractFeedId, "Retract feed rate    =  ");
        AddStatic(platform::IDC_STATIC, "X    feed rate");
        EndRow();
    }
    if (HasToolAxis())
        AddEdit(ToolAxisId(), "Tool axis X coordinate");
    // The tapping page has its cutting speed alone, without the group.
    if (m_kind != TAP)
        BeginGroup(6932, "Cutting parameters");
    BeginRow();
    AddEdit(kCuttingSpeedId, "Cutting speed");
    AddStatic(6400, "m / min");
    EndRow();
    // Tapping gets no feed field and no unit text 6388, which is why OnInitDialog, Fill and
    // OnKillActive leave them out for that kind.
    if (m_kind != TAP) {
        BeginRow();
        AddEdit(kFeedRateId, "Feed rate");
        AddStatic(6388, "mm / rev");
        EndRow();
        EndGroup();
        SetControlTextColor(6932, platform::RGB(0, 0, 255));
    }
    // One sentence across the line: "Return to Z [..] after this operation".
    BeginRow();
    AddEdit(ReturnZId(), "Return to         Z");
    AddStatic(platform::IDC_STATIC, "after this operation");
    EndRow();
}

int CZezaHolePage::PictureId() const
{
    return m_kind == COUNTERSINK ? 7280 : 7044;
}

// During Build the modes still have their initial values, so the answer may change once the opener
// has set them; OnInitDialog asks again.
int CZezaHolePage::PictureBitmap() const
{
    namespace pic = holes_ui::holepic;
    if (m_kind == DRILL)
        return m_nMode == 1 ? pic::kLatheCounterbore : pic::kLatheDrill;
    if (m_kind == COUNTERSINK)
        return m_nCenterDrillMode != 0 ? pic::kLatheCenterDrill : pic::kLatheCountersink;
    switch (m_kind) {
    case PECK_DRILL:
    case DEEP_DRILL: return pic::kLathePeckDrill;
    case FINISH_BORE: return pic::kLatheFinishBore;
    case REAM: return pic::kLatheReam;
    case TAP: return pic::kLatheTap;
    default: return 0;
    }
}

bool CZezaHolePage::OnInitDialog()
{
    // Replaces the picture chosen in Build, now that the drill and centre drill modes are known.
    holes_ui::SetHolePicture(*this, PictureId(), PictureBitmap());
    SetDlgItemText(6400, platform::LoadString(m_nInch != 0 ? 25082 : 25081));
    if (m_kind != TAP)
        SetDlgItemText(6388, platform::LoadString(m_nInch != 0 ? 25191 : 25190));
    // Plain drilling (mode 0) and centre drilling show no dwell. ReadDefaultsFields repeats this
    // condition, and the two must stay alike so that a hidden field isn't read for the defaults.
    const bool dwellShown = !(m_kind == DRILL && m_nMode == 0) &&
                            !(m_kind == COUNTERSINK && m_nCenterDrillMode != 0);
    ShowDlgItem(kDwellId, dwellShown);
    ShowDlgItem(DwellSecondsId(), dwellShown);
    ShowDlgItem(DwellRotationsId(), dwellShown);
    // The tapping axis can be seen but not edited; OnKillActive still reads it and takes an empty
    // text as zero.
    if (m_kind == TAP)
        EnableDlgItem(ToolAxisId(), false);
    // With a real centre drill the diameter can't be typed, so it stays as the opener gave it.
    // Another tool used in this mode leaves the field open.
    if (m_kind == COUNTERSINK && m_nCenterDrillMode != 0 && m_pTool != nullptr &&
        m_pTool->GetToolClass() == toolclass::kCenterDrill)
        EnableDlgItem(HoleDepthId(), false);
    Fill();
    return true;
}

bool CZezaHolePage::OnSetActive()
{
    Fill();
    return true;
}

// Writes the members to the controls, touching just the fields that Build added for this kind. It
// runs on opening and at each return to the page, so text in the controls is replaced by what the
// members hold.
void CZezaHolePage::Fill()
{
    auto show = [this](int id, double v) { platform::SetDlgItemDouble(*this, id, "%.5lf", v); };
    SetDlgItemText(kNameId, m_strName);
    show(WorkFaceId(), m_dWorkFaceZ);
    show(SafeApproachId(), m_dSafeApproach);
    show(HoleDepthId(), m_dHoleDepth);
    if (HasToolTip())
        show(kToolTipId, m_dToolTipDepth);
    // Written even while the dwell is hidden, because OnKillActive still reads this field for
    // those kinds.
    show(kDwellId, m_dDwell);
    if (HasToolAxis())
        show(ToolAxisId(), m_dToolAxisX);
    show(kCuttingSpeedId, m_dCuttingSpeed);
    if (m_kind != TAP)
        show(kFeedRateId, m_dFeedRate);
    // The unset value appears as an empty field, and CheckReturnZ turns an empty field back into
    // it, so a blank return Z survives leaving and reopening the page.
    if (std::fabs(m_dReturnZ - detail_zezaHolePage::kUnsetZ) < 1e-05)
        SetDlgItemText(ReturnZId(), "");
    else
        show(ReturnZId(), m_dReturnZ);
    if (m_kind == PECK_DRILL || m_kind == DEEP_DRILL)
        show(kPeckDepthId, m_dPeckDepth);
    if (m_kind == DEEP_DRILL)
        show(kDwellAtStartId, m_dDwellAtStart);
    if (m_kind == FINISH_BORE) {
        show(kBoreDiameterId, m_dBoreDiameter);
        show(kRadialShiftId, m_dRadialShift);
    }
    if (m_kind == REAM)
        show(kRetractFeedId, m_dRetractFeedRate);
    // A unit of -1 leaves both buttons unchecked, so the user can see that no choice has been
    // made.
    if (m_nDwellUnit == 0 || m_nDwellUnit == 1)
        CheckRadioButton(DwellSecondsId(), DwellRotationsId(),
                         m_nDwellUnit == 0 ? DwellSecondsId() : DwellRotationsId());
    if (m_kind == DEEP_DRILL && (m_nDwellAtStartUnit == 0 || m_nDwellAtStartUnit == 1))
        CheckRadioButton(6543, 6540, m_nDwellAtStartUnit == 0 ? 6543 : 6540);
}

// Recalculates the tip depth from the depth being typed. The focus test limits this to the user's
// own typing: text put into the field by Fill while another control has the focus doesn't
// overwrite a tip depth given by hand.
void CZezaHolePage::FollowDepth()
{
    if (GetFocusedControl() != HoleDepthId() || m_pTool == nullptr)
        return;
    // The same kinds as in HasToolTip, the ones with a tip field to update.
    if (m_kind != DRILL && m_kind != PECK_DRILL && m_kind != DEEP_DRILL && m_kind != COUNTERSINK)
        return;
    // Text without a digit, point, operator or bracket can't be a number or a sum, so the last tip
    // depth stays while the user goes on typing.
    const std::string text = GetDlgItemText(HoleDepthId());
    if (text.find_first_of(".0123456789+-/*()") == std::string::npos)
        return;
    // Read into a local, so an entry that is refused leaves m_dHoleDepth alone. The limits are
    // wide and the message is empty because range checks wait until the page is left.
    double depth = m_dHoleDepth;
    if (!platform::GetDlgItemDouble(*this, HoleDepthId(), depth, -1e300, 1e300, std::string(),
                                    false, 0.0, false))
        return;
    m_dHoleDepth = depth;
    // Here the typed value is a diameter, so the tip depth follows from the tool's shape at that
    // diameter. With a tool that is neither a countersink nor a drill the new diameter is kept but
    // the tip depth is not changed.
    if (m_kind == COUNTERSINK) {
        if (const auto* sink = dynamic_cast<const CToolCountersink*>(m_pTool))
            m_dToolTipDepth = sink->GetDepthAtDiameter(depth);
        else if (const auto* drill = dynamic_cast<const CToolDrill*>(m_pTool))
            m_dToolTipDepth = drill->GetTipLengthAtDiameter(depth);
        else
            return;
    } else {
        // For the drilling kinds the tool adds its point to the depth of the hole.
        m_dToolTipDepth = m_pTool->GetDepthWithPoint(depth);
    }
    char text5[64];
    std::snprintf(text5, sizeof text5, "%.5lf", m_dToolTipDepth);
    SetDlgItemText(kToolTipId, text5);
}

// Sends the page's range checks through one call with the same trailing options. A false result
// means the value was refused, and the caller must pass it on so that the page stays open.
bool CZezaHolePage::Read(int id, double& value, double low, double high,
                         const std::string& message, bool emptyGivesZero)
{
    return platform::GetDlgItemDouble(*this, id, value, low, high, message, emptyGivesZero, 0.0,
                                      true);
}

// m_strName takes the field's text before the checks, so it holds the typed name even when that is
// refused.
bool CZezaHolePage::CheckName()
{
    m_strName = GetDlgItemText(kNameId);
    if (m_strName.empty()) {
        platform::ShowFieldError(*this, kNameId, "Operation name not specified");
        return false;
    }
    return platform::CheckNameNotBlank(*this, kNameId, m_strName);
}

// Must run after the work face has been read, because the two are compared. With the work face at
// 5 a return Z of 5 is refused and 5.1 is accepted.
bool CZezaHolePage::CheckReturnZ()
{
    namespace d = detail_zezaHolePage;
    // Spaces and tabs alone count as empty, which means no return Z and isn't an error.
    if (GetDlgItemText(ReturnZId()).find_first_not_of(" \t") == std::string::npos) {
        m_dReturnZ = d::kUnsetZ;
        return true;
    }
    if (!Read(ReturnZId(), m_dReturnZ, -d::kMax, d::kMax, "Invalid return Z"))
        return false;
    if (m_dReturnZ - m_dWorkFaceZ < 1e-05) {
        platform::ShowFieldError(*this, ReturnZId(), "Return Z must be more than work surface Z");
        return false;
    }
    return true;
}

// Needs m_dHoleDepth to be read first. A hole depth of 20 with a tip depth of 18 is refused, while
// 20 and 23 pass.
bool CZezaHolePage::CheckToolTip()
{
    namespace d = detail_zezaHolePage;
    const std::string message = "Tool tip depth must be more than or equal to hole depth.";
    if (!Read(kToolTipId, m_dToolTipDepth, 0.0, d::kMax, message))
        return false;
    if (m_dToolTipDepth < m_dHoleDepth) {
        platform::ShowFieldError(*this, kToolTipId, message);
        return false;
    }
    // Zero gets this far only when the hole depth is zero as well, as a smaller tip depth has been
    // refused above. The tip is then worked out from the tool and shown in the field.
    if (m_dToolTipDepth == 0.0 && m_pTool != nullptr) {
        m_dToolTipDepth = m_pTool->GetDepthWithPoint(m_dHoleDepth);
        platform::SetDlgItemDouble(*this, kToolTipId, "%.5lf", m_dToolTipDepth);
    }
    return true;
}

// The upper limit is the tip depth just read, so CheckToolTip has to come first. With a tip depth
// of 23 a peck of 23 is accepted and 24 is refused.
bool CZezaHolePage::CheckPeckDepth()
{
    return Read(kPeckDepthId, m_dPeckDepth, detail_zezaHolePage::kMinPositive, m_dToolTipDepth,
                "Peck depth must be more than 0.0 and less than or equal to tool tip depth");
}

// Takes the place of the hole depth check for a countersink and limits the diameter by the tool. A
// countersink from 5 to 20 refuses 3 and 25 but accepts 5 and 20 themselves; a drill sets just an
// upper limit. With another tool, or none, the general range is the one limit.
bool CZezaHolePage::CheckChamfer()
{
    namespace d = detail_zezaHolePage;
    if (!Read(HoleDepthId(), m_dHoleDepth, 0.0, d::kMax,
              "Chamfer diameter must be more than or equal to 0.0"))
        return false;
    if (const auto* sink = dynamic_cast<const CToolCountersink*>(m_pTool)) {
        const double small = sink->dSmallDiameter;
        const double large = sink->GetDiameter();
        if (m_dHoleDepth < small || m_dHoleDepth > large) {
            platform::ShowFieldError(
                *this, HoleDepthId(),
                d::FormatTwo("Improper chamfer diameter. Must be more than the \nsmall diameter "
                             "( %lf ) and less than the \nlarge diameter ( %lf ) of the tool.",
                             small, large));
            return false;
        }
    } else if (const auto* drill = dynamic_cast<const CToolDrill*>(m_pTool)) {
        if (m_dHoleDepth > drill->GetDiameter()) {
            char text[256];
            std::snprintf(text, sizeof text,
                          "Chamfer diameter must be less than the drill diameter, %lf",
                          drill->GetDiameter());
            platform::ShowFieldError(*this, HoleDepthId(), text);
            return false;
        }
    }
    return true;
}

// Compares the entered work face with the blank and offers to move it outward. Without a blank
// there is nothing to compare and the page may close.
bool CZezaHolePage::CheckWorkFaceOnBlank()
{
    if (m_pBlank == nullptr)
        return true;
    // A bore is looked up at its own diameter, other kinds at the tool's. For a countersink of 20
    // with a chamfer of 12 the lookup uses 12, so the blank is cut at radius 6.
    double diameter =
        m_kind == FINISH_BORE ? m_dBoreDiameter : (m_pTool != nullptr ? m_pTool->GetDiameter() : 0.0);
    // A countersink meets the stock where it cuts its chamfer, within its
    // large diameter.
    if (m_kind == COUNTERSINK && m_dHoleDepth > 1e-05 && m_dHoleDepth < diameter)
        diameter = m_dHoleDepth;
    double z = 0.0;
    if (FindWorkSurfaceZ(*m_pBlank, diameter, z) == 0) {
        platform::ShowFieldError(*this, WorkFaceId(), "Unable to find work surface Z");
        return false;
    }
    // Remembers the pair of values for which the user said no, so the same question isn't put
    // again each time the page is left. It returns once the entered work face or the blank's Z
    // differs from that pair.
    const bool declined = std::fabs(m_dWorkFaceZ - m_dDeclinedWorkFaceZ) < 1e-05 &&
                          std::fabs(z - m_dDeclinedBlankZ) < 1e-05;
    // Asks only when the blank reaches farther out than the entry: 0 against a blank at 2 does,
    // while an entry of 3 passes without a question.
    if (z - m_dWorkFaceZ > 1e-05 && !declined) {
        char text[512];
        std::snprintf(text, sizeof text,
                      "Work surface Z is less than maximum Z ( %lf ) on the blank\nShould it be "
                      "modified to %lf?",
                      z, z);
        if (platform::DoMessageBox(text, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
            platform::IDYES) {
            m_dWorkFaceZ = z;
        } else {
            m_dDeclinedWorkFaceZ = m_dWorkFaceZ;
            m_dDeclinedBlankZ = z;
        }
    }
    // Passing the value through its text makes the member equal to what the field shows:
    // 1.23456789 is stored as 1.2345679. This also puts a work face taken from the blank into the
    // field.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%7.7lf", m_dWorkFaceZ);
    SetDlgItemText(WorkFaceId(), rounded);
    m_dWorkFaceZ = std::atof(rounded);
    return true;
}

// Returning false keeps the page open. The && chains stop at the first failure, so the user gets
// one message at a time and the fields after it keep their former member values. The order inside
// a chain matters: the work face comes before CheckReturnZ, the hole depth before CheckToolTip,
// and the tip depth before CheckPeckDepth.
bool CZezaHolePage::OnKillActive()
{
    namespace d = detail_zezaHolePage;
    const double M = d::kMax;
    const double P = d::kMinPositive;
    if (!CheckName())
        return false;
    // These lambdas merely name the shared checks; nothing is read until the chain for the kind
    // calls them.
    auto safe = [&] { return Read(SafeApproachId(), m_dSafeApproach, 0.0, M, "Invalid safe approach distance"); };
    auto work = [&] { return Read(WorkFaceId(), m_dWorkFaceZ, -M, M, "Invalid work face Z"); };
    auto depth = [&] { return Read(HoleDepthId(), m_dHoleDepth, 0.0, M, "Hole depth must be more than 0.0"); };
    auto axis = [&](bool emptyZero) { return Read(ToolAxisId(), m_dToolAxisX, -M, M, "Invalid X coordinate", emptyZero); };
    auto speed = [&] { return Read(kCuttingSpeedId, m_dCuttingSpeed, P, M, "Cutting speed must be more than 0.0"); };
    auto feed = [&] { return Read(kFeedRateId, m_dFeedRate, P, M, "Feed rate must be more than 0.0"); };
    auto dwell = [&](const std::string& message, bool emptyZero) {
        return Read(kDwellId, m_dDwell, 0.0, M, message, emptyZero);
    };
    const std::string dwellMessage = "Dwell at bottom must be more than or equal to 0.0";
    bool ok = true;
    switch (m_kind) {
    case DRILL:
        ok = safe() && dwell(dwellMessage, false) && work() && CheckReturnZ() && depth() &&
             CheckToolTip() && axis(false) && speed() && feed();
        break;
    case PECK_DRILL:
        ok = work() && CheckReturnZ() && safe() && depth() && safe() && CheckToolTip() &&
             CheckPeckDepth() && dwell("Invalid dwell at end", false) && axis(false) && speed() &&
             feed();
        break;
    // Both dwells accept an empty field as zero here, unlike the dwell of peck drilling.
    case DEEP_DRILL:
        ok = work() && CheckReturnZ() && safe() && depth() && safe() && CheckToolTip() &&
             CheckPeckDepth() &&
             Read(kDwellAtStartId, m_dDwellAtStart, 0.0, M,
                  "Dwell at start must be more than or equal to 0.0", true) &&
             dwell("Invalid dwell at end", true) && axis(false) && speed() && feed();
        break;
    // The tip depth just has to be positive. It isn't compared with m_dHoleDepth, as CheckToolTip
    // would do, because that member is a diameter here.
    case COUNTERSINK:
        ok = CheckChamfer() && safe() && dwell(dwellMessage, false) && work() && CheckReturnZ() &&
             Read(kToolTipId, m_dToolTipDepth, P, M, "Tool tip depth must be more 0.0") &&
             axis(false) && dwell(dwellMessage, false) && speed() && feed();
        break;
    // The bore diameter read here is the one CheckWorkFaceOnBlank uses to find the surface.
    case FINISH_BORE:
        ok = safe() &&
             Read(kRadialShiftId, m_dRadialShift, 0.0, M, "Invalid retract X", true) &&
             dwell("Invalid dwell at end", true) && work() && CheckReturnZ() && depth() &&
             Read(kBoreDiameterId, m_dBoreDiameter, P, M, "Invalid bore diameter") && speed() &&
             feed();
        break;
    // The retract feed is a multiple of the feed rate, so it must be above zero but has no link to
    // the feed's own unit.
    case REAM:
        ok = safe() && dwell(dwellMessage, false) &&
             Read(kRetractFeedId, m_dRetractFeedRate, P, M,
                  "Retract feed rate ratio must be more than 0.0") &&
             work() && CheckReturnZ() && depth() && axis(false) && speed() && feed();
        break;
    case TAP:
        ok = safe() && dwell("Invalid dwell at end", true) && work() && CheckReturnZ() &&
             depth() && axis(true) && speed();
        break;
    }
    // Comes last because it uses the work face and diameters read above. After a failed field it
    // is skipped, so its question isn't asked over values that are still wrong.
    return ok && CheckWorkFaceOnBlank();
}

// Reads the general settings of the page and leaves out what belongs to one hole, such as name,
// work face, depths and diameters. These can therefore still be empty or wrong without stopping
// the call.
bool CZezaHolePage::ReadDefaultsFields()
{
    const double kMax = detail_zezaHolePage::kMax;
    if (!Read(SafeApproachId(), m_dSafeApproach, 0.0, kMax, "Invalid safe approach distance"))
        return false;
    const bool dwellShown = !(m_kind == DRILL && m_nMode == 0) &&
                            !(m_kind == COUNTERSINK && m_nCenterDrillMode != 0);
    // A hidden dwell is passed over and m_dDwell keeps its value. An empty dwell counts as zero
    // for every kind here, also for those where OnKillActive doesn't ask for that.
    if (dwellShown && !Read(kDwellId, m_dDwell, 0.0, kMax,
                            "Dwell at bottom must be more than or equal to 0.0", true))
        return false;
    if (m_kind == DEEP_DRILL &&
        !Read(kDwellAtStartId, m_dDwellAtStart, 0.0, kMax,
              "Dwell at start must be more than or equal to 0.0", true))
        return false;
    if (m_kind == FINISH_BORE &&
        !Read(kRadialShiftId, m_dRadialShift, 0.0, kMax, "Invalid retract X", true))
        return false;
    if (m_kind == REAM && !Read(kRetractFeedId, m_dRetractFeedRate,
                                detail_zezaHolePage::kMinPositive, kMax,
                                "Retract feed rate ratio must be more than 0.0"))
        return false;
    return true;
}
