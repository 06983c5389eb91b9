/*
 * Lets the user keep the list of machines, pick one for a job and install post-processors from a
 * catalogue. CMachinesListDlg opens CMachinesDlg, which runs CMachineEditDlg; the edit dialog only
 * checks the input and leaves it in its members, and the caller writes it to the
 * CSelectedMachineTable. Changes go to that table at once, not when a dialog closes, so the list
 * boxes are views that are patched or refilled after a change. The job's choice is handed over
 * through references, by SelectMachine.
 */
#include "ncgen/ui/CMachineDialogs.h"

#include <QComboBox>
#include <filesystem>

#include "ncgen/machines/CMachinesDatabase.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/AskUser.h"
#include "platform/ui/BrowseFolder.h"

#include <QTreeWidget>

namespace detail_CMachineDialogs {

// Item data of the machine file entries: OnInitDialog tags each by its extension and OnOK reads
// the tag back to tell which kind was chosen.
constexpr int kDataFile = 100, kPostFile = 200;

void ShowId(unsigned id) { platform::ShowMessageId(id, platform::MB_OK | platform::MB_ICONEXCLAMATION); }

}  // namespace detail_CMachineDialogs

using namespace detail_CMachineDialogs;

// ---- machine dialog -----------------------------------------------------------------

CMachineEditDlg::CMachineEditDlg(const std::string& title, int mode, QWidget* parent)
    : platform::Dialog(parent, title), m_nMode(mode) {
    SetHelpContext(platform::kDialogHelpBase + 3124);
    AddEdit(5002, "Machine name");
    BeginRow();
    AddEdit(5727, "Output folder");
    AddButton(5743, "&Browse...");
    EndRow();
    // The folder field shows a path of some fifty characters whole.
    if (QWidget* folder = GetDlgItem(5727))
        folder->setMinimumWidth(folder->fontMetrics().averageCharWidth() * 50);
    AddComboBox(5729, "Machine data file", false, true);
    AddOkCancel("&OK", "&Cancel");
    OnClicked(5743, [this] {
        platform::CBrowseFolder browser;
        SetDlgItemText(5727, browser.Browse(this, "Select a directory"));
    });
}

bool CMachineEditDlg::OnInitDialog() {
    // Opening a missing or unreadable folder sets ec and gives an end iterator instead of
    // throwing, so the box merely gets no entries.
    std::error_code ec;
    // The interpreter's machine data and the post-processor of a dialect
    // share their name (FanucLathe.tfg, FanucLathe.gpt): each entry keeps its
    // extension, so the user can tell the file that writes NC programs from
    // the one that only checks them.
    for (const auto& [extension, data] : {std::pair<const char*, int>{".tfg", kDataFile}, {".gpt", kPostFile}})
        for (const auto& entry : std::filesystem::directory_iterator(m_strProgramFolder, ec)) {
            const std::filesystem::path p = entry.path();
            if (p.extension() != extension) continue;
            const int at = AddString(5729, p.filename().string());
            SetItemData(5729, at, data);
        }
    // The first entry is the default; when modifying, the loop replaces it with the machine's
    // stored file. If that file is no longer in the folder, the first entry stays selected.
    SetCurSel(5729, 0);
    if (m_nMode == 1)
        for (int i = 0; i < GetCount(5729); ++i)
            if (GetItemText(5729, i) == m_strFileName) SetCurSel(5729, i);
    SetDlgItemText(5002, m_strMachineName);
    SetDlgItemText(5727, m_strOutputFolder);
    return true;
}

