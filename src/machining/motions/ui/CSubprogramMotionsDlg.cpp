#include "machining/motions/ui/CSubprogramMotionsDlg.h"

#include <QAction>
#include <QListWidget>

#include "machining/motions/ui/CMotionPreviewPane.h"

CSubprogramMotionsDlg::CSubprogramMotionsDlg(CSubProgramMotions& subprogram, int commandId, QWidget* parent)
    : platform::Dialog(parent, "Single motion subprogram"), m_subprogram(subprogram), m_nCommand(commandId) {
    setModal(false);
    QListWidget* list = AddListBox(5631);
    m_pPane = new CMotionPreviewPane(&subprogram.GetMotions(), nullptr, this);
    AddControl(5633, m_pPane);
    AddButton(platform::IDOK, "Done");
    OnSelChange(5631, [this] { Selected(); });
    OnDoubleClick(5631, [this] { EditSelection(); });
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto add = [list](const char* text, std::function<void()> action) {
        auto* a = new QAction(QString::fromUtf8(text), list);
        QObject::connect(a, &QAction::triggered, list, std::move(action));
        list->addAction(a);
    };
    add("Edit", [this] { EditSelection(); });
    add("Delete", [this] { DeleteSelection(); });
    add("Insert", [this] { InsertAtSelection(); });
}

void CSubprogramMotionsDlg::BuildLines() {
    ResetContent(5631);
    AddString(5631, "Subprogram start (" + m_strName + ")");
    for (const auto& motion : m_subprogram.GetMotions()) {
        const int item = motion->GetSubprogramItemNumber();
        const int index = AddString(5631, (item == m_nInsertPosition ? "**   " : "     ") + motion->GetName());
        SetItemData(5631, index, item);
    }
    AddString(5631, m_nInsertPosition != 0 ? "Subprogram end" : "** Subprogram end");
}

bool CSubprogramMotionsDlg::OnInitDialog() {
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
        const int at = count < 2 ? count : count - 1;
        InsertString(5631, at, text);
        SetItemData(5631, at, item);
        return;
    }
    if (m_nSelectedLine < 0) return;
    DeleteString(5631, m_nSelectedLine);
    InsertString(5631, m_nSelectedLine, text);
    SetItemData(5631, m_nSelectedLine, m_nSelectedItem);
}

void CSubprogramMotionsDlg::Selected() {
    m_nSelectedLine = GetCurSel(5631);
    if (m_nSelectedLine < 0) return;
    m_nSelectedItem = static_cast<int>(GetItemData(5631, m_nSelectedLine));
    if (QWidget* list = GetDlgItem(5631))
        list->setToolTip(QString::fromStdString(GetItemText(5631, m_nSelectedLine)));
    if (m_pPane != nullptr) m_pPane->update();
}

void CSubprogramMotionsDlg::EditSelection() {
    CSingleMotion* motion = m_nSelectedItem > 0 ? m_subprogram.FindMotion(m_nSelectedItem) : nullptr;
    if (motion != nullptr && onEdit) onEdit(*motion);
}

void CSubprogramMotionsDlg::DeleteSelection() {
    if (m_nSelectedItem <= 0 || !m_subprogram.DeleteMotion(m_nSelectedItem)) return;
    if (m_nInsertPosition == m_nSelectedItem) m_nInsertPosition = 0;
    m_nSelectedLine = m_nSelectedItem = -1;
    BuildLines();
}

void CSubprogramMotionsDlg::InsertAtSelection() {
    const int last = GetCount(5631) - 1;
    if (m_nSelectedLine <= 0) return;
    m_nInsertPosition = m_nSelectedLine == last ? 0 : m_nSelectedItem;
    BuildLines();
    if (onInsertPosition) onInsertPosition(m_nInsertPosition);
}

void CSubprogramMotionsDlg::OnOK() {
    // "Done" ends the definition; the view destroys the dialog.
    if (onDone) onDone();
    else EndDialog(platform::IDOK);
}
