#pragma once
// A static text with a font of its own (a label of the coordinate entry bar).
#include <QLabel>

class CFontStatic : public QLabel {
public:
    explicit CFontStatic(QWidget* parent = nullptr) : QLabel(parent) {}
    // The entry bar calls it after taking over its control; nothing to do.
    void Init() {}
};
