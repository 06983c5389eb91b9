#include "shell/CDigitEdit.h"

#include <QKeyEvent>

bool CDigitEdit::Accepts(QChar c) const
{
    if (c.isDigit() && c.unicode() < 128)
        return true;
    if (c == QChar('\b'))
        return true;
    return m_bExpression != 0 && QStringLiteral("+-*/.").contains(c);
}

void CDigitEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys that type nothing (arrows, Delete, Home) go on; typed characters
    // pass the filter one by one.
    if (event->key() == Qt::Key_Backspace || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar c : event->text())
        if (!Accepts(c))
            return;
    QLineEdit::keyPressEvent(event);
}
