// The pictures of the tool dialogs as the user sees them: every hole,
// milling and combination tool dialog shows its own tool with the
// dimensions of its fields, the one being typed into highlighted; the
// bore, countersink and back spotface show the spindle direction; the
// holder style dialogs show the chart of styles with the chosen one framed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "common/TestSupport.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/editor/CombinationToolCheck.h"
#include "tools/editor/HoleToolChecks.h"
#include "tools/editor/ToolForms.h"
#include "tools/editor/ui/CCombinationToolDlg.h"
#include "tools/editor/ui/CHoleToolDlg.h"
#include "tools/editor/ui/CHolderStyleDlg.h"
#include "tools/editor/ui/ToolDialogPictures.h"
#include "tools/editor/ui/TurnToolPictures.h"
#include "tools/editor/ui/ToolFormDialogs.h"

namespace detail_ToolDialogPicturesTest {

// The dialog of a tool class as the library editor opens it.
std::unique_ptr<platform::Dialog> OpenToolDialog(int toolClass)
{
    tooldb::ToolDbRecord values;
    values.Set("nHand", 1);
    std::unique_ptr<platform::Dialog> dlg;
    if (toolClass == 10)
        dlg = std::make_unique<CCombinationToolDlg>(values);
    else if (!tooleditor::HoleToolFields(toolClass).empty())
        dlg = std::make_unique<CHoleToolDlg>(toolClass, values);
    else
        dlg = CreateToolFormDlg(toolClass, values);
    if (dlg) dlg->InitDialog();
    return dlg;
}

QImage Shown(platform::Dialog& dlg)
{
    auto* picture = dynamic_cast<platform::PictureControl*>(dlg.GetDlgItem(tooleditor_ui::IDC_TOOL_PICTURE));
    if (picture == nullptr) return QImage();
    picture->resize(picture->sizeHint());
    return picture->grab().toImage();
}

int Count(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

int Drawn(const QImage& image)
{
    return image.width() * image.height() - Count(image, platform::Sketch::kBackground);
}

QByteArray Bytes(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
}

// The edit of each class whose dimension the test highlights.
struct ClassPicture {
    int toolClass;
    int bitmap;
    int diameterEdit;  // 0: the dialog's first form field
};

}  // namespace detail_ToolDialogPicturesTest

using namespace detail_ToolDialogPicturesTest;

TEST(ToolDialogPictures, EveryHoleMillingAndCombinationDialogShowsItsTool)
{
    platform::ScopedRecordingMessages messages;
    namespace tp = tooleditor_ui::toolpic;
    const ClassPicture table[] = {
        {1, tp::kCenterDrillB, 0}, {2, tp::kDrill, 5801},        {3, tp::kReamer, 5801},
        {4, tp::kTap, 5801},       {5, tp::kHoleMill, 0},        {6, tp::kTrepanningCutter, 0},
        {7, tp::kBore, 5801},      {8, tp::kCountersink, 5801},  {9, tp::kBackSpotFace, 5801},
        {10, tp::kCombination, tooleditor::CombinationFields::Diameter(0)},
        {11, tp::kFaceMill, 0},    {12, tp::kSideAndFaceMill, 0}, {13, tp::kEndMill, 0},
        {14, tp::kBallNoseEndMill, 0}, {15, tp::kRoundedEndMill, 0}, {16, tp::kTSlotMill, 0},
        {17, tp::kThreadMill, 0},  {18, tp::kChamferMill, 0},    {19, tp::kDovetailMill, 0},
        {22, tp::kBackBoreTool, 0},
    };
    std::set<QByteArray> seen;
    for (const ClassPicture& row : table) {
        SCOPED_TRACE(row.toolClass);
        std::unique_ptr<platform::Dialog> dlg = OpenToolDialog(row.toolClass);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(tooleditor_ui::ToolDialogPictureShown(*dlg), row.bitmap);
        const QImage plain = Shown(*dlg);
        ASSERT_FALSE(plain.isNull());
        EXPECT_GT(Drawn(plain), plain.width() * plain.height() / 15);
        EXPECT_TRUE(seen.insert(Bytes(plain)).second) << "the same drawing as another tool";
        // Typing into a field highlights its dimension in the picture.
        int edit = row.diameterEdit;
        if (edit == 0) edit = tooleditor::FindToolForm(row.toolClass)->fields.front().id;
        dlg->show();
        dlg->GotoDlgCtrl(edit);
        QApplication::processEvents();
        const QImage focused = Shown(*dlg);
        EXPECT_GT(Count(focused, platform::Sketch::kHighlight), Count(plain, platform::Sketch::kHighlight) + 10);
        dlg->hide();
    }
}

TEST(ToolDialogPictures, CentreDrillFormsAndSpindleOfTheBoringToolsFollowTheButtons)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir program;
    platform::SetAppDirectoryForTesting(program.path().string() + "/");
    std::unique_ptr<platform::Dialog> centre = OpenToolDialog(1);
    auto& form = dynamic_cast<CCenterDrillDlg&>(*centre);
    form.PressButton(form.RadioId("nDrillType", 1));
    EXPECT_EQ(tooleditor_ui::ToolDialogPictureShown(form), tooleditor_ui::toolpic::kCenterDrillB);
    form.PressButton(form.RadioId("nDrillType", 0));
    EXPECT_EQ(tooleditor_ui::ToolDialogPictureShown(form), tooleditor_ui::toolpic::kCenterDrillA);

