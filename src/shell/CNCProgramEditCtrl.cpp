/*
 * Edits an NC program as plain text and moves it between disk and editor. File bytes are decoded
 * to text with bare line feeds, while line ends and encoding are remembered in the properties
 * "crlf" and "latin1", from which saving rebuilds the bytes. Command ids meet in OnCommand;
 * searching and going to a line then share one coloured highlight, which is separate from the text
 * selection and vanishes when the mouse moves. Pasted, dropped and command-inserted text is
 * measured against kTextLimit before it reaches the document. Prompts come from callbacks when
 * these are set, otherwise from the built-in dialogs.
 */
#include "shell/CNCProgramEditCtrl.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/FileException.h"
#include "platform/ui/Dialog.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <memory>

namespace detail_nceditctrl {

// Shared by loading and the guarded insertions. The size in the words is not derived from
// kTextLimit, so the two have to be changed together.
const char* const kTooLarge = "The NC program file should not be greater than 16 MB";

// Ids of the fields of the find and go-to prompts.
enum : int { IDC_FIND_TEXT = 1001, IDC_MATCH_CASE = 1002, IDC_WHOLE_WORD = 1003, IDC_LINE_NUMBER = 1004 };

// Decoded text with LF line ends, plus the two facts about the file that the text itself no longer
// shows and that saving needs.
struct TextOfFile {
    QString text;
    bool crlf = false;
    bool latin1 = false;
};

// Tries UTF-8 first, because a wrong guess shows up there as a decoding error, whereas Latin-1
// accepts any byte. For example, the bytes 47 30 E4 0D 0A are not valid UTF-8, so they become
// "G0ä" and a line feed, with both latin1 and crlf set.
TextOfFile DecodeNCText(const std::string& bytes)
{
    TextOfFile result;
    QStringDecoder decoder(QStringDecoder::Utf8);
    result.text = decoder(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())));
    if (decoder.hasError()) {
        result.text = QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()));
        result.latin1 = true;
    }
    // One CR LF pair anywhere marks the whole text. The flag has to be taken before the next line
    // removes the pairs.
    result.crlf = result.text.contains(QStringLiteral("\r\n"));
    result.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

}  // namespace detail_nceditctrl

CNCProgramEditCtrl::CNCProgramEditCtrl(QWidget* parent) : QPlainTextEdit(parent)
{
    // Without wrapping, one block is one line on screen, which ScrollLineToSecond relies on when
    // it uses a line index as a scroll position.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setMouseTracking(true);
    // Mouse moves must arrive with no button pressed too, since mouseMoveEvent takes the focus and
    // drops the highlight on them.
    viewport()->setMouseTracking(true);
    // Text that was never loaded from a file is therefore written as UTF-8 with LF line ends.
    setProperty("crlf", false);
    setProperty("latin1", false);
}

CNCProgramEditCtrl::~CNCProgramEditCtrl() = default;

// Loads when load is non-zero, otherwise saves; returns 1 on success and 0 after telling the user
// what failed. A failed load leaves the present text alone, because SetFileText runs only once the
// bytes are complete. The change mark is not cleared in either direction.
int CNCProgramEditCtrl::StreamFile(const std::string& path, int load)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors form a stack, so the one pushed above must be popped exactly once; the
    // destructor does that on every return path.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;

    if (load) {
        std::string bytes;
        const platform::FileException failure =
            platform::ReadWholeFile(path, bytes, static_cast<std::uint64_t>(kTextLimit - 1));
        // Tested ahead of the general failure so that an oversized file gets the program's own
        // message.
        if (failure.cause == platform::FileException::tooLarge) {
            platform::DoMessageBox(detail_nceditctrl::kTooLarge, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return 0;
        }
        if (failure.Failed()) {
            platform::ShowFileException(failure);
            return 0;
        }
        SetFileText(bytes);
        viewport()->update();
        return 1;
    }

    const std::string bytes = GetFileText();
    const platform::FileException failure = platform::WriteFileAtomically(path, bytes.data(), bytes.size());
    if (failure.Failed()) {
        platform::ShowFileException(failure);
        return 0;
    }
    return 1;
}

void CNCProgramEditCtrl::SetFileText(const std::string& bytes)
{
    const detail_nceditctrl::TextOfFile decoded = detail_nceditctrl::DecodeNCText(bytes);
    // setPlainText resets the document's modified state, so it is read beforehand and put back
    // afterwards.
    const bool wasModified = document()->isModified();
    // The highlight's positions belong to the old text and mean nothing in the new one.
    m_nHighlightStart = m_nHighlightEnd = -1;
    setExtraSelections({});
    setPlainText(decoded.text);
    // Loading does not clear the change mark: the document does.
    document()->setModified(wasModified);
    setProperty("crlf", decoded.crlf);
    setProperty("latin1", decoded.latin1);
}

