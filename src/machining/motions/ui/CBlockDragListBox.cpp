/*
 * Shows the motions of a subprogram as list lines between a start line and an end line, and lets
 * the user edit, delete, reorder and choose where to insert. Each line carries its motion's item
 * number, and the start and end lines carry 0. TrackCurrent keeps the current row and its number,
 * on which the menu commands act. Deleting and dropping change the motions in m_pBlocks directly,
 * while editing and the insert position go out through callbacks.
 */
#include "machining/motions/ui/CBlockDragListBox.h"

#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>

#include "machining/motions/CSubProgramMotions.h"

namespace detail_cblockdraglistbox {

// Both prefixes must stay five characters long, because MarkLine swaps them by overwriting the
// first five characters of a line.
constexpr const char* kMark = "**   ";
constexpr const char* kNoMark = "     ";
constexpr const char* kEnd = "Subprogram end";
constexpr const char* kMarkedEnd = "** Subprogram end";

}  // namespace detail_cblockdraglistbox

CBlockDragListBox::CBlockDragListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    connect(this, &QListWidget::currentRowChanged, this, [this] { TrackCurrent(); });
}

void CBlockDragListBox::TrackCurrent()
{
    m_nCurLine = currentRow();
    m_nSelBlockId = ItemAt(m_nCurLine);
}

int CBlockDragListBox::ItemAt(int line) const
{
    const QListWidgetItem* it = line >= 0 ? item(line) : nullptr;
    return it ? it->data(kItemRole).toInt() : 0;
}

// A motion line cannot be taken for the end, whatever its name, since its five-character prefix
// fits neither text.
bool CBlockDragListBox::IsEndLine(int line) const
{
    const QListWidgetItem* it = line >= 0 ? item(line) : nullptr;
    if (it == nullptr)
        return false;
    const QString text = it->text();
    return text.compare(detail_cblockdraglistbox::kEnd, Qt::CaseInsensitive) == 0 ||
           text.compare(detail_cblockdraglistbox::kMarkedEnd, Qt::CaseInsensitive) == 0;
}

// An insertPosition of 0 marks the end line. With motions 3 and 7 and position 7, the line of
// motion 7 gets the stars and the end line stays plain.
void CBlockDragListBox::BuildLines(const std::string& name, int insertPosition)
{
    using namespace detail_cblockdraglistbox;
    const QSignalBlocker block(this);
    clear();
    auto add = [this](const std::string& text, int item) {
        auto* line = new QListWidgetItem(QString::fromStdString(text), this);
        line->setData(kItemRole, item);
    };
    add("Subprogram start (" + name + ")", 0);
    if (m_pBlocks != nullptr)
        for (const auto& motion : m_pBlocks->GetMotions()) {
            const int item = motion->GetSubprogramItemNumber();
            add((item == insertPosition ? kMark : kNoMark) + motion->GetName(), item);
        }
    add(insertPosition == 0 ? kMarkedEnd : kEnd, 0);
}

// The start line and a missing selection offer nothing, and the end line can only be inserted
// before.
std::vector<int> CBlockDragListBox::BlockMenuCommands() const
{
    if (m_nCurLine <= 0 || m_nCurLine >= count())
        return {};
    if (IsEndLine(m_nCurLine))
        return {ID_INSERT};
    return {ID_EDIT, ID_DELETE, ID_INSERT};
}

void CBlockDragListBox::ShowBlockMenu(const QPoint& global)
{
    const std::vector<int> commands = BlockMenuCommands();
    if (commands.empty())
        return;
    QMenu menu(this);
    for (int id : commands) {
        QAction* action = menu.addAction(id == ID_EDIT ? "&Edit" : id == ID_DELETE ? "&Delete" : "&Insert");
        action->setData(id);
    }
    int chosen = 0;
    if (m_menuRunner) {
        chosen = m_menuRunner(menu, global);
    } else if (QAction* action = menu.exec(global)) {
        chosen = action->data().toInt();
    }
    RunCommand(chosen);
}

// The result tells whether the id is a known command, not whether the command changed anything.
bool CBlockDragListBox::RunCommand(int id)
{
    switch (id) {
    case ID_EDIT:
        OnEditBlock();
        return true;
    case ID_DELETE:
        OnDeleteBlock();
        return true;
    case ID_INSERT:
        OnInsertHere();
        return true;
    default:
        return false;
    }
}

