// The view's working modes: View/Machining checks the blank against the
// clearances, View/Simulate enters the simulation and View/Geometry leaves
// it, the Machining mode draws only part and blank and the operation chosen
// in the operation tree, with its toolpath when the preview switch is on,
// on the screen and on the printed page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/OperationContextDisplay.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellTestFolders.h"
#include "simulation/control/SimulationController.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_workingmodes_test {

// Hands out whichever document the fixture has set, and null before SetUp fills the pointer and
// after TearDown clears it. It does not own the document.
struct OneDocumentFrame : CTAVOFrameServices {
    CTAVODoc* GetActiveDocument() override { return document; }
    CTAVODoc* document = nullptr;
};

class WorkingModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the document and the view are made, so that whatever they ask of the
        // frame while being built reaches this one.
        SetFrameServices(&frame);
        document = std::make_unique<CTAVODoc>();
        frame.document = document.get();
        view = std::make_unique<CTAVOView>();
        view->SetDocument(document.get());
        view->m_bAxis = 0;
        view->m_nWorkingMode = cmd::kModeGeometry;
        view->resize(400, 300);
        view->show();
        QElapsedTimer timer;
        timer.start();
        // The OpenGL context comes up only while events are processed, and the calls below work on
        // it. The wait gives up after five seconds.
        while (!view->HasContext() && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // World coordinates from -100 to 100 in both directions hold every point that the tests
        // probe with Near.
        view->GetOpenGL()->SetWorldWindow(-100.0, -100.0, 100.0, 100.0);
        view->GetOpenGL()->SetScaleRatio();
    }
    void TearDown() override
    {
        // The view goes first because it points to the document; the frame's pointer is cleared
        // before the document is deleted, and the services are removed last.
        view.reset();
        frame.document = nullptr;
        document.reset();
        SetFrameServices(nullptr);
    }
    // A closed half-section of radius r from z 0 to z -50 on a layer.
    void AddContour(int layer, int id, double r)
    {
        // Points are given as z, radius, 0: the lines run from the axis up the face at z 0, along
        // the radius to z -50 and back down to the axis.
        auto contour = std::make_unique<CContour>();
        contour->AppendLineFromPoints({0, 0, 0}, {0, r, 0});
        contour->AppendLineFromPoints({0, r, 0}, {-50, r, 0});
        contour->AppendLineFromPoints({-50, r, 0}, {-50, 0, 0});
        contour->SetLayerId(layer);
        contour->SetId(id);
        document->Job().Drawing().Append(std::move(contour));
    }
    void AddPartAndBlank()
    {
        // The blank goes in twice with the same radius, once under an ordinary id and once under
        // the reserved one. The part inside it has radius 15, so the edges can be told apart at 15
        // and 20.
        AddContour(CEntityList::LAYER_BLANK, 1, 20.0);
        AddContour(CEntityList::LAYER_BLANK, CEntityList::RESERVED_BLANK_ID, 20.0);
        AddContour(CEntityList::LAYER_PART, 2, 15.0);
    }
    // True when a pixel within two of the point's pixel passes the test.
    template <typename Test>
    bool Near(double x, double y, Test test)
    {
        // The 5 by 5 block of pixels allows for rounding and line width. The point must lie at
        // least two pixels inside the image, since the loops do not clip.
        CPoint q;
        view->UCtoLP(rxyzcoord_record{x, y, 0}, &q);
        // Grabbing renders the view anew, so a mode or switch changed just before the call is
        // already in the picture.
        const QImage image = view->grabFramebuffer();
        for (int py = q.y - 2; py <= q.y + 2; ++py)
            for (int px = q.x - 2; px <= q.x + 2; ++px)
                if (test(image.pixel(px, py)))
                    return true;
        return false;
    }
    static bool Lit(QRgb c) { return qRed(c) > 60 || qGreen(c) > 60 || qBlue(c) > 60; }
    // The limit on the third channel keeps white from counting as yellow, and likewise as blue
    // below, which matters on the white printed page.
    static bool Yellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60; }
    static bool Blue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }

    // The folders, messages and frame are declared before the document and view, so they are built
    // earlier and outlive them.
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    OneDocumentFrame frame;
    std::unique_ptr<CTAVODoc> document;
    std::unique_ptr<CTAVOView> view;
};

