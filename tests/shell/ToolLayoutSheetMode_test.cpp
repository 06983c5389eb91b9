// The tool layout sheet as a mode of the main view: the view draws the sheet
// instead of the drawing, the sheet toolbar steps through the sequence with
// its enable rules, Close returns to the drawing, Print lays the selected
// items out two or four to a page, and the tip names what lies under the cursor.
#include "shell/FrameWithView.h"
#include "common/TestSupport.h"
#include "documents/ui/CPrintSelectionDlg.h"
#include "documents/ui/ToolLayoutSheetUi.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/holes/OperationContextDisplay.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVToolBar.h"
#include "documents/ui/DocumentCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellTestFolders.h"
#include "tools/model/rotating/CToolDrill.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace detail_ToolLayoutSheetMode_test {

class SheetTestOperation : public CMachiningData {
public:
    SheetTestOperation(int tool, const char* name, double depth) : m_depth(depth)
    {
        AssignToolNumber(tool);
        SetName(name);
        // Made with its toolpath, as a committed operation is.
        SetValidationState(0);
        // Its own contour: the part's diameter after this cut.
        GetContour().AddLine({{0, 30 - depth, 0}, {-60, 30 - depth, 0}}, 0, 1, 0xFF);
        SetStartPosition({20, 40, 0});
        SelectMainToolpath();
        AddRapidXZ(5, 30 - depth);
        AddLinearXZ(-60, 30 - depth);
        AddRapidXZ(20, 40);
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return 20010; }
    double m_depth;
};

int PdfPages(const std::string& path)
{
    std::string out;
    if (FILE* p = popen(("pdfinfo '" + path + "'").c_str(), "r")) {
        char buffer[1024];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
            out.append(buffer, n);
        pclose(p);
    }
    const auto at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

std::unique_ptr<CContour> Rectangle(double x1, double y1, double x2, double y2, int layer)
{
    auto contour = std::make_unique<CContour>();
    contour->AddLine({{x1, y1, 0}, {x2, y1, 0}}, 0, 1, 0xFF);
    contour->AddLine({{x2, y1, 0}, {x2, y2, 0}}, 0, 1, 0xFF);
    contour->AddLine({{x2, y2, 0}, {x1, y2, 0}}, 0, 1, 0xFF);
    contour->AddLine({{x1, y2, 0}, {x1, y1, 0}}, 0, 1, 0xFF);
    contour->SetLayerId(layer);
    return contour;
}

class ToolLayoutSheetModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenFrameWithView(doc, frame, view));
        ASSERT_EQ(1, doc.NewJob());
        doc.Job().SetMachineSelected(1);
        doc.Job().WorkSetUp().m_strPartName = "SHAFT";
        doc.Job().Drawing().Append(Rectangle(-80, 0, 0, 35, CEntityList::LAYER_BLANK));
        doc.Job().Drawing().Append(Rectangle(-60, 0, 0, 25, CEntityList::LAYER_PART));
        doc.Job().Operations().SetNextToolNumber(1);
        auto* tool = new CToolDrill;
        tool->strToolId = "T0101 ROUGH";
        doc.Job().Operations().AddTool(tool);
        frame->SyncMenuWithDocument();
        frame->resize(900, 700);
        frame->show();
        QElapsedTimer timer;
        timer.start();
        while (!view->HasContext() && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        view->OnViewGeometry();
    }
    void TearDown() override
    {
        toollayoutsheetui::SetPrintRunners(nullptr, nullptr);
        frame.reset();
    }
    void AddOperations(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string name = "Rough " + std::to_string(i + 1);
            doc.Job().Operations().InsertOperation(
                std::make_unique<SheetTestOperation>(1, name.c_str(), 2.0 * (i + 1)), 9999);
        }
    }
    // The view as it stands now: the picture rendered and the sheet's
    // drawing over it, both painted for this grab, never a screen that may
    // lag behind the view on a busy machine.
    QImage Shot()
    {
        QImage image = view->grabFramebuffer();  // renders the view's paint now
        QPainter painter(&image);
        view->Overlay().Paint(painter);  // in device pixels, as the image is
        return image;
    }
    bool Enabled(unsigned id) { return frame->QueryCommandUI(id).IsEnabled(); }
    static bool White(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }
    // The share of white pixels along the row at a part of the height from the bottom.
    double WhiteShareOfRow(const QImage& image, double fromBottom)
    {
        const int y = image.height() - 1 - static_cast<int>(fromBottom * (image.height() - 1));
        int white = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int dy = -1; dy <= 1; ++dy)
                if (White(image.pixel(x, std::clamp(y + dy, 0, image.height() - 1)))) {
                    ++white;
                    break;
                }
        return double(white) / image.width();
    }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView* view = nullptr;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace detail_ToolLayoutSheetMode_test

