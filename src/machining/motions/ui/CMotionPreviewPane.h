#pragma once
// The pane over the preview frame of the subprogram motion dialog: black,
// drawing nothing of its own. A mouse move over it brings back a cursor that
// the main frame has hidden.
#include <QWidget>

#include "machining/motions/CSubProgramMotions.h"

class CMotionPreviewPane : public QWidget {
public:
    // cursorShown: the main frame's cursor-shown flag (0 while hidden).
    CMotionPreviewPane(const CSubProgramMotionList* motions, int* cursorShown, QWidget* parent);

    const CSubProgramMotionList* GetMotionList() const { return m_pMotions; }
    int ShowCursorCalls() const { return m_nShowCalls; }
    void SetCursorFlag(int* cursorShown) { m_pCursorShown = cursorShown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void BringCursorBack();

    const CSubProgramMotionList* m_pMotions;
    int* m_pCursorShown;
    int m_nShowCalls = 0;
};
