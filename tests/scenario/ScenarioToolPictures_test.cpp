// "Show tool" from the operation tree's menu, as the user opens it on a job
// in the Machining mode: the 'Tool shape' dialog shows the operation's tool,
// whole, in its picture, or says why a tool has no outline to show.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "common/ReferenceJobs.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "tools/selection/ui/CToolPictureWnd.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioToolPictures {

namespace fs = std::filesystem;

const referencejobs::ReferenceJobRow* Row(const std::string& name)
{
    for (const referencejobs::ReferenceJobRow& row : referencejobs::ReferenceJobTable())
        if (row.name == name)
            return &row;
    return nullptr;
}

// The reference job as the program saved it, opened in the Machining mode.
void OpenInMachining(ScenarioApp& app, const std::string& rowName)
{
    const referencejobs::ReferenceJobRow* row = Row(rowName);
    ASSERT_NE(row, nullptr) << rowName;
    RegisterJobClasses();
    CJob built;
    referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
    referencejobs::BuildReferenceJobInto(*row, target);
    SetGeometryTolerance(0.001);
    std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
    stock->SetId(CEntityList::RESERVED_BLANK_ID);
    built.Drawing().Append(std::move(stock));
    ASSERT_EQ(referencejobs::PrepareForNCOutput(target), 1);
    const fs::path path = app.UserFolder() / (rowName + ".tav");
    ASSERT_EQ(built.WriteJobFile(path.string()).status, JobFileResult::OK);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {path.string()}));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Frame()->ActivateOperationPage();
}

// The box of the pixels lit on the picture's black background.
struct Lit {
    int count = 0, left = 0, right = -1, top = 0, bottom = -1, width = 0, height = 0;
};

Lit LitPixels(const QImage& image)
{
    Lit lit;
    lit.width = image.width();
    lit.height = image.height();
    lit.left = image.width();
    lit.top = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 40) {
                ++lit.count;
                lit.left = std::min(lit.left, x);
                lit.right = std::max(lit.right, x);
                lit.top = std::min(lit.top, y);
                lit.bottom = std::max(lit.bottom, y);
            }
    return lit;
}

}  // namespace detail_scenarioToolPictures

namespace stp = detail_scenarioToolPictures;

TEST(ScenarioToolPictures, ShowToolOfAnOperationShowsTheWholeTool)
{
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(stp::OpenInMachining(app, "peck_drilling"));
    stp::Lit lit;
    bool seen = false;
    app.OnNextModal("'Tool shape'", [&](QWidget* window) {
        auto* picture = window->findChild<CToolPictureWnd*>();
        if (picture != nullptr) {
            seen = ScenarioApp::WaitFor(
                [&] {
                    lit = stp::LitPixels(picture->grabFramebuffer());
                    return lit.count > 200;
                },
                10000);
        }
        scenario::Press(window, "OK");
    });
    app.OperationRowMenu("Drill 10", "Show tool");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(seen) << lit.count << " pixels of the tool drawn";
    // Whole: no edge of the picture cuts the outline, and the outline fills
    // the picture in one direction at least.
    EXPECT_GT(lit.left, 0);
    EXPECT_GT(lit.top, 0);
    EXPECT_LT(lit.right, lit.width - 1);
    EXPECT_LT(lit.bottom, lit.height - 1);
    EXPECT_TRUE(lit.right - lit.left > lit.width / 2 || lit.bottom - lit.top > lit.height / 2)
        << "the tool spans " << lit.right - lit.left << " x " << lit.bottom - lit.top << " of " << lit.width << " x "
        << lit.height;
    app.View()->update();
    EXPECT_GT(app.DrawnPixels(), 0) << "the view does not draw after the dialog";
}

// A tool whose outline cannot be built (this turning tool has no cutting
// edge length or holder sizes) says so instead of showing an empty picture.
TEST(ScenarioToolPictures, ShowToolOfAToolWithoutOutlineSaysWhy)
{
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(stp::OpenInMachining(app, "external_shaft"));
    app.AnswerMessage("Unable to build the tool", QMessageBox::Ok);
    app.OperationRowMenu("External turning", "Show tool");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(app.MainWindowOpen());
}
