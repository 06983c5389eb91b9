// What the user draws shows in the main view where it lies: plain texts and
// labels, and the contour a custom object makes (which can be picked too).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>

#include "commands/ui/TextCommandUi.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "curves/ui/CEnterTextDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "ncgen/customobjects/CustomObjects.h"
#include "ncgen/ui/CCustomObjectDlg.h"
#include "ncgen/ui/NCGenerationCommandIds.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellCommandIds.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"

namespace detail_DrawnInView_test {

// Drives a real, shown view through command ids and picked points, answers its dialogs with
// lambdas, and checks the result on the screen. After Zoom all, LitPixelsOver maps an entity's
// extents to a box of screen pixels and counts those that differ from the background. It leaves
// that box in shownBox, so a test that looks at the box must call it first. SetUp waits for the
// view's context before the initial update, and TearDown removes the dialog handlers and detaches
// the document.
class DrawnInViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetDocument(&doc);
        doc.Job().Drawing().ResetLayers();
        view.m_nWorkingMode = 0;
        view.resize(400, 300);
        view.show();
        QElapsedTimer waited;
        waited.start();
        // The context may not exist yet when show() returns, so events are processed until it
        // does, for 20 seconds at most. The assertion after the loop then keeps OnInitialUpdate
        // and the test body from running without one.
        while (!view.HasContext() && waited.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(view.HasContext());
        view.OnInitialUpdate();
    }
    void TearDown() override
    {
        // Both handlers are global; left in place, they would answer the dialogs of the next test.
        drawtools::SetDialogRunner(nullptr);
        textui::SetTextDialog(nullptr);
        view.hide();
        view.SetDocument(nullptr);
    }
    // Lit pixels of the frame inside the entity's extents on the screen
    // (with a margin of a few pixels for the pen and the text's ink).
    int LitPixelsOver(const CTavEntity& entity)
    {
        // The frame as the window shows it: texts go over the rendered
        // picture with the device context.
        view.grabFramebuffer();
        // In RGB32 each pixel reads back with full alpha, as qRgb makes it, so whole pixel values
        // can be compared directly.
        const QImage frame = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        rxyzcoord_record lower{}, upper{};
        EXPECT_TRUE(entity.GetExtents(lower, upper));
        view.MakeContextCurrent();
        CPoint a, b;
        view.UCtoLP(lower, &a);
        view.UCtoLP(upper, &b);
        // If the upper corner has the smaller screen y, the rectangle starts out with a negative
        // height, which normalized() turns round. The margin also gives flat objects a box with
        // some height: a level line at y 200 is looked for from 197 to 203.
        const QRect box = QRect(QPoint(a.x, a.y), QPoint(b.x, b.y)).normalized().adjusted(-3, -3, 3, 3);
        shownBox = box;
        EXPECT_TRUE(frame.rect().contains(box)) << "the object lies off the view after Zoom all";
        // The top left pixel stands for the background. Nothing drawn may reach that corner, or
        // the empty pixels would be counted as lit.
        const QRgb background = frame.pixel(0, 0);
        int lit = 0;
        // The check above only records a failure and goes on, so the loops are cut to the frame;
        // QImage must not be read outside it. The box's bottom and right belong to it, hence <=.
        for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), frame.height() - 1); ++y)
            for (int x = std::max(box.left(), 0); x <= std::min(box.right(), frame.width() - 1); ++x)
                lit += frame.pixel(x, y) != background ? 1 : 0;
        return lit;
    }

    QRect shownBox;
    // Members are built from the top down and destroyed from the bottom up: the test folders and
    // the message recorder are there before the document is built, and the view goes before the
    // document.
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView view;
};

}  // namespace detail_DrawnInView_test

using detail_DrawnInView_test::DrawnInViewTest;

TEST_F(DrawnInViewTest, TextsAndLabelsShowWhereTheyWerePlaced)
{
    // The handler is set before the command runs, so the text settings are filled in without a
    // user.
    textui::SetTextDialog([](CommandContext&, CTextTTFSettings& s) {
        s.m_strText = "AB";
        s.m_dHeight = 5.0;
        s.m_nMachinable = 0;
        return int(platform::IDOK);
    });
    ASSERT_EQ(view.OnCommand(20054), 1);
    view.DispatchPickedPoint({20.0, 10.0, 0.0}, nullptr, 1);
    drawtools::SetDialogRunner([](QWidget& widget) {
        // A cast to a reference throws std::bad_cast when another dialog opens, so the wrong
        // dialog cannot be answered by mistake.
        auto& dialog = dynamic_cast<CEnterTextDlg&>(widget);
        dialog.InitDialog();
        dialog.SetDlgItemText(CEnterTextDlg::IDC_TEXT, "LABEL");
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    });
    view.OnCommand(20091);
    view.DispatchPickedPoint({60.0, 30.0, 0.0}, nullptr, 1);
    // Without this count the loop below would pass on an empty drawing, having checked nothing.
    ASSERT_EQ(doc.Job().Drawing().GetCount(), 2);
    view.OnCommand(cmd::kZoomAll);
    for (const auto& entity : doc.Job().Drawing().Entities()) {
        SCOPED_TRACE(entity->GetType());
        EXPECT_GT(LitPixelsOver(*entity), 10) << "the text is not drawn";
    }
}