// Reverses DecodeNCText: LF becomes CR LF if the file had it, then the text is encoded as the file
// was. "N10" and "N20" on two lines of a CR LF file give N10, CR, LF, N20.
std::string CNCProgramEditCtrl::GetFileText() const
{
    QString text = toPlainText();
    if (property("crlf").toBool())
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QByteArray bytes = property("latin1").toBool() ? text.toLatin1() : text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void CNCProgramEditCtrl::SetEditorFont(const std::string& faceName)
{
    QFont font(QString::fromStdString(faceName), 10);
    // The hint steers the choice of a substitute font when the named face is not installed.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    setFont(font);
    document()->setDefaultFont(font);
    QTextCursor cursor = textCursor();
    // Moving without KeepAnchor also drops the selection, so the caret ends at the start of the
    // program with nothing selected.
    cursor.setPosition(0);
    setTextCursor(cursor);
}

// True means the id belongs to the editor, not that something changed: a refused paste or a
// cancelled prompt still returns true. False lets the caller offer the command elsewhere.
bool CNCProgramEditCtrl::OnCommand(unsigned id)
{
    switch (id) {
    case ID_NC_UNDO: undo(); return true;
    case ID_NC_CUT: cut(); return true;
    case ID_NC_COPY: copy(); return true;
    case ID_NC_PASTE: PasteWithGuard(); viewport()->update(); return true;
    case ID_NC_DELETE: textCursor().removeSelectedText(); return true;
    case ID_NC_SELECT_ALL: selectAll(); return true;
    case ID_NC_FIND: OnFind(); return true;
    case ID_NC_FIND_NEXT: FindNext(); return true;
    case ID_NC_FIND_REPLACE:
        if (m_replacePrompt)
            m_replacePrompt();
        else
            OnFind();
        return true;
    case ID_NC_GOTO_LINE: OnGoToLine(); return true;
    default: return false;
    }
}

void CNCProgramEditCtrl::ReportEndReached()
{
    platform::DoMessageBox(platform::LoadString(40510), platform::MB_OK | platform::MB_ICONINFORMATION);
    m_bEndReached = 1;
}

// The scroll bar counts lines from 0, so index 7 scrolls to 6 and leaves one line of context
// above. Index 0 would give -1 and is held at 0.
void CNCProgramEditCtrl::ScrollLineToSecond(int lineIndex)
{
    verticalScrollBar()->setValue(std::max(0, lineIndex - 1));
}

// Colours a range through an extra selection, which changes neither the text, the caret nor the
// modified state. An empty or negative range, such as -1, -1, clears the colour.
void CNCProgramEditCtrl::SetHighlightRange(int start, int end)
{
    m_nHighlightStart = start;
    m_nHighlightEnd = end;
    QList<QTextEdit::ExtraSelection> selections;
    if (start >= 0 && end > start) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(start);
        // characterCount includes the closing paragraph separator, so the last valid position is
        // one less. In "G0", line feed, "M30" the count is 7; the last block starts at 3 with
        // length 4, giving end 7, which is cut to 6.
        mark.cursor.setPosition(std::min(end, document()->characterCount() - 1), QTextCursor::KeepAnchor);
        mark.format.setForeground(QColor(0, 0, 255));
        mark.format.setFontWeight(QFont::Bold);
        selections.append(mark);
    }
    setExtraSelections(selections);
}

void CNCProgramEditCtrl::RemoveHighlight()
{
    // Mouse moves call this constantly, so nothing is rebuilt when no highlight is set.
    if (m_nHighlightStart != -1 || m_nHighlightEnd != -1)
        SetHighlightRange(-1, -1);
}

