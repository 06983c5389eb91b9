// What a new user of a Linux desktop expects of the main window: the file
// dialog's filters and its memory of folder and filter, the standard keys,
// a status bar that shows no coordinates while the mouse is away, and a main
// window that fits a small screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <filesystem>
#include <regex>
#include <string>

#include "commands/ui/CEntryBarWidget.h"
#include "geometry/entities/CTavLine.h"
#include "shell/ShellCommandIds.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODockPane.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVStatusBar.h"
#include "opengl/COpenGL.h"
#include "shell/CTAVOView.h"
#include "tools/editor/ui/CPasswordDlg.h"

using scenario::Press;
using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariodesktophabits {

namespace fs = std::filesystem;

int LiveLines(ScenarioApp& app)
{
    int count = 0;
    for (const auto& entity : app.Doc()->Job().Drawing().Entities())
        count += dynamic_cast<CTavLine*>(entity.get()) != nullptr && !entity->IsDeleted() ? 1 : 0;
    return count;
}

// What the open dialog of the NC program mode showed.
struct Seen {
    QStringList filters;
    QString folder;
    QString filter;
};

// File/Open is answered with the file, in the filter given; what the dialog
// offered is kept.
void OpenThrough(ScenarioApp& app, const fs::path& file, const QString& filter, Seen& seen)
{
    app.OnNextModal("the open dialog", [&app, file, filter, &seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen.filters = dialog->nameFilters();
        seen.folder = dialog->directory().absolutePath();
        seen.filter = dialog->selectedNameFilter();
        dialog->selectNameFilter(filter);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->setText(QString::fromStdString(file.string()));
        QTest::keyClick(name, Qt::Key_Return);
    });
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
}

// The command the main window's key table gives the key, as the key's
// shortcut event starts it.
void KeyOfFrame(ScenarioApp& app, const char* key)
{
    const QKeySequence sequence(QString::fromLatin1(key));
    QAction* found = nullptr;
    for (QAction* action : app.Frame()->actions()) {
        if (action->shortcut() == sequence)
            found = action;
    }
    ASSERT_NE(found, nullptr) << "no command has the key " << key;
    // The frame enables its commands in its idle time.
    ASSERT_TRUE(ScenarioApp::WaitFor([found] { return found->isEnabled(); })) << key << " stays grey";
    found->trigger();
}

}  // namespace detail_scenariodesktophabits

using namespace detail_scenariodesktophabits;

// The NC program mode's Open names each pattern once, offers the *.nc files
// of Linux controllers, and opens again where the last file was, in the
// filter last chosen, also after a restart.
TEST(ScenarioDesktopHabits, TheOpenDialogOffersNCFilesAndRemembersFolderAndFilter)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
    const fs::path folder = app.UserFolder() / "programs";
    fs::create_directories(folder);
    const fs::path program = folder / "shaft.nc";
    tavotest::WriteText(program, "O1000\nG00 X20. Z2.\nM30\n");

    Seen first;
    OpenThrough(app, program, QStringLiteral("NC files (*.nc)"), first);
    const QStringList expected{"Text files (*.txt)",  "NC program files (*.prg)", "NC files (*.nc)",
                               "Master NC prog files (*.mst)", "TAVOturn Files (*.tav)", "All files (*)"};
    EXPECT_EQ(first.filters, expected);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return fs::path(app.Doc()->GetPathName()).filename() == "shaft.nc"; }))
        << app.Doc()->GetPathName();

    Seen second;
    OpenThrough(app, program, QStringLiteral("NC files (*.nc)"), second);
    EXPECT_EQ(second.folder.toStdString(), fs::canonical(folder).string());
    EXPECT_EQ(second.filter.toStdString(), "NC files (*.nc)");

    app.Menu("File/Exit");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
    app.Quit();
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    Seen third;
    OpenThrough(app, program, QStringLiteral("NC files (*.nc)"), third);
    EXPECT_EQ(third.folder.toStdString(), fs::canonical(folder).string());
    EXPECT_EQ(third.filter.toStdString(), "NC files (*.nc)");
}

