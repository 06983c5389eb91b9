/*
 * Keeps a visible list in step with a point list owned elsewhere. AddPoint gives a record its
 * number and row, and OnModify and OnDelete change the record and the row together. The number,
 * stored as row data, ties the two sides, because row positions shift after a delete. m_points is
 * held by reference and must outlive the dialog.
 */
#include "commands/ui/CSelectedPointsDlg.h"

#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands/PickedPoints.h"
#include "commands/ui/CEditPointDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

namespace detail_CSelectedPointsDlg {

// Three decimals for a list cell; snprintf cuts a text longer than the buffer instead of
// overrunning it.
std::string Format(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace detail_CSelectedPointsDlg

CSelectedPointsDlg::CSelectedPointsDlg(CPickedPointList& points, QWidget* parent)
    : platform::Dialog(parent, "Selected points"), m_points(points)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    QTreeWidget* list = AddListView(IDC_POINTS, {platform::LoadString(25709), platform::LoadString(25710)});
    platform::ShowGridLines(*list);
    platform::KeepColumnShares(*list, {50, 50});
    BeginRow();
    AddButton(IDC_MODIFY, "Modify");
    AddButton(IDC_DELETE, "Delete");
    AddButton(IDC_OTHER_OPERATION, "Select from other operation");
    EndRow();
    AddOkCancel();
    // Number 0 and row -1 mean no selection. Numbering starts at 1, so 0 cannot clash with a
    // point.
    OnSelChange(IDC_POINTS, [this] {
        m_nSelectedItem = GetCurSel(IDC_POINTS);
        m_nSelectedNumber =
            m_nSelectedItem >= 0 ? static_cast<int>(GetItemData(IDC_POINTS, m_nSelectedItem)) : 0;
    });
    OnClicked(IDC_MODIFY, [this] { OnModify(); });
    OnClicked(IDC_DELETE, [this] { OnDelete(); });
}

bool CSelectedPointsDlg::OnInitDialog()
{
    ShowDlgItem(IDC_OTHER_OPERATION, false);
    const bool any = m_points.GetCount() > 0;
    EnableDlgItem(IDC_MODIFY, any);
    EnableDlgItem(IDC_DELETE, any);
    return true;
}

// The record must already be in m_points: the count of 1 tested below is what turns the buttons on
// for the first point. Numbers are not reused, so after deleting 2 out of 1, 2, 3 the next point
// gets 4.
void CSelectedPointsDlg::AddPoint(CPickedPoint& point)
{
    namespace d = detail_CSelectedPointsDlg;
    const int row = InsertItem(IDC_POINTS, GetCount(IDC_POINTS), d::Format(point.x));
    SetItemText(IDC_POINTS, row, 1, d::Format(point.y));
    point.number = m_nNextNumber++;
    point.item = row;
    SetItemData(IDC_POINTS, row, point.number);
    if (m_points.GetCount() == 1) {
        EnableDlgItem(IDC_MODIFY, true);
        EnableDlgItem(IDC_DELETE, true);
    }
}

// x and y are written back on OK alone; after a cancel the caller's values are untouched.
bool CSelectedPointsDlg::EditPoint(double& x, double& y)
{
    CEditPointDlg dialog(this);
    dialog.m_dX = x;
    dialog.m_dY = y;
    if (dialog.DoModal() != platform::IDOK)
        return false;
    x = dialog.m_dX;
    y = dialog.m_dY;
    return true;
}

void CSelectedPointsDlg::OnModify()
{
    namespace d = detail_CSelectedPointsDlg;
    const int row = RowOf(m_nSelectedNumber);
    if (m_nSelectedNumber == 0 || row < 0) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return;
    }
    // The edit starts from the cell texts, so from three decimals: a point at 12.34567 is offered
    // as 12.346.
    double x = std::strtod(GetItemText(IDC_POINTS, row, 0).c_str(), nullptr);
    double y = std::strtod(GetItemText(IDC_POINTS, row, 1).c_str(), nullptr);
    if (EditPoint(x, y)) {
        if (CPickedPoint* record = m_points.Find(m_nSelectedNumber)) {
            record->x = x;
            record->y = y;
        }
        SetItemText(IDC_POINTS, row, 0, d::Format(x));
        SetItemText(IDC_POINTS, row, 1, d::Format(y));
    }
    // The selection is dropped after a cancelled edit too, so the next Modify needs a new pick.
    ClearSelection();
}

void CSelectedPointsDlg::OnDelete()
{
    const int row = RowOf(m_nSelectedNumber);
    if (m_nSelectedNumber == 0 || row < 0)
        return;
    // Record and row go together, then the selection is cleared so that m_nSelectedNumber does not
    // keep naming a deleted point. Without a selection nothing happens and no message appears,
    // unlike OnModify.
    m_points.Remove(m_nSelectedNumber);
    DeleteString(IDC_POINTS, row);
    ClearSelection();
    if (m_points.GetCount() == 0) {
        EnableDlgItem(IDC_MODIFY, false);
        EnableDlgItem(IDC_DELETE, false);
    }
}

void CSelectedPointsDlg::OnOK()
{
    // With a callback set the dialog does not close itself; ending it is left to the callback.
    if (m_onDone)
        m_onDone();
    else
        EndDialog(platform::IDOK);
}

void CSelectedPointsDlg::ClearSelection()
{
    // The members are set here as well, so they are cleared whether or not SetCurSel runs the
    // selection handler.
    SetCurSel(IDC_POINTS, -1);
    m_nSelectedNumber = 0;
    m_nSelectedItem = -1;
}

// The row of a point found by its number (rows move up after a delete).
int CSelectedPointsDlg::RowOf(int number) const
{
    const int count = GetCount(IDC_POINTS);
    for (int i = 0; i < count; ++i)
        if (static_cast<int>(GetItemData(IDC_POINTS, i)) == number)
            return i;
    return -1;
}
