// The pictures of the hole sheets as a user meets them: a drilling of a job
// taken up for a change shows its drilled hole, and its advanced page plays
// the approach clip from the program's Misc folder, or shows the still of
// the approach chosen when that clip is not there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "machining/holes/OperationContextDisplay.h"
#include "machining/holes/ui/HolePictures.h"
#include "machining/holes/ui/HoleSheets.h"
#include "platform/ui/AviTestFile.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

namespace detail_scenarioHolePictures {

using namespace scenario;

// Pixels of the picture other than its paper.
int Drawn(QWidget* control)
{
    const QImage image = control->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != platform::Sketch::kBackground;
    return n;
}

}  // namespace detail_scenarioHolePictures

using namespace detail_scenarioHolePictures;

TEST(ScenarioHolePictures, TheDrillingSheetShowsItsHoleAndTheApproachClipOrItsStill)
{
    ScenarioApp app;
    std::filesystem::create_directories(app.ProgramFolder() / "Misc");
    tavotest::WriteBytes(app.ProgramFolder() / "Misc" / "Approach to hole_1.avi", avitest::TwoFrameClip().Build());
    const std::filesystem::path saved = SavedJob(app, "drilling");
    ASSERT_TRUE(app.Start(Startup::kCancel, {saved.string()}));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    app.Frame()->ActivateOperationPage();
    QTreeWidgetItem* row = app.OperationRow("Drilling");
    ASSERT_NE(row, nullptr) << "no drilling in the operation tree";
    ClickItem(row->treeWidget(), row);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        return app.View()->m_operationContext && app.View()->m_operationContext->shownItem > 0;
    })) << "the drilling is not shown";

    // Leaving the main page compares its work face with the blank's.
    app.AllowMessage("Work surface Z is less than maximum Z", QMessageBox::No);
    bool seen = false;
    app.OnNextModal("the drilling sheet", [&seen](QWidget* window) {
        auto* sheet = dynamic_cast<CHoleSheet*>(window);
        ASSERT_NE(sheet, nullptr);
        QWidget* picture = sheet->MainPage()->GetDlgItem(7044);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(holes_ui::HolePictureOf(*sheet->MainPage(), 7044), holes_ui::holepic::kLatheDrill);
        EXPECT_GT(Drawn(picture), picture->width() * picture->height() / 5) << "the drilled hole is drawn";

        // The advanced page, as the user clicks its tab.
        auto* tabs = window->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        ASSERT_TRUE(ScenarioApp::WaitFor([sheet] { return sheet->AdvancedPage()->isVisible(); }));
        CZezaAdvanceHolePage& advanced = *sheet->AdvancedPage();
        auto* clip = dynamic_cast<platform::ClipControl*>(advanced.GetDlgItem(CZezaAdvanceHolePage::kClipId));
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isVisible());
        EXPECT_TRUE(clip->IsClipShown()) << clip->GetClipFile();
        // The other approach has no clip here: its still is drawn.
        QTest::mouseClick(ButtonNamed(&advanced, "Via clearance OD + Clearance Z"), Qt::LeftButton);
        EXPECT_FALSE(clip->IsClipShown());
        EXPECT_EQ(clip->GetStill(), holes_ui::holepic::kApproachClearance);
        EXPECT_GT(Drawn(clip), clip->width() * clip->height() / 10);
        seen = true;
        Press(window, "Cancel");
    });
    app.OperationRowMenu("Machining parameters", "Edit");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(seen) << "no drilling sheet";
}