// Checks name, folder, file and duplicate name in that order and copies the input to the members
// only after the last check. A refused entry therefore leaves the dialog open, with the focus on
// the field to correct, and the members as they were.
void CMachineEditDlg::OnOK() {
    const std::string name = GetDlgItemText(5002);
    const std::string folder = GetDlgItemText(5727);
    const int selected = GetCurSel(5729);
    if (name.empty()) {
        ShowId(40429);
        GotoDlgCtrl(5002);
        return;
    }
    std::error_code ec;
    // An empty folder is accepted, a filled one must exist. With ec a failing query counts as not
    // a directory instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        ShowId(40430);
        GotoDlgCtrl(5727);
        return;
    }
    if (selected < 0) {
        ShowId(40431);
        GotoDlgCtrl(5729);
        return;
    }
    const std::string file = GetItemText(5729, selected);
    // The interpreter's machine data serve Syntax only: a job's machine with
    // them writes no NC program and offers no miscellaneous functions, which
    // the user would otherwise find out only when generating.
    if (GetItemData(5729, selected) == kDataFile) {
        std::string text = platform::LoadString(46151);
        // The search resumes behind the inserted name, so a file name that itself contains %s is
        // not expanded again, which would never end.
        for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + file.size()))
            text.replace(at, 2, file);
        if (platform::DoMessageBox(text, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
            GotoDlgCtrl(5729);
            return;
        }
    }
    ncgen::CSelectedMachineTable table;
    // A name already in the table is refused unless it is the machine's own. m_strStartName is
    // empty when adding, so no existing name passes then; when modifying 'Lathe1', both 'Lathe1'
    // and 'LATHE1' pass.
    if (table.MachineExists(name) && !platform::Database::EqualNoCase(name, m_strStartName)) {
        ShowId(40432);
        GotoDlgCtrl(5002);
        SetSel(5002, 0, -1);
        return;
    }
    m_strMachineName = name;
    m_strOutputFolder = folder;
    m_strFileName = file;
    EndDialog(platform::IDOK);
}

// ---- 'Machines' ------------------------------------------------------------------------

CMachinesDlg::CMachinesDlg(const std::string& programFolder, QWidget* parent)
    : platform::Dialog(parent, "Machines"), programFolder_(programFolder) {
    SetHelpContext(platform::kDialogHelpBase + 3123);
    AddListBox(5726);
    BeginRow();
    AddButton(20327, "&Add");
    AddButton(20318, "&Modify");
    AddButton(20317, "&Delete");
    AddButton(6541, "&Install posts");
    AddButton(platform::IDOK, "&OK");
    EndRow();
    OnClicked(20327, [this] { OnAdd(); });
    OnClicked(20318, [this] { OnModify(); });
    OnClicked(20317, [this] { OnDelete(); });
    OnClicked(6541, [this] {
        CInstallPostDlg install(programFolder_, this);
        install.DoModal();
    });
    // There is nothing to save here: adding, modifying and deleting have already written to the
    // table.
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
}

bool CMachinesDlg::OnInitDialog() {
    ncgen::CSelectedMachineTable table;
    for (const auto& row : table.GetMachines()) AddString(5726, row.name);
    SetCurSel(5726, 0);
    ShowDlgItem(6541, false);
    return true;
}

// The folder has to be set before either path runs, since the editor lists its files from it in
// OnInitDialog. A set m_runEditor replaces the modal dialog.
int CMachinesDlg::RunEditor(CMachineEditDlg& dialog) {
    dialog.m_strProgramFolder = programFolder_;
    return m_runEditor ? m_runEditor(dialog) : dialog.DoModal();
}

// The list box changes only after AddMachine has succeeded, and the new row is selected at the
// index AddString returns. Cancelling the editor leaves both table and list alone.
void CMachinesDlg::OnAdd() {
    CMachineEditDlg dialog(platform::LoadString(25507), 0, this);
    if (RunEditor(dialog) != platform::IDOK) return;
    ncgen::CSelectedMachineTable table;
    long long id = 0;
    if (!table.AddMachine(dialog.m_strMachineName, dialog.m_strFileName, dialog.m_strOutputFolder, id)) return;
    SetCurSel(5726, AddString(5726, dialog.m_strMachineName));
}

