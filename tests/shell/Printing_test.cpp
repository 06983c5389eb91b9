// Printing of the drawing (to an image and to PDF), the page setup dialog
// and the change password dialog.
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"
#include "ncgen/ui/CChangePasswordDlg.h"
#include "shell/CBackupFilesDlg.h"
#include "shell/CPageSetupDlg.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/PrintWithoutDialog.h"
#include "shell/ShellTestFolders.h"

#include <QApplication>
#include <utility>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <memory>

#include <gtest/gtest.h>

namespace detail_Printing_test {

// Dark pixels in a column of the image.
int DarkInColumn(const QImage& image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < 128)
            ++count;
    return count;
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.ResetLayers();
        view.SetDocument(&doc);
        view.m_bAxis = 0;
        view.m_nPrintFrame = 0;
        view.m_nWorkingMode = 0;
    }
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    CTAVOView view;

    // A line on the drawing's current (visible) layer.
    void AddLine(double x1, double y1, double x2, double y2)
    {
        doc.Job().Drawing().AddLine({x1, y1, 0.0}, {x2, y2, 0.0});
        doc.Job().Drawing().Entities().back()->SetLayerId(doc.Job().Drawing().GetCurrentLayerId());
    }
};

TEST_F(PrintingTest, HalfScaleShowsTwiceThePaperInDrawingUnits)
{
    // Vertical lines at 280 and 600 drawing units; 1:2 on 280 mm of paper
    // shows 0 to 560 units, so the first lies in the middle, the second off the page.
    AddLine(280.0, 10.0, 280.0, 150.0);
    AddLine(600.0, 10.0, 600.0, 150.0);
    view.m_nPrintScale = 53040;
    view.m_dDrawingUnits = 2.0;
    QImage page(2800, 1900, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view.PrintDrawing(painter, 280.0, 190.0);
    }
    int column = -1;
    for (int x = 1390; x <= 1410 && column < 0; ++x)
        if (DarkInColumn(page, x) > 100)
            column = x;
    EXPECT_GE(column, 1398);
    EXPECT_LE(column, 1402);
    int dark = 0;
    for (int x = 0; x < page.width(); ++x)
        dark += DarkInColumn(page, x) > 100 ? 1 : 0;
    EXPECT_LE(dark, 3) << "only the line at 280 units is on the page";
}

TEST_F(PrintingTest, LargeDrawingsAndFractionalAreasPrint)
{
    // Far beyond the integer range of the print units at the working tolerance.
    AddLine(50000.25, 0.0, 50000.25, 40000.0);
    view.m_nPrintScale = 53038;
    view.m_nPrintArea = 1;
    view.SetWindowLimits(0.0, 0.0, 0.0, 100000.5, 50000.0, 0.0);
    QImage page(2000, 1000, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view.PrintDrawing(painter, 200.0, 100.0);
    }
    bool found = false;
    for (int x = 995; x <= 1005; ++x)
        found = found || DarkInColumn(page, x) > 300;
    EXPECT_TRUE(found);

    const std::string pdf = (folders.dir / "page.pdf").string();
    ASSERT_TRUE(view.PrintToPdf(pdf));
    EXPECT_EQ(tavotest::ReadText(pdf).substr(0, 4), "%PDF");
}

