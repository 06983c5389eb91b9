#pragma once
// The whole program for scenario tests: TAVO started as main() starts it (the
// real application object, message boxes, splash, 'Start up' dialog, frame,
// menus, toolbars and panes) in a temporary program folder that holds copies
// of the shipped data files, with a profile of its own. A scenario drives it
// only as a user would: menus clicked with the mouse, dialogs and message
// boxes answered, text typed into the entry bar and the NC program pane.
//
// Modal windows block the caller, so their answers are queued before the
// action that opens them; the answerer takes the queue in order as each new
// modal window shows; an answer queued from inside a handler is for a window
// that the handler opens, and comes first. A modal window nobody expected
// fails the test with its text and is closed, so a scenario never hangs on it.
#include <QMessageBox>
#include <QPointer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"

class CMainFrame;
class CTAVOApp;
class CTAVODoc;
class CTAVOView;
class QAbstractButton;
class QAction;
class QImage;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace platform {
class QtMessageService;
}

namespace scenario {

// The 'Start up' dialog's choices, in its order; kEscape ends it with Esc,
// which ends the program. kNoDialog starts as a user who switched the
// dialog off ("Show startup dialog"): the program comes up with no choice.
enum class Startup { kNoDialog = -1, kNewPart = 2, kOpenPart = 3, kOpenLast = 4, kExit = 5, kEscape = 6 };

class ScenarioApp {
public:
    ScenarioApp();
    ~ScenarioApp();
    ScenarioApp(const ScenarioApp&) = delete;
    ScenarioApp& operator=(const ScenarioApp&) = delete;

    // ---- folders --------------------------------------------------------------------------
    const std::filesystem::path& ProgramFolder() const { return program_; }
    // The working folder of a fresh installation: the program folder.
    std::filesystem::path WorkFolder() const;
    // A folder for the user's own files.
    const std::filesystem::path& UserFolder() const { return user_; }
    // Copies a file of tests/data into the user's folder; returns its path there.
    std::filesystem::path CopyFixture(const std::string& relative, const std::string& asName = std::string());

    // ---- start and end --------------------------------------------------------------------
    // main(): the application object's start-up with the given arguments. On
    // the first start of the installation the missing tool database is
    // created (its question answered Yes). Then the splash is dismissed with a
    // key and the 'Start up' dialog, when it shows, gets the given choice.
    // False when the start-up ended the program.
    bool Start(Startup choice = Startup::kNewPart, const std::vector<std::string>& arguments = {});
    // The event loop has ended (the main window closed): the application
    // object goes as at the end of main().
    void Quit();
    bool Running() const { return app_ != nullptr; }
    CMainFrame* Frame() const;
    CTAVOView* View() const;
    CTAVODoc* Doc() const;
    // True while the main window is shown.
    bool MainWindowOpen() const;

    // ---- menus ----------------------------------------------------------------------------
    // The action at a text path such as "File/Open..." or "Simulate/Go to/End"
    // (texts without '&' and shortcut); null when the menu bar has none.
    QAction* MenuAction(const std::string& path) const;
    // The item's state as the user finds it when the menu opens.
    bool MenuItemEnabled(const std::string& path);
    bool MenuItemChecked(const std::string& path);
    // The top-level texts of the menu bar (without '&').
    std::vector<std::string> MenuBarTexts() const;
    // Clicks through the menu bar and its popups with the mouse. The item
    // must exist and be enabled (the test fails otherwise). Dialogs the item
    // opens must have their answers queued before.
    void Menu(const std::string& path);
    // Clicks the shown toolbar button of the action with the text (without
    // '&'); it must exist and be enabled.
    void ToolbarButton(const std::string& text);
    // The operation page's tree row whose text contains the given text; null
    // when there is none.
    QTreeWidgetItem* OperationRow(const std::string& text) const;
    // Clicks the row of the operation page's tree, opens its context menu
    // as a right click over it does and clicks the menu's item.
    void OperationRowMenu(const std::string& row, const std::string& item);

