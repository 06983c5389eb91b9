// The view's small drawing commands: Layers, Delete blank, Profile
// threading, the Label step, the Remove loop back switch and the &Tools item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include "common/DrawnAtWorldPoints.h"
#include "curves/ui/CEnterTextDlg.h"
#include "geometry/math/MathCore.h"
#include "geometry/ui/CLayerWindow.h"
#include "geometry/ui/CLayersDlg.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"
#include "commands/ui/GeometryCommandIds.h"
#include "commands/ui/CContourSettingDlg.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "shell/UpdateUI.h"
#include "shell/ViewDrawingTools.h"

namespace detail_SmallDrawingCommands_test {

// Commands run through the view's OnCommand against a real document, while the two places that
// would wait for a user are replaced: a dialog runner receives each dialog in place of a modal
// loop, and recorded messages take queued answers. Points arrive through Click, and the outcome is
// read from the drawing's entities, the view's command state or the recorded messages. The dialog
// runner is set through a free function and outlives a test unless it is reset, which is why
// TearDown clears it.
class SmallDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetDocument(&document);
        document.Job().Drawing().ResetLayers();
        // The reach within which a point counts as on an entity; the threading test depends on it
        // for its hit and its miss.
        view.m_dPickDistance = 2.0;
        view.m_nWorkingMode = 0;
    }
    void TearDown() override
    {
        // The runners capture locals of the test by reference, so none may remain set once the
        // test body has returned.
        drawtools::SetDialogRunner(nullptr);
        view.SetDocument(nullptr);
    }
    // Deleted entities can remain in the list with their flag set, so they are skipped here rather
    // than counted.
    int CountOf(int type)
    {
        int n = 0;
        for (auto& e : document.Job().Drawing().Entities())
            n += !e->IsDeleted() && e->GetType() == type ? 1 : 0;
        return n;
    }
    // Kind 1 stands for a typed point and kind 2 for one that was not typed; the threading test
    // shows a step that accepts only the former.
    void Click(double x, double y, int kind) { view.DispatchPickedPoint({x, y, 0.0}, nullptr, kind); }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    // Declared before the view, so the view is destroyed first and the document outlives it.
    CTAVODoc document;
    CTAVOView view;
};

TEST_F(SmallDrawingTest, LayersShowsTheDialogWithoutDrawingAndEndsWhateverItsResult)
{
    int layerDialogs = 0;
    bool drawingHeld = false;
    drawtools::SetDialogRunner([&](QWidget& widget) {
        layerDialogs += dynamic_cast<CLayersDlg*>(&widget) != nullptr ? 1 : 0;
        // Sampled while the dialog is open, because the flag is back to 0 once the command
        // returns.
        drawingHeld = view.m_bGLReleased != 0;
        EXPECT_EQ(view.m_nCurrentCommand, cmd::kLayers);
        return int(platform::IDCANCEL);
    });
    view.OnCommand(cmd::kLayers);
    EXPECT_EQ(layerDialogs, 1);
    EXPECT_TRUE(drawingHeld);
    EXPECT_EQ(view.m_bGLReleased, 0);
    // The runner answered Cancel, and the command is over all the same.
    EXPECT_EQ(view.m_nCurrentCommand, -1);
}