// The keys of the accelerator table and of the desktop: Ctrl+Z takes the
// last line back and Ctrl+Y brings it again, Ctrl+S on a job never saved asks
// for its name; the NC program's editor items show and take their keys.
TEST(ScenarioDesktopHabits, StandardKeysWorkOnAJobAndShowInTheMenus)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    // Before the mouse has been over the drawing the status bar shows no
    // coordinates.
    CTAVStatusBar* status = app.Frame()->GetStatusBar();
    ASSERT_NE(status, nullptr);
    QTest::qWait(1);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Frame()->isVisible(); }));
    EXPECT_EQ(status->GetPaneText(cmd::kPaneX), "");
    EXPECT_EQ(status->GetPaneText(cmd::kPaneZ), "");
    // At the first start the NC program pane shows a page of lines and the
    // mode tabs read in full.
    CNCProgramEditCtrl* editor = app.Frame()->GetNCProgramEdit();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Frame()->GetBottomPane()->height() >= 12 * editor->fontMetrics().lineSpacing(); }))
        << "the NC program pane is " << app.Frame()->GetBottomPane()->height() << " pixels high";
    QTabBar* tabs = app.Frame()->GetModeTabs();
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
            << tabs->tabText(i).toStdString();
    EXPECT_GE(tabs->width(), tabs->sizeHint().width());

    app.Menu("Draw/Line/Point - point");
    app.TypeEntry("40,0");
    app.TypeEntry("40,-30");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return LiveLines(app) == 1; }));
    app.KeyOverView(Qt::Key_Escape);

    KeyOfFrame(app, "Ctrl+Z");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return LiveLines(app) == 0; })) << "Ctrl+Z undid nothing";
    KeyOfFrame(app, "Ctrl+Y");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return LiveLines(app) == 1; })) << "Ctrl+Y redid nothing";
    EXPECT_EQ(app.MenuAction("Edit/Undo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

    bool asked = false;
    app.OnNextModal("the save dialog", [&asked](QWidget* modal) {
        asked = qobject_cast<QFileDialog*>(modal) != nullptr;
        modal->close();
    });
    KeyOfFrame(app, "Ctrl+S");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(asked) << "Ctrl+S on an untitled job asked for no name";
}

TEST(ScenarioDesktopHabits, TheNCProgramEditorsItemsCarryTheirKeys)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    const std::pair<const char*, const char*> items[] = {
        {"Edit/Cut", "Ctrl+X"},          {"Edit/Copy", "Ctrl+C"},          {"Edit/Paste", "Ctrl+V"},
        {"Edit/Select all", "Ctrl+A"},   {"Edit/Find and replace", "Ctrl+H"},
        {"Edit/Go to line number", "Ctrl+G"},
    };
    for (const auto& [path, key] : items) {
        QAction* action = app.MenuAction(path);
        ASSERT_NE(action, nullptr) << path;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(key))) << path;
    }
}

// On a screen of 1024 x 768 pixels, less the window manager's frame, the
// main window of a job shows all of itself: the last mode tab, the entry
// bar's Cancel and the status bar's last pane lie inside the window.
TEST(ScenarioDesktopHabits, TheMainWindowOfAJobFitsASmallScreen)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    CMainFrame* frame = app.Frame();
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return frame->isVisible(); }));
    const QSize screen(1024 - 16, 768 - 48);
    frame->showNormal();
    frame->resize(screen);
    ScenarioApp::WaitFor([&] { return frame->size() == screen; }, 5000);
    EXPECT_LE(frame->width(), screen.width()) << "the least width of the main window";
    EXPECT_LE(frame->height(), screen.height()) << "the least height of the main window";

    const auto inside = [frame](const QWidget* widget, const QRect& part) {
        const QRect placed(widget->mapTo(frame, part.topLeft()), part.size());
        return widget->isVisible() && frame->rect().contains(placed);
    };
    QTabBar* tabs = frame->GetModeTabs();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return inside(tabs, tabs->tabRect(tabs->count() - 1)); }, 5000))
        << "the tab \"" << tabs->tabText(tabs->count() - 1).toStdString() << "\" is off the window";
    QPushButton* cancel = frame->GetEntryBar()->Button(CEntryBarWidget::kCancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(inside(cancel, cancel->rect())) << "the entry bar's Cancel is off the window";
    QPushButton* help = frame->GetEntryBar()->Button(CEntryBarWidget::kHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(inside(help, help->rect())) << "the entry bar's Help is off the window";
    CTAVStatusBar* status = frame->GetStatusBar();
    QWidget* lastPane = nullptr;
    for (QWidget* pane : status->findChildren<QLabel*>())
        if (pane->isVisible() && (lastPane == nullptr || pane->x() > lastPane->x()))
            lastPane = pane;
    ASSERT_NE(lastPane, nullptr);
    EXPECT_TRUE(inside(lastPane, lastPane->rect())) << "the status bar's last pane is off the window";
}

// The password dialog tells a new user where the password is changed: the
// menu it names is there, in the NC program mode and in a job alike.
TEST(ScenarioDesktopHabits, ThePasswordDialogNamesAMenuItemTheUserHas)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    const auto helpOf = [&app](const std::string& item) {
        std::string help;
        app.OnNextModal("the password dialog", [&help](QWidget* modal) {
            auto* dialog = dynamic_cast<platform::Dialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            help = dialog->GetDlgItemText(CPasswordDlg::IDC_HELP_TEXT);
            Press(modal, "Cancel");
        });
        app.Menu(item);
        EXPECT_TRUE(app.WaitAnswered());
        return help;
    };
    const auto namesAnItemOfTheMenuBar = [&app](const std::string& help) {
        const std::regex path("((?:[A-Za-z]+ > )*[A-Za-z]+) > Change password");
        for (std::sregex_iterator it(help.begin(), help.end(), path), end; it != end; ++it) {
            const std::string menu = std::regex_replace((*it)[1].str(), std::regex(" > "), "/");
            if (app.MenuAction(menu + "/Change password") != nullptr)
                return true;
        }
        return false;
    };
    const std::string inNCMode = helpOf("Simulate/Configure/Tool database");
    EXPECT_TRUE(namesAnItemOfTheMenuBar(inNCMode)) << inNCMode;
    app.Menu("File/New");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.Doc()->GetDocumentKind() == CTAVODoc::KIND_JOB; }));
    // The job menu names the same command by its own text.
    const std::string inAJob = helpOf("NCprogram/Utilities/Tools and FS database");
    EXPECT_TRUE(namesAnItemOfTheMenuBar(inAJob)) << inAJob;
}