    // ---- modal windows ----------------------------------------------------------------------
    using ModalHandler = std::function<void(QWidget*)>;
    // The next modal window that shows goes to the handler (which must close it).
    void OnNextModal(const std::string& description, ModalHandler handler);
    // The next modal window is a message box whose text contains `expected`
    // (any text when empty); the button is pressed.
    void AnswerMessage(const std::string& expected, QMessageBox::StandardButton button);
    // The next modal window is a file dialog: the path is typed as its file
    // name and Enter pressed.
    void AnswerFileDialog(const std::filesystem::path& path);
    // A message box with this text, whenever it shows, gets the button and
    // takes no queued answer (for a box that may or may not come).
    void AllowMessage(const std::string& part, QMessageBox::StandardButton button);
    // Every modal window that no queued answer or allowed message takes goes
    // to the handler (which must close it), and every popup menu that opens
    // is closed: a sweep that cannot know which windows a command shows
    // answers them all by its rule. An empty handler ends it.
    void SetModalFallback(ModalHandler handler) { fallback_ = std::move(handler); }
    // Waits until every queued answer was given; false (and a failure) on time-out.
    bool WaitAnswered(int milliseconds = 20000);
    // Every message box text shown so far, in order.
    const std::vector<std::string>& Messages() const { return messages_; }
    bool MessageShown(const std::string& part) const;
    void ClearMessages() { messages_.clear(); }

    // ---- input ------------------------------------------------------------------------------
    // Types the text into the entry bar's field and presses Enter.
    void TypeEntry(const std::string& text);
    // The entry bar's prompt as shown.
    std::string EntryPrompt() const;
    // Presses a key over the main view.
    void KeyOverView(int key);
    // Types into the NC program pane at the end of its text.
    void TypeIntoNCProgram(const std::string& text);
    // Clicks the left button over the drawing at the world point (Z along
    // the axis, X the radius), the mouse moved there first.
    void ClickAt(double z, double x);

    // ---- waiting and looking ------------------------------------------------------------------
    // Processes events until the condition holds; false after the time. The
    // limits only catch a hang, so they are generous: a loaded machine passes.
    static bool WaitFor(const std::function<bool()>& condition, int milliseconds = 20000);
    // The mouse moved over the widget to the point, as an event to the
    // widget: the display's one pointer is not warped, so a window of
    // another test lying over the widget cannot take the move.
    static void MoveOver(QWidget* widget, const QPoint& at);
    // The main view's frame as drawn, and the count of its pixels that are
    // not the background colour of its corner.
    QImage GrabView() const;
    int DrawnPixels() const;

private:
    void PollModal();
    void CopyShippedFiles();

    tavotest::TempDir dir_;
    std::filesystem::path program_;
    std::filesystem::path user_;
    std::unique_ptr<platform::QtMessageService> messageService_;
    std::unique_ptr<CTAVOApp> app_;
    struct Answer {
        std::string description;
        ModalHandler handler;
    };
    std::deque<Answer> answers_;
    std::vector<QPointer<QWidget>> seenModals_;
    std::vector<std::string> messages_;
    std::vector<std::pair<std::string, QMessageBox::StandardButton>> allowed_;
    ModalHandler fallback_;
    int answersRunning_ = 0;
    std::size_t nestedAnswers_ = 0;
    QTimer* poll_ = nullptr;
};

// The text of an action or menu without '&' and without its shortcut part.
std::string CleanText(const QString& text);

// ---- inside a modal window's handler ------------------------------------------------------------
// The shown button with the text (without '&'); null when there is none.
QAbstractButton* ButtonNamed(QWidget* window, const QString& text);
// Clicks the shown button with the text; fails the test without one.
void Press(QWidget* window, const QString& text);
// Clicks the row of a tree with the mouse.
void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item);
// Replaces the text of a dialog's field as typed by the user.
void TypeInto(QWidget* dialog, int id, const std::string& text);
// The tool selection sheet that shows next: the first tool of the tool type
// (a node of its tree of types) is chosen and the sheet closed with OK.
void ChooseTool(ScenarioApp& app, const std::string& toolType);

}  // namespace scenario
