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

constexpr unsigned kStoreFailed = 40906;

const char* GroupTitle(const std::string& rangePrefix)
{
    if (rangePrefix == "dDiaRangeFeed")
        return "Feed rate";
    if (rangePrefix == "dDiaRangeSpeed")
        return "Cutting speed";
    return "Depth of cut";
}

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace detail_CCutParaDlg

CCutParaDlg::CCutParaDlg(CCutParaTable::Kind kind, int toolClass, QWidget* parent)
    : platform::Dialog(parent, "Cutting parameters"), m_kind(kind), m_nToolClass(toolClass)
{
    AddListBox(IDC_WORK_MATERIAL, "Workpiece material");
    if (kind == CCutParaTable::Zeza) {
        AddEdit(IDC_SPEED, "Cutting speed ");
        AddEdit(IDC_FEED, "Feed rate ");
    } else {
        BeginRow();
        for (const auto& grid : tooleditor::GridsOf(kind)) {
            BeginGroup(platform::IDC_STATIC, detail_CCutParaDlg::GroupTitle(grid.range.prefix));
            for (int r = 1; r <= 10; ++r) {
                BeginRow();
                AddEdit(grid.range.Field(kind, r));
                for (const auto& column : grid.values)
                    AddEdit(column.Field(kind, r));
                EndRow();
            }
            EndGroup();
        }
        EndRow();
    }
    AddOkCancel("&Done", "Cancel");
    OnSelChange(IDC_WORK_MATERIAL, [this] { ChangeWorkMaterial(GetCurSel(IDC_WORK_MATERIAL)); });
}

std::vector<int> CCutParaDlg::FieldIds() const
{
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
        CWpMaterialTable table;
        table.FillWorkPieceList(IDC_WORK_MATERIAL, 2, &rows);
    }
    for (const auto& [text, item] : rows.rows)
        SetItemData(IDC_WORK_MATERIAL, AddString(IDC_WORK_MATERIAL, text), item);
    m_nWorkMaterialId = -1;
    if (GetCount(IDC_WORK_MATERIAL) > 0) {
        SetCurSel(IDC_WORK_MATERIAL, 0);
        m_nListedRow = 0;
        m_nWorkMaterialId = static_cast<long>(GetItemData(IDC_WORK_MATERIAL, 0));
        LoadParameters();
    }
    if (m_kind == CCutParaTable::Zeza && (toolclass::IsThreading(m_nToolClass)))
        EnableDlgItem(IDC_FEED, false);
    // Values belong to a work material: without one there is nothing to store.
    EnableDlgItem(platform::IDOK, m_nWorkMaterialId >= 1);
    return true;
}

void CCutParaDlg::ClearFields()
{
    for (int id : FieldIds())
        SetDlgItemText(id, std::string());
}

void CCutParaDlg::LoadParameters()
{
    if (m_nWorkMaterialId < 1)
        return;
    CCutParaTable table(m_kind);
    ReadParametersToDialog(table, m_nLibraryId, m_nToolTypeId, m_nWorkMaterialId, m_nToolMaterialId, m_bInch == 1,
                           *this);
}

int CCutParaDlg::SaveParameters()
{
    if (m_nWorkMaterialId < 1)
        return 0;
    tooleditor::DialogFieldSource fields(*this);
    if (m_kind == CCutParaTable::Zeza) {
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
    if (row < 0 || row == m_nListedRow)
        return row >= 0;
    if (m_nWorkMaterialId >= 1 && SaveParameters() != 1) {
        SetCurSel(IDC_WORK_MATERIAL, m_nListedRow);
        return false;
    }
    m_nListedRow = row;
    m_nWorkMaterialId = static_cast<long>(GetItemData(IDC_WORK_MATERIAL, row));
    ClearFields();
    LoadParameters();
    EnableDlgItem(platform::IDOK, m_nWorkMaterialId >= 1);
    return true;
}

void CCutParaDlg::OnOK()
{
    if (SaveParameters() == 1)
        EndDialog(platform::IDOK);
}