// A turning operation whose toolpath feeds at radius 50 from z 10 to z -60
// after a rapid to its machining start, with its tool, in the job's list
// and shown as the operation tree's selection.
struct TurningFixture {
    void Show(CTAVODoc& document, OperationContextState& state)
    {
        auto operation = std::make_unique<CMachContourZeza>();
        operation->SetStartPosition({30.0, 70.0, 0.0});
        // The rapid ends at z 10 and the feed runs on to z -60, both at radius 50, so the feed
        // passes through (-30, 50), the point probed on the screen.
        operation->AddRapidMotion(10.0, 50.0, 0.0, 0);
        operation->AddLinearMotion(-60.0, 50.0, 0.0, 0);
        operation->m_MachiningStart = {10.0, 50.0, 0.0};
        COperationList& list = document.Job().Operations();
        operation->AssignToolNumber(list.AddTool(new CToolDrill));
        // The selection is whatever the list returns for the inserted operation, so the operation
        // must be in the list before the state can show it.
        state.shownItem = list.InsertOperation(std::move(operation), COperationList::APPEND);
        state.shownKind = 2;
    }
};

}  // namespace detail_workingmodes_test

using detail_workingmodes_test::TurningFixture;
using detail_workingmodes_test::WorkingModesTest;

TEST_F(WorkingModesTest, ViewMachiningReportsABlankBeyondTheClearancesAndSwitchesAnyway)
{
    struct Case {
        const char* name;
        double outerClearance, clearanceZ;
        std::vector<unsigned> messages;
    };
    // The blank has radius 20 and its face at z 0. The outer clearance is a diameter: 40.0 equals
    // 2 * 20 and passes, 39.99 is reported. Clearance Z passes at 0.0 and is reported at -0.01.
    // When both fail, the outer clearance comes first.
    const std::vector<Case> cases = {
        {"a radius of exactly half the clearance", 40.0, 0.0, {}},
        {"outer clearance below the blank", 39.99, 0.0, {40766}},
        {"clearance Z below the blank's face", 40.0, -0.01, {40767}},
        {"both", 30.0, -5.0, {40766, 40767}},
    };
    AddPartAndBlank();
    for (const Case& c : cases) {
        document->Job().WorkSetUp().m_dClearanceOd = c.outerClearance;
        document->Job().WorkSetUp().m_dClearanceZ = c.clearanceZ;
        // Back to Geometry for each case, because the check runs on entering the Machining mode
        // and not when it is already active.
        view->m_nWorkingMode = cmd::kModeGeometry;
        messages->clear();
        view->OnViewMachining();
        std::vector<std::string> expected;
        for (unsigned id : c.messages)
            expected.push_back(platform::LoadString(id));
        EXPECT_EQ(messages->texts(), expected) << c.name;
        EXPECT_EQ(view->GetWorkingMode(), cmd::kModeMachining) << c.name;
    }
    // From Machining to Machining nothing is checked again.
    messages->clear();
    view->OnViewMachining();
    EXPECT_TRUE(messages->shown().empty());
}

// A new set-up has no outer clearance and no jaw position: the switch takes
// them from the blank instead of warning about a value nobody entered, and
// values the user gave are never replaced.
TEST_F(WorkingModesTest, ANewSetUpTakesItsClearanceAndJawsFromTheBlank)
{
    AddPartAndBlank();
    CWorkSetUp& setUp = document->Job().WorkSetUp();
    ASSERT_TRUE(CWorkSetUp::IsUndefinedValue(setUp.m_dClearanceOd));
    ASSERT_TRUE(CWorkSetUp::IsUndefinedValue(setUp.m_dJawPosition));
    setUp.m_dClearanceZ = 5.0;
    // Cleared so that the flag found set below can only come from the switch filling in the
    // values.
    document->SetModifiedFlag(0);
    view->OnViewMachining();
    // The streamed text is evaluated only when the expectation fails, and then the list has a
    // first entry.
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();
    // The blank's radius 20 plus the clearance Z of 5, doubled to a diameter: 50.
    EXPECT_DOUBLE_EQ(setUp.m_dClearanceOd, 2 * (20.0 + 5.0));
    // The jaws reach one jaw length forward from the blank's rear end at z -50.
    EXPECT_DOUBLE_EQ(setUp.m_dJawPosition, -50.0 + setUp.m_dJawLength);
    EXPECT_EQ(document->IsModified(), 1);

    // 30 is less than the blank's diameter of 40, so the warning proves that the value was checked
    // as it stands and not replaced.
    setUp.m_dClearanceOd = 30.0;
    view->OnViewGeometry();
    messages->clear();
    view->OnViewMachining();
    EXPECT_DOUBLE_EQ(setUp.m_dClearanceOd, 30.0) << "the user's value stays";
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40766)});
}

TEST_F(WorkingModesTest, ViewMachiningWithoutBlankSaysSoAndSwitches)
{
    AddContour(CEntityList::LAYER_PART, 2, 15.0);
    // Too small even for the part's diameter of 30, yet only the missing blank is reported:
    // without one the clearances are not compared.
    document->Job().WorkSetUp().m_dClearanceOd = 1.0;
    view->OnViewMachining();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40523)});
    EXPECT_EQ(view->GetWorkingMode(), cmd::kModeMachining);
}

