/*
 * Runs the TAVO program inside the test process, on a copy of its shipped data, and drives it with
 * synthetic mouse and key events. The constructor lays out the folders and starts a poll timer,
 * Start brings the application up, and Quit or the destructor takes it down. A modal window blocks
 * the call that opened it, so its answer has to be queued before that call. The poll, which keeps
 * firing inside the window's own event loop, hands each newly seen window to an allowed button,
 * the front of the queue or the fallback, and otherwise reports and dismisses it. Lookups return
 * null while no program is running, and problems are reported as gtest failures.
 */
#include "scenario/ui/ScenarioApp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <map>

#include "commands/ui/CEntryBarWidget.h"
#include "ncgen/script/ScriptRunner.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtMessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CSplashWnd.h"
#include "shell/CStartupDialog.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOOperationPage.h"
#include "shell/CTAVOView.h"

namespace scenario {
namespace detail_scenarioapp {

namespace fs = std::filesystem;

// A modal window still shown this long after its handler returned is stuck.
constexpr int kLeftOpenMs = 15000;

// The programs of the build folder are not data: the copy leaves them out.
bool IsProgram(const fs::path& file)
{
    std::error_code ec;
    const auto perms = fs::status(file, ec).permissions();
    const bool executable = (perms & fs::perms::owner_exec) != fs::perms::none;
    // Both conditions are needed: an executable file with an extension, such as a shared library
    // ending in .so, is still copied, and so is a data file without an extension that lacks the
    // execute bit.
    return executable && !file.has_extension();
}

std::string Describe(QWidget* modal)
{
    std::string text = modal->windowTitle().toStdString();
    // A message box is told by its text and any other window by its Qt class name, so a failure
    // message identifies even a window with an empty title.
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        text += ": " + box->text().toStdString();
    else
        text += " (" + std::string(modal->metaObject()->className()) + ")";
    return text;
}

// Closes a modal window as Esc would.
void Dismiss(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
            return;
        }
        // A box whose escapeButton() is null gets its last button clicked instead; one without any
        // button falls through to reject() below.
        const QList<QAbstractButton*> buttons = box->buttons();
        if (!buttons.isEmpty()) {
            buttons.back()->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Compares whole cleaned texts, so "&Open...\tCtrl+O" is found as "Open..." but not as "Open". The
// first of several equal texts wins, and null means no match.
QAction* FindIn(const QList<QAction*>& actions, const std::string& text)
{
    for (QAction* action : actions) {
        if (!action->isSeparator() && CleanText(action->text()) == text)
            return action;
    }
    return nullptr;
}

// "File/Open" gives {"File", "Open"}. An empty path still gives one empty part, so a caller may
// take front() unchecked. There is no escape for the slash, so an item whose text holds one cannot
// be named.
std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

}  // namespace detail_scenarioapp

std::string CleanText(const QString& text)
{
    // Cuts the shortcut after the tab and drops the mnemonic marks: "&Save\tCtrl+S" becomes
    // "Save". Every ampersand goes, a doubled one included.
    QString clean = text.section('\t', 0, 0);
    clean.remove('&');
    return clean.trimmed().toStdString();
}

// program_ and user_ are built from dir_, which therefore has to be initialised before them.
ScenarioApp::ScenarioApp()
    : program_(dir_ / "program"), user_(dir_ / "user")
{
    namespace fs = std::filesystem;
    fs::create_directories(program_);
    fs::create_directories(user_);
    CopyShippedFiles();
    // A fresh installation: nothing in the profile, the program folder is the
    // working folder, the user's data folder is empty.
    platform::SetAppDirectoryForTesting(program_.string());
    // Scripts run in the build's script host, which is not copied with the data.
    ncgen::ScriptRunner::SetHostProgramForTesting((tavotest::BinDir() / "TAVOScriptHost").string());
    platform::SetProfileFileForTesting((dir_ / "profile.ini").string());
    platform::SetTempDirectory(std::string());
    qputenv("XDG_DATA_HOME", (dir_ / "data").string().c_str());
    // The poll has to run before Start, because InitInstance can already show a message box that
    // needs an answer.
    poll_ = new QTimer;
    poll_->setInterval(15);
    QObject::connect(poll_, &QTimer::timeout, [this] { PollModal(); });
    poll_->start();
}

ScenarioApp::~ScenarioApp()
{
    // Quit runs while the poll timer still exists, so a window shown during the exit is still
    // answered. The check for leftover answers comes after it for the same reason.
    Quit();
    delete poll_;
    if (!answers_.empty())
        ADD_FAILURE() << "answer never given: " << answers_.front().description;
    platform::SetTempDirectory(std::string());
    platform::SetProfileFileForTesting(std::string());
    platform::SetAppDirectoryForTesting(std::string());
    ncgen::ScriptRunner::SetHostProgramForTesting(std::string());
}

void ScenarioApp::CopyShippedFiles()
{
    namespace fs = std::filesystem;
    const fs::path bin = tavotest::BinDir();
    // Only files at the top level go through IsProgram; a folder is copied whole with everything
    // in it. No overwrite option is given, so the program folder must not hold these files yet, or
    // the copy throws.
    for (const fs::directory_entry& entry : fs::directory_iterator(bin)) {
        if (entry.is_directory()) {
            fs::copy(entry.path(), program_ / entry.path().filename(), fs::copy_options::recursive);
        } else if (entry.is_regular_file() && !detail_scenarioapp::IsProgram(entry.path())) {
            fs::copy_file(entry.path(), program_ / entry.path().filename());
        }
    }
}

std::filesystem::path ScenarioApp::WorkFolder() const
{
    return platform::GetTempDirectory();
}

std::filesystem::path ScenarioApp::CopyFixture(const std::string& relative, const std::string& asName)
{
    const std::filesystem::path from = tavotest::DataDir() / relative;
    // An empty asName keeps the fixture's own file name. Copying the same fixture again overwrites
    // the earlier copy, which brings back its original content.
    const std::filesystem::path to = user_ / (asName.empty() ? from.filename().string() : asName);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
}

// ---- start and end ----------------------------------------------------------------------------

bool ScenarioApp::Start(Startup choice, const std::vector<std::string>& arguments)
{
    // A second call while the program runs changes nothing: its choice and arguments are ignored.
    if (app_)
        return true;
    // As main() does, besides the QApplication that the test's main made.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setWindowIcon(CTAVOApp::ProgramIcon());
    messageService_ = std::make_unique<platform::QtMessageService>(CTAVOApp::kAppName);
    // Has to be in place before InitInstance, which may already show a message. The platform gets
    // a bare pointer; this object keeps the ownership, so Quit withdraws the pointer before it
    // frees the service.
    platform::SetMessageService(messageService_.get());

    // The question comes up inside InitInstance, so the answer is queued ahead of it. It is queued
    // only when the database file is absent, because an answer that no window uses makes
    // WaitAnswered fail.
    if (!std::filesystem::exists(program_ / "TAVO.mdb"))
        AnswerMessage("Create new database", QMessageBox::Yes);
    // The user's "Show startup dialog" switch: off only for a start that
    // wants no dialog, whatever an earlier start of this installation left.
    platform::WriteProfileInt("Defaults", "Show startup dialog", choice == Startup::kNoDialog ? 0 : 1);
    app_ = std::make_unique<CTAVOApp>();
    if (!app_->InitInstance(arguments)) {
        app_.reset();
        return false;
    }
    if (!WaitAnswered())
        return false;

    // The splash goes at the first key, or by its own timer when a loaded
    // machine keeps the next wait long enough; then the 'Start up' dialog.
    // Its answer is queued before any event runs, so the timer cannot bring
    // the dialog up unanswered.
    const bool offered = Frame()->m_bShowStartupDialog == 1 && CSplashWnd::Current() != nullptr;
    if (offered) {
        OnNextModal("the 'Start up' dialog", [choice](QWidget* modal) {
            auto* dialog = dynamic_cast<platform::Dialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "not the 'Start up' dialog";
            // Escape goes to the dialog itself, and the return keeps the radio buttons and OK from
            // being clicked on a dialog that is closing.
            if (choice == Startup::kEscape) {
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            static const std::pair<Startup, int> kRadios[] = {
                {Startup::kNewPart, CStartupDialog::IDC_NEW_PART},
                {Startup::kOpenPart, CStartupDialog::IDC_OPEN_PART},
                {Startup::kOpenLast, CStartupDialog::IDC_OPEN_LAST},
                {Startup::kExit, CStartupDialog::IDC_EXIT}};
            for (const auto& [c, id] : kRadios) {
                if (c == choice)
                    QTest::mouseClick(dialog->GetDlgItem(id), Qt::LeftButton);
            }
            QTest::mouseClick(dialog->GetDlgItem(platform::IDOK), Qt::LeftButton);
        });
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    if (CSplashWnd* splash = CSplashWnd::Current())
        QTest::keyClick(splash, Qt::Key_Space);
    EXPECT_TRUE(WaitFor([] { return CSplashWnd::Current() == nullptr; }));
    // The rest of the start-up follows the window's first paint by itself.
    CTAVOApp* app = app_.get();
    EXPECT_TRUE(WaitFor([app] { return app->GetStartupState() != StartupGate::State::Waiting; }));
    EXPECT_EQ(app->GetStartupState(), StartupGate::State::Passed);
    if (!WaitAnswered())
        return false;
    // The false returned here is the expected end of this choice, not a failed start. app_ stays
    // set, so Quit still runs ExitInstance.
    if (offered && choice == Startup::kEscape) {
        EXPECT_TRUE(WaitFor([this] { return !MainWindowOpen(); })) << "Cancel in 'Start up' kept the program";
        return false;
    }
    return true;
}

void ScenarioApp::Quit()
{
    // May be called more than once, as the destructor calls it again after a test has done so. The
    // application goes first, so that the message service is still there for anything ExitInstance
    // reports.
    if (app_) {
        app_->ExitInstance();
        app_.reset();
    }
    if (messageService_) {
        platform::SetMessageService(nullptr);
        messageService_.reset();
    }
}

// This and the two accessors below give null before Start and after Quit. The objects belong to
// the application, so a pointer kept across Quit dangles.
CMainFrame* ScenarioApp::Frame() const { return app_ ? app_->GetMainFrame() : nullptr; }

CTAVOView* ScenarioApp::View() const { return app_ ? app_->GetView() : nullptr; }

CTAVODoc* ScenarioApp::Doc() const { return app_ ? app_->GetDocument() : nullptr; }

bool ScenarioApp::MainWindowOpen() const { return Frame() != nullptr && Frame()->isVisible(); }

// ---- menus ------------------------------------------------------------------------------------

QAction* ScenarioApp::MenuAction(const std::string& path) const
{
    if (Frame() == nullptr)
        return nullptr;
    // Walks the path without opening a menu: each found item supplies the actions for the next
    // part. An item without a submenu supplies an empty list, so a path that goes on past a plain
    // item gives null.
    QList<QAction*> actions = Frame()->menuBar()->actions();
    QAction* found = nullptr;
    for (const std::string& part : detail_scenarioapp::Split(path)) {
        found = detail_scenarioapp::FindIn(actions, part);
        if (found == nullptr)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

// Needs a running program, as Frame() is used here without a null test. An item that does not
// exist counts as not enabled.
bool ScenarioApp::MenuItemEnabled(const std::string& path)
{
    // The states are those the menu shows when it opens.
    Frame()->UpdateAllCommandUI();
    QAction* action = MenuAction(path);
    return action != nullptr && action->isEnabled();
}

bool ScenarioApp::MenuItemChecked(const std::string& path)
{
    Frame()->UpdateAllCommandUI();
    QAction* action = MenuAction(path);
    return action != nullptr && action->isChecked();
}

std::vector<std::string> ScenarioApp::MenuBarTexts() const
{
    std::vector<std::string> texts;
    if (Frame() != nullptr) {
        for (QAction* action : Frame()->menuBar()->actions())
            texts.push_back(CleanText(action->text()));
    }
    return texts;
}

// Opens the menus by mouse as a user does, so a command runs only if its item can really be
// reached. A failed ASSERT leaves only this function: the caller goes on unless it tests for the
// failure itself.
void ScenarioApp::Menu(const std::string& path)
{
    ASSERT_NE(Frame(), nullptr);
    QMenuBar* bar = Frame()->menuBar();
    const std::vector<std::string> parts = detail_scenarioapp::Split(path);
    QAction* top = detail_scenarioapp::FindIn(bar->actions(), parts.front());
    ASSERT_NE(top, nullptr) << "no menu " << parts.front() << " for " << path;
    // The menus follow the program's state at the next update of the frame's
    // commands, which a loaded machine can hold back a while after a run ends.
    ASSERT_TRUE(WaitFor([top] { return top->isEnabled(); })) << "menu " << parts.front() << " is grey";
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
    // A path of one part ends with the click on the menu bar.
    if (parts.size() == 1)
        return;
    QMenu* menu = top->menu();
    ASSERT_NE(menu, nullptr) << parts.front() << " opens no menu";
    ASSERT_TRUE(WaitFor([menu] { return menu->isVisible(); })) << "menu " << parts.front() << " did not open";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        QAction* item = detail_scenarioapp::FindIn(menu->actions(), parts[i]);
        if (item == nullptr || !item->isEnabled()) {
            // Leave the menus closed before the test stops.
            while (QApplication::activePopupWidget() != nullptr)
                QApplication::activePopupWidget()->close();
            ASSERT_NE(item, nullptr) << "no item " << parts[i] << " in " << path;
            FAIL() << "item " << parts[i] << " of " << path << " is grey";
        }
        // The item's rectangle is read only after the wait for the visible menu, since a menu lays
        // its items out when it is shown.
        const QPoint at = menu->actionGeometry(item).center();
        if (QMenu* sub = item->menu()) {
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
            // The X server's own pointer can rest over another item of a menu
            // that opens under it and take the hover back before the click's
            // submenu shows; a user then opens it from the keyboard.
            for (int attempt = 0; attempt < 3 && !WaitFor([sub] { return sub->isVisible(); }, 3000); ++attempt) {
                menu->setActiveAction(item);
                QTest::keyClick(menu, Qt::Key_Right);
            }
            ASSERT_TRUE(WaitFor([sub] { return sub->isVisible(); })) << "menu " << parts[i] << " did not open";
            menu = sub;
            continue;
        }
        QTest::mouseMove(menu, at);
        // If the command opens a modal window, this click returns only when that window has
        // closed. The answers for it must therefore be queued before Menu is called.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    }
}

void ScenarioApp::ToolbarButton(const std::string& text)
{
    ASSERT_NE(Frame(), nullptr);
    // Buttons are matched by the cleaned text of their action, even if the button shows only an
    // icon. Hidden toolbars and buttons are passed over, because a click needs something on the
    // screen.
    for (QToolBar* bar : Frame()->findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            if (button == nullptr || !button->isVisible() || CleanText(action->text()) != text)
                continue;
            ASSERT_TRUE(WaitFor([action] { return action->isEnabled(); })) << "the button " << text << " is grey";
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no toolbar button " << text;
}

QTreeWidgetItem* ScenarioApp::OperationRow(const std::string& text) const
{
    CTAVOOperationPage* page = Frame() != nullptr ? Frame()->GetOperationPage() : nullptr;
    if (page == nullptr)
        return nullptr;
    // Looks for the text anywhere in the first column and takes the first row from the top,
    // children included. "T1" therefore also finds a row with "T10". The row belongs to the tree,
    // so the pointer is not to be kept over a rebuild of it.
    for (QTreeWidgetItemIterator it(page->TreeControl()); *it != nullptr; ++it) {
        if ((*it)->text(0).toStdString().find(text) != std::string::npos)
            return *it;
    }
    return nullptr;
}

void ScenarioApp::OperationRowMenu(const std::string& row, const std::string& item)
{
    QTreeWidgetItem* found = OperationRow(row);
    ASSERT_NE(found, nullptr) << "no operation row " << row;
    // The page has to be in front before rows are clicked, as the positions come from the tree's
    // visible layout.
    Frame()->ActivateOperationPage();
    QTreeWidget* tree = Frame()->GetOperationPage()->TreeControl();
    ClickItem(tree, found);
    // Computed after ClickItem, which may have scrolled the tree and moved the row.
    const QPoint at = tree->visualItemRect(found).center();
    // The popup's own event loop runs inside the right click: its item is
    // clicked from there.
    bool clicked = false;
    auto* timer = new QTimer;
    timer->setInterval(20);
    // The timer may hold a reference to the local variable because it is stopped and deleted
    // before this function returns.
    QObject::connect(timer, &QTimer::timeout, [timer, item, &clicked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !menu->isVisible())
            return;
        // Stopped before the click: the chosen command may run an event loop of its own, in which
        // another tick would act on a second popup.
        timer->stop();
        QAction* action = detail_scenarioapp::FindIn(menu->actions(), item);
        if (action == nullptr || !action->isEnabled()) {
            ADD_FAILURE() << "no enabled item " << item << " in the operation's menu";
            menu->close();
            return;
        }
        const QPoint p = menu->actionGeometry(action).center();
        QTest::mouseMove(menu, p);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, p);
        clicked = true;
    });
    timer->start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    // sendEvent delivers at once, so a menu that runs its own loop has closed by the time this
    // returns, and the timer is no longer needed.
    QApplication::sendEvent(tree->viewport(), &event);
    timer->stop();
    delete timer;
    EXPECT_TRUE(clicked) << "the operation's menu did not open";
}

// ---- modal windows ----------------------------------------------------------------------------

void ScenarioApp::OnNextModal(const std::string& description, ModalHandler handler)
{
    // Answers queued by a handler are for the windows that it opens: they
    // come before the answers that wait for later windows.
    if (answersRunning_ > 0) {
        // With X waiting, a handler that queues A and then B inserts them at positions 0 and 1,
        // giving A, B, X. PollModal sets the counter back to 0 as it hands out each answer, so
        // what A's handler queues comes before B.
        answers_.insert(answers_.begin() + nestedAnswers_, {description, std::move(handler)});
        ++nestedAnswers_;
        return;
    }
    answers_.push_back({description, std::move(handler)});
}

void ScenarioApp::AnswerMessage(const std::string& expected, QMessageBox::StandardButton button)
{
    OnNextModal("message box \"" + expected + "\"", [expected, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ADD_FAILURE() << "expected a message box \"" << expected << "\", got "
                          << detail_scenarioapp::Describe(modal);
            // After the failure is recorded the window is still closed; otherwise the command that
            // opened it would never return.
            detail_scenarioapp::Dismiss(modal);
            return;
        }
        // EXPECT and not ASSERT: on a wrong text the button is still pressed, so the box closes
        // and the scenario can go on. The expected text need only be a part of the box's text.
        EXPECT_NE(box->text().toStdString().find(expected), std::string::npos)
            << "expected \"" << expected << "\" in \"" << box->text().toStdString() << "\"";
        QAbstractButton* pressed = box->button(button);
        if (pressed == nullptr) {
            ADD_FAILURE() << "the box \"" << box->text().toStdString() << "\" has not that button";
            detail_scenarioapp::Dismiss(modal);
            return;
        }
        QTest::mouseClick(pressed, Qt::LeftButton);
    });
}

void ScenarioApp::AnswerFileDialog(const std::filesystem::path& path)
{
    OnNextModal("file dialog for " + path.string(), [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected a file dialog, got " << detail_scenarioapp::Describe(modal);
            detail_scenarioapp::Dismiss(modal);
            return;
        }
        // This is the object name of the name field in Qt's own file dialog. A native dialog of
        // the platform has no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << "the file dialog has no file name field";
            dialog->reject();
            return;
        }
        // The path is pasted: typed key by key, the completer's list that
        // pops up on a busy machine takes some of the keys.
        name->setFocus();
        name->setText(QString::fromStdString(path.string()));
        // The dialog may be destroyed while WaitFor runs events. The guarded pointer then turns
        // null, and the loop ends before the name field, a child of the dialog, is touched again.
        QPointer<QFileDialog> open(dialog);
        for (int attempt = 0; attempt < 3 && open && open->isVisible(); ++attempt) {
            // An open completer list would take the Return key for itself, so it is hidden before
            // each of the up to three attempts.
            if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
                completer->popup()->hide();
            QTest::keyClick(name, Qt::Key_Return);
            WaitFor([open] { return !open || !open->isVisible(); }, 3000);
        }
        if (open && open->isVisible())
            ADD_FAILURE() << "the file dialog does not take \"" << name->text().toStdString() << "\"";
    });
}

void ScenarioApp::AllowMessage(const std::string& part, QMessageBox::StandardButton button)
{
    // Unlike a queued answer, this entry need not be used and is not used up: it serves every
    // matching box from now on.
    allowed_.emplace_back(part, button);
}

bool ScenarioApp::WaitAnswered(int milliseconds)
{
    // An empty queue is not enough, as the last handler may still be at work in its window. If
    // that is what the time runs out on, the result is false without a failure recorded here.
    const bool done = WaitFor([this] { return answers_.empty() && answersRunning_ == 0; }, milliseconds);
    if (!done && !answers_.empty())
        ADD_FAILURE() << "no modal window came for: " << answers_.front().description;
    return done;
}

bool ScenarioApp::MessageShown(const std::string& part) const
{
    // Searches the texts of all message boxes the poll has seen since this object was made, closed
    // ones included.
    return std::any_of(messages_.begin(), messages_.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

void ScenarioApp::PollModal()
{
    // A popup menu runs an event loop of its own, which no modal window's
    // answer ends.
    if (fallback_) {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
    // Windows that are hidden or destroyed are forgotten, so a dialog object shown a second time
    // counts as a new window. Those still open stay listed and are not answered twice.
    seenModals_.erase(std::remove_if(seenModals_.begin(), seenModals_.end(),
                                     [](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); }),
                      seenModals_.end());
    if (std::find(seenModals_.begin(), seenModals_.end(), modal) != seenModals_.end())
        return;
    seenModals_.emplace_back(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        messages_.push_back(box->text().toStdString());
    QPointer<QWidget> target(modal);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Allowed boxes come before the queue, so a box that may or may not appear does not use up
        // an answer meant for another window. An entry whose button the box lacks is passed over.
        for (const auto& [part, button] : allowed_) {
            if (box->text().toStdString().find(part) == std::string::npos || box->button(button) == nullptr)
                continue;
            QTimer::singleShot(0, modal, [target, button = button] {
                if (auto* allowed = qobject_cast<QMessageBox*>(target.data()))
                    QTest::mouseClick(allowed->button(button), Qt::LeftButton);
            });
            return;
        }
    }
    // The fallback is copied into the queue and then takes the same way as any other answer, so it
    // stays available for the next window.
    if (answers_.empty() && fallback_)
        answers_.push_back({"the fallback answer to " + detail_scenarioapp::Describe(modal), fallback_});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected modal window: " << detail_scenarioapp::Describe(modal);
        // Dismissed from a timer and not from within the poll, so that the poll returns first. The
        // guarded pointer covers a window that goes away in between.
        QTimer::singleShot(0, modal, [target] {
            if (target)
                detail_scenarioapp::Dismiss(target);
        });
        return;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    nestedAnswers_ = 0;
    // Counted here and not when the handler starts. Otherwise WaitAnswered could find the queue
    // empty and no handler running in the moment between the two, and return too early.
    ++answersRunning_;
    // The handler runs from a timer of its own: a modal window it opens in
    // turn is found by this poll while the handler waits inside it.
    QTimer::singleShot(0, modal, [this, target, handler = std::move(answer.handler),
                                  description = answer.description] {
        // Returns only after any windows the handler opened have been answered too, so the count
        // stays above zero for the whole nested exchange.
        if (target)
            handler(target);
        --answersRunning_;
        // A window its handler left open would hold the scenario for ever.
        QTimer::singleShot(detail_scenarioapp::kLeftOpenMs, [target, description] {
            if (!target || !target->isVisible())
                return;
            ADD_FAILURE() << "the window for " << description << " stayed open: "
                          << detail_scenarioapp::Describe(target);
            detail_scenarioapp::Dismiss(target);
        });
    });
}

// ---- input ------------------------------------------------------------------------------------

void ScenarioApp::TypeEntry(const std::string& text)
{
    ASSERT_NE(Frame(), nullptr);
    CEntryBarWidget* bar = Frame()->GetEntryBar();
    ASSERT_NE(bar, nullptr);
    QLineEdit* field = bar->Field();
    ASSERT_TRUE(field->isVisible()) << "the entry bar is hidden";
    // The keys are added to what the field holds; nothing is cleared first.
    QTest::keyClicks(field, QString::fromStdString(text));
    QTest::keyClick(field, Qt::Key_Return);
}

std::string ScenarioApp::EntryPrompt() const
{
    CEntryBarWidget* bar = Frame() ? Frame()->GetEntryBar() : nullptr;
    return bar ? bar->Prompt()->text().toStdString() : std::string();
}

void ScenarioApp::KeyOverView(int key)
{
    ASSERT_NE(View(), nullptr);
    QTest::keyClick(View(), static_cast<Qt::Key>(key));
}

void ScenarioApp::TypeIntoNCProgram(const std::string& text)
{
    ASSERT_NE(Frame(), nullptr);
    CNCProgramEditCtrl* edit = Frame()->GetNCProgramEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Ctrl+End puts the cursor behind the last character, so the text is appended to the program.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    // Line ends are the Enter key.
    const QStringList lines = QString::fromStdString(text).split('\n');
    // "G0\nX1" is typed as G0, Enter, X1. A text that ends in a line break ends with an Enter,
    // since the split leaves an empty last line.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines[i]);
    }
}

void ScenarioApp::ClickAt(double z, double x)
{
    ASSERT_NE(View(), nullptr);
    CPoint device{};
    // Z is passed as the first coordinate and X as the second, the order in which the view draws
    // them.
    View()->GetOpenGL()->UCtoLP(rxyzcoord_record{z, x, 0.0}, &device);
    const double ratio = View()->devicePixelRatioF();
    // The projection gives device pixels while Qt's events use logical ones: at a ratio of 2,
    // device column 300 becomes 150.
    const QPoint at(static_cast<int>(device.x / ratio), static_cast<int>(device.y / ratio));
    ASSERT_TRUE(View()->rect().contains(at)) << "Z " << z << " X " << x << " is outside the view";
    MoveOver(View(), at);
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, at);
}

void ScenarioApp::MoveOver(QWidget* widget, const QPoint& at)
{
    // The event is sent straight to the widget with no button held, so it does not depend on where
    // the real pointer is. Events it gives rise to are processed before the caller goes on to
    // click.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QApplication::processEvents();
}

// ---- inside a modal window's handler ------------------------------------------------------------

QAbstractButton* ButtonNamed(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Hidden buttons are skipped, so one on a covered page is not taken. Only the ampersands
        // are removed, so any other character of the label has to match.
        if (button->isVisible() && button->text().remove('&') == text)
            return button;
    }
    return nullptr;
}

void Press(QWidget* window, const QString& text)
{
    QAbstractButton* button = ButtonNamed(window, text);
    ASSERT_NE(button, nullptr) << "no button " << text.toStdString() << " in " << window->windowTitle().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // Scrolled into view first, since the rectangle is relative to the viewport and a row outside
    // it could not be clicked. For the same reason the click goes to the viewport and not to the
    // tree.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
}

void TypeInto(QWidget* window, int id, const std::string& text)
{
    auto* dialog = dynamic_cast<platform::Dialog*>(window);
    ASSERT_NE(dialog, nullptr) << "not a dialog: " << window->windowTitle().toStdString();
    QWidget* field = dialog->GetDlgItem(id);
    ASSERT_NE(field, nullptr) << "no control " << id << " in " << window->windowTitle().toStdString();
    // A user types into the field that has the focus; on a loaded machine the
    // click alone can land before the window is active, so the dialog never
    // hears that its field took the focus (and what follows the field, such as
    // a drill's tip depth following its hole depth, would not run).
    field->window()->activateWindow();
    (void)QTest::qWaitForWindowActive(field->window(), 5000);
    field->setFocus(Qt::MouseFocusReason);
    (void)QTest::qWaitFor(
        [field] { return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()); }, 5000);
    QTest::mouseDClick(field, Qt::LeftButton);
    // Selecting everything makes the first typed character replace the old value. With an empty
    // text nothing is typed, and the old value stays.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromStdString(text));
}

