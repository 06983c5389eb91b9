// The selection, snap, view, setting and exchange commands in the main view,
// and the entry bar hosted by the main frame: driven by real clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "opengl/GlOverlayDC.h"
#include "commands/CEntryBar.h"
#include "commands/ui/CEntryBarWidget.h"
#include "commands/ui/CApertureDlg.h"
#include "commands/ui/CDrawingLimitsDlg.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "commands/ui/CSnapSettingsDlg.h"
#include "commands/ui/CTAVOListPage.h"
#include "commands/ui/CValueInputDlg.h"
#include "geometry/entities/CTavLine.h"
#include "ncgen/ui/OutsidePrograms.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVStatusBar.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"

namespace drawingtoolstest {

// The view as the user sees it: shown, with its rendering context.
void ShowView(CTAVOView& view)
{
    view.show();
    // A window manager maps the window later than a bare server does: wait
    // until it is on the screen with its context, not for a count of turns.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    (void)QTest::qWaitFor([&] { return view.HasContext(); }, 5000);
    view.OnInitialUpdate();
    view.m_nFocusState = 1;
    // Window and world points are converted with the matrices of the last frame.
    view.repaint();
    QApplication::processEvents();
}

QPoint WindowPoint(CTAVOView& view, double x, double y)
{
    CPoint at;
    view.UCtoLP(rxyzcoord_record{x, y, 0.0}, &at);
    return QPoint(at.x, at.y);
}

void Click(QWidget& widget, const QPoint& at)
{
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, at);
}

int LiveLines(CTAVODoc& document)
{
    int n = 0;
    for (auto& e : document.Job().Drawing().Entities())
        n += !e->IsDeleted() && e->GetType() == 1;
    return n;
}

class DrawingTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.Job().Drawing().ResetLayers();
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        view.m_dPickDistance = 1.0;
    }
    void TearDown() override
    {
        drawtools::SetFileAsker({});
        drawtools::SetDialogRunner({});
        outsideprograms::SetProgramStarter({});
        CTAVOView::SetMenuRunner(nullptr);
    }
    CTavLine* Line(double x1, double y1, double x2, double y2)
    {
        return document.Job().Drawing().AddLineOnLayer({x1, y1, 0}, {x2, y2, 0}, 20041, 0, 0);
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

TEST(EntryBarInTheFrame, ClickInTheViewThenTypeInTheEntryBarMakesTheLine)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CSplashWnd::EnableSplashScreen(false);
    CTAVODoc document;
    document.Job().Drawing().ResetLayers();
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
    auto* view = new CTAVOView;
    view->SetDocument(&document);
    frame.SetDocument(&document);
    frame.SetView(view);
    frame.resize(900, 700);
    frame.show();
    ShowView(*view);
    view->m_nWorkingMode = 0;
    view->m_bSnap = 0;
    CEntryBarWidget* bar = frame.GetEntryBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());

    ASSERT_EQ(view->OnCommand(20041), 1);
    EXPECT_EQ(bar->Prompt()->text(), "Specify the start point");
    const QPoint at(200, 150);
    Click(*view, at);
    ASSERT_EQ(view->m_nStep, 1);
    const rxyzcoord_record clicked = view->m_ptAnchor;
    CPoint back;
    view->UCtoLP(clicked, &back);
    EXPECT_NEAR(back.x, at.x(), 2);  // the world point drawn under the mouse
    EXPECT_NEAR(back.y, at.y(), 2);
    EXPECT_EQ(bar->Prompt()->text(), "Specify the end point");
    EXPECT_TRUE(bar->Button(5460)->isEnabled());  // relative entry from the point just taken

    Click(*bar->Field(), QPoint(5, 5));
    QTest::keyClicks(bar->Field(), "10,20");
    EXPECT_EQ(bar->Field()->text(), "10,20");
    QTest::keyClick(bar->Field(), Qt::Key_Return);

    EXPECT_EQ(view->m_nCurrentCommand, -1);
    ASSERT_EQ(LiveLines(document), 1);
    rxyzcoord_record s{}, t{};
    document.Job().Drawing().Entities().front()->GetStartPoint(s);
    document.Job().Drawing().Entities().front()->GetEndPoint(t);
    EXPECT_NEAR(s.x, clicked.x, 1e-9);
    EXPECT_NEAR(s.y, clicked.y, 1e-9);
    EXPECT_DOUBLE_EQ(t.x, 20);
    EXPECT_DOUBLE_EQ(t.y, 10);
    EXPECT_TRUE(bar->Field()->text().isEmpty());
    EXPECT_TRUE(messages->shown().empty());
    // The line is made: the bar no longer asks for an end point, and its
    // field takes nothing until the next command.
    EXPECT_TRUE(bar->Prompt()->text().isEmpty());
    EXPECT_FALSE(bar->Field()->isEnabled());
    // Done and Cancel leave the bar at absolute points.
    EXPECT_TRUE(bar->Button(5459)->isChecked());
    EXPECT_FALSE(bar->Button(5460)->isEnabled());
}

