/*
 * Asks the questions that come up when tool libraries are taken over from an old database, and
 * turns the answers into the results DialogOldLibraryChooser returns. The two list windows share
 * the helpers: FillNames ties each row to an entry's index, TrackSelection keeps the chosen index
 * up to date, and Chosen refuses OK without one. Accepting an existing library opens a second
 * window for overwrite or append, and both must be accepted before the first one closes. The
 * chooser builds each window for one question and copies out its public members after it has
 * closed.
 */
#include "tools/editor/ui/TakeoverDialogs.h"

#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QTreeWidget>

namespace detail_TakeoverDialogs {

constexpr unsigned kSelectManufacturer = 50025;
constexpr unsigned kEnterName = 40259;
constexpr unsigned kManufacturerColumn = 25133;
constexpr platform::COLORREF kBlue = platform::RGB(0, 0, 255);

// A text without an id of its own in blue.
void Blue(QWidget& text)
{
    QPalette palette = text.palette();
    // Only the active and inactive groups are changed, so a disabled text keeps its usual colour.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, QColor(0, 0, 255));
    text.setPalette(palette);
}

// One column of the entries' names, item data the entry's index; nothing
// selected.
template <class Entry>
void FillNames(platform::Dialog& dlg, int id, const std::vector<Entry>& entries, int width, int& selected)
{
    auto* view = dlg.Item<QTreeWidget>(id);
    view->setColumnWidth(0, width);
    for (size_t i = 0; i < entries.size(); ++i) {
        // The index is stored with the row that InsertItem reports, so a selection leads back to
        // the right entry even if the row number differs from the index.
        const int row = dlg.InsertItem(id, static_cast<int>(i), entries[i].name);
        dlg.SetItemData(id, row, static_cast<std::intptr_t>(i));
    }
    // Set last, so that a selection change reported while the rows go in is not kept as the user's
    // choice.
    selected = -1;
}

// The entry of the list's selected row follows the user's choice.
void TrackSelection(platform::Dialog& dlg, int id, int& selected)
{
    // The callback writes through the reference whenever the selection changes, so the integer
    // must live as long as the dialog. The callers pass a member of the dialog itself.
    dlg.OnSelChange(id, [&dlg, id, &selected] {
        const int row = dlg.GetCurSel(id);
        selected = row < 0 ? -1 : static_cast<int>(dlg.GetItemData(id, row));
    });
}

// Whether an entry is chosen; else the user is asked to choose one.
bool Chosen(int selected, size_t count)
{
    // The sign is tested before the cast, since -1 would turn into a huge size_t. With three
    // entries, 0 to 2 pass, while -1 and 3 bring up the message; an empty list can never pass.
    if (selected >= 0 && static_cast<size_t>(selected) < count)
        return true;
    platform::DoMessageBox(platform::LoadString(kSelectManufacturer));
    return false;
}

}  // namespace detail_TakeoverDialogs

// ---------------------------------------------------------------- old manufacturers

COldManufacturersDlg::COldManufacturersDlg(const std::vector<tooldb::OldManufacturerEntry>& offered,
                                           QWidget* parent)
    : platform::Dialog(parent, "Tool manufacturers from old version"), m_offered(offered)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(5210, "Select a manufacturer from which to copy");
    AddListView(IDC_LIST, {platform::LoadString(detail_TakeoverDialogs::kManufacturerColumn)});
    AddOkCancel("&Copy", "&Done");
    SetControlTextColor(5210, detail_TakeoverDialogs::kBlue);
    detail_TakeoverDialogs::TrackSelection(*this, IDC_LIST, m_nSelectedIndex);
}

bool COldManufacturersDlg::OnInitDialog()
{
    detail_TakeoverDialogs::FillNames(*this, IDC_LIST, m_offered, 205, m_nSelectedIndex);
    return true;
}

void COldManufacturersDlg::OnOK()
{
    if (!detail_TakeoverDialogs::Chosen(m_nSelectedIndex, m_offered.size()))
        return;
    // The index was checked just above, so both accesses are in range. Id and name are copied
    // together and so belong to the same entry.
    m_nSelectedId = m_offered[static_cast<size_t>(m_nSelectedIndex)].id;
    m_strSelectedName = m_offered[static_cast<size_t>(m_nSelectedIndex)].name;
    EndDialog(platform::IDOK);
}

// ---------------------------------------------------------------- update database

CUpdateDatabaseDlg::CUpdateDatabaseDlg(QWidget* parent) : platform::Dialog(parent, "Update database")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    BeginGroup(platform::IDC_STATIC, std::string());
    AddRadioButton(IDC_OVERWRITE, "Overwrite existing database", true);
    AddRadioButton(IDC_APPEND, "Append to existing database");
    EndGroup();
    AddOkCancel("OK", "Cancel");
}

bool CUpdateDatabaseDlg::OnInitDialog()
{
    // Any choice other than 0 or 1 selects no button here.
    if (m_nChoice == 0 || m_nChoice == 1)
        CheckRadioButton(IDC_OVERWRITE, IDC_APPEND, m_nChoice == 0 ? IDC_OVERWRITE : IDC_APPEND);
    return true;
}

void CUpdateDatabaseDlg::OnOK()
{
    const int checked = GetCheckedRadioButton(IDC_OVERWRITE, IDC_APPEND);
    // Overwrite gives 0, append 1 and no button -1. The window closes with IDOK even for -1, so
    // the caller has to test the choice as well as the answer.
    m_nChoice = checked == IDC_OVERWRITE ? 0 : checked == IDC_APPEND ? 1 : -1;
    EndDialog(platform::IDOK);
}

// ---------------------------------------------------------------- existing libraries