void ChooseTool(ScenarioApp& app, const std::string& toolType)
{
    // Only queues the answer, so it has to be called before the action that opens the sheet. A
    // failed ASSERT in here leaves the sheet open, and the time limit in PollModal then closes it.
    app.OnNextModal("the tool selection sheet for " + toolType, [toolType](QWidget* sheet) {
        auto* types = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(types, nullptr) << "no tree of tool types in " << sheet->windowTitle().toStdString();
        const QList<QTreeWidgetItem*> found =
            types->findItems(QString::fromStdString(toolType), Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) {
            std::string names;
            for (QTreeWidgetItemIterator it(types); *it; ++it)
                names += " [" + (*it)->text(0).toStdString() + "]";
            FAIL() << "no tool type " << toolType << " in" << names;
        }
        // A type with children is a group, and its first child is clicked in its place. The group
        // is expanded before the click, because a row in a collapsed branch has no position.
        QTreeWidgetItem* type = found.front()->childCount() > 0 ? found.front()->child(0) : found.front();
        types->expandItem(found.front());
        ClickItem(types, type);
        auto* tools = sheet->findChild<QListWidget*>();
        ASSERT_NE(tools, nullptr);
        ASSERT_GT(tools->count(), 0) << "no tool of type " << toolType;
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tools->visualItemRect(tools->item(0)).center());
        Press(sheet, "OK");
    });
}