// The entry bar in the frame, as a new user meets it: a single value for a
// prompt that asks one coordinate, the field labelled with its axis; and
// once a command has ended the bar asks for nothing any more.
TEST(EntryBarInTheFrame, OneCoordinatePromptsTakeASingleTypedValue)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CSplashWnd::EnableSplashScreen(false);
    CTAVODoc document;
    document.Job().Drawing().ResetLayers();
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
    auto* view = new CTAVOView;
    view->SetDocument(&document);
    frame.SetDocument(&document);
    frame.SetView(view);
    frame.resize(900, 700);
    frame.show();
    ShowView(*view);
    view->m_nWorkingMode = 0;
    view->m_bSnap = 0;
    view->m_dPickDistance = 1.0;
    CEntryBarWidget* bar = frame.GetEntryBar();
    ASSERT_NE(bar, nullptr);

    ASSERT_EQ(view->OnCommand(20267), 1);  // Quick shaft
    view->DispatchPickedPoint({0, 0, 0}, view->GetDrawingDC(), 2);
    view->DispatchPickedPoint({30, 0.5, 0}, view->GetDrawingDC(), 2);  // the +Z arrow
    EXPECT_EQ(bar->Prompt()->text(), "Specify Z coordinate");
    EXPECT_TRUE(bar->FieldLabel()->isVisible());
    EXPECT_EQ(bar->FieldLabel()->text(), "Z");
    EXPECT_FALSE(bar->Button(CEntryBar::kPolar)->isVisible());
    Click(*bar->Field(), QPoint(5, 5));
    QTest::keyClicks(bar->Field(), "-50");
    QTest::keyClick(bar->Field(), Qt::Key_Return);
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();
    ASSERT_EQ(LiveLines(document), 1);
    EXPECT_EQ(bar->FieldLabel()->text(), "X");
    EXPECT_EQ(bar->Prompt()->text(), "Specify X coordinate");

    // Done ends the command: no prompt stays, and the field takes nothing.
    QTest::mouseClick(bar->Button(CEntryBarWidget::kDone), Qt::LeftButton);
    EXPECT_EQ(view->m_nCurrentCommand, -1);
    EXPECT_TRUE(bar->Prompt()->text().isEmpty());
    EXPECT_FALSE(bar->Field()->isEnabled());
}