    // Bore, countersink and back spotface: the still of the hand's spindle
    // direction when no clip is installed; drill, reamer and tap have none.
    for (int toolClass : {7, 8, 9}) {
        SCOPED_TRACE(toolClass);
        std::unique_ptr<platform::Dialog> dlg = OpenToolDialog(toolClass);
        auto* clip = dynamic_cast<platform::ClipControl*>(dlg->GetDlgItem(CHoleToolDlg::IDC_ANIMATION));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetStill(), 25530);  // right hand, clockwise
        dlg->PressButton(CHoleToolDlg::IDC_LEFT);
        EXPECT_EQ(clip->GetStill(), 25531);
        clip->Still().resize(clip->Still().sizeHint());
        EXPECT_GT(Drawn(clip->Still().grab().toImage()), 200);
    }
    for (int toolClass : {2, 3, 4})
        EXPECT_FALSE(OpenToolDialog(toolClass)->HasDlgItem(CHoleToolDlg::IDC_ANIMATION)) << toolClass;
    // Their "Hand of tool" caption is blue, its buttons are not.
    std::unique_ptr<platform::Dialog> drill = OpenToolDialog(2);
    EXPECT_EQ(drill->GetDlgItem(CHoleToolDlg::IDC_HAND_GROUP)->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));
    EXPECT_NE(drill->GetDlgItem(CHoleToolDlg::IDC_LEFT)->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    platform::SetAppDirectoryForTesting("");
}

TEST(ToolDialogPictures, CombinationToolHasShowToolAndHelp)
{
    platform::ScopedRecordingMessages messages;
    std::unique_ptr<platform::Dialog> dlg = OpenToolDialog(10);
    auto* show = dlg->Item<QPushButton>(CCombinationToolDlg::IDC_SHOW_TOOL);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->text().toStdString(), "&Show tool");
    auto* help = dlg->Item<QPushButton>(platform::IDHELP);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text().toStdString(), "&Help");
    EXPECT_EQ(dlg->HelpContext(), platform::kDialogHelpBase + 3110);
    // Show tool checks the steps first: an empty tool is refused with its
    // message and nothing is drawn.
    auto& combination = dynamic_cast<CCombinationToolDlg&>(*dlg);
    combination.OnShowTool();
    EXPECT_FALSE(messages->shown().empty());
}

TEST(ToolDialogPictures, HolderStyleChartsFrameTheChosenStyle)
{
    platform::ScopedRecordingMessages messages;
    const struct {
        tooleditor::HolderKind kind;
        int bitmap;
        int other;
    } charts[] = {{tooleditor::HolderKind::External, 1001, 11}, {tooleditor::HolderKind::Bar, 1010, 4}};
    for (const auto& chart : charts) {
        SCOPED_TRACE(chart.bitmap);
        CHolderStyleDlg dlg(chart.kind);
        dlg.m_nStyleIndex = 0;
        dlg.InitDialog();
        EXPECT_EQ(tooleditor_ui::ToolDialogPictureShown(dlg), chart.bitmap);
        const QImage first = Shown(dlg);
        EXPECT_GT(Drawn(first), first.width() * first.height() / 10);
        EXPECT_GT(Count(first, platform::Sketch::kHighlight), 10);
        dlg.PressButton(CHolderStyleDlg::IDC_FIRST_STYLE + chart.other);
        const QImage other = Shown(dlg);
        EXPECT_NE(Bytes(first), Bytes(other));
        // The highlight moved: the first cell is no longer framed.
        const QRect firstCell(0, 0, first.width() / 5, first.height() / 4);
        EXPECT_GT(Count(first.copy(firstCell), platform::Sketch::kHighlight),
                  Count(other.copy(firstCell), platform::Sketch::kHighlight));
    }
}

// Each style's name ("H 107.5") keeps to its own cell of the chart as the
// dialog shows it: no letter lies on the line between two cells.
TEST(ToolDialogPictures, HolderStyleNamesKeepToTheirCells)
{
    platform::ScopedRecordingMessages messages;
    for (const auto kind : {tooleditor::HolderKind::External, tooleditor::HolderKind::Bar}) {
        CHolderStyleDlg dlg(kind);
        dlg.m_nStyleIndex = 7;
        dlg.InitDialog();
        const QImage chart = Shown(dlg);
        ASSERT_FALSE(chart.isNull());
        const int perRow = kind == tooleditor::HolderKind::External ? 5 : 3;
        const int cells = tooleditor::StandardStyleCount(kind) + 1;
        for (int i = 0; i < cells; ++i) {
            if (i % perRow == perRow - 1 || i + 1 == cells)
                continue;
            SCOPED_TRACE(i);
            const QRectF cell = tooleditor_ui::HolderStyleCell(chart.rect(), kind, i);
            const int x = static_cast<int>(std::lround(cell.right()));
            // The names stand in the lower third of their cells.
            for (int y = static_cast<int>(cell.top() + cell.height() * 0.6); y < cell.bottom() && y < chart.height(); ++y)
                for (int dx = -1; dx <= 1; ++dx) {
                    // Ink of a letter, in the outline or the highlight colour.
                    const QColor c = chart.pixelColor(std::clamp(x + dx, 0, chart.width() - 1), y);
                    ASSERT_GT(std::min({c.red() + 60, c.green(), c.blue()}), 160)
                        << "a name crosses into the next cell at y " << y;
                }
        }
    }
}