// The Layers dialog shows the chosen layer's objects in its preview: a
// window of the size the dialog keeps for it, with the layer's lines drawn.
TEST_F(SmallDrawingTest, LayersPreviewsTheChosenLayer)
{
    document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {100, 40, 0}, 0, 0, CEntityList::LAYER_PART);
    QSize previewSize;
    // Stays at -1 if the runner never reaches the count, which fails the final check just as an
    // empty picture does.
    int drawn = -1;
    drawtools::SetDialogRunner([&](QWidget& widget) {
        auto* dialog = dynamic_cast<CLayersDlg*>(&widget);
        // EXPECT with an explicit return, since ASSERT returns no value and cannot be used in a
        // lambda that returns int.
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return int(platform::IDCANCEL);
        dialog->InitDialog();
        dialog->show();
        CLayerWindow* preview = dialog->GetPreview();
        EXPECT_NE(preview, nullptr);
        if (preview == nullptr)
            return int(platform::IDCANCEL);
        // Rows are found by the layer number in their item data, so the test does not depend on
        // the order of the list.
        for (int row = 0; row < dialog->GetCount(CLayersDlg::IDC_LAYER_LIST); ++row)
            if (dialog->GetItemData(CLayersDlg::IDC_LAYER_LIST, row) == CEntityList::LAYER_PART)
                dialog->SelectRow(row);
        QElapsedTimer waited;
        waited.start();
        // The preview may appear only after some events; the wait gives up after 20 seconds.
        while (!preview->isVisible() && waited.elapsed() < 20000)
            QApplication::processEvents();
        previewSize = preview->size();
        const QImage image = preview->grabFramebuffer();
        // The corner pixel is taken as background, and each pixel that differs from it counts as
        // drawn.
        const QRgb background = image.pixel(0, 0);
        drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixel(x, y) != background ? 1 : 0;
        dialog->hide();
        return int(platform::IDOK);
    });
    view.OnCommand(cmd::kLayers);
    EXPECT_GE(previewSize.width(), 150);
    EXPECT_GE(previewSize.height(), 100);
    EXPECT_GT(drawn, 60) << "the preview shows nothing of the Part layer";
}

// A layer from r0 to r30 (or r40) and Z0 to Z-80 shows whole in the
// preview, its top line too: the preview is wider than the screen's
// proportions.
TEST_F(SmallDrawingTest, TheLayerPreviewShowsTheWholeLayer)
{
    const std::vector<std::pair<int, double>> layers{{CEntityList::LAYER_PART, 30.0},
                                                     {CEntityList::LAYER_CONSTRUCTION, 40.0}};
    for (const auto& [layer, radius] : layers) {
        const std::vector<rxyzcoord_record> corners{{0, 0, 0}, {-80, 0, 0}, {-80, radius, 0}, {0, radius, 0}};
        // The modulo closes the outline: the fourth line runs from the last corner back to the
        // first.
        for (std::size_t i = 0; i < corners.size(); ++i)
            document.Job().Drawing().AddLineOnLayer(corners[i], corners[(i + 1) % corners.size()], 0, 0, layer);
    }
    std::vector<std::string> notDrawn;
    drawtools::SetDialogRunner([&](QWidget& widget) {
        auto* dialog = dynamic_cast<CLayersDlg*>(&widget);
        if (dialog == nullptr)
            return int(platform::IDCANCEL);
        dialog->InitDialog();
        dialog->show();
        CLayerWindow* preview = dialog->GetPreview();
        if (preview == nullptr)
            return int(platform::IDCANCEL);
        for (const auto& [layer, radius] : layers) {
            for (int row = 0; row < dialog->GetCount(CLayersDlg::IDC_LAYER_LIST); ++row)
                if (dialog->GetItemData(CLayersDlg::IDC_LAYER_LIST, row) == layer)
                    dialog->SelectRow(row);
            QElapsedTimer waited;
            waited.start();
            while (!preview->isVisible() && waited.elapsed() < 20000)
                QApplication::processEvents();
            const QImage image = preview->grabFramebuffer();
            // Checked are the four corners and the middle of the top line, which is the edge that
            // a view fitted too tightly would lose first.
            notDrawn.push_back(tavotest::PointsNotDrawn(
                *preview, image, {{0, 0, 0}, {-80, 0, 0}, {-80, radius, 0}, {0, radius, 0}, {-40, radius, 0}}));
        }
        dialog->hide();
        return int(platform::IDOK);
    });
    view.OnCommand(cmd::kLayers);
    // One empty string is expected per layer. A runner that returned early would leave the vector
    // shorter and fail here too.
    EXPECT_EQ(notDrawn, std::vector<std::string>(layers.size()));
}