// Erase collects picks: the bar's "End selection" is offered while it does,
// and Done erases what was picked, as Enter does.
TEST(EntryBarInTheFrame, DoneAfterErasePicksErasesThem)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CSplashWnd::EnableSplashScreen(false);
    CTAVODoc document;
    document.Job().Drawing().ResetLayers();
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
    auto* view = new CTAVOView;
    view->SetDocument(&document);
    frame.SetDocument(&document);
    frame.SetView(view);
    frame.resize(900, 700);
    frame.show();
    ShowView(*view);
    view->m_nWorkingMode = 0;
    view->m_bSnap = 0;
    view->m_dPickDistance = 1.0;
    document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {40, 0, 0}, 20041, 0, 0);
    document.Job().Drawing().AddLineOnLayer({0, 20, 0}, {40, 20, 0}, 20041, 0, 0);
    CEntryBarWidget* bar = frame.GetEntryBar();
    ASSERT_NE(bar, nullptr);

    // The menus offer End selection only while a selection waits for its end.
    EXPECT_FALSE(frame.QueryCommandUI(20304).IsEnabled()) << "no command runs";
    ASSERT_EQ(view->OnCommand(20071), 1);  // Erase
    EXPECT_TRUE(frame.QueryCommandUI(20304).IsEnabled());
    QPushButton* endSelection = bar->Button(CEntryBarWidget::kEndSelection);
    EXPECT_TRUE(endSelection->isEnabled());
    view->DispatchPickedPoint({20, 0, 0}, view->GetDrawingDC(), 2);
    view->DispatchPickedPoint({20, 20, 0}, view->GetDrawingDC(), 2);
    EXPECT_TRUE(endSelection->isEnabled()) << "still offered after the picks";
    EXPECT_EQ(LiveLines(document), 2);
    QTest::mouseClick(bar->Button(CEntryBarWidget::kDone), Qt::LeftButton);
    EXPECT_EQ(LiveLines(document), 0);
    // Erase waits for the next selection until Esc ends it.
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_EQ(view->m_nCurrentCommand, -1);
    EXPECT_FALSE(frame.QueryCommandUI(20304).IsEnabled()) << "the selection ended with the command";
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();
}

// The cross that stands in for the cursor over the drawing, and the
// coordinates in the status bar, go when the mouse leaves the drawing (to
// type in the entry bar, say): nothing stays behind, nothing beyond the edge.
TEST(EntryBarInTheFrame, LeavingTheDrawingTakesTheCrossAndTheCoordinatesAway)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CSplashWnd::EnableSplashScreen(false);
    CTAVODoc document;
    document.Job().Drawing().ResetLayers();
    CMainFrame frame;
    ASSERT_EQ(frame.OnCreate(), 0);
    auto* view = new CTAVOView;
    view->SetDocument(&document);
    frame.SetDocument(&document);
    frame.SetView(view);
    frame.resize(900, 700);
    frame.show();
    ShowView(*view);
    view->m_nWorkingMode = 0;
    ASSERT_EQ(view->OnCommand(20041), 1);
    // The server's own crossing events (the real pointer is wherever Xvfb
    // left it) are let through first; the move is then handed to the view
    // itself so that no late Leave can come between it and the checks.
    QApplication::processEvents();
    const QPointF at(200, 150);
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    ASSERT_NE(view->CommandOverlayDrawn(), nullptr);
    EXPECT_FALSE(view->CommandOverlayDrawn()->IsEmpty()) << "the cross at the cursor";
    frame.UpdateAllCommandUI();
    EXPECT_NE(frame.GetStatusBar()->GetPaneText(25003).find("X"), std::string::npos);
    EXPECT_FALSE(frame.GetStatusBar()->GetPaneText(25003).empty());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_TRUE(view->CommandOverlayDrawn()->IsEmpty()) << "no cross left behind";
    frame.UpdateAllCommandUI();
    EXPECT_EQ(frame.GetStatusBar()->GetPaneText(25003), "");
    EXPECT_EQ(frame.GetStatusBar()->GetPaneText(25005), "");
}

