// Points typed for a command go to the entry bar, whichever pane had the
// keyboard before the command asked: a pane never takes them as its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <string>

#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOOperationPage.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariotypedpoints {

// The keys as the user types them: to the widget that has the keyboard,
// once the main window is active again.
void TypeOnKeyboard(ScenarioApp& app, const std::string& text)
{
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return QApplication::activeWindow() == app.Frame(); }))
        << "the main window is not active";
    QTest::keyClicks(nullptr, QString::fromStdString(text));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
}

// The pane's tab clicked, then the pane's contents: the NC program's text
// or the operation tree's row of the job's roughing.
void ClickIntoPane(ScenarioApp& app, const std::string& tab)
{
    CTAVODockBarSheet* sheet = app.Frame()->GetDockBarSheet();
    int index = -1;
    for (int i = 0; i < sheet->count(); ++i)
        if (sheet->tabText(i).toStdString() == tab)
            index = i;
    ASSERT_GE(index, 0) << "no tab " << tab;
    QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, Qt::NoModifier, sheet->tabBar()->tabRect(index).center());
    ASSERT_EQ(sheet->currentIndex(), index);
    if (tab == "Operation") {
        QTreeWidgetItem* row = app.OperationRow("Shaft");
        ASSERT_NE(row, nullptr);
        scenario::ClickItem(row->treeWidget(), row);
    } else {
        QTest::mouseClick(app.Frame()->GetNCProgramEdit()->viewport(), Qt::LeftButton);
    }
}

}  // namespace detail_scenariotypedpoints

namespace styp = detail_scenariotypedpoints;

class ScenarioTypedPoints : public ::testing::TestWithParam<const char*> {};

// Plain face, its tool chosen in 'Select tool', then the start typed (X20
// on the bar's face at Z2) without a click: the command takes it and asks
// for the end; the pane that was in front keeps what it held.
TEST_P(ScenarioTypedPoints, APointTypedAfterTheToolIsChosenIsTheCommandsWhicheverPaneWasInFront)
{
    ScenarioApp app;
    const auto saved = scenario::SavedJob(app, "external_shaft", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    styp::ClickIntoPane(app, GetParam());
    const QString program = app.Frame()->GetNCProgramEdit()->toPlainText();

    app.AllowMessage("Cutting parameters not found", QMessageBox::Ok);
    scenario::ChooseTool(app, "External turn");
    app.Menu("Machining/Turning/Plain face");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.EntryPrompt(), "Select start X on BLANK or PART");
    styp::TypeOnKeyboard(app, "20,2");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.EntryPrompt() == "Select end X on BLANK or PART"; }))
        << "the typed start was not taken; prompt " << app.EntryPrompt() << ", messages "
        << ::testing::PrintToString(app.Messages());
    EXPECT_EQ(app.Frame()->GetNCProgramEdit()->toPlainText().toStdString(), program.toStdString())
        << "the typed point went into the NC program";
}

INSTANTIATE_TEST_SUITE_P(PaneInFront, ScenarioTypedPoints, ::testing::Values("NC program", "Operation"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).find("NC") == 0 ? std::string("NCProgram")
                                                                            : std::string("Operation");
                         });