// One F3 in the NC program's editor finds the next occurrence of the text
// that Find found, not the one after it: the editor's key and the window's
// shortcut for Find next are one press.
TEST(ScenarioDesktopHabits, OneF3PressFindsTheNextOccurrence)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNoDialog));
    app.TypeIntoNCProgram("N10 G00 X10.\nN20 X20.\nN30 X30.\nN40 X40.\nN50 X50.");
    app.OnNextModal("the Find dialog", [](QWidget* dialog) {
        scenario::TypeInto(dialog, 7238, "X");
        Press(dialog, "OK");
    });
    app.Menu("Edit/Find");
    ASSERT_TRUE(app.WaitAnswered());
    CNCProgramEditCtrl* editor = app.Frame()->GetNCProgramEdit();
    const auto foundLine = [editor] { return editor->document()->findBlock(editor->textCursor().selectionStart()).blockNumber(); };
    ASSERT_EQ(foundLine(), 0);
    // The window's shortcuts work in the active window, as a user has it.
    app.Frame()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(app.Frame()));
    editor->setFocus();
    for (int line : {1, 2}) {
        QTest::keyClick(editor, Qt::Key_F3);
        EXPECT_TRUE(ScenarioApp::WaitFor([&] { return foundLine() >= line; }));
        QApplication::processEvents();
        EXPECT_EQ(foundLine(), line) << "F3 skipped an occurrence";
    }
}

// A middle-button pan in the middle of Multiline: the command goes on where
// it stood, with its prompt; typed and clicked points draw its next lines.
TEST(ScenarioDesktopHabits, AMiddleButtonPanGivesMultilineBack)
{
    using detail_scenariodesktophabits::LiveLines;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    app.Menu("Draw/Multiline");
    app.TypeEntry("0,0");
    app.TypeEntry("40,0");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return LiveLines(app) == 1; }));
    const std::string prompt = app.EntryPrompt();
    const int command = app.View()->m_nCurrentCommand;

    CTAVOView* view = app.View();
    const auto originOnScreen = [view] {
        CPoint device{};
        view->GetOpenGL()->UCtoLP(rxyzcoord_record{0.0, 0.0, 0.0}, &device);
        return QPoint(device.x, device.y);
    };
    const QPoint before = originOnScreen();
    // The pointer comes over the drawing of the window the user works in.
    // Asked again while waiting: a window of another test on the display
    // may take the focus in between.
    EXPECT_TRUE(ScenarioApp::WaitFor([&] {
        if (!app.Frame()->isActiveWindow()) {
            app.Frame()->activateWindow();
            view->setFocus();
        }
        return app.Frame()->isActiveWindow();
    }));
    view->setFocus();
    const QPoint from = view->rect().center();
    const QPoint to = from + QPoint(40, 30);
    ScenarioApp::MoveOver(view, from - QPoint(5, 5));
    ScenarioApp::MoveOver(view, from);
    QTest::mousePress(view, Qt::MiddleButton, Qt::NoModifier, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::MiddleButton, Qt::NoModifier, to);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return originOnScreen() != before; })) << "the middle button did not pan";

    EXPECT_EQ(view->m_nCurrentCommand, command);
    EXPECT_EQ(app.EntryPrompt(), prompt);
    app.TypeEntry("40,-30");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return LiveLines(app) == 2; })) << "a typed point went nowhere";
    app.ClickAt(-50.0, 10.0);
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return LiveLines(app) == 3; })) << "a clicked point went nowhere";
}