TEST_F(SmallDrawingTest, DeleteBlankAsksAndAlwaysMarksTheBlankForDefinition)
{
    document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, CEntityList::LAYER_BLANK);
    document.Job().WorkSetUp().m_nStandardBlankState = 0;
    messages->QueueAnswer(platform::IDNO);
    view.OnCommand(20353);
    // Answering No leaves both the line and the blank state as they were.
    EXPECT_EQ(CountOf(ENTITY_LINE), 1);
    EXPECT_EQ(document.Job().WorkSetUp().m_nStandardBlankState, 0);

    messages->QueueAnswer(platform::IDYES);
    view.OnCommand(20353);
    EXPECT_EQ(CountOf(ENTITY_LINE), 0);
    // One message per run so far: a deletion that succeeds adds no second one.
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(document.Job().WorkSetUp().m_nStandardBlankState, 1);

    // Set back to 0 to show that the state becomes 1 even when there is no blank left to delete.
    document.Job().WorkSetUp().m_nStandardBlankState = 0;
    messages->QueueAnswer(platform::IDYES);
    view.OnCommand(20353);
    EXPECT_EQ(messages->last()->text, "No blank to be deleted");
    EXPECT_EQ(document.Job().WorkSetUp().m_nStandardBlankState, 1);
}

TEST_F(SmallDrawingTest, ProfileThreadingWantsATypedRadiusAndAddsTwoOffsets)
{
    // A stepped profile: along y = 10, up to y = 20 at x = -20, then on to x = -40.
    auto contour = std::make_unique<CContour>();
    contour->AppendLineFromPoints({0, 10, 0}, {-20, 10, 0});
    contour->AppendLineFromPoints({-20, 10, 0}, {-20, 20, 0});
    contour->AppendLineFromPoints({-20, 20, 0}, {-40, 20, 0});
    contour->SetLayerId(document.Job().Drawing().GetCurrentLayerId());
    document.Job().Drawing().AddEntityForCommand(std::move(contour), 20109, 0, 1, 0xFFFFFF, 0);
    view.OnCommand(20359);
    // A miss reports the error and stays at step 0, so the next click can try again.
    Click(100.0, 100.0, 2);
    EXPECT_EQ(messages->last()->text, "Selected point is not on the part");
    EXPECT_EQ(view.m_nStep, 0);
    Click(-10.0, 10.0, 2);
    EXPECT_EQ(view.m_nStep, 1);
    // The radius is passed as the point's x. A point that was not typed is refused without leaving
    // the step or adding a contour.
    Click(0.8, 0.0, 2);
    EXPECT_EQ(messages->last()->text, "Keyboard input only.");
    EXPECT_EQ(view.m_nStep, 1);
    EXPECT_EQ(CountOf(ENTITY_CONTOUR), 1);
    Click(0.8, 0.0, 1);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    ASSERT_EQ(CountOf(ENTITY_CONTOUR), 3);
    // Both copies are offset by r and then moved by -r and +r: the first
    // falls back onto the profile's start, the second lies 2r above it. The
    // picked contour stays.
    std::vector<double> firstY;
    for (auto& e : document.Job().Drawing().Entities()) {
        rxyzcoord_record s{};
        // The cast is unchecked and relies on the drawing holding nothing but contours.
        static_cast<CContour&>(*e).GetMemberList().Entities().front()->GetStartPoint(s);
        firstY.push_back(s.y);
    }
    EXPECT_DOUBLE_EQ(firstY[0], 10.0);
    // With r = 0.8: 10 + 0.8 - 0.8 = 10 for the first copy and 10 + 0.8 + 0.8 = 11.6 for the
    // second. The sums may round, hence the small tolerance.
    EXPECT_NEAR(firstY[1], 10.0, 1e-9);
    EXPECT_NEAR(firstY[2], 11.6, 1e-9);
}