TEST_F(DrawingTools, OneShotEndOfMovesTheClickAndTheContextMenuOffersIt)
{
    ShowView(view);
    view.m_bSnap = 0;
    view.m_dPickDistance = 2.0;
    Line(0, 0, 10, 0);
    ASSERT_EQ(view.OnCommand(20041), 1);
    // The menu of a running command: its items and states; End of is chosen.
    std::vector<std::pair<int, bool>> items;
    static std::vector<std::pair<int, bool>>* seen = nullptr;
    seen = &items;
    CTAVOView::SetMenuRunner([](QMenu& menu, const QPoint&) {
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                seen->push_back({a->data().toInt(), a->isEnabled()});
        return 20293;
    });
    view.OnContextMenu(CPoint{10, 10});
    ASSERT_EQ(items.size(), 14u);
    EXPECT_EQ(items[2], std::make_pair(20304, false));  // no selection to end
    EXPECT_EQ(view.m_SnapMarker.mode, 20293);
    view.Invalidate();
    QApplication::processEvents();
    Click(view, WindowPoint(view, 9.4, 0.3));
    ASSERT_EQ(view.m_nStep, 1);
    EXPECT_NEAR(view.m_ptAnchor.x, 10, 1e-9);
    EXPECT_NEAR(view.m_ptAnchor.y, 0, 1e-9);
    EXPECT_EQ(view.m_SnapMarker.mode, -1);  // used up
    // Nothing near: the message, and the click is dropped.
    view.OnCommand(20295);
    Click(view, WindowPoint(view, 40, 40));
    EXPECT_EQ(view.m_nStep, 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "No object found");
}

TEST_F(DrawingTools, DeselectChoosesAmongOverlappingObjectsInSelectObject)
{
    CTavLine* a = Line(0, 0, 10, 0);
    CTavLine* b = Line(0, 0, 10, 0);
    ASSERT_EQ(view.OnCommand(20041), 1);
    ASSERT_EQ(view.OnCommand(20301), 1);  // Select all over the running command
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    EXPECT_EQ(view.m_nCurrentCommand, 20041);
    ASSERT_EQ(view.OnCommand(20299), 1);
    EXPECT_EQ(view.m_bCommandSuspended, 1);
    EXPECT_EQ(view.m_nLastCommand, 20041);
    view.DispatchPickedPoint({5, 0.1, 0}, nullptr, 2);
    CNearestEntitiesDlg* dialog = view.GetSelectObjectDlg();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_EQ(dialog->GetCount(CNearestEntitiesDlg::kList), 2);
    dialog->SetCurSel(CNearestEntitiesDlg::kList, 0);
    ASSERT_TRUE(dialog->PressButton(CNearestEntitiesDlg::kDone));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(view.m_nCurrentCommand, 20299);
    EXPECT_EQ(view.CommandHost().m_pChosenEntity, nullptr);
}

TEST_F(DrawingTools, DistanceListsItsRowsAndZoomAllRecomputesThePickDistance)
{
    ShowView(view);
    ASSERT_EQ(view.OnCommand(20022), 1);
    view.DispatchPickedPoint({0, 0, 0}, nullptr, 1);
    view.DispatchPickedPoint({0, 10, 0}, nullptr, 1);
    CTAVOListPage* page = view.GetListPage();
    ASSERT_EQ(page->RowCount(CListPageInterface::IDC_LIST_FIRST), 6);
    EXPECT_EQ(page->CellText(CListPageInterface::IDC_LIST_FIRST, 3, 1), "90.000000");
    EXPECT_EQ(page->CellText(CListPageInterface::IDC_LIST_FIRST, 4, 1), "Infinity");
    EXPECT_EQ(view.m_nStep, 0);  // measures again
    EXPECT_EQ(view.m_nCurrentCommand, 20022);
    view.OnDone();

    Line(0, 0, 1000, 200);
    view.OnCommand(20004);
    view.repaint();
    QApplication::processEvents();
    const double wide = view.m_dPickDistance;
    Line(0, 0, 10, 2);
    document.Job().Drawing().Entities().front()->SetDeleted(1);
    view.OnCommand(20004);
    view.repaint();
    QApplication::processEvents();
    EXPECT_GT(wide, 0.0);
    EXPECT_LT(view.m_dPickDistance, wide / 10) << "the pick distance follows the zoom";
    EXPECT_NEAR(view.m_dPickDistance, 4 * view.m_dAperture / view.GetXScale(), 1e-12);
}

