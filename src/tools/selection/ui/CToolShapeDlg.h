#pragma once
// The "Tool shape" dialog: an "&OK" button and the picture of one tool's
// outline. The caller sets the picture's tool before showing the dialog and
// destroys the dialog before the tool.
#include "platform/ui/Dialog.h"

class CToolPictureWnd;

class CToolShapeDlg : public platform::Dialog {
public:
    // The least size of the picture, in pixels.
    enum : int { kPictureWidth = 360, kPictureHeight = 280 };
    explicit CToolShapeDlg(QWidget* parent = nullptr);

    CToolPictureWnd& Picture() { return *m_pPicture; }

protected:
    bool OnInitDialog() override;

private:
    CToolPictureWnd* m_pPicture = nullptr;
};
