/*
 * Builds named machining locations by combining a plane with a chosen table position, work offset
 * and local system. Clicks in the lists are kept as a row and a record key per list; the rows
 * supply the parts of the composed name, and the keys are stored in the new location. Activating
 * the page refills the lists and drops the choices, because the other pages of the sheet edit the
 * same records. Ids of added and deleted locations are gathered in the sheet for its caller, while
 * the check marks are written back on apply.
 */
#include "machining/framework/ui/CConfigMachLocationPage.h"

#include <QListWidget>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CMachLocationSheet.h"

#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/AskUser.h"
#include "platform/ui/ColumnShares.h"

namespace detail_configmachlocationpage {
std::string Trimmed(double value, const char* format)
{
    std::string text = platform::FormatDouble(value, format);
    platform::TrimTrailingZeros(text);
    return text;
}
}  // namespace detail_configmachlocationpage

CConfigMachLocationPage::CConfigMachLocationPage(CMachLocationSheet& sheet)
    : platform::PropertyPage("Machining locations"), m_sheet(sheet)
{
    SetHelpContext(platform::kDialogHelpBase + 3035);
    Build();
    // The id is captured by value, since the loop variable is gone by the time a click arrives.
    for (int id : {6891, 6894, 6896})
        OnSelChange(id, [this, id] { OnListClick(id); });
    for (int id : {5024, 5026, 5025})
        OnClicked(id, [this] { RecomposeName(); });
    OnClicked(5007, [this] { OnAdd(); });
    OnClicked(5041, [this] { OnDelete(); });
    OnClicked(6934, [this] { OnClear(); });
}

void CConfigMachLocationPage::Build()
{
    BeginRow();
    AddRadioButton(5024, "XY-plane", true);
    AddRadioButton(5026, "YZ-plane");
    AddRadioButton(5025, "XZ-plane");
    EndRow();
    const std::string name = platform::LoadString(25712);
    AddListView(6891, {name, platform::LoadString(25713), platform::LoadString(25714)});
    AddListView(6894, {name, platform::LoadString(25716), platform::LoadString(25717),
                       platform::LoadString(25718)});
    AddListView(6896, {name, platform::LoadString(25716), platform::LoadString(25717),
                       platform::LoadString(25718)});
    for (int id : {6891, 6894, 6896}) {
        platform::ShowGridLines(*Item<QTreeWidget>(id));
        platform::KeepEvenColumnShares(*Item<QTreeWidget>(id));
    }
    AddEdit(5591, "Name");
    AddCheckBox(6762, "Add this machining location to all new operations");
    BeginRow();
    AddButton(5007, "Add");
    AddButton(5041, "Delete");
    AddButton(6934, "Clear");
    EndRow();
    AddListBox(6897, "Machining locations");
}

CWorkSetUp& CConfigMachLocationPage::SetUp()
{
    return m_sheet.GetWorkSetUp();
}

void CConfigMachLocationPage::AddLocationEntry(const std::string& name, int id, bool checked)
{
    const int index = AddString(6897, name);
    // The id travels with the entry, so deleting and applying find the location by it and not by
    // its name or position.
    SetItemData(6897, index, id);
    SetEntryChecked(index, checked);
}

bool CConfigMachLocationPage::OnInitDialog()
{
    CheckRadioButton(5024, 5026, 5024);
    ResetContent(6897);
    for (const auto& loc : SetUp().m_machiningLocations.GetRecords())
        AddLocationEntry(loc->m_strName, loc->m_nId, loc->m_nAddToNewOperations == 1);
    return true;
}

bool CConfigMachLocationPage::IsEntryChecked(int index) const
{
    const auto* list = Item<QListWidget>(6897);
    const QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item != nullptr && item->checkState() == Qt::Checked;
}

