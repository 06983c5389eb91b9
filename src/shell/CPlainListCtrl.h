#pragma once
// The framework's list control as it stands, without handlers of its own
// (no caller in this program).
#include <QTreeWidget>

class CPlainListCtrl : public QTreeWidget {
public:
    explicit CPlainListCtrl(QWidget* parent = nullptr) : QTreeWidget(parent) {}
};
