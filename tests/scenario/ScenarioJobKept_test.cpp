// What a user only looks at stays as it was, and what a user takes back
// comes back whole: the simulation of a job without part and blank, a part
// deleted and the job saved and opened again, a line drawn and undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ReferenceJobs.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "platform/base/Archive.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "simulation/control/SimulationController.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenariojobkept {

namespace fs = std::filesystem;

std::vector<unsigned char> Stored(platform::Object& object)
{
    platform::Archive archive;
    object.Serialize(archive);
    return archive.GetBuffer();
}

// The reference job as the program saved it, opened as the program opens
// the file it is started with.
void OpenSaved(ScenarioApp& app, const referencejobs::ReferenceJobRow& row)
{
    RegisterJobClasses();
    CJob built;
    referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
    referencejobs::BuildReferenceJobInto(row, target);
    SetGeometryTolerance(0.001);
    std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
    stock->SetId(CEntityList::RESERVED_BLANK_ID);
    built.Drawing().Append(std::move(stock));
    ASSERT_EQ(referencejobs::PrepareForNCOutput(target), 1);
    const fs::path path = app.UserFolder() / (std::string(row.name) + ".tav");
    ASSERT_EQ(built.WriteJobFile(path.string()).status, JobFileResult::OK);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {path.string()}));
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.Doc()->GetPathName(), path.string());
}

// The job file as saved reads back as the same file.
void ExpectTheSavedFileReadsBackTheSame(const std::string& path)
{
    const std::string text = tavotest::ReadText(path);
    const std::vector<unsigned char> saved(text.begin(), text.end());
    CJob reopened;
    ASSERT_TRUE(reopened.ReadJobFile(path).Read());
    const std::vector<unsigned char> again = Stored(reopened);
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_TRUE(again == saved) << "the job saved and opened again is another file";
}

int CountLines(CEntityList& drawing)
{
    int lines = 0;
    for (const auto& e : drawing.Entities())
        lines += !e->IsDeleted() && e->GetType() == ENTITY_LINE ? 1 : 0;
    return lines;
}

}  // namespace detail_scenariojobkept

namespace sjk = detail_scenariojobkept;

TEST(ScenarioJobKept, ANewJobSimulatedWithoutPartAndBlankIsTheJobItWas)
{
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    CJob& job = app.Doc()->Job();
    const std::vector<unsigned char> before = sjk::Stored(job);
    const int undo = job.Drawing().GetUndoCount();

    app.AllowMessage("shape has not been defined", QMessageBox::Ok);
    app.Menu("View/Simulate");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(app.View()->GetWorkingMode(), 2);
    // The simulation shows the bar it cuts without a blank of the user's.
    EXPECT_TRUE(ScenarioApp::WaitFor([&] { return app.DrawnPixels() > 0; })) << "the simulation shows no bar";
    app.Menu("Toolpath/Start");
    simulation::SimulationController* simulation = app.View()->GetSimulationController();
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return !simulation->Running(); }, 60000));
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());

    EXPECT_TRUE(sjk::Stored(job) == before) << "looking at the job changed it";
    EXPECT_EQ(job.Drawing().GetReservedBlank(), nullptr) << "the simulation's bar is in the drawing";
    EXPECT_EQ(job.Drawing().GetUndoCount(), undo);
    EXPECT_FALSE(app.Doc()->IsModified());
}

TEST(ScenarioJobKept, APartDeletedShowsTheBlankAsDrawnUndoesAndSavesAsTheJobReadsBack)
{
    ScenarioApp app;
    sjk::OpenSaved(app, referencejobs::TurnedShaftJob());
    CEntityList& drawing = app.Doc()->Job().Drawing();
    ASSERT_NE(drawing.GetBlankContour(), nullptr);
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());
    const std::vector<unsigned char> before = sjk::Stored(drawing);
    // Without a part the operations have nothing to cut, and say so.
    app.AllowMessage("Machining points are invalid", QMessageBox::Ok);
    app.AnswerMessage("Delete the existing part ?", QMessageBox::Yes);
    app.Menu("Edit/Delete part");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(drawing.CountContours(CEntityList::LAYER_PART), 0);
    // No operation cuts without a part: the blank shows as it was drawn.
    auto* shown = dynamic_cast<CContour*>(drawing.GetBlankContour());
    auto* drawn = dynamic_cast<CContour*>(drawing.GetReservedBlank());
    ASSERT_TRUE(shown != nullptr && drawn != nullptr);
    EXPECT_EQ(shown->GetMemberList().Entities().size(), drawn->GetMemberList().Entities().size());

    app.Menu("Edit/Undo");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(sjk::Stored(drawing) == before) << "Undo does not bring the part and the stock shown back";
    app.Menu("Edit/Redo");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_EQ(drawing.CountContours(CEntityList::LAYER_PART), 0);

    app.Menu("File/Save");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_FALSE(app.Doc()->IsModified());
    sjk::ExpectTheSavedFileReadsBackTheSame(app.Doc()->GetPathName());
}

// The holes job's file counts its entity numbers from 1 while its blank and
// part hold 5 and 7: lines drawn on it must not take their numbers, or the
// Undo of a line erases the blank or the part.
TEST(ScenarioJobKept, VerticalLinesTypedOnTheHolesJobAreTakenBackByUndo)
{
    ScenarioApp app;
    sjk::OpenSaved(app, referencejobs::HolesAndSubprogramJob());
    CEntityList& drawing = app.Doc()->Job().Drawing();
    app.Menu("View/Geometry");
    ASSERT_TRUE(app.WaitAnswered());
    const std::vector<unsigned char> before = sjk::Stored(drawing);
    std::vector<int> ids;
    for (const auto& e : drawing.Entities())
        ids.push_back(e->GetId());
    const int lines = sjk::CountLines(drawing);
    ASSERT_GE(drawing.CountContours(CEntityList::LAYER_PART), 1);
    constexpr int kDrawn = 8;
    for (int drawn = 1; drawn <= kDrawn; ++drawn) {
        app.Menu("Draw/Line/Vertical");
        app.TypeEntry(std::to_string(10 * drawn) + ",-20");
        app.TypeEntry(std::to_string(10 * drawn) + ",-40");
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return sjk::CountLines(drawing) == lines + drawn; }))
            << "line " << drawn << " is not drawn";
        app.KeyOverView(Qt::Key_Escape);
    }
    for (const auto& e : drawing.Entities()) {
        if (e->GetType() == ENTITY_LINE) {
            EXPECT_EQ(std::count(ids.begin(), ids.end(), e->GetId()), 0) << "a line took the number " << e->GetId();
        }
    }
    for (int undo = 0; undo < kDrawn; ++undo)
        app.Menu("Edit/Undo");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(sjk::CountLines(drawing), lines);
    EXPECT_EQ(drawing.CountContours(CEntityList::LAYER_PART), 1);
    EXPECT_NE(drawing.GetBlankContour(), nullptr);
    // Numbers are never given twice, so the counter stays past the lines.
    const std::vector<unsigned char> after = sjk::Stored(drawing);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(after.begin(), after.end() - 4, before.begin()))
        << "Undo does not bring the drawing back";
}