// ---- waiting and looking ----------------------------------------------------------------------

bool ScenarioApp::WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    // Events are processed while waiting, so the program, the modal poll and the queued handlers
    // all go on. The condition is tested repeatedly and may run many times, so it should only
    // look.
    return QTest::qWaitFor(condition, milliseconds);
}

QImage ScenarioApp::GrabView() const
{
    CTAVOView* view = View();
    return view ? view->grabFramebuffer() : QImage();
}

int ScenarioApp::DrawnPixels() const
{
    const QImage image = GrabView();
    if (image.isNull())
        return 0;
    // The background is the colour most of the view's border shows: a corner
    // may hold a drawn object (the chuck's jaws behind a short bar reach the
    // view's top-left corner when the view is fitted to the scene).
    std::map<QRgb, int> border;
    // The corners are counted twice, which does not matter for finding the most frequent colour. A
    // view of 100 by 50 pixels gives 300 samples.
    for (int x = 0; x < image.width(); ++x) {
        ++border[image.pixel(x, 0)];
        ++border[image.pixel(x, image.height() - 1)];
    }
    for (int y = 0; y < image.height(); ++y) {
        ++border[image.pixel(0, y)];
        ++border[image.pixel(image.width() - 1, y)];
    }
    // Only a starting value: an image that is not null has border pixels, so the loop below
    // replaces it. On a tie the lower colour value wins, as the map is ordered and the comparison
    // is strict.
    QRgb background = image.pixel(1, 1);
    int most = 0;
    for (const auto& [colour, n] : border)
        if (n > most) {
            most = n;
            background = colour;
        }
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any difference from the background counts, even the blended edge of a line. The
            // result grows with the window size and pixel ratio, so it can tell drawn from empty
            // but is no fixed measure.
            if (image.pixel(x, y) != background)
                ++count;
        }
    }
    return count;
}

}  // namespace scenario