// A label prints upright with its letters standing on its insertion point,
// where the view shows them, also when the view has never drawn it.
TEST_F(PrintingTest, ALabelPrintsUprightOnItsInsertionPoint)
{
    // A short rule to the left of the label marks the line its letters stand on.
    AddLine(80.0, 50.0, 95.0, 50.0);
    CEntityList& drawing = doc.Job().Drawing();
    drawing.AddLabel("LLL", {100.0, 50.0, 0.0}, {130.0, 60.0, 0.0});
    auto* label = dynamic_cast<CTavText*>(drawing.Entities().back().get());
    ASSERT_NE(label, nullptr);
    label->SetLayerId(drawing.GetCurrentLayerId());
    label->SetSize(24);
    label->SetTextColor(0);
    view.m_nPrintScale = 53040;
    view.m_dDrawingUnits = 2.0;
    QImage page(2800, 1900, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view.PrintDrawing(painter, 280.0, 190.0);
    }
    // The rule's row, and the box of the letters to its right.
    int rule = -1;
    for (int y = 0; y < page.height() && rule < 0; ++y)
        if (qGray(page.pixel(450, y)) < 128)
            rule = y;
    ASSERT_GE(rule, 0) << "the rule is not printed";
    QRect letters;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 490; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                letters |= QRect(x, y, 1, 1);
    ASSERT_FALSE(letters.isEmpty()) << "the label is not printed";
    EXPECT_NEAR(letters.bottom(), rule, 2) << "the letters do not stand on the insertion point";
    // The first letter starts at the insertion point, after its side bearing.
    EXPECT_GE(letters.left(), 499) << "the letters start before the insertion point";
    EXPECT_LE(letters.left(), 500 + letters.height() / 5) << "the letters do not start at the insertion point";
    // An upright L has its foot, the widest row, at the bottom.
    int footRow = -1;
    int widest = 0;
    for (int y = letters.top(); y <= letters.bottom(); ++y) {
        int dark = 0;
        for (int x = letters.left(); x <= letters.right(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        if (dark > widest) {
            widest = dark;
            footRow = y;
        }
    }
    EXPECT_GT(footRow, (letters.top() + letters.bottom()) / 2) << "the letters are printed upside down";
}

TEST_F(PrintingTest, PrintWithoutTheDialogGoesToTheDefaultPrinterOrSaysThereIsNone)
{
    AddLine(0.0, 0.0, 100.0, 50.0);
    const std::string pdf = (folders.dir / "direct.pdf").string();
    printdirect::SetDefaultPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    ASSERT_EQ(view.OnCommand(57608), 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "Default printer may not be installed properly.");
    EXPECT_FALSE(std::filesystem::exists(pdf));

    messages->clear();
    printdirect::SetDefaultPrinterSource([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        return printer;
    });
    ASSERT_EQ(view.OnCommand(57608), 1);
    printdirect::SetDefaultPrinterSource(nullptr);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(tavotest::ReadText(pdf).substr(0, 4), "%PDF");
}

TEST_F(PrintingTest, PageSetupScalesAndChangePasswordChecks)
{
    CPageSetupDlg setup;
    setup.m_nScaleId = 53038;
    setup.show();
    setup.ChooseScale(53040);
    setup.TakeValues();
    EXPECT_EQ(setup.m_nScaleId, 53040);
    EXPECT_DOUBLE_EQ(setup.m_dDrawingUnits, 2.0);
    EXPECT_FALSE(setup.DrawingUnitsField()->isEnabled());
    setup.ChooseScale(53037);
    setup.DrawingUnitsField()->setText("2.5");
    setup.TakeValues();
    EXPECT_DOUBLE_EQ(setup.m_dDrawingUnits, 2.5);
    EXPECT_EQ(CPageSetupDlg::ScaleText(53050), "10:1");

    CChangePasswordDlg dialog("Secret");
    dialog.Field(6819)->setText("Secrets");
    dialog.Field(6704)->setText("abcdef");
    dialog.Field(6705)->setText("abcdef");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(messages->last()->text, "Invalid password. Enter correct password.");
    dialog.Field(6819)->setText("sECRET");
    dialog.Field(6704)->setText("abcd");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(messages->last()->text,
              "Invalid new password.\nPassword must be more than 5 and less than 15 characters.");
    EXPECT_EQ(dialog.m_strCurrent, "Secret");
    dialog.Field(6704)->setText("abcdef");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.m_strCurrent, "abcdef");
}

// The page setup dialog's printable area, its fit ratio per area and its
// Page setup button (printer, paper, margins, orientation).
TEST_F(PrintingTest, PageSetupShowsThePrintableAreaAndFitsTheChosenArea)
{
    {
        CPageSetupDlg metric;
        metric.show();
        EXPECT_EQ(metric.PrintableAreaText()->text().toStdString(), "286.79 x 200.36 mm");
        CPageSetupDlg inch;
        inch.m_bInch = true;
        inch.show();
        EXPECT_EQ(inch.PrintableAreaText()->text().toStdString(), "11.29 x 7.89 inches");
    }
    CPageSetupDlg setup;
    setup.m_nScaleId = 53038;  // Scale to fit
    setup.m_nArea = 0;
    setup.m_dDisplayWidth = 573.58;
    setup.m_dLimitsWidth = 143.395;
    setup.show();
    EXPECT_EQ(setup.DrawingUnitsField()->text(), "2.00") << "the display is twice the paper's width";
    EXPECT_EQ(setup.PlotUnitsField()->text(), "1");
    EXPECT_EQ(setup.ScaleList()->currentText(), "Scale to fit");
    setup.ChooseArea(1);
    EXPECT_EQ(setup.DrawingUnitsField()->text(), "0.50");
    setup.ChooseArea(2);
    EXPECT_EQ(setup.DrawingUnitsField()->text(), "1");
    EXPECT_EQ(setup.PlotUnitsField()->text(), "1");
    setup.ChooseArea(0);
    EXPECT_EQ(setup.DrawingUnitsField()->text(), "2.00");
    // A fixed scale writes its ratio as the list names it.
    for (const auto& [scale, drawing] : {std::pair<int, const char*>{53047, "0.5"}, {53049, "0.125"},
                                         {53044, "16"}, {53040, "2"}}) {
        setup.ChooseScale(scale);
        EXPECT_EQ(setup.PlotUnitsField()->text(), "1") << scale;
        EXPECT_EQ(setup.DrawingUnitsField()->text().toStdString(), drawing) << scale;
    }
    EXPECT_FALSE(setup.DrawingUnitsField()->isEnabled());
    EXPECT_EQ(setup.ScaleList()->currentText(), "1:2");
    setup.ChooseScale(53037);  // Custom keeps the values and lets them be typed
    EXPECT_TRUE(setup.DrawingUnitsField()->isEnabled());
    EXPECT_EQ(setup.DrawingUnitsField()->text(), "2");
    setup.ChooseScale(53038);
    EXPECT_EQ(setup.DrawingUnitsField()->text(), "2.00");

    // Without a default printer the button says so and changes nothing.
    int chosen = 0;
    setup.onPrinterChosen = [&chosen](const CPageSetupDlg::PrinterChoice&) { ++chosen; };
    setup.runPageSetup = [](QPrinter&) { return true; };
    printdirect::SetDefaultPrinterSource([] { return std::unique_ptr<QPrinter>(); });
    setup.OnPageSetup();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "Default printer may not be installed properly.");
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(setup.PrintableAreaText()->text().toStdString(), "286.79 x 200.36 mm");

    // A printer: A4 upright with one-inch margins all round.
    const std::string pdf = (folders.dir / "setup.pdf").string();
    printdirect::SetDefaultPrinterSource([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        return printer;
    });
    setup.runPageSetup = [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
        return true;
    };
    CPageSetupDlg::PrinterChoice seen;
    setup.onPrinterChosen = [&](const CPageSetupDlg::PrinterChoice& choice) {
        ++chosen;
        seen = choice;
    };
    setup.OnPageSetup();
    printdirect::SetDefaultPrinterSource(nullptr);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(seen.orientation, 1);
    EXPECT_NEAR(seen.paperWidthMm, 210.0, 0.5);
    EXPECT_EQ(setup.m_nMargins[0], 1000);
    // A4 upright as the printer has it, 8.270 by 11.690 inches: 6.270 by
    // 9.690 inside the margins.
    EXPECT_EQ(setup.PrintableAreaText()->text().toStdString(), "159.26 x 246.13 mm");
}


