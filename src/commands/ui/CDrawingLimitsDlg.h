#pragma once
// The 'Drawing area limits' dialog (template 3011): the lathe's X (the
// drawing's Y) and Z (the drawing's X) ranges.
#include "platform/ui/Dialog.h"

class CDrawingLimitsDlg : public platform::Dialog {
public:
    enum : int { kYMin = 5468, kYMax = 5470, kUnusedMin = 5472, kUnusedMax = 5471, kXMin = 5467,
                 kXMax = 5469, kUnusedLabel = 5651 };

    explicit CDrawingLimitsDlg(QWidget* parent = nullptr);
    double m_dYMin = -200.0, m_dYMax = 200.0, m_dXMin = -500.0, m_dXMax = 80.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
