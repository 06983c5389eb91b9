/*
 * Gives the motion dialogs their shared controls and the reading and writing of them. A derived
 * constructor adds controls with the Add methods, which also record the ids that later steps use;
 * its OnInitDialog then fills them through the Init methods and ShowValue. On OK, ReadPoint,
 * CheckFeedInEffect and ReadFeed show a message and return false on bad input, so the derived
 * dialog can stay open.
 */
#include "machining/motions/ui/CMotionDialog.h"

#include <cmath>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_CMotionDialog {

// The tolerance allows for rounding, since an exact comparison of doubles could miss the unset
// value.
bool IsUnset(double v) { return std::fabs(v - kUnsetMotionValue) < 0.00001; }

}  // namespace detail_CMotionDialog

CMotionDialog::CMotionDialog(const MiscFunctionChoices* functions, const std::string& caption, QWidget* parent)
    : platform::Dialog(parent, caption), m_pFunctions(functions) {
    SetHighlightFocusedEdit(true);
}

void CMotionDialog::SetPlainColours() {
    m_bColouredFields = false;
    SetHighlightFocusedEdit(false);
}

void CMotionDialog::AddPointGroup(const PointFields& point, const std::string& title, int pickButton) {
    BeginGroup(point.group, title);
    BeginRow();
    static const char* const kModes[3] = {"Absolute", "Relative", "Polar"};
    for (int i = 0; i < 3; ++i) {
        AddRadioButton(point.radios[i], kModes[i], i == 0);
        // The handler outlives this call, so it holds its own copy of the description. The copied
        // mode pointer still leads to the dialog's variable, which must live as long as the
        // handler.
        const PointFields copy = point;
        OnClicked(point.radios[i], [this, copy, i] {
            *copy.mode = i;
            ModeAction(copy);
        });
    }
    EndRow();
    AddEdit(point.edits[0], "X", point.labels[0]);
    AddEdit(point.edits[1], point.secondLabel, point.labels[1]);
    EndGroup();
    if (m_bColouredFields)
        SetControlTextColor(point.group, platform::RGB(0, 0, 255));
    // One pick button is kept per dialog: a later group replaces the earlier group's id.
    m_nPickButton = pickButton;
}

void CMotionDialog::AddMiscCombo(int comboId) {
    m_nComboId = comboId;
    AddComboBox(comboId, "Misc. function");
    OnSelChange(comboId, [this, comboId] {
        m_nComboIndex = GetCurSel(comboId);
        // Without a selection the previous function code is kept.
        if (m_nComboIndex >= 0) m_nMiscFunction = static_cast<int>(GetItemData(comboId, m_nComboIndex));
    });
}

void CMotionDialog::AddFeedField() {
    BeginRow();
    AddEdit(5770, "Feed rate", 6809);
    AddStatic(5642, "");
    EndRow();
}

// Applies the mode to labels, buttons and the remembered mode, but leaves the numbers in the edits
// alone. With "Z" as second label the pairs are "X" and "Z" for mode 0, "dX" and "dZ" for mode 1,
// "Angle" and "Distance" for mode 2.
void CMotionDialog::ModeAction(const PointFields& point) {
    static const char* const kFirst[3] = {"X", "dX", "Angle"};
    const int m = *point.mode;
    // A mode not yet chosen, such as -1, changes nothing and is not remembered.
    if (m < 0 || m > 2) return;
    const std::string second = m == 0 ? point.secondLabel : (m == 1 ? std::string("d") + point.secondLabel : "Distance");
    SetDlgItemText(point.labels[0], kFirst[m]);
    SetDlgItemText(point.labels[1], second);
    CheckDlgButton(point.radios[m], platform::BST_CHECKED);
    // Picking is always possible in absolute mode; in relative or polar mode it is disabled while
    // a subprogram is being defined.
    if (m_nPickButton != 0) EnableDlgItem(m_nPickButton, m == 0 || m_nDefiningSubprogram == 0);
    if (point.remembered != nullptr) *point.remembered = m;
}

void CMotionDialog::ShowValue(int id, double value, bool emptyWhenUnset) {
    if (emptyWhenUnset && detail_CMotionDialog::IsUnset(value)) SetDlgItemText(id, "");
    else platform::SetDlgItemDouble(*this, id, "%.5lf", value);
}

