/*
 * Shows the motions of one subprogram in a draggable list with a preview pane, both working on the
 * object given at construction, which must outlive the dialog. Edits and new insert positions made
 * in the list pass through lambdas to the owner's callbacks; in the other direction RefreshList
 * brings the lines up to date.
 */
#include "machining/motions/ui/CSubprogramMotionsDlg.h"

#include <QAction>
#include <QListWidget>

#include <algorithm>

#include "machining/motions/ui/CBlockDragListBox.h"
#include "machining/motions/ui/CMotionPreviewPane.h"
#include "platform/base/MessageService.h"

CSubprogramMotionsDlg::CSubprogramMotionsDlg(CSubProgramMotions& subprogram, int commandId, QWidget* parent)
    : platform::Dialog(parent, "Single motion subprogram"), m_subprogram(subprogram), m_nCommand(commandId) {
    SetHelpContext(platform::kDialogHelpBase + 3056);
    setModal(false);
    m_pList = new CBlockDragListBox;
    m_pList->m_pBlocks = &subprogram;
    AddControl(5631, m_pList);
    m_pPane = new CMotionPreviewPane(&subprogram.GetMotions(), nullptr, this);
    AddControl(5633, m_pPane);
    AddButton(platform::IDOK, "Done");
    OnSelChange(5631, [this] { Selected(); });
    OnDoubleClick(5631, [this] { EditSelection(); });
    // The list edits the motions itself; the view hears of it through these.
    m_pList->onEdit = [this](CSingleMotion& motion) {
        if (onEdit) onEdit(motion);
    };
    m_pList->onInsertPosition = [this](int item) {
        m_nInsertPosition = item;
        if (onInsertPosition) onInsertPosition(item);
    };
}

void CSubprogramMotionsDlg::BuildLines() {
    m_pList->BuildLines(m_strName, m_nInsertPosition);
}

bool CSubprogramMotionsDlg::OnInitDialog() {
    // The flag pointer and the name are public members filled in after construction, so they are
    // first used here.
    m_pPane->SetCursorFlag(cursorShown);
    BuildLines();
    return true;
}

void CSubprogramMotionsDlg::RefreshList(const std::string& text, int item, int mode) {
    if (m_pPane != nullptr) m_pPane->update();
    if (mode == 1) {
        m_nInsertPosition = item;
        BuildLines();
        return;
    }
    const int count = GetCount(5631);
    if (item != -1) {
        // The last line is the end line: with 5 lines the new one goes to index 4 and the end line
        // moves to 5. With 0 or 1 lines it is appended.
        const int at = count < 2 ? count : count - 1;
        InsertString(5631, at, text);
        SetItemData(5631, at, item);
        return;
    }
    if (m_nSelectedLine < 0) return;
    // The item number and the selection go with the deleted line, so both are set again on its
    // replacement.
    DeleteString(5631, m_nSelectedLine);
    InsertString(5631, m_nSelectedLine, text);
    SetItemData(5631, m_nSelectedLine, m_nSelectedItem);
    SetCurSel(5631, m_nSelectedLine);
}

void CSubprogramMotionsDlg::Selected() {
    m_nSelectedLine = GetCurSel(5631);
    if (m_nSelectedLine < 0) return;
    m_nSelectedItem = static_cast<int>(GetItemData(5631, m_nSelectedLine));
    if (QWidget* list = GetDlgItem(5631))
        list->setToolTip(QString::fromStdString(GetItemText(5631, m_nSelectedLine)));
    if (m_pPane != nullptr) m_pPane->update();
}

void CSubprogramMotionsDlg::PlaceAtLowerRight(const QWidget& frame) {
    const QSize list = m_pList->viewport()->size();
    const QSize outer = frameGeometry().size();
    // Wholly inside the main window, whatever the sizes of list and window.
    const int x = std::min(frame.width() - list.width() - 25, frame.width() - outer.width());
    // For a frame 900 high, a list 400 and a window 450, y is the smaller of 226 and 450, so 226;
    // a window 700 high gives 200 instead.
    const int y = std::min(frame.height() - list.height() - 274, frame.height() - outer.height());
    const QPoint at(std::max(0, x), std::max(0, y));
    move(frame.mapToGlobal(at));
    raise();
}

void CSubprogramMotionsDlg::EditSelection() { m_pList->OnEditBlock(); }

void CSubprogramMotionsDlg::DeleteSelection() {
    m_pList->OnDeleteBlock();
    if (m_pPane != nullptr) m_pPane->update();
}

void CSubprogramMotionsDlg::InsertAtSelection() { m_pList->OnInsertHere(); }

// The dialog may be gone once onDone returns, so no member may be used after that call.
void CSubprogramMotionsDlg::OnOK() {
    // "Done" ends the definition; the view destroys the dialog.
    if (onDone) onDone();
    else EndDialog(platform::IDOK);
}