// The lathe tool dialogs show their tool on the machine with a dimension for
// every numeric field: typing into any of them highlights its own; the
// hands are pictured beside their buttons, left and right drawn apart.
TEST(ToolDialogPictures, EveryLatheToolDialogShowsItsToolWithEachFieldsDimension)
{
    platform::ScopedRecordingMessages messages;
    namespace tp = tooleditor_ui::toolpic;
    const std::pair<int, int> table[] = {{21, tp::kBoreTool},       {23, tp::kFaceGroove},
                                         {24, tp::kExternalGroove}, {25, tp::kInternalGroove},
                                         {26, tp::kExternalThread}, {27, tp::kInternalThread}};
    std::set<QByteArray> seen;
    for (const auto& [toolClass, bitmap] : table) {
        SCOPED_TRACE(toolClass);
        std::unique_ptr<platform::Dialog> dlg = OpenToolDialog(toolClass);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(tooleditor_ui::ToolDialogPictureShown(*dlg), bitmap);
        const QImage plain = Shown(*dlg);
        ASSERT_FALSE(plain.isNull());
        EXPECT_GT(Drawn(plain), plain.width() * plain.height() / 8);
        EXPECT_TRUE(seen.insert(Bytes(plain)).second) << "the same drawing as another tool";
        dlg->show();
        for (const auto& field : tooleditor::FindToolForm(toolClass)->fields) {
            if (field.kind == tooleditor::FormFieldKind::Text || !dlg->IsDlgItemEnabled(field.id))
                continue;
            dlg->GotoDlgCtrl(field.id);
            QApplication::processEvents();
            const QImage focused = Shown(*dlg);
            EXPECT_GT(Count(focused, platform::Sketch::kHighlight), Count(plain, platform::Sketch::kHighlight) + 10)
                << field.column;
        }
        dlg->hide();
        const int left = tooleditor_ui::ChoicePictureOf(toolClass, "iToolHand", 0);
        const int right = tooleditor_ui::ChoicePictureOf(toolClass, "iToolHand", 1);
        ASSERT_NE(left, 0);
        ASSERT_NE(right, 0);
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            pictures[i] = QImage(60, 60, QImage::Format_RGB32);
            pictures[i].fill(Qt::white);
            QPainter painter(&pictures[i]);
            ASSERT_TRUE(tooleditor_ui::PaintTurnToolPicture(painter, pictures[i].rect(), i == 0 ? left : right));
        }
        EXPECT_NE(Bytes(pictures[0]), Bytes(pictures[1]));
    }
}

// Every tool that holds an insert (external turn, bore tool, back boring
// bar) shows the picture of each insert shape just right of its button.
TEST(ToolDialogPictures, EachInsertShapeIsPicturedBesideItsButton)
{
    platform::ScopedRecordingMessages messages;
    const int inserts[7] = {1080, 1152, 1153, 1154, 1155, 1156, 1157};
    const char letters[] = "CDRSTVW";
    for (int toolClass : {20, 21, 22}) {
        SCOPED_TRACE(toolClass);
        std::unique_ptr<platform::Dialog> dlg = OpenToolDialog(toolClass);
        ASSERT_TRUE(dlg);
        dlg->show();
        QApplication::processEvents();
        const auto pictures = dlg->findChildren<platform::PictureControl*>();
        const auto buttons = dlg->findChildren<QRadioButton*>();
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(letters[i]);
            const auto button = std::find_if(buttons.begin(), buttons.end(), [&](QRadioButton* b) {
                return b->text() == QString(QChar(letters[i]));
            });
            ASSERT_NE(button, buttons.end());
            const QRect at((*button)->mapTo(dlg.get(), QPoint(0, 0)), (*button)->size());
            const bool beside = std::any_of(pictures.begin(), pictures.end(), [&](platform::PictureControl* p) {
                const QRect r(p->mapTo(dlg.get(), QPoint(0, 0)), p->size());
                return p->GetBitmap() == inserts[i] && r.left() >= at.right() && r.left() - at.right() < 20 &&
                       r.top() <= at.center().y() && r.bottom() >= at.center().y();
            });
            EXPECT_TRUE(beside) << "no picture of the shape beside its button";
        }
        dlg->hide();
    }
}