void CMachinesDlg::OnModify() {
    const int index = GetCurSel(5726);
    if (index < 0) {
        ShowId(25508);
        return;
    }
    const std::string name = GetItemText(5726, index);
    CMachineEditDlg dialog(platform::LoadString(25509), 1, this);
    {
        // The block ends this table's life before the editor runs, which opens a table of its own
        // in OnOK.
        ncgen::CSelectedMachineTable table;
        if (!table.FindMachine(name, dialog.m_strOutputFolder, dialog.m_strFileName)) {
            ShowId(40428);
            return;
        }
    }
    // The start name keeps the old name while the user edits the other, so the editor's OnOK can
    // accept an unchanged name.
    dialog.m_strMachineName = dialog.m_strStartName = name;
    if (RunEditor(dialog) != platform::IDOK) return;
    ncgen::CSelectedMachineTable table;
    if (!table.ModifyMachine(name, {dialog.m_strMachineName, dialog.m_strFileName, dialog.m_strOutputFolder, 0})) return;
    // Removing and inserting at the same index renames the row in place, without moving it to the
    // end.
    DeleteString(5726, index);
    InsertString(5726, index, dialog.m_strMachineName);
    SetCurSel(5726, index);
}

void CMachinesDlg::OnDelete() {
    const int index = GetCurSel(5726);
    if (index < 0) {
        ShowId(25508);
        return;
    }
    if (platform::ShowMessageId(25506, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) return;
    ncgen::CSelectedMachineTable table;
    if (!table.DeleteMachine(GetItemText(5726, index))) {
        ShowId(40428);
        return;
    }
    DeleteString(5726, index);
    // The row above takes the selection: after deleting index 3 it is 2, after deleting index 0 it
    // is the row that moved up to 0.
    SetCurSel(5726, index > 0 ? index - 1 : 0);
}

// ---- 'Machines list' ----------------------------------------------------------------------

CMachinesListDlg::CMachinesListDlg(ncgen::CPostProcessor& post, ncgen::DocumentMachine& machine,
                                   const std::string& programFolder, QWidget* parent)
    : platform::Dialog(parent, "Machines list"), post_(post), machine_(machine), programFolder_(programFolder) {
    SetHelpContext(platform::kDialogHelpBase + 3145);
    BeginGroup(platform::IDC_STATIC, "select a machine");
    AddListBox(5726);
    EndGroup();
    BeginRow();
    AddButton(platform::IDOK, "&Select");
    AddButton(platform::IDCANCEL, "&Cancel");
    AddButton(5609, "Configure &machines");
    AddHelpButton(platform::IDHELP, "H&elp");
    EndRow();
    OnClicked(platform::IDOK, [this] { OnOK(); });
    OnClicked(platform::IDCANCEL, [this] { OnCancel(); });
    OnClicked(5609, [this] {
        if (m_askPassword && !m_askPassword()) return;
        CMachinesDlg machines(programFolder_, this);
        machines.DoModal();
        Refill();
    });
}

// Rebuilds the list and selects the first row that begins with the job's machine name, ignoring
// case: 'lathe' selects 'Lathe 2'. With no name or no match, row 0 is selected.
void CMachinesListDlg::Refill() {
    ResetContent(5726);
    ncgen::CSelectedMachineTable table;
    for (const auto& row : table.GetMachines()) AddString(5726, row.name);
    int selected = 0;
    if (!machine_.name.empty())
        for (int i = 0; i < GetCount(5726); ++i) {
            const std::string text = GetItemText(5726, i);
            if (text.size() >= machine_.name.size() &&
                platform::Database::EqualNoCase(text.substr(0, machine_.name.size()), machine_.name)) {
                selected = i;
                break;
            }
        }
    SetCurSel(5726, selected);
}

bool CMachinesListDlg::OnInitDialog() {
    Refill();
    return true;
}

void CMachinesListDlg::OnOK() {
    const int index = GetCurSel(5726);
    if (index < 0) {
        platform::ShowMessageId(25508, platform::MB_OK | platform::MB_ICONEXCLAMATION | platform::MB_HELP, 25508);
        return;
    }
    ncgen::CSelectedMachineTable table;
    // Only a result of 1 closes the dialog; otherwise it stays open for another choice.
    if (ncgen::SelectMachine(table, GetItemText(5726, index), programFolder_, post_, machine_) == 1)
        EndDialog(platform::IDOK);
}

// ---- 'Install postprocessors' ---------------------------------------------------------------

CInstallPostDlg::CInstallPostDlg(const std::string& programFolder, QWidget* parent)
    : platform::Dialog(parent, "Install postprocessors"), programFolder_(programFolder) {
    BeginRow();
    // Two plain lists of machine names: one column 200 pixels wide, no header.
    for (QTreeWidget* list : {AddListView(6559, {platform::LoadString(25849)}),
                              AddListView(6563, {platform::LoadString(25849)})}) {
        list->setHeaderHidden(true);
        list->setColumnWidth(0, 200);
    }
    EndRow();
    AddMultiLineEdit(6560);
    BeginRow();
    AddEdit(6562, "Source directory");
    AddButton(5743, "....");
    EndRow();
    AddEdit(6561, "Desitnation directory");
    BeginRow();
    AddButton(6521, "&Copy >>");
    AddButton(5041, "&Remove");
    EndRow();
    AddOkCancel("&OK", "Cancel");
    OnSelChange(6559, [this] {
        const int index = GetCurSel(6559);
        EnableDlgItem(6521, true);
        if (index < 0) return;
        // The catalogue id is kept rather than the index, so the choice still holds after Refill
        // has rebuilt the lists.
        m_nChosenId = static_cast<long long>(GetItemData(6559, index));
        ncgen::CConfiguredMachineTable catalogue;
        ncgen::CConfiguredMachineTable::Entry entry;
        if (catalogue.GetMachine(m_nChosenId, entry)) SetDlgItemText(6560, entry.description);
    });
    OnSelChange(6563, [this] {
        EnableDlgItem(6521, false);
        m_nInstalledIndex = GetCurSel(6563);
    });
    OnClicked(5743, [this] {
        platform::CBrowseFolder browser;
        const std::string chosen = browser.Browse(this, "Select a directory");
        if (!chosen.empty()) SetDlgItemText(6562, chosen);
    });
    OnClicked(6521, [this] { OnCopy(); });
    OnClicked(5041, [this] { OnRemove(); });
}

// Each row carries its table id as item data, which the selection handler and OnRemove use instead
// of the name.
void CInstallPostDlg::Refill() {
    ResetContent(6559);
    ResetContent(6563);
    ncgen::CConfiguredMachineTable catalogue;
    for (const auto& entry : catalogue.GetMachines()) {
        const int at = InsertItem(6559, GetCount(6559), entry.name);
        SetItemData(6559, at, static_cast<std::intptr_t>(entry.id));
    }
    ncgen::CSelectedMachineTable selected;
    for (const auto& row : selected.GetMachines()) {
        const int at = InsertItem(6563, GetCount(6563), row.name);
        SetItemData(6563, at, static_cast<std::intptr_t>(row.id));
    }
    m_nInstalledIndex = -1;
    EnableDlgItem(5041, GetCount(6563) > 0);
}

bool CInstallPostDlg::OnInitDialog() {
    Refill();
    SetReadOnly(6560);
    EnableDlgItem(6561, false);
    // The destination is for display only: OnCopy passes programFolder_, not this field. The
    // folder shown here gives way to the install directory if that can be found.
    SetDlgItemText(6561, programFolder_);
    std::string source, install;
    if (ncgen::GetPostInstallDirectories(programFolder_, source, install)) {
        SetDlgItemText(6562, source + "gpost");
        SetDlgItemText(6561, install);
    }
    // The dialog starts at its first control, the catalogue to choose from;
    // the description is only read and never holds the focus first.
    GotoDlgCtrl(6559);
    return false;
}

// The source is read from the field at this moment, so a folder typed or browsed to counts. Only a
// result of 1 rebuilds the lists.
void CInstallPostDlg::OnCopy() {
    long long id = 0;
    std::string name;
    if (ncgen::InstallPostprocessor(m_nChosenId, GetDlgItemText(6562), programFolder_, id, name, &platform::AskUser) !=
        1)
        return;
    Refill();
}

void CInstallPostDlg::OnRemove() {
    // Remove is enabled whenever the list has rows, even with none selected, so the index can
    // still be -1 here.
    if (m_nInstalledIndex < 0 || m_nInstalledIndex >= GetCount(6563)) return;
    if (platform::ShowMessageId(50028, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) return;
    ncgen::CSelectedMachineTable table;
    if (!table.DeleteMachineById(static_cast<long long>(GetItemData(6563, m_nInstalledIndex)))) ShowId(40428);
    // The list is read again, so no index outlives the row it named.
    Refill();
}
