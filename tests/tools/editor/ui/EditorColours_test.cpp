// The tool library editor's colours as the user sees them: blue hints and
// captions where the windows give them, the grey holder diameter label of
// the bore tool, the window system's colours everywhere else, and no yellow
// on a field that only shows a value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/MessageService.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/editor/ToolForms.h"
#include "tools/editor/ui/CDbLibPage1.h"
#include "tools/editor/ui/CDbLibSheet.h"
#include "tools/editor/ui/CHolderDetailsDlg.h"
#include "tools/editor/ui/TakeoverDialogs.h"
#include "tools/editor/ui/ToolFormDialogs.h"

namespace detail_EditorColoursTest {

const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

QColor TextOf(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::WindowText); }

// Pixels of the colour the widget draws, each of red, green and blue
// together off by at most the tolerance (letters are smoothed at their
// edges, so few of their pixels have the colour exactly).
int Drawn(QWidget& w, const QColor& colour, int tolerance = 0)
{
    const QImage image = w.grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                     std::abs(c.blue() - colour.blue()) <=
                 tolerance;
        }
    return n;
}

// Blue letters: their smoothed pixels stay far nearer blue than grey or black.
constexpr int kLetterTolerance = 150;

QGroupBox* GroupTitled(QWidget& window, const QString& title)
{
    for (QGroupBox* group : window.findChildren<QGroupBox*>())
        if (group->title() == title)
            return group;
    return nullptr;
}

}  // namespace detail_EditorColoursTest

using namespace detail_EditorColoursTest;

// 'Holder details': the "Cutting parameters" caption is blue; the focused
// identification is yellow, the read-only tool type never.
TEST(EditorColours, HolderDetailsCaptionAndFields)
{
    platform::ScopedRecordingMessages messages;
    tooleditor::HolderDetailsData data;
    data.toolClass = 20;
    CHolderDetailsDlg dlg(data, "Turning tools");
    dlg.InitDialog();
    dlg.show();
    QGroupBox* cutting = GroupTitled(dlg, "Cutting parameters");
    ASSERT_NE(cutting, nullptr);
    EXPECT_EQ(TextOf(cutting), kBlue);
    EXPECT_GT(Drawn(*cutting, kBlue, kLetterTolerance), 10) << "the caption's letters";
    for (QLabel* inside : cutting->findChildren<QLabel*>())
        EXPECT_NE(TextOf(inside), kBlue) << inside->text().toStdString();
    dlg.GotoDlgCtrl(CHolderDetailsDlg::IDC_IDENTIFICATION);
    QApplication::processEvents();
    EXPECT_EQ(dlg.GetDlgItem(CHolderDetailsDlg::IDC_IDENTIFICATION)->palette().color(QPalette::Base), kYellow);
    dlg.GotoDlgCtrl(CHolderDetailsDlg::IDC_TOOL_TYPE);
    QApplication::processEvents();
    QWidget* type = dlg.GetDlgItem(CHolderDetailsDlg::IDC_TOOL_TYPE);
    EXPECT_NE(type->palette().color(QPalette::Base), kYellow);
    EXPECT_EQ(Drawn(*type, kYellow), 0);
    dlg.hide();
}

// The library sheet's hint and every text of the takeover's choice of
// manufacturer and of library are blue.
TEST(EditorColours, LibraryHintAndTakeoverTextsAreBlue)
{
    platform::ScopedRecordingMessages messages;
    CDbLibSheet sheet(false);
    QWidget* hint = sheet.Page().GetDlgItem(CDbLibPage1::IDC_HINT);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(TextOf(hint), kBlue);
    hint->resize(hint->sizeHint());
    EXPECT_GT(Drawn(*hint, kBlue, kLetterTolerance), 10);

    COldManufacturersDlg old({{7, "Old maker"}});
    CExistingLibrariesDlg existing("Old maker", {{1, "First"}});
    existing.InitDialog();
    for (platform::Dialog* dlg : {static_cast<platform::Dialog*>(&old), static_cast<platform::Dialog*>(&existing)})
        for (QLabel* text : dlg->findChildren<QLabel*>())
            EXPECT_EQ(TextOf(text), kBlue) << text->text().toStdString();
}

// The turning, grooving and threading tool dialogs: "Hand of tool" in blue
// except in the internal grooving and threading tools; the holder style
// under a blue caption with its picker beside it; the face groove's
// diameter range as a blue group; the bore tool's holder diameter in grey.
TEST(EditorColours, TurningToolCaptionsAndTheGreyHolderDiameter)
{
    platform::ScopedRecordingMessages messages;
    const struct {
        int toolClass;
        bool blueHand;
    } hands[] = {{20, true}, {21, true}, {23, true}, {24, true}, {25, false}, {26, true}, {27, false}};
    for (const auto& row : hands) {
        SCOPED_TRACE(row.toolClass);
        std::unique_ptr<CToolFormDlg> dlg = CreateToolFormDlg(row.toolClass, tooldb::ToolDbRecord());
        ASSERT_TRUE(dlg);
        dlg->InitDialog();
        QWidget* hand = dlg->GetDlgItem(tooleditor::IDC_FORM_HAND + 100);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(TextOf(hand) == kBlue, row.blueHand);
    }
    for (int toolClass : {20, 21}) {
        SCOPED_TRACE(toolClass);
        std::unique_ptr<CToolFormDlg> dlg = CreateToolFormDlg(toolClass, tooldb::ToolDbRecord());
        dlg->InitDialog();
        QGroupBox* style = GroupTitled(*dlg, "Holder style");
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(TextOf(style), kBlue);
        const int field = dlg->FieldId(toolClass == 20 ? "strISOHolderStyle" : "strISOBarStyle");
        EXPECT_TRUE(style->isAncestorOf(dlg->GetDlgItem(field)));
        EXPECT_TRUE(style->isAncestorOf(dlg->GetDlgItem(tooleditor::IDC_FORM_STYLE_PICKER)));
        EXPECT_NE(TextOf(dlg->GetDlgItem(field)), kBlue);
    }
    std::unique_ptr<CToolFormDlg> face = CreateToolFormDlg(23, tooldb::ToolDbRecord());
    QGroupBox* range = GroupTitled(*face, "Groove diameter range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(TextOf(range), kBlue);
    for (const char* column : {"dMaxGrooveDiaRange", "dMinGrooveDiaRange"})
        EXPECT_TRUE(range->isAncestorOf(face->GetDlgItem(face->FieldId(column)))) << column;

    std::unique_ptr<CToolFormDlg> bore = CreateToolFormDlg(21, tooldb::ToolDbRecord());
    bore->InitDialog();
    auto* diameter = qobject_cast<QLabel*>(bore->GetDlgItem(bore->FieldId("dBarDiameter") + 200));
    ASSERT_NE(diameter, nullptr);
    EXPECT_EQ(diameter->text().toStdString(), "Holder diameter  ");
    EXPECT_EQ(TextOf(diameter), QColor(150, 150, 150));
    diameter->resize(diameter->sizeHint());
    EXPECT_GT(Drawn(*diameter, QColor(150, 150, 150)), 10);
}
