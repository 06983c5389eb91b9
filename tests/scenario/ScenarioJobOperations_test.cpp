// A job's operations in the user's hands: one chosen in the operation tree
// and shown in the Machining mode, then deleted from the tree's menu or its
// NC program checked with Syntax. The program lives on, the view draws, and
// the job keeps every operation it did not lose at the user's word.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "common/ReferenceJobs.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/holes/OperationContextDisplay.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariojoboperations {

namespace fs = std::filesystem;

// The reference job of the row as the program saved it: built, its
// toolpaths made, written as a job file in the user's folder.
fs::path SavedJob(ScenarioApp& app, const std::string& rowName)
{
    RegisterJobClasses();
    for (const referencejobs::ReferenceJobRow& row : referencejobs::ReferenceJobTable()) {
        if (row.name != rowName)
            continue;
        CJob built;
        referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
        referencejobs::BuildReferenceJobInto(row, target);
        SetGeometryTolerance(0.001);
        std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
        stock->SetId(CEntityList::RESERVED_BLANK_ID);
        built.Drawing().Append(std::move(stock));
        EXPECT_EQ(referencejobs::PrepareForNCOutput(target), 1) << rowName;
        const fs::path path = app.UserFolder() / (rowName + ".tav");
        EXPECT_EQ(built.WriteJobFile(path.string()).status, JobFileResult::OK) << rowName;
        return path;
    }
    ADD_FAILURE() << "no reference job " << rowName;
    return {};
}

std::size_t CountOperations(ScenarioApp& app) { return app.Doc()->Job().Operations().GetSequence().size(); }

// The job opened in the Machining mode with the operation of the row chosen
// in the operation tree, as the view shows it.
void OpenAndShow(ScenarioApp& app, const std::string& rowName, const std::string& operationRow)
{
    const fs::path saved = SavedJob(app, rowName);
    ASSERT_TRUE(app.Start(Startup::kCancel, {saved.string()}));
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    ASSERT_GT(CountOperations(app), 0u);
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Frame()->ActivateOperationPage();
    QTreeWidgetItem* row = app.OperationRow(operationRow);
    ASSERT_NE(row, nullptr) << "no row " << operationRow << " in the operation tree";
    scenario::ClickItem(row->treeWidget(), row);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        return app.View()->m_operationContext && app.View()->m_operationContext->shownItem > 0;
    })) << "the chosen operation is not shown";
    ASSERT_GT(app.DrawnPixels(), 0);
}

}  // namespace detail_scenariojoboperations

namespace sjo = detail_scenariojoboperations;

TEST(ScenarioJobOperations, DeletingTheShownOperationFromTheTreeLeavesAViewThatDraws)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "peck_drilling", "Peck");
    const std::size_t before = sjo::CountOperations(app);
    app.AnswerMessage("", QMessageBox::Yes);
    app.OperationRowMenu("Peck", "Delete");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sjo::CountOperations(app) == before - 1; }))
        << "the operation was not deleted";
    // The repaint draws what the job holds now.
    app.View()->update();
    EXPECT_GT(app.DrawnPixels(), 0);
    EXPECT_TRUE(app.MainWindowOpen());
    EXPECT_EQ(app.OperationRow("Peck"), nullptr);
}

// The job's tools are known and its operations are its own: Syntax lists
// the errors of the program in the NC program pane and asks nothing.
TEST(ScenarioJobOperations, SyntaxInAJobChecksItsProgramAndKeepsItsOperations)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "external_shaft", "Shaft");
    const std::size_t before = sjo::CountOperations(app);
    const CMachiningBase* first = app.Doc()->Job().Operations().GetFirstOperation();
    app.TypeIntoNCProgram(tavotest::ReadText(tavotest::DataDir() / "interpreter" / "lathe_turn_g90.nc"));
    const int modifiedBefore = app.Doc()->IsModified();
    app.ToolbarButton("Syntax");
    // Any dialog the check opened would fail the test as unexpected.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    EXPECT_EQ(sjo::CountOperations(app), before);
    EXPECT_EQ(app.Doc()->Job().Operations().GetFirstOperation(), first);
    EXPECT_EQ(app.Doc()->IsModified(), modifiedBefore);

    // A program with errors empties nothing either.
    QWidget* edit = app.Frame()->GetNCProgramEdit();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    app.TypeIntoNCProgram(tavotest::ReadText(tavotest::DataDir() / "interpreter" / "errors.nc"));
    app.ToolbarButton("Syntax");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; }));
    EXPECT_EQ(sjo::CountOperations(app), before);
    EXPECT_TRUE(app.MainWindowOpen());
}

// Cancel in the dialog of an operation taken up for a change leaves the job
// as it was: nothing to save when the program ends.
TEST(ScenarioJobOperations, CancelInTheDialogOfAnEditedOperationLeavesNothingToSave)
{
    ScenarioApp app;
    sjo::OpenAndShow(app, "external_shaft", "Shaft");
    const std::size_t before = sjo::CountOperations(app);
    const CMachiningBase* first = app.Doc()->Job().Operations().GetFirstOperation();
    app.OnNextModal("the operation's dialog", [](QWidget* window) { scenario::Press(window, "Cancel"); });
    app.OperationRowMenu("Machining parameters", "Edit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(sjo::CountOperations(app), before);
    EXPECT_EQ(app.Doc()->Job().Operations().GetFirstOperation(), first);
    // A save question would be a modal window nobody expected.
    app.Menu("File/Exit");
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return !app.MainWindowOpen(); }));
}