using namespace detail_ToolLayoutSheetMode_test;

TEST_F(ToolLayoutSheetModeTest, TheViewDrawsTheSheetInsteadOfTheDrawingUntilClose)
{
    AddOperations(2);
    view->m_bAxis = 0;
    const QImage drawing = Shot();
    EXPECT_LT(WhiteShareOfRow(drawing, 0.8), 0.5) << "no sheet before the command";

    ASSERT_TRUE(frame->OnCommand(cmd::kToolLayoutSheet));
    EXPECT_NE(view->ShownSheet(), nullptr);
    EXPECT_TRUE(messages->shown().empty());
    const QImage sheet = Shot();
    // The header line runs across the whole view, white on black.
    EXPECT_GT(WhiteShareOfRow(sheet, 0.8), 0.95);
    EXPECT_GT(WhiteShareOfRow(sheet, 0.925), 0.95);
    // The drawing is gone: the view's top left corner inside the frame is black.
    const QRgb corner = sheet.pixel(sheet.width() / 2, sheet.height() * 5 / 100);
    EXPECT_FALSE(White(corner));
    // The part in the part colour, mirrored about the axis: yellow above and below.
    int yellowAbove = 0, yellowBelow = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb c = sheet.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80)
                (y < sheet.height() * 0.6 ? yellowAbove : yellowBelow)++;
        }
    EXPECT_GT(yellowAbove, 20);
    EXPECT_GT(yellowBelow, 20);
    // The sheet's toolbar and the greyed menu while the sheet is shown.
    CTAVToolBar* bar = frame->GetToolBar(144);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->ButtonIds(), (std::vector<unsigned>{cmd::kNextOperation, cmd::kPreviousOperation,
                                                       cmd::kPrintToolLayoutSheet, cmd::kCloseToolLayoutSheet}));
    for (int position : {2, 3, 4})
        EXPECT_FALSE(frame->IsTopLevelEnabled(position)) << position;
    EXPECT_FALSE(Enabled(cmd::kToolLayoutSheet));
    EXPECT_TRUE(Enabled(cmd::kCloseToolLayoutSheet));

    ASSERT_TRUE(frame->OnCommand(cmd::kCloseToolLayoutSheet));
    EXPECT_EQ(view->ShownSheet(), nullptr);
    EXPECT_EQ(view->m_nCurrentCommand, -1);
    EXPECT_EQ(view->m_bAxis, 1) << "the axis display is on after the sheet";
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(Enabled(cmd::kToolLayoutSheet));
    EXPECT_TRUE(frame->IsTopLevelEnabled(2));
    const QImage back = Shot();
    EXPECT_LT(WhiteShareOfRow(back, 0.8), 0.5) << "the drawing again";
}

