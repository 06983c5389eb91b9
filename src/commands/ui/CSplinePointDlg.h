#pragma once
// The popup of the spline edit (template 438): a small window without a
// caption whose items end it with their code when clicked; the item under
// the mouse is shown inverted.
#include <QPoint>

#include "platform/ui/Dialog.h"

class CSplinePointDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 438,
        IDC_INSERT = 7191,
        IDC_REMOVE = 7192,
        IDC_RELOCATE = 7193,
        IDC_CANCEL_ITEM = 7194,
        IDC_DONE = 7195,
    };

    explicit CSplinePointDlg(QWidget* parent = nullptr);

    // The item id of a code (1 to 5) and the code of an item id; 0 for others.
    static int ItemOfCode(int code);
    static int CodeOfItem(int id);

    // Inverts the item of the code (1 to 5); twice restores it.
    void HighlightItem(int code);
    bool IsHighlighted(int code) const;
    // What a mouse move and a release at a point of the popup do.
    void MouseMovedTo(const QPoint& at);
    void MouseReleased();

    int m_nHotItem = -1;

protected:
    bool OnInitDialog() override;
    // Enter takes nothing; Escape is Cancel.
    void OnOK() override {}
    void OnCancel() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool inverted_[6] = {};
};