CExistingLibrariesDlg::CExistingLibrariesDlg(const std::string& oldName,
                                             const std::vector<tooldb::ToolLibraryEntry>& libraries, QWidget* parent)
    : platform::Dialog(parent, "Existing tool libraries"), m_strOldName(oldName), m_libraries(libraries)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    // Every text of the window is blue, its heading too.
    detail_TakeoverDialogs::Blue(*AddStatic(platform::IDC_STATIC, "Tool manufacturer name of old database"));
    AddStatic(IDC_OLD_NAME, std::string());
    AddStatic(5210, "Select the tool library to which you want to copy");
    AddListView(IDC_LIST, {platform::LoadString(detail_TakeoverDialogs::kManufacturerColumn)});
    BeginRow();
    AddButton(IDC_ADD_NEW, "Add as a new tool library");
    EndRow();
    AddOkCancel("Copy to existing tool library ", "Cancel");
    // A braced list in a range loop needs elements of one type, hence the cast beside the plain
    // 5210.
    for (int id : {static_cast<int>(IDC_OLD_NAME), 5210})
        SetControlTextColor(id, detail_TakeoverDialogs::kBlue);
    detail_TakeoverDialogs::TrackSelection(*this, IDC_LIST, m_nSelectedIndex);
    // Closes with the button's own id and without going through OnOK, so no row has to be
    // selected. ChooseTarget recognises that id as the wish for a new library.
    OnClicked(IDC_ADD_NEW, [this] { EndDialog(IDC_ADD_NEW); });
}

bool CExistingLibrariesDlg::OnInitDialog()
{
    SetDlgItemText(IDC_OLD_NAME, m_strOldName);
    detail_TakeoverDialogs::FillNames(*this, IDC_LIST, m_libraries, 158, m_nSelectedIndex);
    return true;
}

void CExistingLibrariesDlg::OnOK()
{
    if (!detail_TakeoverDialogs::Chosen(m_nSelectedIndex, m_libraries.size()))
        return;
    CUpdateDatabaseDlg update(this);
    // Overwrite is preselected, because OnInitDialog checks the button that matches this value.
    update.m_nChoice = 0;
    // A runner, when set, takes the place of DoModal and must leave its choice in the dialog it is
    // given.
    const int answer = m_runUpdate ? m_runUpdate(update) : update.DoModal();
    // Cancelling the second window, or leaving it without a choice, returns to this list with the
    // selection kept and m_nMode unchanged.
    if (answer != platform::IDOK || update.m_nChoice < 0)
        return;
    m_nMode = update.m_nChoice;
    EndDialog(platform::IDOK);
}

// ---------------------------------------------------------------- add manufacturer

CAddManufacturerDlg::CAddManufacturerDlg(const std::string& name, QWidget* parent)
    : platform::Dialog(parent, "Add manufacturer"), m_strName(name)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    BeginGroup(platform::IDC_STATIC, std::string());
    AddEdit(IDC_NAME, "New name of manufacturer");
    EndGroup();
    AddOkCancel("OK", "Cancel");
    SetHighlightFocusedEdit(true);
}

bool CAddManufacturerDlg::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_strName);
    return true;
}

void CAddManufacturerDlg::OnOK()
{
    // The text is held in a local until it passes the checks, so a refused entry leaves m_strName
    // at the last accepted name.
    const std::string name = GetDlgItemText(IDC_NAME);
    if (name.empty()) {
        platform::DoMessageBox(platform::LoadString(detail_TakeoverDialogs::kEnterName));
        SetSel(IDC_NAME, 0, -1);
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    if (!platform::CheckNameNotBlank(*this, IDC_NAME, name))
        return;
    m_strName = name;
    EndDialog(platform::IDOK);
}

// ---------------------------------------------------------------- the chooser

bool DialogOldLibraryChooser::ChooseOldManufacturer(const std::vector<tooldb::OldManufacturerEntry>& offered,
                                                    size_t& chosen)
{
    COldManufacturersDlg dlg(offered, parent_);
    // On false, chosen is left untouched; the index test also covers an IDOK that comes back
    // without a selection.
    if (Run(dlg) != platform::IDOK || dlg.m_nSelectedIndex < 0)
        return false;
    chosen = static_cast<size_t>(dlg.m_nSelectedIndex);
    return true;
}

tooldb::OldLibraryChooser::Target DialogOldLibraryChooser::ChooseTarget(
    const std::string& oldName, const std::vector<tooldb::ToolLibraryEntry>& libraries, int& selected, int& copyMode)
{
    CExistingLibrariesDlg dlg(oldName, libraries, parent_);
    // Passes the chooser's own runner on to the nested window, which would otherwise be shown with
    // DoModal even when a runner is set.
    if (m_runDialog)
        dlg.m_runUpdate = [this](CUpdateDatabaseDlg& update) { return m_runDialog(update); };
    const int answer = Run(dlg);
    // The index is handed out for every answer and may be -1 after a cancel or a new library.
    // copyMode is written only for an existing one, so callers should look at the returned target
    // first.
    selected = dlg.m_nSelectedIndex;
    if (answer == platform::IDOK) {
        copyMode = dlg.m_nMode;
        return Target::Existing;
    }
    return answer == CExistingLibrariesDlg::IDC_ADD_NEW ? Target::NewLibrary : Target::Cancel;
}

bool DialogOldLibraryChooser::ChangeTakenName(const platform::Question& question)
{
    return platform::AskUser(question);
}

bool DialogOldLibraryChooser::AskNewName(std::string& name)
{
    // The name passed in is the suggestion shown in the box, and it is replaced only after OK.
    CAddManufacturerDlg dlg(name, parent_);
    if (Run(dlg) != platform::IDOK)
        return false;
    name = dlg.m_strName;
    return true;
}
