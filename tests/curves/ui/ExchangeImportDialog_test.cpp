// The import commands' windows: the options dialog in both modes, the
// questions as the user sees them, and Cancel.
#include "curves/exchange/CDxfReader.h"
#include "curves/exchange/CIgesReader.h"
#include "curves/ui/CDxfImportDlg.h"
#include "curves/ui/ExchangeImport.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include "curves/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace exchange_import_dialog_test {

using exchangetest::CountLive;
using exchangetest::DxfFixture;
using exchangetest::IgesFixture;

// Gives each test its own entity list, a folder for files it writes and a recorder that takes the
// place of message boxes and answers questions from a queue.
class ExchangeImportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        exchangetest::EnsurePointPatternClass();
        list.ResetLayers();
    }

    platform::ScopedRecordingMessages messages;
    tavotest::TempDir dir;
    CEntityList list;
    exchangetest::FakeDC dc;
};

TEST_F(ExchangeImportDialog, DxfOptionsReachTheReader)
{
    // The last argument of RunDxfImport takes the place of running the dialog: it receives the
    // dialog, acts as the user and returns the button that closed it. The command returns 1 after
    // Cancel as well as after OK, so the tests look at the list to see whether something was read.
    CDxfReader reader;
    // Cancel: nothing read, nothing shown.
    EXPECT_EQ(RunDxfImport(reader, &list, DxfFixture("entities.dxf"), &dc, 0,
                           [](CDxfImportDlg& d) {
                               d.InitDialog();
                               d.PressButton(platform::IDCANCEL);
                               return d.GetResult();
                           }),
              1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(messages->shown().empty());
    // All boxes set by default; clearing "Ignore text." reads the texts,
    // clearing the centre points leaves them out.
    EXPECT_EQ(RunDxfImport(reader, &list, DxfFixture("entities.dxf"), &dc, 0,
                           [](CDxfImportDlg& d) {
                               d.InitDialog();
                               EXPECT_EQ(d.IsDlgButtonChecked(CDxfImportDlg::IDC_INSERT_POINTS), 1);
                               EXPECT_EQ(d.IsDlgButtonChecked(CDxfImportDlg::IDC_IGNORE_TEXT), 1);
                               d.CheckDlgButton(CDxfImportDlg::IDC_IGNORE_TEXT, 0);
                               d.CheckDlgButton(CDxfImportDlg::IDC_INSERT_POINTS, 0);
                               d.PressButton(platform::IDOK);
                               return d.GetResult();
                           }),
              1);
    EXPECT_EQ(CountLive(list, ENTITY_TEXT), 3);
    // The summary can still be read after the import, unlike the text styles checked next.
    EXPECT_EQ(reader.GetSummary().centrePoints, 0);
    EXPECT_TRUE(reader.GetTextStyles().empty());  // emptied when the import ends
}

TEST_F(ExchangeImportDialog, QuestionsAreAskedAsBeforeAndNoEndsTheImport)
{
    const auto path = dir / "inch.dxf";
    // A small drawing made of group codes and values on alternating lines. $MEASUREMENT 0 marks it
    // as drawn in inches, which raises the question, and one line from (0, 0) to (1, 1) gives the
    // import something to read.
    tavotest::WriteText(path, "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"
                              "  9\n$MEASUREMENT\n 70\n     0\n  0\nENDSEC\n"
                              "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n"
                              " 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n");
    // The comma drops the result of InitDialog and returns IDOK, so the options keep their opening
    // values and no button is pressed.
    auto ok = [](CDxfImportDlg& d) { return d.InitDialog(), static_cast<int>(platform::IDOK); };
    CDxfReader reader;
    // The answer has to be queued before the call, because the question is asked while the import
    // runs.
    messages->QueueAnswer(platform::IDNO);
    EXPECT_EQ(RunDxfImport(reader, &list, path.string(), &dc, 0, ok), 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, platform::LoadString(50183));
    EXPECT_EQ(messages->shown()[0].type, platform::MB_YESNO | platform::MB_ICONINFORMATION);
    // The file does hold a line, so an empty list shows that No stopped the import before it was
    // added.
    EXPECT_EQ(list.GetCount(), 0);

    // Without this the DXF question would still be counted in the check for a single message
    // below.
    messages->clear();
    CIgesReader iges;
    messages->QueueAnswer(platform::IDYES);
    // The same callback serves here, since both commands show CDxfImportDlg. This import runs
    // without a device context.
    EXPECT_EQ(RunIgesImport(iges, &list, IgesFixture("inch.igs"), nullptr, 0, ok), 1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, platform::LoadString(50156));
    // Unlike the DXF question, this one is shown without an icon.
    EXPECT_EQ(messages->shown()[0].type, platform::MB_YESNO);
    EXPECT_EQ(CountLive(list, ENTITY_LINE), 1);
}

TEST_F(ExchangeImportDialog, IgesCancelReadsNothing)
{
    CIgesReader reader;
    EXPECT_EQ(RunIgesImport(reader, &list, IgesFixture("drawing.igs"), nullptr, 0,
                            [](CDxfImportDlg& d) {
                                // The command has set the mode by the time the callback runs,
                                // before InitDialog, which needs it.
                                EXPECT_EQ(d.m_nMode, CDxfImportDlg::MODE_IGES);
                                return static_cast<int>(platform::IDCANCEL);
                            }),
              1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ExchangeImportDialog, DialogInIgesModeAndHelp)
{
    CDxfImportDlg dialog;
    // Has to be set before InitDialog, which hides the text box and chooses the captions and the
    // window title by the mode.
    dialog.m_nMode = CDxfImportDlg::MODE_IGES;
    dialog.InitDialog();
    EXPECT_FALSE(dialog.IsDlgItemVisible(CDxfImportDlg::IDC_IGNORE_TEXT));
    EXPECT_EQ(dialog.GetDlgItemText(CDxfImportDlg::IDC_CONVERT_POLYLINES),
              "Convert composite-curves in IGES file to contours.");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "IGES file import");
    // Help opens the dialog's topic instead of a box that says it is not handled.
    platform::ScopedRecordingHelp help;
    dialog.PressButton(CDxfImportDlg::IDC_HELP_BUTTON);
    EXPECT_TRUE(messages->shown().empty());
    // The context is the dialog's id plus 0x20000. The list holds one entry, so a single press
    // opens Help once.
    EXPECT_EQ(help->contexts(), std::vector<unsigned>{0x20000u + CDxfImportDlg::IDD});
}

}  // namespace exchange_import_dialog_test