// The menu opens only when the button is released over the tracked current line. Right-button
// releases never reach the base class.
void CBlockDragListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const QPoint at = event->position().toPoint();
        const QListWidgetItem* current = item(m_nCurLine);
        if (current != nullptr && m_nCurLine != 0 && visualItemRect(current).contains(at))
            ShowBlockMenu(mapToGlobal(at));
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

void CBlockDragListBox::OnEditBlock()
{
    CSingleMotion* motion = m_pBlocks && m_nSelBlockId > 0 ? m_pBlocks->FindMotion(m_nSelBlockId) : nullptr;
    if (motion != nullptr && onEdit)
        onEdit(*motion);
}

void CBlockDragListBox::OnDeleteBlock()
{
    if (m_pBlocks == nullptr || m_nSelBlockId <= 0 || m_nCurLine <= 0)
        return;
    const QListWidgetItem* line = item(m_nCurLine);
    // Read before the line is destroyed, as the mark lives only in its text.
    const bool marked = line && line->text().startsWith(detail_cblockdraglistbox::kMark);
    if (!m_pBlocks->DeleteMotion(m_nSelBlockId))
        return;
    const int deleted = m_nCurLine;
    {
        const QSignalBlocker block(this);
        delete takeItem(deleted);
    }
    // With start, A, marked B and end, deleting B moves the end to row 2. It gets the mark, and
    // the callback receives its number 0.
    if (marked) {
        // The next line (another motion or the end) now stands where the
        // deleted one stood.
        MarkLine(deleted);
        if (onInsertPosition)
            onInsertPosition(ItemAt(deleted));
    }
    // The line now current is the one the next command acts on.
    TrackCurrent();
}

void CBlockDragListBox::MarkLine(int marked)
{
    using namespace detail_cblockdraglistbox;
    // Passing over all lines below the start also clears the former mark, so one line at most is
    // marked.
    for (int i = 1; i < count(); ++i) {
        QListWidgetItem* line = item(i);
        if (IsEndLine(i)) {
            line->setText(i == marked ? kMarkedEnd : kEnd);
            continue;
        }
        QString text = line->text();
        text.replace(0, 5, i == marked ? kMark : kNoMark);
        line->setText(text);
    }
}

void CBlockDragListBox::OnInsertHere()
{
    if (m_nCurLine <= 0 || m_nCurLine >= count())
        return;
    MarkLine(m_nCurLine);
    const int item = IsEndLine(m_nCurLine) ? 0 : m_nSelBlockId;
    if (item != 0 && (m_pBlocks == nullptr || m_pBlocks->FindMotion(item) == nullptr))
        return;
    if (onInsertPosition)
        onInsertPosition(item);
}

// The dragged line lands before the line at target. The start and end lines cannot be moved, and
// nothing can go above the start or below the end.
void CBlockDragListBox::Dropped(int source, int target)
{
    const int last = count() - 1;
    if (source > 0 && source < last && target > 0 && target <= last && target != source) {
        const QSignalBlocker block(this);
        QListWidgetItem* moving = takeItem(source);
        // Taking the line out shifts the later ones up by one. Moving row 1 to target 3 therefore
        // inserts at 2, while moving row 3 to target 1 inserts at 1.
        const int at = target > source ? target - 1 : target;
        insertItem(at, moving);
        setCurrentRow(at);
    }
    TakeOrderOfLines();
}

void CBlockDragListBox::TakeOrderOfLines()
{
    if (m_pBlocks == nullptr)
        return;
    std::vector<int> order;
    // The start and end lines have number 0 and so stay out of the order.
    for (int i = 0; i < count(); ++i)
        if (const int id = ItemAt(i); id > 0)
            order.push_back(id);
    m_pBlocks->ReorderMotions(order);
}

void CBlockDragListBox::dropEvent(QDropEvent* event)
{
    const int source = currentRow();
    const QModelIndex under = indexAt(event->position().toPoint());
    // A drop on empty space counts as a drop on the end line, which puts the motion last.
    const int target = under.isValid() ? under.row() : count() - 1;
    // Dropped moves the line itself. If a move action were reported, Qt would remove the selected
    // source row after the drag.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    Dropped(source, target);
}