// Only the captions "Area to print" and "Scale" are blue; the controls in
// the groups keep their own colours.
TEST_F(PrintingTest, PageSetupColoursOnlyItsGroupCaptions)
{
    CPageSetupDlg setup;
    setup.show();
    const QColor blue(0, 0, 255);
    int groups = 0;
    for (QGroupBox* box : setup.findChildren<QGroupBox*>()) {
        if (box->title() != "Area to print" && box->title() != "Scale") continue;
        ++groups;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), blue) << box->title().toStdString();
        for (QWidget* inside : box->findChildren<QWidget*>()) {
            EXPECT_NE(inside->palette().color(QPalette::WindowText), blue) << box->title().toStdString();
            EXPECT_NE(inside->palette().color(QPalette::ButtonText), blue) << box->title().toStdString();
        }
    }
    EXPECT_EQ(groups, 2);
}

// The password fields and the backup folder are yellow while typed into;
// the backup list shows its Status column.
TEST_F(PrintingTest, PasswordAndBackupFieldsAreYellowWhileTyped)
{
    const QColor yellow(255, 255, 0);
    CChangePasswordDlg password("Secret");
    password.show();
    QApplication::setActiveWindow(&password);
    for (int id : {6819, 6704, 6705}) {
        password.Field(id)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(password.Field(id)->palette().color(QPalette::Base), yellow) << id;
    }
    EXPECT_NE(password.Field(6819)->palette().color(QPalette::Base), yellow) << "the mark left with the focus";

    CBackupFilesDlg backup(1);
    backup.show();
    QApplication::setActiveWindow(&backup);
    backup.FolderField()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(backup.FolderField()->palette().color(QPalette::Base), yellow);
    QTreeWidget* list = backup.List();
    EXPECT_LE(list->header()->sectionPosition(1) + list->header()->sectionSize(1), list->viewport()->width())
        << "the Status column is cut off";
}

// The folder and the file list stand in frames that say which way the files
// go: "Source folder" and "Files to restore" when restoring.
TEST_F(PrintingTest, TheBackupFramesSayWhichWayTheFilesGo)
{
    const struct {
        int mode;
        const char* folder;
        const char* files;
    } cases[] = {{1, "Destination folder", "Files to backup"}, {0, "Source folder", "Files to restore"}};
    for (const auto& c : cases) {
        CBackupFilesDlg dialog(c.mode);
        ASSERT_NE(dialog.FolderGroup(), nullptr);
        ASSERT_NE(dialog.FilesGroup(), nullptr);
        EXPECT_EQ(dialog.FolderGroup()->title().toStdString(), c.folder);
        EXPECT_EQ(dialog.FilesGroup()->title().toStdString(), c.files);
        EXPECT_EQ(dialog.List()->headerItem()->text(0).toStdString(), c.files);
        EXPECT_TRUE(dialog.FolderGroup()->isAncestorOf(dialog.FolderField()));
        EXPECT_TRUE(dialog.FilesGroup()->isAncestorOf(dialog.List()));
        // The databases by their names as they stand: "Tavo.mdb" first (a
        // restore lists them once a backup has been made).
        if (c.mode == 0)
            continue;
        ASSERT_GT(dialog.List()->topLevelItemCount(), 0);
        EXPECT_TRUE(dialog.List()->topLevelItem(0)->text(0).endsWith(QStringLiteral("Tavo.mdb")))
            << dialog.List()->topLevelItem(0)->text(0).toStdString();
    }
}

}  // namespace detail_Printing_test
