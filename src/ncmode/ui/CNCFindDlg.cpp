/*
 * Asks for a search text or a line number in one modal dialog, and drives find and replace on an
 * editor from a second, modeless one. The first never touches an editor: its caller sets the
 * members before DoModal and reads them back after OK. The second reads its controls at each click
 * and passes them to the NCSearchText given to SetEditor; while none is set, its buttons change no
 * text.
 */
#include "ncmode/ui/CNCFindDlg.h"

#include <cctype>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"

CNCFindDlg::CNCFindDlg(QWidget* parent) : platform::Dialog(parent, "Find")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(IDC_LABEL, "Find what");
    AddEdit(IDC_TEXT);
    AddCheckBox(IDC_WHOLE_WORD, "Match &whole word only");
    AddCheckBox(IDC_MATCH_CASE, "Match &case");
    AddOkCancel();
}

bool CNCFindDlg::OnInitDialog()
{
    const bool ok = platform::Dialog::OnInitDialog();
    if (m_bGoToLine != 0) {
        ShowDlgItem(IDC_WHOLE_WORD, false);
        ShowDlgItem(IDC_MATCH_CASE, false);
        const std::string caption = platform::LoadString(32939);
        setWindowTitle(QString::fromStdString(caption));
        SetDlgItemText(IDC_LABEL, caption);
        // The number is put in by hand because DoDataExchange leaves this box alone in the line
        // number mode.
        SetDlgItemText(IDC_TEXT, std::to_string(m_nLine));
    }
    return ok;
}

void CNCFindDlg::DoDataExchange(platform::DataExchange& dx)
{
    if (m_bGoToLine == 0)
        dx.Text(IDC_TEXT, m_strFind);
    dx.Check(IDC_WHOLE_WORD, m_bWholeWord);
    dx.Check(IDC_MATCH_CASE, m_bMatchCase);
}

void CNCFindDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_bGoToLine != 0) {
        const std::string text = GetDlgItemText(IDC_TEXT);
        // Takes the leading digits only: "12a" gives 12, while an empty box, "abc" or "0" gives 0,
        // which is refused with the dialog left open. A further digit is added only while the
        // value is at most 100000000, so the largest result is 1000000009 and still fits an int.
        long value = 0;
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c)) || value > 100000000)
                break;
            value = value * 10 + (c - '0');
        }
        if (value == 0) {
            platform::ShowMessageId(40318, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            GotoDlgCtrl(IDC_TEXT);
            return;
        }
        m_nLine = static_cast<int>(value);
    }
    EndDialog(platform::IDOK);
}

CNCFindReplaceDlg::CNCFindReplaceDlg(QWidget* parent) : platform::Dialog(parent, "Find/Replace")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_FIND, "Find what :");
    AddEdit(IDC_REPLACE, "Replace with :");
    AddButton(IDC_FIND_NEXT, "Find next");
    AddButton(IDC_REPLACE_ONE, "Replace");
    AddButton(IDC_REPLACE_ALL, "Replace All");
    AddCheckBox(IDC_WHOLE_WORD, "Match whole word only");
    AddCheckBox(IDC_MATCH_CASE, "Match case");
    AddButton(platform::IDCANCEL, "Cancel");
    OnClicked(IDC_FIND_NEXT, [this] { OnFindNext(); });
    OnClicked(IDC_REPLACE_ONE, [this] { OnReplace(); });
    OnClicked(IDC_REPLACE_ALL, [this] { OnReplaceAll(); });
    OnClicked(platform::IDCANCEL, [this] { EndDialog(platform::IDCANCEL); });
}

// Hands the controls' present state to the editor before each action, so that changes made between
// two clicks count. On false there is no editor, and the caller must not use m_pEditor.
bool CNCFindReplaceDlg::SetSearch()
{
    if (m_pEditor == nullptr)
        return false;
    m_strFind = GetDlgItemText(IDC_FIND);
    m_pEditor->SetSearch(m_strFind, IsDlgButtonChecked(IDC_MATCH_CASE), IsDlgButtonChecked(IDC_WHOLE_WORD));
    return true;
}

void CNCFindReplaceDlg::OnFindNext()
{
    if (SetSearch())
        m_pEditor->FindNext();
    raise();
}

void CNCFindReplaceDlg::OnReplace()
{
    if (SetSearch())
        m_pEditor->ReplaceSelection(GetDlgItemText(IDC_REPLACE));
    raise();
}

int CNCFindReplaceDlg::OnReplaceAll()
{
    if (!SetSearch())
        return 0;
    if (m_strFind.empty()) {
        platform::DoMessageBox("Enter the text to find.", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_FIND);
        return 0;
    }
    m_strReplace = GetDlgItemText(IDC_REPLACE);
    int count = 0;
    // Each round replaces the match that FindNext has just selected, so the count equals the
    // number of successful finds and is 0 when the text does not occur.
    while (m_pEditor->FindNext()) {
        m_pEditor->ReplaceSelection(m_strReplace);
        ++count;
        SetSearch();
    }
    raise();
    return count;
}
