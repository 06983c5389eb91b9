#pragma once
// 'Single motion subprogram': the modeless list of a subprogram's motions
// between its start and end lines while the user defines or modifies it,
// with the "**" mark where the next motion goes, the preview pane and
// "Done". Edit, Delete and Insert of its list act on the selected line;
// its lines are dragged to reorder the motions.
#include <functional>
#include <string>

#include "machining/motions/CSubProgramMotions.h"
#include "platform/ui/Dialog.h"

class CBlockDragListBox;
class CMotionPreviewPane;

class CSubprogramMotionsDlg : public platform::Dialog {
public:
    CSubprogramMotionsDlg(CSubProgramMotions& subprogram, int commandId, QWidget* parent = nullptr);

    std::string m_strName;
    // The view's subprogram insertion position (an item number, 0 for the end).
    int m_nInsertPosition = 0;
    int m_nSelectedLine = -1;
    int m_nSelectedItem = -1;
    // The view's parts: ending the definition, the insert position, editing a motion.
    std::function<void()> onDone;
    std::function<void(int item)> onInsertPosition;
    std::function<void(CSingleMotion& motion)> onEdit;
    int* cursorShown = nullptr;

    // Mode 1 rebuilds the list with the insertion position item; otherwise an
    // item other than -1 adds the text as a line before the end line, and -1
    // replaces the selected line.
    void RefreshList(const std::string& text, int item, int mode);
    // The context menu's commands.
    void EditSelection();
    void DeleteSelection();
    void InsertAtSelection();
    CMotionPreviewPane* Pane() const { return m_pPane; }
    // Moves the shown window to the lower right of the main window, clear of
    // the drawing's middle: its list ends 25 pixels from the right edge and
    // 274 above the bottom edge (less when the main window is too small).
    void PlaceAtLowerRight(const QWidget& frame);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void BuildLines();
    void Selected();

    CSubProgramMotions& m_subprogram;
    int m_nCommand;
    CMotionPreviewPane* m_pPane = nullptr;
    CBlockDragListBox* m_pList = nullptr;
};
