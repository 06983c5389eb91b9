#pragma once
// The main window as the NC program mode's commands use it: a service of
// the command context, so that the mode's commands live in the mode's own
// library and the shell stays behind this interface.
#include <functional>
#include <memory>
#include <string>

class NCSearchText;
class QTabWidget;
class QWidget;

class CNCModeFrame {
public:
    // The NC program mode's settings the Preferences dialog edits.
    enum Preference { kAfterOpeningFile, kAfterSelectingTools, kImplementCRC, kEnableSkip };
    using FindPrompt = std::function<bool(std::string& text, int& matchCase, int& wholeWord)>;
    using LinePrompt = std::function<bool(int& line)>;

    virtual ~CNCModeFrame() = default;

    // The window itself: the mode's windows are its children.
    virtual QWidget* Window() = 0;
    // The error pane's sheet, and the pane shown.
    virtual QTabWidget* ErrorSheet() = 0;
    virtual void ShowErrorPane() = 0;
    // Marks a line of the NC program text; it serves as long as the window.
    virtual std::function<void(int line)> LineHighlighter() = 0;
    // The NC program text, and its editor (null while there is none): the
    // editor's find, go-to-line and replace prompts, a search over its text
    // that serves as long as the editor, and text put in at its cursor.
    virtual std::string ProgramText() = 0;
    // The program's file when the editor shows only its first part, else "".
    virtual std::string WholeProgramFile() { return std::string(); }
    virtual QWidget* Editor() = 0;
    virtual void SetEditorPrompts(FindPrompt find, LinePrompt line, std::function<void()> replace) = 0;
    virtual std::unique_ptr<NCSearchText> MakeEditorSearch() = 0;
    virtual void InsertInEditor(const std::string& text) = 0;
    // The window's menu items and commands.
    virtual void EnableMenuItem(unsigned id, bool enable) = 0;
    virtual void PostCommand(unsigned id) = 0;
    virtual void SendCommand(unsigned id) = 0;
    virtual int& Setting(Preference which) = 0;
    // The NC program text's own file ("" none), the text read from a file
    // (the editor reports a failure) or written to one, and the text emptied;
    // each does nothing while there is no editor.
    virtual std::string ProgramFileName() = 0;
    virtual void SetProgramFileName(const std::string& path) = 0;
    virtual void ReadProgramFile(const std::string& path) = 0;
    // True when the file was written (a failure has been reported).
    virtual bool WriteProgramFile(const std::string& path) = 0;
    virtual void ClearProgramText() = 0;
    // The text's change mark: set by every edit (typed, pasted, inserted by a
    // command), cleared when the text is the file's.
    virtual int IsProgramTextModified() { return 0; }
    virtual void SetProgramTextModified(int) {}
};
