/*
 * Edits the cutting parameters of one work material at a time, picked from a list. The constructor
 * lays out either one speed and feed or grids of ten rows, by the kind of table; OnInitDialog
 * fills the list and loads the first material. Picking another row goes through
 * ChangeWorkMaterial, which stores the fields before it loads the new ones, and OK stores the last
 * material. m_nListedRow and m_nWorkMaterialId say whose values the fields hold and have to change
 * together. The caller sets the library, tool type, tool material and unit members before the
 * dialog is initialised, since loading passes them on.
 */
#include "tools/editor/ui/CCutParaDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/WpMaterialTable.h"
#include "tools/database/ui/CutParaDialogFields.h"
#include "tools/editor/CutParaGrid.h"
#include "tools/editor/ui/DialogFieldSource.h"
#include "tools/editor/ui/EditorLists.h"
#include "tools/model/ToolClasses.h"

#include <QApplication>
#include <QListWidget>

namespace detail_CCutParaDlg {

// Each kind of table is edited in a window of its own.
unsigned TemplateOf(CCutParaTable::Kind kind)
{
    switch (kind) {
    case CCutParaTable::Drill: return 3021;
    case CCutParaTable::EndFace: return 3032;
    case CCutParaTable::SlotDove: return 3030;
    case CCutParaTable::TapThread: return 3031;
    case CCutParaTable::Zeza: return 3148;
    }
    // A value outside the listed kinds adds nothing to the help context's base.
    return 0;
}


constexpr unsigned kStoreFailed = 40906;

// Every prefix but the feed and speed ranges counts as depth, here and in GroupId, so a further
// sort of grid needs a case in both.
const char* GroupTitle(const std::string& rangePrefix)
{
    if (rangePrefix == "dDiaRangeFeed")
        return "Feed rate";
    if (rangePrefix == "dDiaRangeSpeed")
        return "Cutting speed";
    return "Depth of cut";
}

// The group box of a grid by its range column, the tap dialog's single
// grid in a box of its own.
int GroupId(CCutParaTable::Kind kind, const std::string& rangePrefix)
{
    // The kind is tested before the prefix, so the tap grid gets its own box whatever its range
    // column is called.
    if (kind == CCutParaTable::TapThread)
        return 6344;
    if (rangePrefix == "dDiaRangeFeed")
        return 6346;
    if (rangePrefix == "dDiaRangeSpeed")
        return 6348;
    return 6349;
}

// The order of the tests matters. "dDiaRangeFeed" also contains "Feed" and would get the wrong
// heading if ranges were not tested first; likewise a name with both "Rough" and "Feed" is headed
// "Rough". What matches nothing is headed "Speed".
const char* ColumnHeading(const std::string& prefix)
{
    if (prefix.rfind("dDiaRange", 0) == 0)
        return "Dia. range";
    if (prefix.find("Rough") != std::string::npos)
        return "Rough";
    if (prefix.find("Finish") != std::string::npos)
        return "Finish";
    if (prefix == "dDepthCut")
        return "Depth";
    return prefix.find("Feed") != std::string::npos ? "Feed" : "Speed";
}

// What a unit label names: a length (ranges, depths), a feed per tooth or a
// cutting speed.
enum class Unit { Length, Feed, Speed };

// Ties the static control beside or above the fields to the sort of unit written into it.
struct UnitLabel {
    int id;
    Unit unit;
};

// The unit labels of a dialog, grid by grid, column by column from the range.
std::vector<std::vector<UnitLabel>> UnitLabels(CCutParaTable::Kind kind)
{
    using U = Unit;
    // The constructor takes units[g][c] for column c of grid g, so the lists have to follow the
    // order of GridsOf, with the range column first and an entry for every grid. Zeza falls to the
    // empty default because its two labels are handled apart.
    switch (kind) {
    case CCutParaTable::Drill:
        return {{{6193, U::Length}, {6199, U::Feed}}, {{6202, U::Length}, {6208, U::Speed}}};
    case CCutParaTable::EndFace:
        return {{{6193, U::Length}, {6199, U::Feed}, {6215, U::Feed}},
                {{6202, U::Length}, {6208, U::Speed}, {6220, U::Speed}},
                {{6211, U::Length}, {6206, U::Length}}};
    case CCutParaTable::SlotDove:
        return {{{6386, U::Length}, {6388, U::Feed}, {6393, U::Feed}},
                {{6396, U::Length}, {6400, U::Speed}, {6403, U::Speed}}};
    case CCutParaTable::TapThread:
        return {{{6524, U::Length}, {6526, U::Speed}}};
    default:
        return {};
    }
}

unsigned UnitText(Unit unit, bool inch)
{
    // The results are string ids, still to be loaded by the caller.
    switch (unit) {
    case Unit::Length: return inch ? 25085 : 25086;
    case Unit::Feed: return inch ? 25084 : 25083;
    default: return inch ? 25082 : 25081;
    }
}

// The destructor restores the cursor on every way out, early returns included. Qt keeps override
// cursors on a stack, so nested uses undo only their own.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace detail_CCutParaDlg

CCutParaDlg::CCutParaDlg(CCutParaTable::Kind kind, int toolClass, QWidget* parent)
    : platform::Dialog(parent, "Cutting parameters"), m_kind(kind), m_nToolClass(toolClass)
{
    namespace d = detail_CCutParaDlg;
    SetHelpContext(platform::kDialogHelpBase + d::TemplateOf(kind));
    AddListBox(IDC_WORK_MATERIAL, "Workpiece material", false, 6868);
    SetControlTextColor(6868, platform::RGB(0, 0, 255));
    if (kind == CCutParaTable::Zeza) {
        BeginGroup(platform::IDC_STATIC, "");
        BeginRow();
        AddStatic(platform::IDC_STATIC, "Cutting speed ");
        AddEdit(IDC_SPEED);
        AddStatic(IDC_SPEED_UNIT, "");
        EndRow();
        BeginRow();
        AddStatic(platform::IDC_STATIC, "Feed rate ");
        AddEdit(IDC_FEED);
        AddStatic(IDC_FEED_UNIT, "");
        EndRow();
        EndGroup();
    } else {
        const std::vector<std::vector<d::UnitLabel>> units = d::UnitLabels(kind);
        const std::vector<tooleditor::ParameterGrid> grids = tooleditor::GridsOf(kind);
        BeginRow();
        for (size_t g = 0; g < grids.size(); ++g) {
            const tooleditor::ParameterGrid& grid = grids[g];
            const int group = d::GroupId(kind, grid.range.prefix);
            BeginGroup(group, kind == CCutParaTable::TapThread ? "Cutting parameters"
                                                                 : d::GroupTitle(grid.range.prefix));
            SetControlTextColor(group, platform::RGB(0, 0, 255));
            // The range goes first so that c means the same column here and in the unit labels.
            // The pointers lead into grids, which must not change while they are in use.
            std::vector<const tooleditor::GridColumn*> columns{&grid.range};
            for (const auto& column : grid.values)
                columns.push_back(&column);
            BeginRow();
            for (const tooleditor::GridColumn* column : columns)
                AddStatic(platform::IDC_STATIC, d::ColumnHeading(column->prefix));
            EndRow();
            BeginRow();
            // A column without a listed label still gets an empty text, so the row keeps one cell
            // per column and the units stay under their headings.
            for (size_t c = 0; c < columns.size(); ++c)
                AddStatic(c < units[g].size() ? units[g][c].id : platform::IDC_STATIC, "");
            EndRow();
            // Rows count from 1 to 10 in Field, not from 0.
            for (int r = 1; r <= 10; ++r) {
                BeginRow();
                for (const tooleditor::GridColumn* column : columns)
                    AddEdit(column->Field(kind, r));
                EndRow();
            }
            EndGroup();
        }
        EndRow();
    }
    AddOkCancel("&Done", "Cancel");
    // Done and Help only: the window's close box (or Esc) is the way out
    // without storing.
    ShowDlgItem(platform::IDCANCEL, false);
    AddHelpButton();
    OnSelChange(IDC_WORK_MATERIAL, [this] { ChangeWorkMaterial(GetCurSel(IDC_WORK_MATERIAL)); });
}

std::vector<int> CCutParaDlg::FieldIds() const
{
    // The ids come from the table's own map of columns to controls; a control missing there would
    // not be emptied by ClearFields.
    std::vector<int> ids;
    for (const auto& [column, id] : CCutParaTable::DialogFields(m_kind))
        ids.push_back(id);
    return ids;
}

bool CCutParaDlg::OnInitDialog()
{
    detail_CCutParaDlg::WaitCursor wait;
    tooleditor::CollectedRows rows;
    {
        // The inner block ends this table object before LoadParameters creates its own.
        CWpMaterialTable table;
        table.FillWorkPieceList(IDC_WORK_MATERIAL, 2, &rows);
    }
    // The id is attached at the index AddString returns, so it stays with its text wherever the
    // row is placed.
    for (const auto& [text, item] : rows.rows)
        SetItemData(IDC_WORK_MATERIAL, AddString(IDC_WORK_MATERIAL, text), item);
    // Drops an id the caller may have set: the first row of the list decides.
    m_nWorkMaterialId = -1;
    if (GetCount(IDC_WORK_MATERIAL) > 0) {
        SetCurSel(IDC_WORK_MATERIAL, 0);
        // Row and id are set directly instead of through ChangeWorkMaterial, because there is
        // nothing to store yet.
        m_nListedRow = 0;
        m_nWorkMaterialId = static_cast<long>(GetItemData(IDC_WORK_MATERIAL, 0));
        LoadParameters();
    }
    SetUnitLabels();
    if (m_kind == CCutParaTable::Zeza && (toolclass::IsThreading(m_nToolClass)))
        EnableDlgItem(IDC_FEED, false);
    // Values belong to a work material: without one there is nothing to store.
    EnableDlgItem(platform::IDOK, m_nWorkMaterialId >= 1);
    return true;
}

void CCutParaDlg::SetUnitLabels()
{
    namespace d = detail_CCutParaDlg;
    // Only 1 counts as inch. LoadParameters and SaveParameters make the same test, which keeps the
    // labels and the values in the same units.
    const bool inch = m_bInch == 1;
    if (m_kind == CCutParaTable::Zeza) {
        SetDlgItemText(IDC_SPEED_UNIT, platform::LoadString(inch ? 25082 : 25081));
        // The single feed has its own pair of unit strings, different from the feed strings of the
        // grids.
        SetDlgItemText(IDC_FEED_UNIT, platform::LoadString(inch ? 25191 : 25190));
        return;
    }
    for (const auto& grid : d::UnitLabels(m_kind))
        for (const d::UnitLabel& label : grid)
            SetDlgItemText(label.id, platform::LoadString(d::UnitText(label.unit, inch)));
}

void CCutParaDlg::ClearFields()
{
    for (int id : FieldIds())
        SetDlgItemText(id, std::string());
}

void CCutParaDlg::LoadParameters()
{
    // Returns with the fields as they are, so emptying them is left to the caller.
    if (m_nWorkMaterialId < 1)
        return;
    CCutParaTable table(m_kind);
    ReadParametersToDialog(table, m_nLibraryId, m_nToolTypeId, m_nWorkMaterialId, m_nToolMaterialId, m_bInch == 1,
                           *this);
}

int CCutParaDlg::SaveParameters()
{
    // 0 stands for no material, a failed check and a failed store alike; callers only learn that
    // nothing may be closed or switched.
    if (m_nWorkMaterialId < 1)
        return 0;
    tooleditor::DialogFieldSource fields(*this);
    if (m_kind == CCutParaTable::Zeza) {
        // These two serve the check only: the store below is given the dialog, not the values. The
        // speed is not looked at when the feed has already failed.
        double feed = 0.0, speed = 0.0;
        if (!fields.ReadDouble(IDC_FEED, feed, 0.00001, 99999.999, platform::LoadString(40262)) ||
            !fields.ReadDouble(IDC_SPEED, speed, 0.00001, 99999.999, platform::LoadString(40263)))
            return 0;
    } else if (!tooleditor::CheckGrids(fields, m_kind)) {
        return 0;
    }
    CCutParaTable table(m_kind);
    if (SaveParametersFromDialog(table, m_nLibraryId, m_nToolTypeId, m_nWorkMaterialId, m_nToolMaterialId,
                                 m_bInch == 1, *this) != 1) {
        platform::DoMessageBox(platform::LoadString(detail_CCutParaDlg::kStoreFailed),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

bool CCutParaDlg::ChangeWorkMaterial(int row)
{
    detail_CCutParaDlg::WaitCursor wait;
    // A negative row is refused, while the row already listed counts as done without a store. That
    // also ends a repeated call for a selection that was just put back.
    if (row < 0 || row == m_nListedRow)
        return row >= 0;
    // The id is tested first because SaveParameters gives 0 without a material, which would make
    // it impossible to leave such a row.
    if (m_nWorkMaterialId >= 1 && SaveParameters() != 1) {
        // m_nListedRow still names the old row here and the fields are untouched, so the entries
        // can be corrected.
        SetCurSel(IDC_WORK_MATERIAL, m_nListedRow);
        return false;
    }
    // Row and id may change only after the store, which files the fields under m_nWorkMaterialId.
    // Going from id 7 to id 9, the fields are stored under 7 first and only then replaced by those
    // of 9.
    m_nListedRow = row;
    m_nWorkMaterialId = static_cast<long>(GetItemData(IDC_WORK_MATERIAL, row));
    // Emptied before loading, so that a field the load does not write cannot keep the old
    // material's value and be stored under the new one.
    ClearFields();
    LoadParameters();
    EnableDlgItem(platform::IDOK, m_nWorkMaterialId >= 1);
    return true;
}

void CCutParaDlg::OnOK()
{
    // Stores only the material shown; the ones visited before were stored when they were left, and
    // nothing here takes that back. On a failure the dialog stays open with its entries.
    if (SaveParameters() == 1)
        EndDialog(platform::IDOK);
}