void CConfigMachLocationPage::SetEntryChecked(int index, bool checked)
{
    auto* list = Item<QListWidget>(6897);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (item == nullptr)
        return;
    // A list item shows a check box the user can toggle only with this flag, which is added to the
    // flags it already has.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CConfigMachLocationPage::FillLists()
{
    using detail_configmachlocationpage::Trimmed;
    CWorkSetUp& s = SetUp();
    for (int id : {6891, 6894, 6896})
        ResetContent(id);
    for (const auto& t : s.m_tablePositions.GetRecords()) {
        // The text in column 0 is also what ComposeName puts into the location name.
        const int row = InsertItem(6891, GetCount(6891), "T" + Trimmed(t->m_dAngle, "%.5lf"));
        SetItemText(6891, row, 1, platform::FormatDouble(t->m_dAngle, "%.5lf"));
        SetItemText(6891, row, 2, platform::FormatDouble(t->m_dRetractZ, "%.5lf"));
        SetItemData(6891, row, t->m_nId);
    }
    for (const auto& w : s.m_workOffsets.GetRecords()) {
        const int row = InsertItem(6894, GetCount(6894), platform::FormatC("W%d", w->m_nNumber));
        SetItemText(6894, row, 1, platform::FormatDouble(w->m_dX, "%.4f"));
        SetItemText(6894, row, 2, platform::FormatDouble(w->m_dY, "%.4f"));
        SetItemText(6894, row, 3, platform::FormatDouble(w->m_dZ, "%.4f"));
        // Offsets are keyed by their number, unlike table positions and local systems, which are
        // keyed by id. OnAdd stores this key in the location.
        SetItemData(6894, row, w->m_nNumber);
    }
    for (const auto& l : s.m_localCoordinates.GetRecords()) {
        const int row = InsertItem(6896, GetCount(6896), platform::FormatC("L%d", l->m_nId));
        SetItemText(6896, row, 1, platform::FormatDouble(l->m_dX, "%.5lf"));
        SetItemText(6896, row, 2, platform::FormatDouble(l->m_dY, "%.5lf"));
        SetItemText(6896, row, 3, platform::FormatDouble(l->m_dZ, "%.5lf"));
        SetItemData(6896, row, l->m_nId);
    }
}

bool CConfigMachLocationPage::OnSetActive()
{
    // The choices hold row indexes into the old list contents, so they are reset before the lists
    // are refilled and the name is composed anew.
    m_table = Choice{6891};
    m_offset = Choice{6894};
    m_local = Choice{6896};
    FillLists();
    RecomposeName();
    return true;
}

// Any id other than 6891 and 6894 gives the local system choice, so callers must pass one of the
// three list ids.
CConfigMachLocationPage::Choice& CConfigMachLocationPage::ChoiceOf(int listId)
{
    return listId == 6891 ? m_table : listId == 6894 ? m_offset : m_local;
}

void CConfigMachLocationPage::ChooseRow(Choice& choice, int row)
{
    choice.row = row;
    if (row >= 0)
        choice.id = static_cast<std::int32_t>(GetItemData(choice.listId, row));
}

void CConfigMachLocationPage::OnListClick(int listId)
{
    ChooseRow(ChoiceOf(listId), GetCurSel(listId));
    RecomposeName();
}

// The result indexes kPlanes in ComposeName and is stored in the location, so the codes and that
// table must keep the same order.
int CConfigMachLocationPage::GetPlane() const
{
    if (IsDlgButtonChecked(5026))
        return 1;
    if (IsDlgButtonChecked(5025))
        return 2;
    return 0;
}

// Joins the plane and the first column of each chosen row, skipping lists without a choice. Plane
// YZ with a table angle of 12.5, offset 1 and no local system gives "YZ-T12.5-W1" after two
// leading spaces, which are part of the name.
std::string CConfigMachLocationPage::ComposeName() const
{
    static const char* const kPlanes[] = {"XY", "YZ", "XZ"};
    std::string name = std::string("  ") + kPlanes[GetPlane()];
    for (const Choice* c : {&m_table, &m_offset, &m_local})
        if (c->row >= 0)
            name += "-" + GetItemText(c->listId, c->row, 0);
    return name;
}

// Replaces whatever is in the name field, so a name typed by hand is lost at the next click on a
// plane or list; it has to be typed last.
void CConfigMachLocationPage::RecomposeName()
{
    SetDlgItemText(5591, ComposeName());
}

void CConfigMachLocationPage::OnAdd()
{
    const std::string name = GetDlgItemText(5591);
    CMachiningLocationsList& locations = SetUp().m_machiningLocations;
    // A name that is not unique adds nothing and leaves the choices as they are.
    if (!locations.IsNameUnique(name, 0))
        return;
    auto loc = std::make_unique<CMachiningLocations>();
    loc->m_strName = name;
    loc->m_nPlane = GetPlane();
    loc->m_nWorkOffset = m_offset.id;
    loc->m_nLocalCoordinateId = m_local.id;
    loc->m_nTablePositionId = m_table.id;
    loc->m_nAddToNewOperations = IsDlgButtonChecked(6762) ? 1 : 0;
    // Read before the move below, after which loc is null.
    const bool addToNew = loc->m_nAddToNewOperations == 1;
    const int id = locations.Add(std::move(loc));
    AddLocationEntry(name, id, addToNew);
    if (addToNew)
        m_sheet.m_newDefaultLocations.push_back(id);
    OnClear();
}

// Drops all three choices, then preselects the first table position and the first work offset
// where there are any. No local system is chosen, and the plane stays as set, so the composed name
// starts from these defaults.
void CConfigMachLocationPage::OnClear()
{
    for (Choice* c : {&m_table, &m_offset, &m_local}) {
        SetCurSel(c->listId, -1);
        *c = Choice{c->listId};
    }
    SetDlgItemText(5591, "");
    for (Choice* c : {&m_table, &m_offset}) {
        if (GetCount(c->listId) > 0) {
            SetCurSel(c->listId, 0);
            ChooseRow(*c, 0);
        }
    }
    RecomposeName();
}

void CConfigMachLocationPage::OnDelete()
{
    const int index = GetCurSel(6897);
    if (index < 0) {
        platform::ShowMessageId(40019, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    m_sheet.m_nModified = 1;
    const int id = static_cast<int>(GetItemData(6897, index));
    if (SetUp().m_machiningLocations.Delete(id, platform::AskUser) != 1)
        return;
    // A location added and deleted in the same run must not stay among the new defaults, or the
    // sheet would hand out an id that no longer exists.
    auto& defaults = m_sheet.m_newDefaultLocations;
    defaults.erase(std::remove(defaults.begin(), defaults.end(), id), defaults.end());
    m_sheet.m_deletedLocations.push_back(id);
    DeleteString(6897, index);
}

bool CConfigMachLocationPage::OnApply()
{
    // Check marks toggled in the list reach the records here. Each entry is matched by its stored
    // id, and one whose record is not found is skipped.
    for (int i = 0; i < GetCount(6897); ++i) {
        CMachiningLocations* loc =
            SetUp().m_machiningLocations.Find(static_cast<int>(GetItemData(6897, i)));
        if (loc != nullptr)
            loc->m_nAddToNewOperations = IsEntryChecked(i) ? 1 : 0;
    }
    return true;
}