// The sheet's buttons sit in a row of their own, never in the overflow of a
// full toolbar row, even in a narrow window; Esc leaves the sheet as Close.
TEST_F(ToolLayoutSheetModeTest, TheSheetsButtonsAreInReachAndEscClosesIt)
{
    AddOperations(2);
    frame->resize(640, 600);
    ASSERT_TRUE(frame->OnCommand(cmd::kToolLayoutSheet));
    CTAVToolBar* bar = frame->GetToolBar(144);
    ASSERT_NE(bar, nullptr);
    std::vector<QAction*> buttons;
    for (QAction* action : bar->actions())
        if (!action->isSeparator())
            buttons.push_back(action);
    ASSERT_EQ(buttons.size(), 4u);
    QElapsedTimer timer;
    timer.start();
    const auto allShown = [&] {
        for (QAction* action : buttons) {
            QWidget* button = bar->widgetForAction(action);
            if (button == nullptr || !button->isVisible())
                return false;
        }
        return true;
    };
    while (!allShown() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (QAction* action : buttons) {
        QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->text().toStdString();
        EXPECT_TRUE(button->isVisible()) << action->text().toStdString() << " is in the overflow";
    }
    EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(frame->toolBarBreak(bar)) << "a row of its own";

    view->setFocus();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &escape);
    EXPECT_EQ(view->ShownSheet(), nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(view->m_nCurrentCommand, -1);
}

TEST_F(ToolLayoutSheetModeTest, NextAndPreviousStepThroughTheSequence)
{
    AddOperations(3);
    ASSERT_TRUE(frame->OnCommand(cmd::kToolLayoutSheet));
    EXPECT_FALSE(Enabled(cmd::kPreviousOperation));
    EXPECT_TRUE(Enabled(cmd::kNextOperation));
    EXPECT_TRUE(toollayoutsheetui::CurrentItem(doc.Job(), view->LayoutSheet()).name.empty())
        << "the raw blank and the part only";

    ASSERT_TRUE(frame->OnCommand(cmd::kNextOperation));
    LayoutSheetItem first = toollayoutsheetui::CurrentItem(doc.Job(), view->LayoutSheet());
    EXPECT_EQ(first.name, "Rough 1");
    EXPECT_EQ(first.position, "1 of 3");
    EXPECT_EQ(first.tool, "T0101 ROUGH");
    EXPECT_TRUE(first.stock.empty()) << "the first operation works on the raw blank";
    EXPECT_EQ(first.toolpath.size(), 3u);
    EXPECT_EQ(first.toolpath[0].kind, LayoutSegment::Rapid);
    EXPECT_TRUE(Enabled(cmd::kPreviousOperation));

    ASSERT_TRUE(frame->OnCommand(cmd::kNextOperation));
    const LayoutSheetItem second = toollayoutsheetui::CurrentItem(doc.Job(), view->LayoutSheet());
    ASSERT_EQ(second.stock.size(), 1u) << "the second works on what the first left";
    EXPECT_DOUBLE_EQ(second.stock[0].y1, 28.0);
    ASSERT_TRUE(frame->OnCommand(cmd::kNextOperation));
    EXPECT_EQ(toollayoutsheetui::CurrentItem(doc.Job(), view->LayoutSheet()).position, "3 of 3");
    EXPECT_FALSE(Enabled(cmd::kNextOperation)) << "on the last item";
    // The header names the item on screen.
    Shot();
    bool named = false;
    for (const auto& shape : view->Overlay().Shapes())
        named |= shape.text == "Rough 3";
    EXPECT_TRUE(named);

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(frame->OnCommand(cmd::kPreviousOperation));
    EXPECT_EQ(view->LayoutSheet().currentId, 0);
    EXPECT_EQ(view->LayoutSheet().step, 0);
    EXPECT_FALSE(Enabled(cmd::kPreviousOperation));
    EXPECT_TRUE(Enabled(cmd::kNextOperation));
}

TEST_F(ToolLayoutSheetModeTest, RefusalsAndTheNoticeDrawnInTheView)
{
    doc.Job().SetMachineSelected(0);
    view->OnCommand(cmd::kToolLayoutSheet);
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text, "First select a machine from the menu option \"Machine\".");
    EXPECT_EQ(view->ShownSheet(), nullptr);
    doc.Job().SetMachineSelected(1);
    view->m_nWorkingMode = cmd::kModeToolpath;
    messages->clear();
    view->OnCommand(cmd::kToolLayoutSheet);
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->last()->text.rfind("You cannot view tool layout sheet in toolpath mode.", 0), 0u);
    EXPECT_EQ(view->ShownSheet(), nullptr);

    // Without a part the sheet says so in the view, on every paint, never in a box.
    view->OnViewGeometry();
    for (auto& e : doc.Job().Drawing().Entities())
        if (e->GetLayerId() == CEntityList::LAYER_PART)
            e->SetDeleted(1);
    messages->clear();
    view->OnCommand(cmd::kToolLayoutSheet);
    Shot();
    Shot();
    EXPECT_TRUE(messages->shown().empty());
    int notices = 0;
    for (const auto& shape : view->Overlay().Shapes())
        notices += shape.text == "Part shape has not been defined";
    EXPECT_EQ(notices, 1);
}