// Returns the position of the match or -1; selects it when found.
int CNCProgramEditCtrl::SearchFrom(int position)
{
    QTextDocument::FindFlags flags;
    if (m_bMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (m_bWholeWord)
        flags |= QTextDocument::FindWholeWords;
    // Searches forward to the end of the text and does not wrap round to the start.
    const QTextCursor found = document()->find(QString::fromStdString(m_strFindText), position, flags);
    // An empty search text counts as not found, so callers report the end instead of selecting
    // nothing.
    if (found.isNull() || m_strFindText.empty())
        return -1;
    ScrollLineToSecond(found.block().blockNumber());
    setTextCursor(found);
    return found.selectionStart();
}

void CNCProgramEditCtrl::OnFind()
{
    // The prompt works on copies, so cancelling keeps the previous search for FindNext.
    std::string text = m_strFindText;
    int matchCase = m_bMatchCase;
    int wholeWord = m_bWholeWord;
    const bool chosen = m_findPrompt ? m_findPrompt(text, matchCase, wholeWord)
                                     : DefaultFindPrompt(text, matchCase, wholeWord);
    if (!chosen)
        return;
    m_strFindText = text;
    m_bMatchCase = matchCase;
    m_bWholeWord = wholeWord;
    // A new search starts at the top of the program, wherever the caret stands.
    if (SearchFrom(0) < 0)
        ReportEndReached();
    setFocus();
}

// Continues behind the current selection, which after a hit is the match itself: in "G1 G1" the
// first match covers 0 to 2, so the next search starts at 2 and finds 3. Returns 1 and highlights
// the whole line on a hit, or 0 after the end message, with the old highlight gone.
int CNCProgramEditCtrl::FindNext()
{
    const int from = textCursor().selectionEnd();
    RemoveHighlight();
    const int at = SearchFrom(from);
    if (at < 0) {
        ReportEndReached();
        return 0;
    }
    const QTextBlock block = document()->findBlock(at);
    SetHighlightRange(block.position(), block.position() + block.length());
    return 1;
}

void CNCProgramEditCtrl::OnGoToLine()
{
    int number = m_nGoToLine;
    const bool chosen = m_linePrompt ? m_linePrompt(number) : DefaultLinePrompt(number);
    if (!chosen)
        return;
    // Kept whether or not the line exists, so the next prompt offers the number last entered.
    m_nGoToLine = number;
    if (number >= document()->blockCount())
        ReportEndReached();
    else
        HighlightLine(number - 1);
    setFocus();
}

// Takes a line index from 0; -1 removes the highlight, and an index without a line changes
// nothing. The caret moves as well, so a following FindNext goes on from the end of this line.
void CNCProgramEditCtrl::HighlightLine(int lineIndex)
{
    if (lineIndex == -1) {
        RemoveHighlight();
        return;
    }
    const QTextBlock block = document()->findBlockByNumber(lineIndex);
    if (!block.isValid())
        return;
    ScrollLineToSecond(lineIndex);
    RemoveHighlight();
    SetHighlightRange(block.position(), block.position() + block.length());
    // The selection ends on the line itself, not at the start of the next:
    // the cursor's line is the one the status bar names.
    QTextCursor cursor(document());
    cursor.setPosition(block.position());
    // A block's length counts its line end, hence the -1: "G0" at position 0 has length 3 and is
    // selected from 0 to 2.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int CNCProgramEditCtrl::IsModified() const
{
    return document()->isModified() ? 1 : 0;
}

void CNCProgramEditCtrl::SetModified(int flag)
{
    document()->setModified(flag != 0);
}

// The argument is the net growth and may be negative when a longer selection is replaced: 5
// characters over 20 selected count as -15. The comparison is strict, so the text stays at
// kTextLimit - 1 at most, the same figure StreamFile allows in bytes.
bool CNCProgramEditCtrl::PasteGuardAllows(long long clipboardLength) const
{
    const long long current = document()->characterCount() - 1;
    return clipboardLength + current < kTextLimit;
}

bool CNCProgramEditCtrl::PasteWithGuard()
{
    const QClipboard* clipboard = QApplication::clipboard();
    const long long length = clipboard ? clipboard->text().size() : 0;
    // Counts the clipboard in full, without deducting the selection to be replaced. paste() then
    // reaches insertFromMimeData, whose check does deduct it and so passes whenever this one did;
    // the message cannot appear twice.
    if (!PasteGuardAllows(length)) {
        platform::DoMessageBox(detail_nceditctrl::kTooLarge, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    paste();
    return true;
}

// shella: a command's text at the caret, in place of the selection.
bool CNCProgramEditCtrl::InsertTextWithGuard(const std::string& text)
{
    const QString inserted = QString::fromStdString(text);
    const long long replaced = textCursor().selectedText().size();
    if (!PasteGuardAllows(inserted.size() - replaced)) {
        platform::DoMessageBox(detail_nceditctrl::kTooLarge, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    // textCursor() returns a copy, but editing through it changes the document, and the control's
    // own caret moves along with the change.
    textCursor().insertText(inserted);
    ensureCursorVisible();
    return true;
}

bool CNCProgramEditCtrl::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

// Qt brings both pastes and drops of text here, so the limit also holds for those that do not come
// through PasteWithGuard.
void CNCProgramEditCtrl::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    const long long replaced = textCursor().selectionEnd() - textCursor().selectionStart();
    // Measured before CR LF is shortened to LF, so the count is never below what is really
    // inserted.
    if (!PasteGuardAllows(source->text().size() - replaced)) {
        platform::DoMessageBox(detail_nceditctrl::kTooLarge, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    QString text = source->text();
    // Keeps the document to LF line ends, the form GetFileText expects when it restores CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textCursor().insertText(text);
    ensureCursorVisible();
}

// Counted from 1 for display, with a tab as one character: a caret before the first character is
// in column 1.
int CNCProgramEditCtrl::GetCaretColumn() const
{
    return textCursor().positionInBlock() + 1;
}

int CNCProgramEditCtrl::GetCaretLine() const
{
    return textCursor().blockNumber() + 1;
}

bool CNCProgramEditCtrl::event(QEvent* event)
{
    // F3 is the control's own key (it searches on the key's release): the
    // window's shortcut for Find next must not search as well on the press.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt deliver F3 as an ordinary key press to this control
            // instead of triggering the shortcut.
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void CNCProgramEditCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Find))
        OnFind();
    QPlainTextEdit::keyPressEvent(event);
}

void CNCProgramEditCtrl::keyReleaseEvent(QKeyEvent* event)
{
    // A held key also produces repeated release events; ignoring them gives one search for each
    // real press.
    if (event->key() == Qt::Key_F3 && !event->isAutoRepeat())
        FindNext();
    QPlainTextEdit::keyReleaseEvent(event);
}

void CNCProgramEditCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus();
    viewport()->unsetCursor();
    // Only the colour goes; a match or line selected by a search stays selected.
    RemoveHighlight();
    QPlainTextEdit::mouseMoveEvent(event);
}

// The caller takes over the menu and deletes it, though it has the control as parent. An entry
// with id 0 is a separator, and "F3" in the text is only a label, since keyReleaseEvent handles
// the key.
QMenu* CNCProgramEditCtrl::BuildContextMenu()
{
    auto* menu = new QMenu(this);
    const struct {
        unsigned id;
        const char* text;
    } entries[] = {{ID_NC_UNDO, "&Undo"},          {0, nullptr},
                   {ID_NC_CUT, "Cu&t"},            {ID_NC_COPY, "&Copy"},
                   {ID_NC_PASTE, "&Paste"},        {ID_NC_DELETE, "&Delete"},
                   {0, nullptr},                   {ID_NC_FIND, "&Find"},
                   {ID_NC_FIND_NEXT, "Find &next     F3"},
                   {ID_NC_FIND_REPLACE, "Find and &replace"},
                   {0, nullptr},                   {ID_NC_SELECT_ALL, "Select &All"},
                   {ID_NC_GOTO_LINE, "&Go to line number"}};
    for (const auto& entry : entries) {
        if (entry.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        // Copied for the lambda, which runs after the loop and the local table are gone.
        const unsigned id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    return menu;
}

void CNCProgramEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // exec returns only when the menu has closed, so the chosen command runs while the menu still
    // exists; it is deleted on leaving.
    std::unique_ptr<QMenu> menu(BuildContextMenu());
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? QPoint(600, 500) : event->globalPos();
    menu->exec(at);
}

// The arguments supply the initial values and are overwritten only on OK.
bool CNCProgramEditCtrl::DefaultFindPrompt(std::string& text, int& matchCase, int& wholeWord)
{
    using namespace detail_nceditctrl;
    platform::Dialog dialog(this, "Find");
    dialog.AddEdit(IDC_FIND_TEXT, "Find what:");
    dialog.AddCheckBox(IDC_MATCH_CASE, "Match case");
    dialog.AddCheckBox(IDC_WHOLE_WORD, "Match whole word only");
    dialog.AddOkCancel();
    dialog.SetDlgItemText(IDC_FIND_TEXT, text);
    dialog.CheckDlgButton(IDC_MATCH_CASE, matchCase);
    dialog.CheckDlgButton(IDC_WHOLE_WORD, wholeWord);
    if (dialog.DoModal() != platform::IDOK)
        return false;
    text = dialog.GetDlgItemText(IDC_FIND_TEXT);
    matchCase = dialog.IsDlgButtonChecked(IDC_MATCH_CASE);
    wholeWord = dialog.IsDlgButtonChecked(IDC_WHOLE_WORD);
    return true;
}

// Asks again after a wrong entry, starting from the caller's number, until a valid one is given or
// the user cancels.
bool CNCProgramEditCtrl::DefaultLinePrompt(int& lineNumber)
{
    using namespace detail_nceditctrl;
    for (;;) {
        platform::Dialog dialog(this, platform::LoadString(32939));
        dialog.AddEdit(IDC_LINE_NUMBER, platform::LoadString(32939));
        dialog.AddOkCancel();
        dialog.SetDlgItemInt(IDC_LINE_NUMBER, lineNumber);
        if (dialog.DoModal() != platform::IDOK)
            return false;
        bool translated = false;
        const int value = dialog.GetDlgItemInt(IDC_LINE_NUMBER, &translated, false);
        // Zero must not get through: OnGoToLine passes number - 1 on, and HighlightLine takes -1
        // as the order to remove the highlight. A callback set in place of this prompt has to keep
        // the same rule.
        if (translated && value > 0) {
            lineNumber = value;
            return true;
        }
        platform::DoMessageBox(platform::LoadString(40318), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
}
