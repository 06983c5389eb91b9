/*
 * Shows the choices for one NC program and hands them back through public members, which the
 * caller fills before running the dialog. OnInitDialog copies the members into the controls. OnOK
 * reads the controls into locals, checks the four numbers, then the program number, file name and
 * folder, and asks before a file is written over. A check that fails leaves the dialog open for
 * correction.
 */
#include "ncgen/ui/CProgramNumberDlg.h"

#include "ncgen/generator/GenerationForms.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/BrowseFolder.h"

#include <QWidget>

CProgramNumberDlg::CProgramNumberDlg(QWidget* parent) : platform::Dialog(parent, "Program Number") {
    SetHelpContext(platform::kDialogHelpBase + 3050);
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
    // A folder path is long: the field shows one of some fifty characters
    // whole instead of only its tail.
    if (QWidget* folder = GetDlgItem(5611))
        folder->setMinimumWidth(folder->fontMetrics().averageCharWidth() * 50);
    OnClicked(5612, [this] { OnBrowse(); });
    AddOkCancel();
    AddHelpButton(kHelpButton);
    SetControlTextColor(5607, platform::RGB(0, 0, 255));
    SetControlTextColor(5608, platform::RGB(0, 0, 255));
}

bool CProgramNumberDlg::OnInitDialog() {
    SetLimitText(5091, 8);
    SetDlgItemText(5091, m_strProgramNumber);
    // The order here must match ncgen::NumberingFields(), because values[i] is shown in the
    // control of field i. OnOK reads the same indexes 0 to 3 back.
    const int values[ncgen::kNumberingFieldCount] = {m_nFirstBlock, m_nBlockIncrement, m_nFirstSubprogram,
                                                     m_nSubprogramIncrement};
    for (int i = 0; i < ncgen::kNumberingFieldCount; ++i) {
        const ncgen::NumberingField& field = ncgen::NumberingFields()[i];
        SetDlgItemInt(field.id, ncgen::ProposedNumbering(field, values[i]));
    }
    SetDlgItemText(5610, m_strFileName);
    SetDlgItemText(5611, m_strOutputFolder);
    return true;
}

// Reads one number and tests it against the inclusive range low to high of its field. On failure
// the field gets the focus with its text selected, the message is shown and value keeps what it
// had.
bool CProgramNumberDlg::ReadInteger(int index, int& value) {
    const ncgen::NumberingField& field = ncgen::NumberingFields()[index];
    bool ok = false;
    const int v = GetDlgItemInt(field.id, &ok);
    if (!ok || v < field.low || v > field.high) {
        GotoDlgCtrl(field.id);
        SetSel(field.id, 0, -1);
        platform::DoMessageBox(ncgen::NumberingFieldMessage(platform::LoadString(40318), field),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    value = v;
    return true;
}

void CProgramNumberDlg::OnOK() {
    int first = 0, step = 0, firstSub = 0, subStep = 0;
    // The || stops at the first field that fails, so the user sees one message at a time.
    if (!ReadInteger(0, first) || !ReadInteger(1, step) || !ReadInteger(2, firstSub) || !ReadInteger(3, subStep))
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
    // Asked last, once every entry has passed. Any answer but Yes returns to the dialog with the
    // typed entries still in place.
    if (check.fileExists &&
        platform::ShowMessageId(50288, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // The results are stored together only here, so a refused OK changes none of them.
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
    // An empty result means no folder was chosen, and the member keeps its earlier folder.
    if (!chosen.empty()) m_strOutputFolder = chosen;
    SetDlgItemText(5611, m_strOutputFolder);
}
