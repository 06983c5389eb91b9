#pragma once
// The text box of the 'Text' dialog: a rich edit box whose default character
// format is Courier New, 10 points, fixed pitch, plain and black.
#include <QTextCharFormat>
#include <QTextEdit>

class CFixedFontRichEdit : public QTextEdit {
public:
    explicit CFixedFontRichEdit(QWidget* parent = nullptr);

    // Makes m_cf the default format: all selected, the format set, the caret
    // put at the start.
    void ApplyDefaultFormat();

    QTextCharFormat m_cf;
};