TEST_F(SmallDrawingTest, ALongerLabelTextGivesAWiderLabel)
{
    // The label's extent is measured on the view's screen.
    view.resize(400, 300);
    view.show();
    // The context appears while events are processed; OnInitialUpdate comes after this wait.
    for (int i = 0; i < 50 && !view.HasContext(); ++i)
        QApplication::processEvents();
    view.OnInitialUpdate();
    std::vector<std::string> texts{"A", "ABCDEFGH"};
    std::size_t next = 0;
    drawtools::SetDialogRunner([&texts, &next](QWidget& widget) {
        auto& dialog = dynamic_cast<CEnterTextDlg&>(widget);
        dialog.InitDialog();
        // Each run of the command takes the next text, so the loop below must not run more often
        // than there are texts.
        dialog.SetDlgItemText(CEnterTextDlg::IDC_TEXT, texts[next++]);
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        view.OnCommand(20091);
        Click(5.0, 5.0, 1);
        EXPECT_EQ(view.m_nCurrentCommand, -1);
        EXPECT_EQ(view.m_nMarkCount, 0);
    }
    std::vector<double> widths;
    for (auto& e : document.Job().Drawing().Entities()) {
        rxyzcoord_record lower{}, upper{};
        ASSERT_TRUE(e->GetExtents(lower, upper));
        widths.push_back(upper.x - lower.x);
    }
    // Exactly two entities: each run left its label and nothing else in the drawing.
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[1], widths[0]);
}

TEST_F(SmallDrawingTest, ContourOptionsStoreTheToleranceAndSwitchesOnOkOnly)
{
    // The tolerance is reached through free functions rather than the view, so it would carry over
    // into other tests. It is saved here and put back at the end.
    const double saved = GetChainingTolerance();
    SetChainingTolerance(0.0001);
    view.m_bContourOption1 = 1;
    view.m_bContourOption2 = 1;
    // Each run edits the tolerance and clears "Update end points", then ends with the given button.
    int button = platform::IDCANCEL;
    std::string shown;
    // The button is captured by reference, so assigning it between the runs switches the same
    // runner from Cancel to OK.
    drawtools::SetDialogRunner([&button, &shown](QWidget& widget) {
        auto& dialog = dynamic_cast<CContourSettingDlg&>(widget);
        dialog.InitDialog();
        shown = dialog.GetDlgItemText(CContourSettingDlg::IDC_TOLERANCE);
        dialog.SetDlgItemText(CContourSettingDlg::IDC_TOLERANCE, "0.005");
        dialog.PressButton(CContourSettingDlg::IDC_UPDATE_ENDS);
        dialog.PressButton(button);
        return dialog.GetResult();
    });
    view.OnCommand(20336);
    // The dialog opens with the tolerance in force, not with a fixed default.
    EXPECT_EQ(shown, "0.0001");
    EXPECT_DOUBLE_EQ(GetChainingTolerance(), 0.0001);
    // The box was cleared in the dialog, but Cancel keeps the view's switch.
    EXPECT_EQ(view.m_bContourOption2, 1);

    button = platform::IDOK;
    view.OnCommand(20336);
    EXPECT_DOUBLE_EQ(GetChainingTolerance(), 0.005);
    EXPECT_EQ(view.m_bContourOption2, 0);
    // Only the box that was clicked changes its switch; the other keeps its value through OK.
    EXPECT_EQ(view.m_bContourOption1, 1);
    SetChainingTolerance(saved);
}

TEST_F(SmallDrawingTest, SwitchesAndTheToolsItem)
{
    EXPECT_EQ(view.m_bContourOption1, 1);
    // The command is a toggle: the first call clears the switch and the second sets it again.
    view.OnCommand(20346);
    EXPECT_EQ(view.m_bContourOption1, 0);
    view.OnCommand(20346);
    EXPECT_EQ(view.m_bContourOption1, 1);

    UpdateUIContext context;
    CmdUI greyed(20413);
    ASSERT_TRUE(UpdateUI::Update(context, greyed));
    EXPECT_FALSE(greyed.IsEnabled());
    context.programToolsEmpty = false;
    // A fresh CmdUI, so the greyed state of the first query cannot carry over.
    CmdUI enabled(20413);
    UpdateUI::Update(context, enabled);
    EXPECT_TRUE(enabled.IsEnabled());
}

}  // namespace detail_SmallDrawingCommands_test
