#pragma once
// What the NC program mode needs of the main window and of the job with its
// view: two services of the command context, so that the mode's commands
// and hosts live in the mode's own library and the shell stays behind these
// interfaces.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ncmode/CNCSimFile.h"

class CConfigureToolList;
class NCSearchText;
class QTabWidget;
class QWidget;
namespace ncgen {
class CPostProcessor;
}

// The main window.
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
    virtual QWidget* Editor() = 0;
    virtual void SetEditorPrompts(FindPrompt find, LinePrompt line, std::function<void()> replace) = 0;
    virtual std::unique_ptr<NCSearchText> MakeEditorSearch() = 0;
    virtual void InsertInEditor(const std::string& text) = 0;
    // The window's menu items and commands.
    virtual void EnableMenuItem(unsigned id, bool enable) = 0;
    virtual void PostCommand(unsigned id) = 0;
    virtual void SendCommand(unsigned id) = 0;
    virtual int& Setting(Preference which) = 0;
};

// The job and the view that shows it.
class CNCModeJob {
public:
    virtual ~CNCModeJob() = default;

    // Where reading the interpreted program puts what it reads: the job's
    // lists, its post-processor and the refill of the tool assignments.
    virtual CNCSimTarget ReaderTarget() = 0;
    virtual CConfigureToolList& ConfigureTools() = 0;
    virtual std::vector<unsigned>& ProgramToolNumbers() = 0;
    virtual ncgen::CPostProcessor& Post() = 0;
    // The arc output form (2 centre words, 1 the radius word).
    virtual int ArcOutputForm() const = 0;
    // The chosen machine's file name, empty while none is chosen.
    virtual std::string MachineFile() const = 0;
    // The job's file, empty before it is first saved.
    virtual std::string PathName() const = 0;
    virtual void SetModified() = 0;
    // The view: the standard blank (1) or a drawn one, and its toolpath
    // display dropped.
    virtual int BlankKind() const = 0;
    virtual void ClearToolpathDisplay() = 0;
    // The program just read is shown for simulation at once, its text kept
    // in front.
    virtual void PrepareSimulationView() = 0;
};