TEST_F(ToolLayoutSheetModeTest, PrintLaysTheSelectedItemsTwoOrFourToAPage)
{
    AddOperations(5);
    ASSERT_TRUE(frame->OnCommand(cmd::kToolLayoutSheet));
    tavotest::TempDir dir;
    int pages = -1;
    std::string path;
    for (const auto& [button, expected] : {std::pair<int, int>{CPrintSelectionDlg::kTwo, 3},
                                           std::pair<int, int>{CPrintSelectionDlg::kFour, 2}}) {
        path = (dir / ("sheet" + std::to_string(expected) + ".pdf")).string();
        toollayoutsheetui::SetPrintRunners(
            [button = button](CPrintSelectionDlg& ask) {
                ask.InitDialog();
                ask.PressButton(CPrintSelectionDlg::kSelectAll);
                ask.PressButton(button);
                ask.PressButton(CPrintSelectionDlg::kPrint);
                return ask.GetResult();
            },
            [&](int, const std::function<int(QPagedPaintDevice&)>& print) {
                QPdfWriter writer(QString::fromStdString(path));
                pages = print(writer);
            });
        ASSERT_TRUE(frame->OnCommand(cmd::kPrintToolLayoutSheet));
        EXPECT_EQ(pages, expected);
        EXPECT_EQ(PdfPages(path), expected);
        EXPECT_EQ(view->LayoutSheet().allSelected, 1);
    }

    // An item cleared in the tree is left out and stays unselected in the job.
    toollayoutsheetui::SetPrintRunners(
        [](CPrintSelectionDlg& ask) {
            ask.InitDialog();
            ask.Tree()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            ask.PressButton(CPrintSelectionDlg::kTwo);
            ask.PressButton(CPrintSelectionDlg::kPrint);
            return ask.GetResult();
        },
        [&](int, const std::function<int(QPagedPaintDevice&)>& print) {
            QPdfWriter writer(QString::fromStdString(path));
            pages = print(writer);
        });
    path = (dir / "four-items.pdf").string();
    ASSERT_TRUE(frame->OnCommand(cmd::kPrintToolLayoutSheet));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(doc.Job().Operations().FindOperation(2)->IsSelected(), 0);
    EXPECT_EQ(view->LayoutSheet().allSelected, 0);
    EXPECT_NE(view->ShownSheet(), nullptr) << "printing leaves the sheet shown";

    // File/Print while the sheet is shown prints the sheet, not the drawing.
    pages = -1;
    path = (dir / "file-print.pdf").string();
    view->OnFilePrint();
    EXPECT_EQ(pages, 2);
}

TEST_F(ToolLayoutSheetModeTest, TipsNameTheMotionUnderTheCursor)
{
    AddOperations(1);
    ASSERT_TRUE(frame->OnCommand(cmd::kToolLayoutSheet));
    ASSERT_TRUE(frame->OnCommand(cmd::kNextOperation));
    Shot();
    // The middle of the feed motion along the part, on the drawn sheet.
    int px = 0, py = 0;
    ASSERT_TRUE(view->LayoutSheet().sheet.WorldToDevice(-30, 28, px, py));
    const double ratio = view->devicePixelRatioF();
    ASSERT_TRUE(view->OnToolTipNeedText(CPoint{int(px / ratio), int(py / ratio)}));
    EXPECT_EQ(view->m_strTipText.rfind("Linear", 0), 0u) << view->m_strTipText;
    EXPECT_NE(view->m_strTipText.find("Z -60.00000"), std::string::npos) << view->m_strTipText;
    // Far from anything: an empty tip.
    ASSERT_TRUE(view->LayoutSheet().sheet.WorldToDevice(-70, -30, px, py));
    ASSERT_TRUE(view->OnToolTipNeedText(CPoint{int(px / ratio), int(py / ratio)}));
    EXPECT_TRUE(view->m_strTipText.empty()) << view->m_strTipText;

    // The operation preview of the Machining mode: the same element at the
    // world point under the cursor in the drawing.
    ASSERT_TRUE(frame->OnCommand(cmd::kCloseToolLayoutSheet));
    view->OnViewMachining();
    view->m_bOperationPreview = 1;
    auto shown = std::make_shared<OperationContextState>();
    shown->shownItem = 1;
    shown->shownKind = 2;
    view->m_operationContext = shown;
    view->SetWindowLimits(-100, -50, 0, 50, 50, 0);
    view->OnZoomAll();
    Shot();
    CPoint q;
    view->UCtoLP(rxyzcoord_record{-30, 28, 0}, &q);
    ASSERT_TRUE(view->OnToolTipNeedText(q)) << q.x << " " << q.y;
    EXPECT_EQ(view->m_strTipText.rfind("Linear", 0), 0u) << view->m_strTipText;
}
