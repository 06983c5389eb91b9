#pragma once
// An edit box that takes digits only, or with the expression switch also the
// characters of an arithmetic expression (+ - * / .).
#include <QLineEdit>

class CDigitEdit : public QLineEdit {
public:
    explicit CDigitEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    // True when the character is passed on to the edit box.
    bool Accepts(QChar character) const;

    int m_bExpression = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
