/*
 * Runs the two-page dialog that edits a combination hole operation made with a stepped tool.
 * RunCombinationDrillSheet copies the operation into the page members, shows the sheet and copies
 * the members back only after OK, so a cancelled edit leaves the operation as it was. Page 1 takes
 * either a hole depth or a chamfer diameter and works out the tool tip depth from the step
 * geometry; page 2 holds a speed and feed for each step. Pages show their members on activation
 * and read the edits back when left, and page 1's OnApply also tests page 2's stored values before
 * OK goes through.
 */
#include "machining/holes/ui/CombinationDrillPages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/ui/CRpmCalculatorDlg.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/ui/HolePictures.h"
#include "platform/base/ExpressionEvaluator.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/rotating/CToolCombination.h"

namespace detail_combinationDrillPages {

constexpr double kMax = 99999.999;
constexpr double kTol = 1e-05;
// Marks a depth, chamfer diameter or return Z that was not given. It is stored in the operation
// too, so it must stay outside the ±kMax range the entry checks accept.
constexpr double kUnset = -999999.999;
constexpr double kDegree = 0.017453292516666667;

// Page 2 and the sheet write 6394, 5552 and 5435 as plain numbers, so a changed id has to be
// changed there as well.
enum : int { NAME = 6384, WORK = 6387, RETURN_Z = 6391, DEPTH = 6395, TIP = 6399, CHAMFER = 6409,
             DWELL = 6125, SECONDS = 5422, ROTATIONS = 5435, SEPARATE = 6394, RPM = 5552 };

// halfAngle is measured from the tool axis in radians, so a length along the axis is a radius
// difference divided by its tangent.
struct Step {
    double diameter, halfAngle, length;
};

// Step k (1-based) of the tool; half angles in radians.
Step StepOf(const CToolCombination& t, int k)
{
    const double d[] = {t.dStep1Diameter, t.dStep2Diameter, t.dStep3Diameter, t.dStep4Diameter, t.dStep5Diameter};
    const double a[] = {t.dStep1Angle, t.dStep2Angle, t.dStep3Angle, t.dStep4Angle, t.dStep5Angle};
    const double l[] = {t.dStep1Length, t.dStep2Length, t.dStep3Length, t.dStep4Length, t.dStep5Length};
    // k must be 1 to 5; nothing checks it here. The tool stores full angles in degrees: 118
    // becomes 59 degrees, about 1.0297 radians.
    return {d[k - 1], a[k - 1] * 0.5 * kDegree, l[k - 1]};
}

bool IsUnset(double v) { return std::fabs(v - kUnset) < kTol; }

// The format may hold at most two conversions, both for doubles, because a and b are the only
// arguments passed; a format with one conversion ignores b. Text beyond 511 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0)
{
    char text[512];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace detail_combinationDrillPages

// ---- page 1 ---------------------------------------------------------------------------------

CCombinationDrillPage1::CCombinationDrillPage1() : platform::PropertyPage("Machining data")
{
    SetHelpContext(platform::kDialogHelpBase + 3195);
    namespace d = detail_combinationDrillPages;
    SetHighlightFocusedEdit(true);
    using holes_ui::HoleField;
    holes_ui::AddHolePicture(*this, kPictureId, holes_ui::holepic::kCombination,
                             {{d::WORK, HoleField::WorkFace}, {d::CHAMFER, HoleField::Chamfer},
                              {d::DEPTH, HoleField::Depth}, {d::TIP, HoleField::ToolTip},
                              {d::RETURN_Z, HoleField::ReturnZ}});
    AddEdit(d::NAME, "Operation name");
    AddEdit(d::WORK, "Work surface Z");
    AddEdit(d::CHAMFER, "Chamfer diameter");
    AddEdit(d::DEPTH, "Hole depth");
    AddEdit(d::TIP, "Tool tip depth");
    AddEdit(d::DWELL, "Dwell at bottom");
    BeginRow();
    AddRadioButton(d::SECONDS, "seconds", true);
    AddRadioButton(d::ROTATIONS, "spindle rotations");
    EndRow();
    AddEdit(d::RETURN_Z, "Return to   Z");
    AddStatic(platform::IDC_STATIC, "after this operation");
    OnClicked(d::SECONDS, [this] { m_nDwellUnit = 0; });
    OnClicked(d::ROTATIONS, [this] { m_nDwellUnit = 1; });
    OnEditChange(d::DEPTH, [this] { OnDepthChanged(); });
    OnEditChange(d::CHAMFER, [this] { OnChamferChanged(); });
}

bool CCombinationDrillPage1::OnInitDialog()
{
    namespace d = detail_combinationDrillPages;
    SetDlgItemText(d::NAME, m_strName);
    CheckRadioButton(d::SECONDS, d::ROTATIONS, m_nDwellUnit == 1 ? d::ROTATIONS : d::SECONDS);
    // Depth and chamfer exclude each other, and the one stored as unset opens locked and blank.
    // The user frees it by clearing the other field.
    EnableDlgItem(d::DEPTH, !d::IsUnset(m_dHoleDepth));
    if (d::IsUnset(m_dHoleDepth))
        SetDlgItemText(d::DEPTH, "");
    EnableDlgItem(d::CHAMFER, !d::IsUnset(m_dChamferDiameter));
    if (d::IsUnset(m_dChamferDiameter))
        SetDlgItemText(d::CHAMFER, "");
    return true;
}

bool CCombinationDrillPage1::OnSetActive()
{
    namespace d = detail_combinationDrillPages;
    // An unset value shows as a blank field instead of as the marker number.
    auto show = [this](int id, double v) {
        if (d::IsUnset(v))
            SetDlgItemText(id, "");
        else
            platform::SetDlgItemDouble(*this, id, "%.5lf", v);
    };
    show(d::WORK, m_dWorkFaceZ);
    show(d::DEPTH, m_dHoleDepth);
    show(d::TIP, m_dToolTipDepth);
    show(d::CHAMFER, m_dChamferDiameter);
    show(d::DWELL, m_dDwell);
    show(d::RETURN_Z, m_dReturnZ);
    return true;
}

// Text that is only half typed is no error, so this reports nothing and returns true whatever was
// read. Range checks wait until OnKillActive.
bool CCombinationDrillPage1::ReadTyped(int id, double& value)
{
    ReadTypedNumber(GetDlgItemText(id), value);
    return true;
}

void CCombinationDrillPage1::OnDepthChanged()
{
    namespace d = detail_combinationDrillPages;
    // Reacts only while the user is in this field. A text change made with the focus elsewhere,
    // such as filling the page, must not lock the chamfer field.
    if (GetFocusedControl() != d::DEPTH)
        return;
    // An emptied depth frees the chamfer field, so the user can choose again which of the two to
    // give.
    if (GetDlgItemText(d::DEPTH).empty()) {
        EnableDlgItem(d::CHAMFER, true);
        return;
    }
    ReadTyped(d::DEPTH, m_dHoleDepth);
    EnableDlgItem(d::CHAMFER, false);
    if (m_pTool == nullptr)
        return;
    const d::Step s = d::StepOf(*m_pTool, 1);
    // A half angle of about 0 or 180 degrees has a tangent near zero and gives no usable point
    // length; the tip depth then equals the hole depth.
    const bool point = s.halfAngle >= d::kTol && std::fabs(s.halfAngle - 180.0 * d::kDegree) >= d::kTol;
    // The tip lies below the full diameter by the height of the cone. With diameter 10, angle 118
    // and depth 20, that is 5 / tan(59°) = 3.0043, giving a tip depth of 23.0043.
    m_dToolTipDepth = point ? m_dHoleDepth + (s.diameter * 0.5) / std::tan(s.halfAngle) : m_dHoleDepth;
    SetDlgItemText(d::TIP, d::Format("%.5lf", m_dToolTipDepth));
}

void CCombinationDrillPage1::OnChamferChanged()
{
    namespace d = detail_combinationDrillPages;
    if (GetFocusedControl() != d::CHAMFER)
        return;
    // Reset before the early returns, so that a refusal of an earlier entry does not stick to the
    // new one.
    m_bChamferAccepted = 1;
    if (GetDlgItemText(d::CHAMFER).empty()) {
        EnableDlgItem(d::DEPTH, true);
        return;
    }
    EnableDlgItem(d::DEPTH, false);
    ReadTyped(d::CHAMFER, m_dChamferDiameter);
    if (m_pTool == nullptr)
        return;
    const int n = m_pTool->GetValidStepCount();
    if (n == 0)
        return;
    auto step = [this](int k) {
        d::Step s = d::StepOf(*m_pTool, k);
        if (std::fabs(s.halfAngle) < d::kTol)
            s.halfAngle = 180.0 * d::kDegree;
        return s;
    };
    const double c = m_dChamferDiameter;
    // Silent because the number may still be growing: on the way to 12 the field first holds 1.
    // OnKillActive reports a diameter that is still too small when the page is left.
    if (c < step(1).diameter)
        return;
    // j becomes the first step wider than c, or stays 0 if there is none. The return above rules
    // out j = 1, so step(j - 1) below always exists when j is set.
    int j = 0;
    for (int k = 1; k <= n; ++k)
        if (step(k).diameter > c) {
            j = k;
            break;
        }
    if (c > step(n).diameter) {
        platform::ShowFieldError(*this, d::CHAMFER,
                                 d::Format(platform::LoadString(40652).c_str(), step(1).diameter, step(n).diameter));
        m_bChamferAccepted = 0;
        return;
    }
    // Adds the lengths of the steps before j, or of the whole tool when no step is wider than c.
    double sum = 0.0;
    for (int k = 1; k <= (j != 0 ? j - 1 : n); ++k)
        sum += step(k).length;
    // A half angle of 90 degrees is a flat shoulder: the diameter jumps there, with no cone on
    // which a chamfer diameter could be reached, so the entry is refused.
    if (j != 0 && std::fabs(step(j).halfAngle - 90.0 * d::kDegree) < d::kTol) {
        char text[512];
        // The arguments are two step numbers followed by two diameters, an order the text of
        // string 40422 must match. Format cannot be used because it passes doubles only.
        std::snprintf(text, sizeof text, platform::LoadString(40422).c_str(), j - 1, j, step(j - 1).diameter,
                      step(j).diameter);
        platform::ShowFieldErrorWithHelp(*this, d::CHAMFER, text, 40422);
        m_bChamferAccepted = 0;
        return;
    }
    // With j = 0, c equals the last step's diameter and the tip depth is the full sum. Otherwise
    // the part of cone j up to c is added: step 1 of diameter 10 and length 20, step 2 with angle
    // 90 and c = 14 give 20 + 2 / tan(45°) = 22.
    if (j == 0)
        m_dToolTipDepth = sum;
    else if (c == step(1).diameter)
        m_dToolTipDepth = step(1).length;
    else if (step(j).halfAngle > d::kTol)
        m_dToolTipDepth = sum + ((c - step(j - 1).diameter) * 0.5) / std::tan(step(j).halfAngle);
    SetDlgItemText(d::TIP, d::Format("%.5lf", m_dToolTipDepth));
}

// Reads the edit into m_dDwell as well as checking it. The sheet's SaveAsDefault relies on this to
// store the typed dwell without leaving the page.
bool CCombinationDrillPage1::CheckDwell()
{
    return platform::GetDlgItemDoubleId(*this, detail_combinationDrillPages::DWELL, m_dDwell, 0.0,
                                        detail_combinationDrillPages::kMax, 40607);
}

// Checks field by field and stops at the first fault. Members are overwritten along the way, so a
// refusal can leave the earlier ones already updated.
bool CCombinationDrillPage1::OnKillActive()
{
    namespace d = detail_combinationDrillPages;
    if (m_pTool == nullptr)
        return false;
    m_strName = GetDlgItemText(d::NAME);
    if (m_strName.empty()) {
        platform::ShowFieldErrorId(*this, d::NAME, 40161);
        return false;
    }
    if (!platform::GetDlgItemDoubleId(*this, d::WORK, m_dWorkFaceZ, -d::kMax, d::kMax, 40311))
        return false;
    // A blank return Z is allowed and stored as unset, which also skips the height test further
    // down.
    if (GetDlgItemText(d::RETURN_Z).find_first_not_of(" \t") == std::string::npos)
        m_dReturnZ = d::kUnset;
    else if (!platform::GetDlgItemDoubleId(*this, d::RETURN_Z, m_dReturnZ, -d::kMax, d::kMax, 40172, false, 0.0,
                                           false))
        return false;
    // The enabled states tell which of the two values the user gave, since typing in one field
    // locks the other. Both open and both blank means neither was given.
    const bool depthOn = IsDlgItemEnabled(d::DEPTH);
    const bool chamferOn = IsDlgItemEnabled(d::CHAMFER);
    if (depthOn && chamferOn && GetDlgItemText(d::DEPTH).empty() && GetDlgItemText(d::CHAMFER).empty()) {
        platform::ShowFieldErrorId(*this, d::DEPTH, 40423);
        return false;
    }
    if (depthOn) {
        if (!platform::GetDlgItemDoubleId(*this, d::DEPTH, m_dHoleDepth, 0.0, d::kMax, 40416, false, 0.0, false))
            return false;
    } else {
        // A locked depth is stored as unset, dropping any older number, so the next opening shows
        // the field blank and locked again.
        m_dHoleDepth = d::kUnset;
    }
    if (!platform::GetDlgItemDoubleId(*this, d::TIP, m_dToolTipDepth, 0.0, d::kMax, 40417))
        return false;
    // The tip can never be shallower than the full-diameter depth; equal values pass, as for a
    // tool without a point.
    if (!d::IsUnset(m_dHoleDepth) && m_dToolTipDepth < m_dHoleDepth) {
        platform::ShowFieldErrorId(*this, d::TIP, 40417);
        return false;
    }
    if (chamferOn) {
        const int n = m_pTool->GetValidStepCount();
        // The last step's diameter is the upper limit for the chamfer; with no valid steps the
        // range shrinks to zero.
        const double last = n > 0 ? d::StepOf(*m_pTool, n).diameter : 0.0;
        if (!platform::GetDlgItemDoubleId(*this, d::CHAMFER, m_dChamferDiameter, 0.0, last, 40424))
            return false;
        const double first = n > 0 ? d::StepOf(*m_pTool, 1).diameter : 0.0;
        if (m_dChamferDiameter < first) {
            platform::ShowFieldError(*this, d::CHAMFER, d::Format(platform::LoadString(40425).c_str(), first));
            return false;
        }
        // OnChamferChanged returns at once unless this field has the focus, and m_bChamferAccepted
        // would then still hold an older result. The call also recomputes the tip depth, replacing
        // the one read above.
        GotoDlgCtrl(d::CHAMFER);
        OnChamferChanged();
        if (m_bChamferAccepted == 0)
            return false;
    } else {
        m_dChamferDiameter = d::kUnset;
    }
    // The tool must clear the work face by its safe height: with the face at 10 and a safe height
    // of 2, a return Z of 11 is refused and 12 passes.
    if (!d::IsUnset(m_dReturnZ) && m_dReturnZ < m_dWorkFaceZ + m_pTool->dSafeHeight) {
        platform::ShowFieldErrorId(*this, d::RETURN_Z, 40166);
        return false;
    }
    if (!CheckDwell())
        return false;
    m_nDwellUnit = IsDlgButtonChecked(d::ROTATIONS) != 0 ? 1 : 0;
    return true;
}

bool CCombinationDrillPage1::OnApply()
{
    // Tests page 2's members instead of its edits, so the check does not depend on page 2 having
    // validated itself.
    if (m_pSheet != nullptr) {
        const CCombinationDrillPage2& p2 = m_pSheet->Page2();
        const int n = p2.m_nSteps;
        if (n >= 1 && n <= 5 && (p2.m_bSeparateSpeeds == 0 || p2.m_bSeparateSpeeds == 1)) {
            // With a shared speed only the last step's pair counts; with separate speeds the pairs
            // of steps 1 to n are tested.
            const int from = p2.m_bSeparateSpeeds == 1 ? 0 : n - 1;
            for (int k = from; k < n; ++k) {
                // Written as a negated range so that a NaN is refused too.
                const bool speedBad = !(p2.m_dSpeed[k] >= 0.0001 && p2.m_dSpeed[k] <= 99999.999);
                const bool feedBad = !(p2.m_dFeed[k] >= 0.0001 && p2.m_dFeed[k] <= 99999.999);
                if (speedBad || feedBad) {
                    platform::ShowMessageId(speedBad ? 40087 : 40086, platform::MB_OK);
                    // Only a request: the sheet's OnOK switches pages once the base class has
                    // finished.
                    m_pSheet->ShowSecondPageAfterRefusal();
                    return false;
                }
            }
        }
    }
    return platform::PropertyPage::OnApply();
}

// ---- page 2 ---------------------------------------------------------------------------------

CCombinationDrillPage2::CCombinationDrillPage2() : platform::PropertyPage("Cutting parameters")
{
    SetHelpContext(platform::kDialogHelpBase + 3160);
    SetHighlightFocusedEdit(true);
    for (int k = 0; k < 5; ++k) {
        BeginGroup(platform::IDC_STATIC, "Step " + std::to_string(k + 1));
        AddEdit(kSpeedIds[k], "Cutting speed");
        AddEdit(kFeedIds[k], "Feed rate");
        EndGroup();
        // Remembers the last speed or feed edit entered, because pressing the calculator button
        // can take the focus away from it.
        OnSetFocus(kSpeedIds[k], [this, k] { m_nCalculatorTarget = kSpeedIds[k]; });
        OnSetFocus(kFeedIds[k], [this, k] { m_nCalculatorTarget = kFeedIds[k]; });
    }
    AddStatic(6407, "m/min");
    AddStatic(6412, "mm/rev");
    AddCheckBox(6394, "Use separate spindle speed for each step ?");
    AddButton(5552, "RPM calculator");
    OnClicked(6394, [this] {
        m_bSeparateSpeeds = IsDlgButtonChecked(6394);
        EnableSteps();
    });
    OnClicked(5552, [this] { RpmCalculator(); });
}

bool CCombinationDrillPage2::OnInitDialog()
{
    if (m_pTool == nullptr)
        return false;
    m_nSteps = m_pTool->nNumOfSteps;
    // Starts on a field that EnableSteps leaves open: step 1 for separate speeds or a single step,
    // otherwise the last step. With a shared speed and a step count outside 1 to 5 it is -1, and
    // the calculator does nothing until an edit gets the focus.
    m_nCalculatorTarget =
        (m_bSeparateSpeeds != 0 || m_nSteps == 1) ? kSpeedIds[0] : (m_nSteps >= 2 && m_nSteps <= 5 ? kSpeedIds[m_nSteps - 1] : -1);
    m_strSpeedUnit = platform::LoadString(m_nInch != 0 ? 25082 : 25081);
    m_strFeedUnit = platform::LoadString(m_nInch != 0 ? 25191 : 25190);
    SetDlgItemText(6407, m_strSpeedUnit);
    SetDlgItemText(6412, m_strFeedUnit);
    CheckDlgButton(6394, m_bSeparateSpeeds);
    EnableSteps();
    return true;
}

void CCombinationDrillPage2::EnableSteps()
{
    // Locks everything first, so that switching from separate to shared speeds also closes the
    // earlier steps. For three steps, shared leaves only index 2 open, separate opens 0 to 2.
    for (int k = 0; k < 5; ++k) {
        EnableDlgItem(kSpeedIds[k], false);
        EnableDlgItem(kFeedIds[k], false);
    }
    if (m_nSteps < 1 || m_nSteps > 5)
        return;
    for (int k = m_bSeparateSpeeds != 0 ? 0 : m_nSteps - 1; k < m_nSteps; ++k) {
        EnableDlgItem(kSpeedIds[k], true);
        EnableDlgItem(kFeedIds[k], true);
    }
}

bool CCombinationDrillPage2::OnSetActive()
{
    for (int k = 0; k < 5; ++k) {
        platform::SetDlgItemDouble(*this, kSpeedIds[k], "%.5lf", m_dSpeed[k]);
        platform::SetDlgItemDouble(*this, kFeedIds[k], "%.5lf", m_dFeed[k]);
    }
    return true;
}

bool CCombinationDrillPage2::Validate()
{
    // Reads into copies and stores them only when both loops have passed, so a refusal leaves the
    // members unchanged.
    double speed[5], feed[5];
    for (int k = 0; k < 5; ++k) {
        speed[k] = m_dSpeed[k];
        feed[k] = m_dFeed[k];
    }
    for (int k = 0; k < 5; ++k)
        if (!platform::GetDlgItemDoubleId(*this, kSpeedIds[k], speed[k], 0.0001, 99999.999, 40087))
            return false;
    for (int k = 0; k < 5; ++k)
        if (!platform::GetDlgItemDoubleId(*this, kFeedIds[k], feed[k], 0.0001, 99999.999, 40086))
            return false;
    for (int k = 0; k < 5; ++k) {
        m_dSpeed[k] = speed[k];
        m_dFeed[k] = feed[k];
    }
    return true;
}

bool CCombinationDrillPage2::OnKillActive()
{
    if (!Validate())
        return false;
    m_bSeparateSpeeds = IsDlgButtonChecked(6394);
    return true;
}

void CCombinationDrillPage2::RpmCalculator()
{
    // Validating first brings the members up to date with the edits, so the calculator starts from
    // what the user sees.
    if (!Validate() || m_pTool == nullptr)
        return;
    // Counts from 0 like the member arrays, unlike the 1-based k of StepOf. A speed edit and its
    // feed edit lead to the same step.
    int step = -1;
    for (int k = 0; k < 5; ++k)
        if (m_nCalculatorTarget == kSpeedIds[k] || m_nCalculatorTarget == kFeedIds[k])
            step = k;
    if (step < 0)
        return;
    CRpmCalculatorDlg calculator(m_pTool, m_nInch, this);
    calculator.m_dToolDiameter = m_pTool->GetStepDiameter(step);
    calculator.m_dShownDiameter = calculator.m_dToolDiameter;
    calculator.m_dCuttingSpeed = m_dSpeed[step];
    calculator.m_dFeedPerRev = m_dFeed[step];
    // When runDialog is set it replaces the modal call; its result must be IDOK for the values to
    // be taken over.
    if ((runDialog ? runDialog(calculator) : calculator.DoModal()) != platform::IDOK)
        return;
    m_dSpeed[step] = calculator.m_dCuttingSpeed;
    m_dFeed[step] = calculator.m_dFeedPerRev;
    // The edits must follow the members, because the next Validate reads the edits and would
    // otherwise bring back the old numbers.
    SetDlgItemText(kSpeedIds[step], detail_combinationDrillPages::Format("%.5lf", m_dSpeed[step]));
    SetDlgItemText(kFeedIds[step], detail_combinationDrillPages::Format("%.5lf", m_dFeed[step]));
}

// ---- sheet ----------------------------------------------------------------------------------

CCombinationDrillSheet::CCombinationDrillSheet(const CToolCombination* tool, int inch, CTavDefaults* defaults,
                                               QWidget* parent)
    : platform::PropertySheet("Combination drill", parent, false), m_pDefaults(defaults)
{
    // Both pages keep the bare tool pointer, so the tool must outlive the sheet. Without a tool,
    // page 2 fails to initialise and page 1 refuses to be left.
    m_page1.m_pTool = tool;
    m_page1.m_pSheet = this;
    m_page2.m_pTool = tool;
    m_page2.m_nInch = inch;
    m_page2.m_nSteps = tool != nullptr ? tool->nNumOfSteps : 0;
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddButtonBesideOk(6389, platform::LoadString(25110));
    OnClicked(6389, [this] { SaveAsDefault(); });
}

void CCombinationDrillSheet::OnOK()
{
    // Cleared before the base call, so only a refusal during this OK can bring page 2 to the
    // front.
    m_bShowSecondPage = false;
    platform::PropertySheet::OnOK();
    // The sheet puts the refusing page back on top; the refusal is about page 2.
    if (m_bShowSecondPage && !IsEnded())
        SetActivePage(&m_page2);
    m_bShowSecondPage = false;
}

void CCombinationDrillSheet::SaveAsDefault()
{
    // A bad dwell stops the save before anything is written to the record.
    if (!m_page1.CheckDwell())
        return;
    m_page1.m_nDwellUnit = m_page1.IsDlgButtonChecked(5435) != 0 ? 1 : 0;
    // A null record or one of another type is passed over without a message.
    if (auto* record = dynamic_cast<CTavCombinationHoleDefaults*>(m_pDefaults)) {
        record->m_dDwell = m_page1.m_dDwell;
        record->m_nDwellMode = m_page1.m_nDwellUnit;
        // Page 2's check box handler keeps this member current, so a tick counts even while page 2
        // is still showing.
        record->m_nSeparateSpeeds = m_page2.m_bSeparateSpeeds;
    }
}

void CCombinationDrillSheet::ReadOperation(const CMachCombinationHole& op)
{
    m_page1.m_strName = op.GetName();
    m_page1.m_dWorkFaceZ = op.m_dWorkSurfaceZ;
    m_page1.m_dReturnZ = op.m_dReturnZ;
    m_page1.m_dHoleDepth = op.m_dHoleDepth;
    m_page1.m_dToolTipDepth = op.m_dToolTipDepth;
    m_page1.m_dChamferDiameter = op.m_dChamferDiameter;
    m_page1.m_dDwell = op.m_dDwellAtBottom;
    m_page1.m_nDwellUnit = op.m_nDwellUnit;
    m_page2.m_dSpeed[0] = op.m_dCuttingSpeed;
    m_page2.m_dFeed[0] = op.m_dFeedRate;
    // Step 1 has its own fields in the operation; steps 2 to 5 lie in one array as speed and feed
    // pairs. Index k = 1 uses entries 0 and 1, k = 4 uses 6 and 7.
    for (int k = 1; k < 5; ++k) {
        m_page2.m_dSpeed[k] = op.m_dStepValues[2 * (k - 1)];
        m_page2.m_dFeed[k] = op.m_dStepValues[2 * (k - 1) + 1];
    }
    m_page2.m_bSeparateSpeeds = op.m_bSeparateStepSpeeds;
}

// Mirrors ReadOperation field by field; a value added to one must be added to the other, or it is
// lost or reset on OK.
void CCombinationDrillSheet::WriteOperation(CMachCombinationHole& op) const
{
    op.SetName(m_page1.m_strName);
    op.m_dWorkSurfaceZ = m_page1.m_dWorkFaceZ;
    op.m_dReturnZ = m_page1.m_dReturnZ;
    op.m_dHoleDepth = m_page1.m_dHoleDepth;
    op.m_dToolTipDepth = m_page1.m_dToolTipDepth;
    op.m_dChamferDiameter = m_page1.m_dChamferDiameter;
    op.m_dDwellAtBottom = m_page1.m_dDwell;
    op.m_nDwellUnit = m_page1.m_nDwellUnit;
    op.m_dCuttingSpeed = m_page2.m_dSpeed[0];
    op.m_dFeedRate = m_page2.m_dFeed[0];
    for (int k = 1; k < 5; ++k) {
        op.m_dStepValues[2 * (k - 1)] = m_page2.m_dSpeed[k];
        op.m_dStepValues[2 * (k - 1) + 1] = m_page2.m_dFeed[k];
    }
    op.m_bSeparateStepSpeeds = m_page2.m_bSeparateSpeeds;
}

// Returns 1 only when the operation was rewritten, and 0 for a tool of another type or a sheet not
// ended with OK. The caller supplies run to show the sheet; an empty function would throw.
int RunCombinationDrillSheet(CMachCombinationHole& operation, CToolData& tool, const HoleSheetArgs& args,
                             QWidget* parent, const std::function<int(CCombinationDrillSheet&)>& run)
{
    const auto* steps = dynamic_cast<const CToolCombination*>(&tool);
    if (steps == nullptr)
        return 0;
    CCombinationDrillSheet sheet(steps, args.inchUnits, args.defaults, parent);
    sheet.ReadOperation(operation);
    if (run(sheet) != platform::IDOK)
        return 0;
    sheet.WriteOperation(operation);
    return 1;
}