TEST_F(DrawingTools, ZoomOverACommandSuspendsItAndZoomAllLeavesItRunning)
{
    ShowView(view);
    Line(0, 0, 100, 50);
    ASSERT_EQ(view.OnCommand(20041), 1);
    view.DispatchPickedPoint({1, 1, 0}, nullptr, 1);
    ASSERT_EQ(view.OnCommand(20004), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20041);
    EXPECT_EQ(view.m_nStep, 1);
    EXPECT_EQ(view.m_bCommandSuspended, 0);
    ASSERT_EQ(view.OnCommand(20003), 1);
    EXPECT_EQ(view.m_nCurrentCommand, 20003);
    EXPECT_EQ(view.m_bCommandSuspended, 1);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    view.DispatchPickedPoint({10, 10, 0}, nullptr, 2);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50005u);
    view.DispatchPickedPoint({30, 20, 0}, nullptr, 2);
    view.GetWorldWindow(&x0, &y0, &x1, &y1);
    EXPECT_LE(x0, 10.0 + 1e-9);
    EXPECT_LT(x1 - x0, 40.0);
    // The zoom gives the line back where it was: its first point stays picked.
    EXPECT_EQ(view.m_nCurrentCommand, 20041);
    EXPECT_EQ(view.m_nStep, 1);
    EXPECT_EQ(view.m_bCommandSuspended, 0);
}

TEST_F(DrawingTools, DynamicPanFollowsTheDraggedMouse)
{
    ShowView(view);
    view.m_nFocusState = 1;
    ASSERT_EQ(view.OnCommand(20314), 1);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    view.GetWorldWindow(&x0, &y0, &x1, &y1);
    // The drag moves the window by the world distance between the two mouse points.
    rxyzcoord_record from{}, to{};
    view.LPtoUC(CPoint{100, 100}, &from, 1);
    view.LPtoUC(CPoint{150, 100}, &to, 1);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 100), view.mapToGlobal(QPointF(150, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    double n0 = 0, n1 = 0, n2 = 0, n3 = 0;
    view.GetWorldWindow(&n0, &n1, &n2, &n3);
    EXPECT_NEAR(n0, x0 - (to.x - from.x), 1e-6) << "the drawing moved right with the mouse";
    EXPECT_LT(n0, x0);
    EXPECT_NEAR(n1, y0, 1e-6);
    EXPECT_EQ(view.m_nCurrentCommand, 20314);  // until Esc or Done
}

TEST_F(DrawingTools, SettingsAskAgainUntilTheValueFitsAndHideBasicObjectsToggles)
{
    std::vector<double> answers{99.9, 250.7};
    drawtools::SetDialogRunner([&answers](QWidget& w) {
        auto& dialog = static_cast<CValueInputDlg&>(w);
        dialog.m_dValue = answers.front();
        answers.erase(answers.begin());
        return 1;
    });
    ASSERT_EQ(view.OnCommand(20007), 1);
    EXPECT_EQ(view.m_nArcResolution, 250);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "Circle resolution must be between 100 and 250 ");
    view.OnCommand(20303);
    EXPECT_EQ(document.Job().Drawing().GetTypeFilter(), 0x400u);
    view.OnCommand(20303);
    EXPECT_EQ(document.Job().Drawing().GetTypeFilter(), 0x17C2Bu);
    const int grid = view.m_bGrid;
    view.OnCommand(20161);
    EXPECT_NE(view.m_bGrid, grid);
}