void CMotionDialog::InitPoint(const PointFields& point, double first, double second) {
    ModeAction(point);
    ShowValue(point.edits[0], first, true);
    ShowValue(point.edits[1], second, true);
}

void CMotionDialog::InitMiscCombo() {
    // AddMiscCombo must have run before this, since it sets m_nComboId; otherwise nothing is
    // filled in.
    if (m_pFunctions == nullptr || m_nComboId == 0) return;
    int index = 0;
    for (const MiscFunctionChoice& f : *m_pFunctions) {
        InsertString(m_nComboId, index, f.name);
        SetItemData(m_nComboId, index, f.code);
        // A code that matches no function leaves m_nComboIndex as it was.
        if (f.code == m_nMiscFunction) {
            SetCurSel(m_nComboId, index);
            m_nComboIndex = index;
        }
        ++index;
    }
}

void CMotionDialog::InitFeedUnit() {
    unsigned id = 0;
    // The label depends on both feed mode and units; a value outside 0 and 1 in either leaves the
    // id 0 and clears the label.
    if (m_nFeedMode == 1) id = m_nUnits == 0 ? 25209 : (m_nUnits == 1 ? 25210 : 0);
    else if (m_nFeedMode == 0) id = m_nUnits == 0 ? 25190 : (m_nUnits == 1 ? 25191 : 0);
    SetDlgItemText(5642, id != 0 ? platform::LoadString(id) : std::string());
}

bool CMotionDialog::IsEmpty(int id) const { return GetDlgItemText(id).empty(); }

// Polar mode needs both fields, an angle from 0 to 360 and a distance that is not negative. Any
// mode other than 1 and 2 is read as absolute. The first value may already be overwritten when the
// second is refused, so pass locals and store them only on success.
bool CMotionDialog::ReadPoint(const PointFields& point, double& first, double& second,
                              const PointMessages& messages) {
    const int a = point.edits[0], b = point.edits[1];
    if (*point.mode == 2) {
        // The comma expression shows the message first and then makes the method return false.
        if (IsEmpty(a)) return platform::ShowFieldErrorId(*this, a, 40721), false;
        if (IsEmpty(b)) return platform::ShowFieldErrorId(*this, b, 40722), false;
        return platform::GetDlgItemDouble(*this, a, first, 0.0, 360.0, "Enter a valid angle") &&
               platform::GetDlgItemDouble(*this, b, second, 0.0, 99999.999, "Enter a valid distance");
    }
    const bool relative = *point.mode == 1;
    // A single empty coordinate is allowed; only a point with neither is refused, and only when
    // the dialog supplies a message for it.
    if (messages.bothEmptyId != 0 && IsEmpty(a) && IsEmpty(b))
        return platform::ShowFieldErrorId(*this, a, messages.bothEmptyId), false;
    // An empty relative field means no displacement, an empty absolute one an unset coordinate: 5
    // with an empty second field gives 5 and 0 in relative mode, but 5 and -999999.999 in absolute
    // mode.
    const double empty = relative ? 0.0 : kUnsetMotionValue;
    return platform::GetDlgItemDouble(*this, a, first, -99999.999, 99999.999, messages.first, true, empty, false) &&
           platform::GetDlgItemDouble(*this, b, second, -99999.999, 99999.999, messages.second, true, empty, false);
}

bool CMotionDialog::CheckFeedInEffect() {
    // While a subprogram is being defined the field may stay empty even with no feed rate in
    // effect.
    if (IsEmpty(5770) && m_nDefiningSubprogram == 0 && m_nFeedRateInEffect == 0) {
        platform::ShowMessageId(40764, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CMotionDialog::ReadFeed(double minimum, const char* message) {
    // An empty field is accepted as unset, so the minimum applies only to a typed number. Call
    // CheckFeedInEffect first where a feed rate is required.
    if (IsEmpty(5770)) {
        m_dFeedRateValue = kUnsetMotionValue;
        return true;
    }
    return platform::GetDlgItemDouble(*this, 5770, m_dFeedRateValue, minimum, 99999.999, message, true,
                                      kUnsetMotionValue, false);
}
