#include "ncgen/ui/CProgramNumberDlg.h"

#include "ncgen/generator/GenerationForms.h"
#include "platform/base/MessageService.h"
#include "platform/ui/BrowseFolder.h"

CProgramNumberDlg::CProgramNumberDlg(QWidget* parent) : platform::Dialog(parent, "Program Number") {
    AddEdit(5091, "Program number");
    BeginGroup(5607, "Block numbering");
    AddEdit(5602, "First block number");
    AddEdit(5603, "Incremental block number");
    EndGroup();
    BeginGroup(5608, "Subprogram numbering");
    AddEdit(5604, "First subprogram number");
    AddEdit(5605, "Incremental subprogram number");
    EndGroup();
    AddEdit(5610, "Program file name");
    BeginRow();
    AddEdit(5611, "Output directory");
    AddButton(5612, "Browse..");
    EndRow();
    OnClicked(5612, [this] { OnBrowse(); });
    AddOkCancel();
    SetControlTextColor(5607, platform::RGB(0, 0, 255));
    SetControlTextColor(5608, platform::RGB(0, 0, 255));
}

bool CProgramNumberDlg::OnInitDialog() {
    SetLimitText(5091, 8);
    SetDlgItemText(5091, m_strProgramNumber);
    SetDlgItemInt(5602, m_nFirstBlock);
    SetDlgItemInt(5603, m_nBlockIncrement);
    SetDlgItemInt(5604, m_nFirstSubprogram);
    SetDlgItemInt(5605, m_nSubprogramIncrement);
    SetDlgItemText(5610, m_strFileName);
    SetDlgItemText(5611, m_strOutputFolder);
    return true;
}

bool CProgramNumberDlg::ReadInteger(int id, int& value, int low, int high) {
    bool ok = false;
    const int v = GetDlgItemInt(id, &ok);
    if (!ok || v < low || v > high) {
        platform::ShowMessageId(40318, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        GotoDlgCtrl(id);
        SetSel(id, 0, -1);
        return false;
    }
    value = v;
    return true;
}

void CProgramNumberDlg::OnOK() {
    int first = 0, step = 0, firstSub = 0, subStep = 0;
    if (!ReadInteger(5602, first, 1, 2000) || !ReadInteger(5603, step, 1, 2000) ||
        !ReadInteger(5604, firstSub, 1, 99999) || !ReadInteger(5605, subStep, 1, 2000))
        return;
    const std::string number = GetDlgItemText(5091);
    std::string fileName = GetDlgItemText(5610);
    const std::string folder = GetDlgItemText(5611);
    const ncgen::ProgramNumberCheck check = ncgen::CheckProgramNumberForm(number, fileName, folder, m_strExtension);
    if (check.message != 0) {
        platform::ShowMessageId(check.message, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        GotoDlgCtrl(check.field);
        SetSel(check.field, 0, -1);
        return;
    }
    if (check.fileExists &&
        platform::ShowMessageId(50288, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    m_strProgramNumber = number;
    m_nFirstBlock = first;
    m_nBlockIncrement = step;
    m_nFirstSubprogram = firstSub;
    m_nSubprogramIncrement = subStep;
    m_strFileName = fileName;
    m_strOutputFolder = folder;
    EndDialog(platform::IDOK);
}

void CProgramNumberDlg::OnBrowse() {
    platform::CBrowseFolder browser;
    const std::string chosen = browser.Browse(this, "Select the Output Directory");
    if (!chosen.empty()) m_strOutputFolder = chosen;
    SetDlgItemText(5611, m_strOutputFolder);
}
