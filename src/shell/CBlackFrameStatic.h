#pragma once
// A static of the black-frame kind on a black background, with the cross
// cursor (no caller in this program).
#include <QFrame>

class CBlackFrameStatic : public QFrame {
public:
    static constexpr int kControlId = 5087;
    // Creates the static at the rectangle of the parent, shown at once.
    static CBlackFrameStatic* Create(const QRect& rect, QWidget* parent);
    explicit CBlackFrameStatic(QWidget* parent = nullptr);
};