TEST_F(WorkingModesTest, ViewSimulateEntersTheSimulationAndViewGeometryLeavesIt)
{
    AddPartAndBlank();
    double before[4];
    view->GetWorldWindow(&before[0], &before[1], &before[2], &before[3]);
    view->OnViewSimulate();
    simulation::SimulationController* controller = view->GetSimulationController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->IsSimulationMode(), 1);
    // The simulation has no working mode of its own here; the view reports the toolpath mode, and
    // the controller tells whether it is running.
    EXPECT_EQ(view->GetWorkingMode(), cmd::kModeToolpath);
    EXPECT_EQ(view->GetOpenGL()->GetCurrentView(), controller->GetViewPlane());

    view->OnViewGeometry();
    EXPECT_EQ(controller->IsSimulationMode(), 0);
    EXPECT_EQ(view->GetWorkingMode(), cmd::kModeGeometry);
    // The drawing's window comes back with the drawing's view.
    double after[4];
    view->GetWorldWindow(&after[0], &after[1], &after[2], &after[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(after[i], before[i]) << i;
}

TEST_F(WorkingModesTest, MachiningModeDrawsPartAndBlankButNotTheConstructionGeometry)
{
    ASSERT_EQ(document->NewJob(), 1);  // the layers, all visible
    AddPartAndBlank();
    auto line = std::make_unique<CTavLine>(rxyzcoord_record{-90, 60, 0}, rxyzcoord_record{-60, 60, 0});
    line->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
    document->Job().Drawing().Append(std::move(line));
    // The line and contours were appended straight to the drawing, so its display list is dropped
    // before the first picture is taken.
    document->Job().Drawing().InvalidateDisplayList();
    view->m_nWorkingMode = cmd::kModeGeometry;
    // (-75, 60) is the middle of the construction line, and (-25, 15) lies on the part's outer
    // edge. (-25, -15) is the same edge mirrored below the axis.
    EXPECT_TRUE(Near(-75, 60, Lit));
    EXPECT_TRUE(Near(-25, 15, Lit));
    EXPECT_FALSE(Near(-25, -15, Lit)) << "the drawing has no mirror image";

    view->m_nWorkingMode = cmd::kModeMachining;
    EXPECT_FALSE(Near(-75, 60, Lit));
    EXPECT_TRUE(Near(-25, 15, Lit));
    // The Machining mode also draws the half below the axis: the part at -15 and the blank at -20.
    EXPECT_TRUE(Near(-25, -15, Lit));
    EXPECT_TRUE(Near(-25, -20, Lit));
}

TEST_F(WorkingModesTest, TheSelectedTurningOperationShowsItsToolpathWithThePreviewSwitch)
{
    TurningFixture turning;
    view->m_nWorkingMode = cmd::kModeMachining;
    view->m_operationContext = std::make_shared<OperationContextState>();
    turning.Show(*document, *view->m_operationContext);
    view->m_bOperationPreview = 0;
    EXPECT_FALSE(Near(-30, 50, Yellow));
    view->m_bOperationPreview = 1;
    EXPECT_TRUE(Near(-30, 50, Yellow));
    // The whole job is not an operation.
    view->m_operationContext->shownItem = operationcontext::kWholeJob;
    // The preview switch is still on, so the path disappears through the change of selection
    // alone.
    EXPECT_FALSE(Near(-30, 50, Yellow));
}

TEST_F(WorkingModesTest, ThePrintedPageOfTheMachiningModeShowsTheSelectedOperation)
{
    TurningFixture turning;
    view->m_operationContext = std::make_shared<OperationContextState>();
    turning.Show(*document, *view->m_operationContext);
    view->m_nPrintFrame = 0;
    // Prints one page in the given mode and counts its blue pixels. The feed motion is looked for
    // in blue on paper but in yellow on the screen.
    const auto bluePixels = [this](int mode, int preview) {
        view->m_nWorkingMode = mode;
        view->m_bOperationPreview = preview;
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        view->PrintDrawing(painter, 400.0, 300.0);
        // Painting must be finished before the pixels of the page are read.
        painter.end();
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                count += Blue(page.pixel(x, y)) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(bluePixels(cmd::kModeMachining, 0), 0);
    EXPECT_GT(bluePixels(cmd::kModeMachining, 1), 50) << "the feed motion";
    // With the preview switch still on, the Geometry mode prints no toolpath, so both the mode and
    // the switch are needed.
    EXPECT_EQ(bluePixels(cmd::kModeGeometry, 1), 0);
}
