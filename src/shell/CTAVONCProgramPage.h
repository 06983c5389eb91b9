#pragma once
// The NC program page of the pane sheet: hosts the NC program text editor
// and turns the frame's edit codes into editor commands.
#include <QWidget>

class CNCProgramEditCtrl;

class CTAVONCProgramPage : public QWidget {
public:
    // Edit codes of the frame's Edit commands.
    enum : int { EDIT_UNDO = 1, EDIT_CUT = 2, EDIT_COPY = 3, EDIT_PASTE = 4, EDIT_DELETE = 5,
                 EDIT_SELECT_ALL = 6, EDIT_FIND = 7, EDIT_FIND_NEXT = 8, EDIT_FIND_REPLACE = 9,
                 EDIT_GOTO_LINE = 10 };

    explicit CTAVONCProgramPage(QWidget* parent = nullptr);
    ~CTAVONCProgramPage() override;

    CNCProgramEditCtrl* GetEditCtrl() const { return m_pEdit; }
    // The editor request (WM_USER+130): 1 when the code is known.
    int OnEditRequest(int code);
    void HighlightLine(int lineIndex);

private:
    CNCProgramEditCtrl* m_pEdit = nullptr;
};