TEST_F(DrawnInViewTest, ACustomObjectsContourIsDrawnAndCanBePicked)
{
    namespace fs = std::filesystem;
    std::string programFolder;
    ASSERT_TRUE(platform::GetAppDirectory(programFolder));
    const fs::path objects = ncgen::CustomObjectFolder(programFolder);
    std::error_code ec;
    // The whole folder is removed further down, so the test must not start when there are already
    // objects in it.
    if (fs::exists(objects, ec))
        GTEST_SKIP() << "the program folder holds custom objects already";
    ASSERT_EQ(ncgen::InstallCustomObject(TAVO_TEST_CUSTOM_OBJECT, programFolder), ncgen::InstallResult::Installed);
    drawtools::SetDialogRunner([](QWidget& widget) {
        auto& dialog = dynamic_cast<CCustomObjectDlg&>(widget);
        dialog.InitDialog();
        dialog.m_nChosen = 0;
        dialog.PressButton(platform::IDOK);
        return dialog.GetResult();
    });
    view.OnCommand(cmd::kCustomObjects);
    // Removed before the assertions: if one of them ended the test early, the folder would stay
    // behind and the next run would be skipped.
    fs::remove_all(objects, ec);
    CEntityList& drawing = doc.Job().Drawing();
    ASSERT_EQ(drawing.GetCount(), 1);
    const CTavEntity& contour = *drawing.Entities().front();
    EXPECT_EQ(contour.GetLayerId(), drawing.GetCurrentLayerId());
    view.OnCommand(cmd::kZoomAll);
    EXPECT_GT(LitPixelsOver(contour), 30) << "the contour is not drawn";
    // shownBox comes from the LitPixelsOver call just above. At a view width of 400 the box has to
    // be wider than 133 pixels.
    EXPECT_GT(shownBox.width(), view.width() / 3) << "Zoom all does not fit the contour";
    // Its first line runs from (0, 0) to (10, 0).
    EXPECT_EQ(drawing.PickEntity({5.0, 0.0, 0.0}, 0.5, ENTITY_CONTOUR, 0, 0, 0, 0), &contour);
    drawing.Undo(nullptr);
    // Undo may drop the entity or keep it marked as deleted; both are accepted. The contour
    // reference may be invalid by now and is not used again.
    EXPECT_TRUE(drawing.Entities().empty() || drawing.Entities().front()->IsDeleted()) << "Undo takes it away";
}

// Zoom all leaves room beside every object, also on the side where the
// drawing ends near the axis (a blank's face at Z1).
TEST_F(DrawnInViewTest, ZoomAllLeavesRoomBesideAFaceNearZero)
{
    CEntityList& drawing = doc.Job().Drawing();
    drawing.AddLine({-89.0, 23.0, 0.0}, {1.0, 23.0, 0.0});
    drawing.AddLine({1.0, 23.0, 0.0}, {1.0, 0.0, 0.0});
    view.OnCommand(cmd::kZoomAll);
    view.MakeContextCurrent();
    CPoint face, end;
    view.UCtoLP({1.0, 23.0, 0.0}, &face);
    view.UCtoLP({-89.0, 23.0, 0.0}, &end);
    // The room asked for is a twentieth of the drawn width. If the 90 units from -89 to 1 cover
    // 360 pixels, it is 18: in a view 400 wide the face must lie left of 382 and the other end
    // right of 18.
    const int room = (face.x - end.x) / 20;
    EXPECT_LT(face.x, view.width() - room) << "the face lies on the view's edge";
    EXPECT_GT(end.x, room);
}

// The points a curve is to pass through show as the yellow polyline while
// they are given, not in the colour of picked objects.
TEST_F(DrawnInViewTest, TheFitCurvesPointsShowYellow)
{
    // Both commands run on the same view, so the second pass also shows that the first one's
    // temporary polyline does not add to the count.
    for (const int command : {20351, 20439}) {
        SCOPED_TRACE(command);
        view.OnCommand(cmd::kZoomAll);
        ASSERT_EQ(view.OnCommand(command), 1);
        for (const rxyzcoord_record& p : {rxyzcoord_record{-40.0, 10.0, 0.0}, rxyzcoord_record{-20.0, 30.0, 0.0},
                                          rxyzcoord_record{0.0, 15.0, 0.0}})
            view.DispatchPickedPoint(p, nullptr, 1);
        // The three points make one polyline, held in the command host's temporary list and not in
        // the drawing.
        ASSERT_EQ(view.CommandHost().m_tempEntities.GetCount(), 1);
        const CTavEntity& polyline = *view.CommandHost().m_tempEntities.Entities().front();
        ASSERT_GT(LitPixelsOver(polyline), 10) << "the polyline is not drawn";
        // LitPixelsOver only returns a count, so the colours need a frame of their own; the box it
        // left in shownBox is scanned again.
        const QImage frame = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int yellow = 0, red = 0;
        for (int y = std::max(shownBox.top(), 0); y <= std::min(shownBox.bottom(), frame.height() - 1); ++y)
            for (int x = std::max(shownBox.left(), 0); x <= std::min(shownBox.right(), frame.width() - 1); ++x) {
                const QRgb pixel = frame.pixel(x, y);
                // Only the pure colour counts. Pixels blended at the pen's edge are neither yellow
                // nor red here, so more than 10 exact ones are needed.
                yellow += pixel == qRgb(255, 255, 0) ? 1 : 0;
                red += pixel == qRgb(255, 0, 0) ? 1 : 0;
            }
        EXPECT_GT(yellow, 10);
        EXPECT_EQ(red, 0);
        view.OnCommand(cmd::kZoomAll);
    }
}
