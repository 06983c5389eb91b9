/*
 * Offers the changes that fit the given entity type and returns the picked one as an index.
 * OnInitDialog switches off what does not apply, OnRadio tracks the last click and shows or hides
 * the radius field, and OnOK validates and stores the result. m_nClicked links the three: while it
 * is 0, OK is refused.
 */
#include "commands/ui/CSelectPropertyDlg.h"

#include "commands/CCoordinateEdit.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

namespace detail_cselectpropertydlg {

// The position in this table is the value m_nChoice gets, so the order is part of the result: Edit
// radius, third here, gives 2. The loop in OnOK counts to 6 and has to match the length.
constexpr int kButtons[] = {CSelectPropertyDlg::IDC_EDIT_END_POINT, CSelectPropertyDlg::IDC_EDIT_CENTER_POINT,
                            CSelectPropertyDlg::IDC_EDIT_RADIUS,    CSelectPropertyDlg::IDC_CHANGE_COLOR,
                            CSelectPropertyDlg::IDC_CHANGE_STYLE,   CSelectPropertyDlg::IDC_CHANGE_THICKNESS};
constexpr int kLine = 1;
constexpr int kArc = 2;
constexpr int kContour = 0x400;

}  // namespace detail_cselectpropertydlg

CSelectPropertyDlg::CSelectPropertyDlg(int entityType, int fullCircle, QWidget* parent)
    : platform::Dialog(parent, "Select property to modify"), m_nEntityType(entityType), m_nFullCircle(fullCircle)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    BeginGroup(platform::IDC_STATIC, "");
    AddRadioButton(IDC_EDIT_END_POINT, "Edit end point", true);
    AddRadioButton(IDC_EDIT_CENTER_POINT, "Edit center point");
    BeginRow();
    AddRadioButton(IDC_EDIT_RADIUS, "Edit radius");
    AddEdit(IDC_RADIUS);
    EndRow();
    EndGroup();
    BeginGroup(platform::IDC_STATIC, "");
    AddRadioButton(IDC_CHANGE_COLOR, "Change color");
    AddRadioButton(IDC_CHANGE_STYLE, "Change style");
    AddRadioButton(IDC_CHANGE_THICKNESS, "Change thinkness");
    EndGroup();
    AddOkCancel();
    AddButton(IDC_HELP_BUTTON, "&Help");
    for (int id : detail_cselectpropertydlg::kButtons)
        OnClicked(id, [this, id]() { OnRadio(id); });
    OnClicked(IDC_HELP_BUTTON, [this]() {
        m_nHelpShown = IDD + 0x20000;
        OnHelp();
    });
}

bool CSelectPropertyDlg::OnInitDialog()
{
    using namespace detail_cselectpropertydlg;
    m_nClicked = 0;
    platform::SetDlgItemDouble(*this, IDC_RADIUS, "%.5lf", m_dValue);
    // Style and thickness are off for every entity type. After the tests below a line keeps end
    // point and colour, a full circle centre, radius and colour, and a contour colour alone.
    EnableDlgItem(IDC_CHANGE_STYLE, false);
    EnableDlgItem(IDC_CHANGE_THICKNESS, false);
    ShowDlgItem(IDC_RADIUS, false);
    if (m_nEntityType == kLine) {
        EnableDlgItem(IDC_EDIT_CENTER_POINT, false);
        EnableDlgItem(IDC_EDIT_RADIUS, false);
    } else if (m_nEntityType == kArc) {
        if (m_nFullCircle == 1)
            EnableDlgItem(IDC_EDIT_END_POINT, false);
    } else if (m_nEntityType == kContour) {
        EnableDlgItem(IDC_EDIT_END_POINT, false);
        EnableDlgItem(IDC_EDIT_CENTER_POINT, false);
        EnableDlgItem(IDC_EDIT_RADIUS, false);
    }
    return true;
}

// m_nClicked still holds the previous button while the field is switched, which is how leaving
// Edit radius hides it; it has to be updated last.
void CSelectPropertyDlg::OnRadio(int id)
{
    if (id == IDC_EDIT_RADIUS)
        ShowDlgItem(IDC_RADIUS, true);
    else if (m_nClicked == IDC_EDIT_RADIUS)
        ShowDlgItem(IDC_RADIUS, false);
    m_nClicked = id;
}

void CSelectPropertyDlg::OnOK()
{
    using namespace detail_cselectpropertydlg;
    if (m_nClicked == 0) {
        platform::ShowMessageId(40561, platform::MB_OK);
        return;
    }
    if (m_nClicked == IDC_EDIT_RADIUS) {
        // Anything that is not a number or an expression in range is an
        // invalid radius.
        double value = 0.0;
        // The negated comparisons also refuse NaN, which a plain value < 1e-05 would let through.
        // 0 and 100000 are refused, 0.00001 and 99999.999 pass. A refusal leaves m_dValue
        // unchanged and the dialog open.
        if (!CCoordinateEdit::EvaluateEntry(GetDlgItemText(IDC_RADIUS), value) || !(value >= 1e-05) ||
            !(value <= 99999.999)) {
            platform::ShowFieldErrorId(*this, IDC_RADIUS, 40562);
            return;
        }
        // The field is rewritten with five decimals while m_dValue keeps the full value: 2.1234567
        // is shown as 2.12346.
        platform::SetDlgItemDouble(*this, IDC_RADIUS, "%.5lf", value);
        m_dValue = value;
    }
    m_nChoice = -1;
    for (int i = 0; i < 6; ++i)
        if (IsDlgButtonChecked(kButtons[i]))
            m_nChoice = i;
    EndDialog(platform::IDOK);
}
