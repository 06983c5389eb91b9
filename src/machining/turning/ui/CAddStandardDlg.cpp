/*
 * Builds the form for one thread type, fills it from the public members and checks the name on OK.
 * The caller sets the members before running the dialog and reads them after IDOK; the database
 * serves only the check for a name already taken.
 */
#include "machining/turning/ui/CAddStandardDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/ThreadStandards.h"

CAddStandardDlg::CAddStandardDlg(platform::Database* db, QWidget* parent)
    : platform::Dialog(parent, "Add standards"), db_(db)
{
    SetHelpContext(platform::kDialogHelpBase + 3295);
    AddEdit(5090, "Thread type");
    // The two choices side by side, each a titled group of its own, so that
    // nobody reads the four buttons as one choice.
    BeginRow();
    BeginGroup(platform::IDC_STATIC, "Units");
    BeginRow();
    AddRadioButton(7152, "MM", true);
    AddRadioButton(6882, "Inch");
    EndRow();
    EndGroup();
    BeginGroup(platform::IDC_STATIC, "Location");
    BeginRow();
    AddRadioButton(6883, "Internal", true);
    AddRadioButton(6884, "External");
    EndRow();
    EndGroup();
    EndRow();
    AddOkCancel();
    SetHighlightFocusedEdit(true);
    OnClicked(7152, [this] { m_nUnits = 0; });
    OnClicked(6882, [this] { m_nUnits = 1; });
    OnClicked(6883, [this] { m_nLocation = 0; });
    OnClicked(6884, [this] { m_nLocation = 1; });
}

bool CAddStandardDlg::OnInitDialog()
{
    SetDlgItemText(5090, m_strName);
    // Only 1 selects the second button, so any other stored value shows as MM, and as Internal
    // below.
    CheckRadioButton(7152, 6882, m_nUnits == 1 ? 6882 : 7152);
    CheckRadioButton(6883, 6884, m_nLocation == 1 ? 6884 : 6883);
    return true;
}

void CAddStandardDlg::OnOK()
{
    const std::string name = GetDlgItemText(5090);
    if (name.empty()) {
        platform::ShowFieldErrorId(*this, 5090, 40001);
        return;
    }
    if (!platform::CheckNameNotBlank(*this, 5090, name))
        return;
    // The type's own earlier name skips the lookup; otherwise an entry edited without renaming
    // would collide with itself in the table.
    if (name != m_strNameBefore && CStdMachTable(db_).IsTypeNameUnique(name) == 0) {
        platform::ShowFieldErrorId(*this, 5090, 40066);
        return;
    }
    // Reached only when the checks have passed, so a refused name leaves m_strName untouched and
    // the dialog open.
    m_strName = name;
    m_nUnits = IsDlgButtonChecked(6882) == platform::BST_CHECKED ? 1 : 0;
    m_nLocation = IsDlgButtonChecked(6884) == platform::BST_CHECKED ? 1 : 0;
    EndDialog(platform::IDOK);
}
