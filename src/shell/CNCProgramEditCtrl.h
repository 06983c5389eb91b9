#pragma once
// The editor of the NC program text in the NC program page: plain text in a
// fixed-pitch font, with find, find next, go to line, a highlighted line, the
// 16 MB guard for loading and pasting, the caret column for the status bar
// and a change mark.
#include <QPlainTextEdit>

#include <functional>
#include <string>

class QMenu;

class CNCProgramEditCtrl : public QPlainTextEdit {
    // Its own meta-object, so qobject_cast and findChildren tell it from
    // the other widgets of its base class.
    Q_OBJECT

public:
    // NC program texts must stay below this many bytes (and characters).
    static constexpr long long kTextLimit = 16777215;

    // Context menu commands.
    enum : unsigned {
        ID_NC_UNDO = 20285, ID_NC_CUT = 20286, ID_NC_COPY = 20287, ID_NC_PASTE = 20288,
        ID_NC_DELETE = 20289, ID_NC_SELECT_ALL = 20290, ID_NC_FIND = 20410, ID_NC_FIND_NEXT = 20411,
        ID_NC_FIND_REPLACE = 20412, ID_NC_GOTO_LINE = 20419
    };

    // Asks for a search text and options (Find) or a line number (Go to
    // line); false on Cancel. Tests and the NC program mode may replace them.
    using FindPrompt = std::function<bool(std::string& text, int& matchCase, int& wholeWord)>;
    using LinePrompt = std::function<bool(int& lineNumber)>;

    explicit CNCProgramEditCtrl(QWidget* parent = nullptr);
    ~CNCProgramEditCtrl() override;

    // Load (flag non-zero) or save the text as plain bytes: 1 success, 0 failure.
    int StreamFile(const std::string& path, int load);
    // The text as the bytes of its file: a file that is not UTF-8 is taken
    // byte for byte (Latin-1) and written back the same way, and CR LF line
    // ends come back as they were. Setting keeps the change mark.
    void SetFileText(const std::string& bytes);
    std::string GetFileText() const;
    void SetEditorFont(const std::string& faceName);

    // Runs one of the context menu commands; false for an unknown id.
    bool OnCommand(unsigned id);
    void OnFind();
    // Searches from the end of the selection: 1 found, 0 not found (reported).
    int FindNext();
    void OnGoToLine();
    // Highlights line index i (0-based); -1 only removes a highlight.
    void HighlightLine(int lineIndex);
    void RemoveHighlight();
    // The highlighted range [first, last) or -1, -1.
    int HighlightStart() const { return m_nHighlightStart; }
    int HighlightEnd() const { return m_nHighlightEnd; }

    // The change mark: the editor's own modified state, so that every edit
    // (typing, paste, cut, delete, replace, undo) counts.
    int IsModified() const;
    void SetModified(int flag);

    // Pastes when the clipboard text fits beside the current text.
    bool PasteWithGuard();
    bool PasteGuardAllows(long long clipboardLength) const;
    // shella: text of a command inserted at the caret under the same guard
    // (the clipboard is not used); false after the size message.
    bool InsertTextWithGuard(const std::string& text);

    // 1-based caret column.
    int GetCaretColumn() const;
    // 1-based line of the caret.
    int GetCaretLine() const;

    // Stored search state.
    std::string m_strFindText;
    std::string m_strReplaceText;
    int m_bMatchCase = 0;
    int m_bWholeWord = 0;
    int m_bEndReached = 0;
    int m_nGoToLine = 13;
    // The "*.prg" file that File/Open, Save and Save As NCprogram last used
    // (independent of the document's own path).
    std::string m_strFileName;

    void SetFindPrompt(FindPrompt prompt) { m_findPrompt = std::move(prompt); }
    void SetLinePrompt(LinePrompt prompt) { m_linePrompt = std::move(prompt); }
    // ncmode: Find and replace opens the NC program mode's Find/Replace dialog.
    void SetReplacePrompt(std::function<void()> prompt) { m_replacePrompt = std::move(prompt); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int SearchFrom(int position);
    void ScrollLineToSecond(int lineIndex);
    void SetHighlightRange(int start, int end);
    void ReportEndReached();
    QMenu* BuildContextMenu();
    bool DefaultFindPrompt(std::string& text, int& matchCase, int& wholeWord);
    bool DefaultLinePrompt(int& lineNumber);

    int m_nHighlightStart = -1;
    int m_nHighlightEnd = -1;
    FindPrompt m_findPrompt;
    LinePrompt m_linePrompt;
    std::function<void()> m_replacePrompt;
};