TEST_F(DrawingTools, SettingsDialogsChangeTheViewsLimitsApertureSnapsAndGrid)
{
    ShowView(view);
    double gridValue = 1e-6;
    drawtools::SetDialogRunner([&gridValue](QWidget& w) {
        if (auto* limits = dynamic_cast<CDrawingLimitsDlg*>(&w)) {
            limits->m_dXMin = -10;
            limits->m_dYMin = -5;
            limits->m_dXMax = 30;
            limits->m_dYMax = 20;
        } else if (auto* aperture = dynamic_cast<CApertureDlg*>(&w)) {
            aperture->m_nSize = 9;
        } else if (auto* snaps = dynamic_cast<CSnapSettingsDlg*>(&w)) {
            snaps->m_bSnapMid = 0;
        } else if (auto* value = dynamic_cast<CValueInputDlg*>(&w)) {
            value->m_dValue = gridValue;
        }
        return 1;
    });
    view.m_bSnapToEnd = 1;
    view.m_bSnapToMid = 1;
    ASSERT_EQ(view.OnCommand(20006), 1);
    double limits[6] = {};
    view.GetWindowLimits(limits[0], limits[1], limits[2], limits[3], limits[4], limits[5]);
    EXPECT_EQ(limits[0], -10);
    EXPECT_EQ(limits[1], -5);
    EXPECT_EQ(limits[3], 30);
    EXPECT_EQ(limits[4], 20);

    view.repaint();
    QApplication::processEvents();
    ASSERT_EQ(view.OnCommand(20167), 1);
    EXPECT_EQ(view.m_dAperture, 9);
    EXPECT_NEAR(view.m_dPickDistance, 4 * 9 / view.GetXScale(), 1e-12);

    ASSERT_EQ(view.OnCommand(20245), 1);
    EXPECT_EQ(view.m_bSnapToMid, 0);
    EXPECT_EQ(view.m_bSnapToEnd, 1);

    // A grid too fine to show keeps the size it had, and says why.
    const double size = view.m_dGridSize;
    ASSERT_EQ(view.OnCommand(20162), 1);
    EXPECT_EQ(view.m_dGridSize, size);
    EXPECT_EQ(messages->shown().size(), 1u);
    gridValue = 4.0;
    ASSERT_EQ(view.OnCommand(20162), 1);
    EXPECT_EQ(view.m_dGridSize, 4.0);
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(DrawingTools, DxfExportAndImportThroughTheView)
{
    ShowView(view);
    Line(0, 0, 10, 5);
    std::string path = (folders.dir / "drawing.dxf").string();
    drawtools::SetFileAsker([&path](const drawtools::FileRequest&, std::string& out) {
        out = path;
        return true;
    });
    drawtools::SetDialogRunner([](QWidget&) { return 1; });
    ASSERT_EQ(view.OnCommand(20254), 1);
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(view.OnCommand(20252), 1);
    EXPECT_EQ(LiveLines(document), 2);
    messages->clear();  // the reader's own question about the file's units
    // A file that is not DXF: the message, and the drawing stays as it was.
    path = (folders.dir / "not.dxf").string();
    std::ofstream(path) << "hello\n";
    ASSERT_EQ(view.OnCommand(20252), 1);
    EXPECT_EQ(LiveLines(document), 2);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "Unable to read DXF file.\nFile may not be in DXF format.");
}

TEST_F(DrawingTools, TextFilesAndOutsidePrograms)
{
    Line(0, 0, 10, 5);
    const std::string path = (folders.dir / "drawing.txt").string();
    drawtools::SetFileAsker([&path](const drawtools::FileRequest&, std::string& out) {
        out = path;
        return true;
    });
    ASSERT_EQ(view.OnCommand(20226), 1);
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1 0.000000 0.000000 10.000000 5.000000\r\n");
    ASSERT_EQ(view.OnCommand(20230), 1);
    EXPECT_EQ(LiveLines(document), 2);
    EXPECT_TRUE(messages->shown().empty());

    std::string started;
    outsideprograms::SetProgramStarter(
        [&started](const std::string& program, const std::vector<std::string>& args, std::string& why) {
            started = program + (args.empty() ? "" : " " + args.front());
            why = "No such file or directory";
            return false;
        });
    ASSERT_EQ(view.OnCommand(20140), 1);
    EXPECT_NE(started.find("Zelbrin.exe TAVOturn"), std::string::npos);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->last()->text.find("could not be started"), std::string::npos);
    // The machine data builder tells the system's reason alone.
    ASSERT_EQ(view.OnCommand(20415), 1);
    EXPECT_NE(started.find("Quillon"), std::string::npos);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->last()->text, "No such file or directory");
}

}  // namespace drawingtoolstest
