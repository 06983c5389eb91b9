/*
 * Builds a plain fixed-pitch character format in the constructor, which takes effect only when
 * ApplyDefaultFormat is called.
 */
#include "shell/CFixedFontRichEdit.h"

#include <QTextCursor>

CFixedFontRichEdit::CFixedFontRichEdit(QWidget* parent) : QTextEdit(parent)
{
    QFont font("Courier New");
    // Lets Qt choose another typewriter font where Courier New is not installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    font.setWeight(QFont::Normal);
    m_cf.setFont(font);
    m_cf.setFontFixedPitch(true);
    m_cf.setForeground(Qt::black);
    m_cf.setFontUnderline(false);
    m_cf.setFontStrikeOut(false);
    m_cf.setFontItalic(false);
    m_cf.setVerticalAlignment(QTextCharFormat::AlignNormal);
}

void CFixedFontRichEdit::ApplyDefaultFormat()
{
    selectAll();
    textCursor().mergeCharFormat(m_cf);
    // The merge above reaches only existing text; this one covers what is typed next.
    mergeCurrentCharFormat(m_cf);
    document()->setDefaultFont(m_cf.font());
    QTextCursor start(document());
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
}
