#pragma once
// The list of a subprogram's motions in the subprogram window: a header
// line, one line per motion with the "**" mark at the insertion point, and
// an end line. Lines are dragged to a new place (the motions follow), and a
// right click on the current line offers Edit, Delete and Insert.
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

class CSingleMotion;
class CSubProgramMotions;
class QMenu;

class CBlockDragListBox : public QListWidget {
public:
    enum : int { ID_EDIT = 20305, ID_DELETE = 20306, ID_INSERT = 20307 };
    // The role under which each line keeps its motion's item number (the
    // dialog helpers' item data role).
    static constexpr int kItemRole = Qt::UserRole + 1;

    explicit CBlockDragListBox(QWidget* parent = nullptr);

    // The lines of the subprogram with the insertion mark on the motion of
    // that item number (0: the end line).
    void BuildLines(const std::string& name, int insertPosition);
    // The commands of the popup for the current line: none on the header,
    // Insert alone on the end line, else Edit, Delete and Insert.
    std::vector<int> BlockMenuCommands() const;
    // Opens the popup at a screen point; the menu runner answers the chosen
    // command (tests replace it), 0 for none.
    void ShowBlockMenu(const QPoint& global);
    using MenuRunner = std::function<int(QMenu& menu, const QPoint& global)>;
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    bool RunCommand(int id);

    void OnEditBlock();
    // Removes the current line's motion and its line; when the mark stood on
    // it, the mark moves on to the next line and the view is told.
    void OnDeleteBlock();
    void OnInsertHere();
    // Moves the source line before the target line unless either is the
    // header or the source is the end line; then the motions take the
    // order of the lines.
    void Dropped(int sourceLine, int targetLine);

    int m_nCurLine = -1;
    int m_nSelBlockId = 0;
    CSubProgramMotions* m_pBlocks = nullptr;
    std::function<void(CSingleMotion& motion)> onEdit;
    std::function<void(int item)> onInsertPosition;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int ItemAt(int line) const;
    bool IsEndLine(int line) const;
    void TakeOrderOfLines();
    void MarkLine(int line);
    void TrackCurrent();

    MenuRunner m_menuRunner;
};
