// The NC program mode's windows, headless: status page, Configure sheet,
// preferences, find dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>

#include <thread>

#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "ncmode/CSyntaxStatus.h"
#include "job/NCAssignLists.h"
#include "ncmode/ui/CCompileStatusPage.h"
#include "ncmode/ui/CNCConfigureSheet.h"
#include "ncmode/ui/CNCFindDlg.h"
#include "ncmode/ui/CNCPreferencesDlg.h"
#include "ncmode/ui/CSyntaxCheckDlg.h"
#include "ncmode/ui/CValidateMotionsDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/PictureControl.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"

namespace detail_NCModeUi_test {

// The page shows a status as it was at the ShowStatus call, so the test calls it again after
// adding an error. The colour is looked up as literal text in the style sheet, which makes the
// spacing inside rgb(...) part of the expectation.
TEST(CompileStatusPage, CleanCheckShowsTealSummaryAndDoubleClickHighlights)
{
    CSyntaxStatus status;
    // These eight bytes load successfully but yield no entry, hence the empty list and the two
    // zero counts below.
    ASSERT_TRUE(status.LoadErrorBytes({0x2C, 0x01, 0, 0, 0x2D, 0x01, 0, 0}));
    CCompileStatusPage page;
    page.ShowStatus(status);
    EXPECT_EQ(0, page.List()->topLevelItemCount());
    EXPECT_EQ("0 error(s) , 0 warning(s)", page.Summary()->text().toStdString());
    EXPECT_NE(std::string::npos, page.Summary()->styleSheet().toStdString().find("rgb(0, 128, 128)"));

    status.AddError(12, "Bad");
    page.ShowStatus(status);
    EXPECT_NE(std::string::npos, page.Summary()->styleSheet().toStdString().find("rgb(255, 0, 0)"));
    // -1 is no line the page could report here, so it still standing after the first double click
    // proves that the handler was not called.
    int highlighted = -1;
    page.SetHighlightHandler([&](int line) { highlighted = line; });
    page.OnDoubleClick();  // nothing selected yet
    EXPECT_EQ(-1, highlighted);
    // The argument is the row in the list, not a line of the program; it makes row 0 the one the
    // next double click acts on.
    page.OnItemChanged(0);
    page.OnDoubleClick();
    EXPECT_EQ(11, highlighted);
}

// Walks the sheet through its whole use: fill the rows, be refused by Apply while tools are
// missing, assign a tool to each row, then Apply with success. Function members take the place of
// the questions a user would answer.
TEST(ConfigureSheet, ListsTheProgramsToolNumbersAndAsksForEveryTool)
{
    platform::ScopedRecordingMessages messages;
    CConfigureToolList tools;
    for (int n = 1; n <= 128; ++n) {
        auto record = std::make_unique<CConfigureTool>();
        record->m_nToolNumber = n;
        tools.Add(std::move(record));
    }
    COperationList operations;
    CNCConfigureSheet sheet(tools, operations);
    // Rows keep the order given here, 3 before 1. The number 200 lies beyond the 128 records made
    // above and gets no row, which leaves a count of 2.
    sheet.SetToolNumbers({3, 1, 200});
    // Makes a new tool at each call and passes its ownership to the caller. Both rows therefore
    // get separate objects with the same id FG-1, and the operation list ends up with 2 tools
    // rather than one shared.
    sheet.m_toolPage.m_selectTool = [] {
        auto tool = std::make_unique<CToolFaceGroove>();
        tool->strToolId = "FG-1";
        return std::unique_ptr<CToolData>(std::move(tool));
    };
    int askedClass = 0;
    // The answer travels on two ways: the return value says the question was confirmed, and choice
    // carries the edge. Choice 1 is what puts "(Smaller dia.)" behind the type name in column 1.
    sheet.m_toolPage.m_askEdge = [&](int toolClass, int& choice) {
        askedClass = toolClass;
        choice = 1;
        return platform::IDOK;
    };
    sheet.m_toolPage.m_typeName = [](const CToolData&) { return std::string("Face groove"); };
    sheet.InitDialog();
    CNCConfigureTools& page = sheet.m_toolPage;
    ASSERT_EQ(2, page.GetCount(CNCConfigureTools::IDC_TOOL_LIST));
    EXPECT_EQ("3", page.GetItemText(CNCConfigureTools::IDC_TOOL_LIST, 0, 0));
    EXPECT_EQ("1", page.GetItemText(CNCConfigureTools::IDC_TOOL_LIST, 1, 0));

    // Both rows lack a tool at this point, yet the message names just the first in row order,
    // number 3.
    EXPECT_FALSE(sheet.Apply());
    ASSERT_NE(nullptr, messages->last());
    EXPECT_EQ("Specify the tool for tool number 3", messages->last()->text);

    // AssignTool takes no row and works on the selected one, so SelectRow has to come first in
    // each pass.
    for (int row : {0, 1}) {
        page.SelectRow(row);
        page.AssignTool();
    }
    // 23 is the class number of the face grooving tool, the same value the reference edge dialog
    // is built with in the next test.
    EXPECT_EQ(23, askedClass);
    EXPECT_EQ("FG-1", page.GetItemText(CNCConfigureTools::IDC_TOOL_LIST, 0, 2));
    EXPECT_EQ("Face groove(Smaller dia.)", page.GetItemText(CNCConfigureTools::IDC_TOOL_LIST, 0, 1));
    // The assignment has to reach the record in the tool table as well as the row on the page;
    // zero would mean that no tool is assigned.
    EXPECT_NE(0, tools.FindByKey(3)->m_nAssignedTool);
    EXPECT_EQ(2u, operations.GetTools().size());
    EXPECT_TRUE(sheet.Apply());
}

// The class number given to the constructor decides the pictures. For 24 the first button goes
// with 381 and the second with 380, so the picture number falls as the choice rises and cannot be
// had by adding the choice to a base.
TEST(ReferenceEdgeDialog, FaceGroovingStartsAtSmallerDiameter)
{
    CToolReferenceEdgeDlg face(23);
    face.InitDialog();
    EXPECT_EQ(1, face.m_nChoice);
    EXPECT_EQ(379, face.PictureId());
    EXPECT_EQ("Larger dia.", face.GetDlgItemText(CToolReferenceEdgeDlg::IDC_FIRST));
    CToolReferenceEdgeDlg external(24);
    external.InitDialog();
    EXPECT_EQ(381, external.PictureId());
    external.PressButton(CToolReferenceEdgeDlg::IDC_SECOND);
    EXPECT_EQ(380, external.PictureId());
}

// The picture is drawn, not named: the blade with its reference corner
// marked on the side of the chosen button.
TEST(ReferenceEdgeDialog, ThePictureMarksTheChosenCorner)
{
    CToolReferenceEdgeDlg dialog(24);
    dialog.InitDialog();
    // The cast gives null if the item is some other kind of widget, and the assertion then stops
    // the test before the pointer is used.
    auto* picture = dynamic_cast<platform::PictureControl*>(dialog.GetDlgItem(CToolReferenceEdgeDlg::IDC_PICTURE));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(dialog.GetDlgItemText(CToolReferenceEdgeDlg::IDC_PICTURE).empty()) << "no text in its place";
    // Renders the control and tells on which side the red mark lies: -1 for left, 1 for right, 0
    // if neither half has more red. A picture without a mark therefore fails both expectations
    // below. grab() draws the widget without its window being on the screen.
    const auto markSide = [&] {
        picture->resize(100, 100);
        const QImage image = picture->grab().toImage();
        int left = 0, right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Red must be strong and both other channels weak. A white pixel has red 255 but
                // also green 255, so it is not counted, while slightly blended pixels at the edge
                // of the mark still are.
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 60 && c.blue() < 60)
                    (x < image.width() / 2 ? left : right)++;
            }
        // The halves are split by the image's own width, because on a scaled display the grabbed
        // image can be larger than the 100 by 100 asked for.
        return left > right ? -1 : right > left ? 1 : 0;
    };
    EXPECT_EQ(picture->GetBitmap(), 381);
    EXPECT_EQ(markSide(), -1);
    dialog.PressButton(CToolReferenceEdgeDlg::IDC_SECOND);
    EXPECT_EQ(picture->GetBitmap(), 380);
    EXPECT_EQ(markSide(), 1);
}

// Y has no visible field, yet its value must still follow the machine: it starts at 7, the load
// sets it to 8, and it has to survive the transfer from the controls to the members.
TEST(PreferencesDialog, YIsHiddenAndLoadFromMachineRefreshesTheFields)
{
    CNCPreferencesDlg dialog;
    dialog.m_dY = 7.0;
    // Stands in for the machine and writes all three values through its references, the hidden Y
    // included.
    dialog.m_loadFromMachine = [](double& x, double& y, double& z) {
        x = 300.0;
        y = 8.0;
        z = 150.0;
    };
    dialog.InitDialog();
    EXPECT_FALSE(dialog.IsDlgItemVisible(CNCPreferencesDlg::IDC_Y));
    // Typed text that the load must overwrite: finding "300" afterwards shows that the button
    // refreshed the field and not just the member.
    dialog.SetDlgItemText(CNCPreferencesDlg::IDC_X, "12");
    dialog.PressButton(CNCPreferencesDlg::IDC_LOAD);
    EXPECT_EQ("300", dialog.GetDlgItemText(CNCPreferencesDlg::IDC_X));
    // Two presses cancel each other, so the flag reads 0 once UpdateData(true) has copied the
    // controls into the members.
    dialog.PressButton(CNCPreferencesDlg::IDC_CRC);
    dialog.PressButton(CNCPreferencesDlg::IDC_CRC);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(0, dialog.m_bCRC);
    EXPECT_EQ(8.0, dialog.m_dY);
}

// A text searched as the editor does: from after the selection on.
class FakeText : public NCSearchText {
public:
    explicit FakeText(std::string text) : m_text(std::move(text)) {}
    // Both option numbers are ignored, so the match is always exact, case included. The selection
    // stays where it is, and a new search goes on from there.
    void SetSearch(const std::string& text, int, int) override { m_find = text; }
    bool FindNext() override
    {
        // Searching from the end of the selection is what moves repeated calls forward through the
        // text.
        const auto at = m_text.find(m_find, m_selEnd);
        // An empty text would be found at every position with length zero, and a replace-all loop
        // over it would never reach the end; it is therefore reported as not found.
        if (m_find.empty() || at == std::string::npos) {
            ++endReported;
            return false;
        }
        m_selStart = at;
        m_selEnd = at + m_find.size();
        return true;
    }
    void ReplaceSelection(const std::string& text) override
    {
        // With start and end equal, nothing is removed and the text is simply inserted at that
        // point.
        m_text.replace(m_selStart, m_selEnd - m_selStart, text);
        // Leaves an empty selection behind the inserted text, so a replacement containing the
        // search text is not found again. With X to XX, "X1 X2 X3" becomes "XX1 X2 X3", the
        // selection stands at 2, and the next search finds the X at 4.
        m_selEnd = m_selStart + text.size();
        m_selStart = m_selEnd;
    }
    std::string m_text;
    int endReported = 0;

private:
    std::string m_find;
    std::size_t m_selStart = 0;
    std::size_t m_selEnd = 0;
};

// The replacement contains the search text on purpose: a loop that looked again at what it had
// just inserted would keep growing the text and never return.
TEST(FindReplaceDialog, ReplaceAllEndsAndRefusesAnEmptySearch)
{
    platform::ScopedRecordingMessages messages;
    FakeText text("X1 X2 X3");
    CNCFindReplaceDlg dialog;
    // The dialog gets a plain pointer to the text, which is declared before it and so outlives it.
    dialog.SetEditor(&text);
    dialog.InitDialog();
    dialog.SetDlgItemText(CNCFindReplaceDlg::IDC_FIND, "X");
    dialog.SetDlgItemText(CNCFindReplaceDlg::IDC_REPLACE, "XX");
    EXPECT_EQ(3, dialog.OnReplaceAll());
    EXPECT_EQ("XX1 XX2 XX3", text.m_text);

    // An empty search is refused before anything is touched: the result is 0, a message is given
    // and the text stays as the first run left it.
    dialog.SetDlgItemText(CNCFindReplaceDlg::IDC_FIND, "");
    EXPECT_EQ(0, dialog.OnReplaceAll());
    ASSERT_NE(nullptr, messages->last());
    EXPECT_EQ("Enter the text to find.", messages->last()->text);
    EXPECT_EQ("XX1 XX2 XX3", text.m_text);
}

// The same dialog serves for finding and for going to a line. m_bGoToLine has to be set before
// InitDialog, which then shows the line number and hides the match-case box.
TEST(FindDialog, GoToLineTakesTheLeadingDigits)
{
    platform::ScopedRecordingMessages messages;
    CNCFindDlg dialog;
    dialog.m_bGoToLine = 1;
    dialog.m_nLine = 13;
    dialog.InitDialog();
    EXPECT_EQ("13", dialog.GetDlgItemText(CNCFindDlg::IDC_TEXT));
    EXPECT_FALSE(dialog.IsDlgItemVisible(CNCFindDlg::IDC_MATCH_CASE));
    // With no digit at the front there is no number to take, so OK gives a message and leaves the
    // dialog open for another try.
    dialog.SetDlgItemText(CNCFindDlg::IDC_TEXT, "abc");
    dialog.PressButton(platform::IDOK);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ("Invalid input", messages->last()->text);
    // Reading stops at the first character that is no digit: "42abc" gives 42 and the dialog ends.
    dialog.SetDlgItemText(CNCFindDlg::IDC_TEXT, "42abc");
    dialog.PressButton(platform::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(42, dialog.m_nLine);
}

// Both windows report an abort by being asked, not by interrupting the work: Update answers false
// after the button, and the syntax check's callback answers 1. The code that runs the work has to
// look at that answer.
TEST(ProgressDialogs, ShowTheCountsAndStopOnAbort)
{
    CValidateMotionsDlg validate;
    EXPECT_TRUE(validate.Update(3, 10));
    EXPECT_EQ("10", validate.GetDlgItemText(CValidateMotionsDlg::IDC_TOTAL));
    EXPECT_EQ("3", validate.GetDlgItemText(CValidateMotionsDlg::IDC_COUNT));
    EXPECT_EQ(3, validate.GetPos(CValidateMotionsDlg::IDC_PROGRESS));
    validate.PressButton(CValidateMotionsDlg::IDC_ABORT);
    EXPECT_FALSE(validate.Update(4, 10));

    CSyntaxCheckDlg syntax;
    // A table of plain function pointers; p->context must be handed back in each call, as it is
    // what leads the function to this dialog.
    const TAVOFanucProgress* p = syntax.Progress();
    p->setLineCount(p->context, 120);
    p->setLinesChecked(p->context, 60);
    p->setStatus(p->context, "Syntax check in progress...");
    EXPECT_EQ("120", syntax.GetDlgItemText(CSyntaxCheckDlg::IDC_TOTAL));
    EXPECT_EQ("Syntax check in progress...", syntax.GetDlgItemText(CSyntaxCheckDlg::IDC_STATUS));
    EXPECT_EQ(0, p->abortRequested(p->context));
    syntax.PressButton(CSyntaxCheckDlg::IDC_ABORT);
    EXPECT_EQ(1, p->abortRequested(p->context));
}

}  // namespace detail_NCModeUi_test

namespace detail_NCModeUi_test {

// Finds the window among the application's top-level widgets, since the test is given no pointer
// to it. Visibility is checked because a hidden window can still be in that list. The result is
// borrowed and must not be used once the run has ended.
CValidateMotionsDlg* ShownValidationWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = dynamic_cast<CValidateMotionsDlg*>(w); dlg != nullptr && dlg->isVisible())
            return dlg;
    return nullptr;
}

// The window of every validation: it shows once the run has lasted, says
// how far it is, stops the run on Abort and goes at the end; a short run
// shows nothing, nor does a run off the user-interface thread.
TEST(ValidationWindow, ShowsForALastingRunAndStopsItOnAbort)
{
    // The second argument is the time a run must last before its window shows; with 0 the first
    // progress call brings it up.
    ncmodeui::InstallValidationWindow(nullptr, 0);
    ToolMotionProgress progress = DefaultToolMotionProgress();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress(2, 7));
    CValidateMotionsDlg* dlg = ShownValidationWindow();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Validating tool motions");
    EXPECT_EQ(dlg->GetDlgItemText(CValidateMotionsDlg::IDC_TOTAL), "7");
    EXPECT_EQ(dlg->GetDlgItemText(CValidateMotionsDlg::IDC_COUNT), "2");
    ASSERT_TRUE(dlg->PressButton(CValidateMotionsDlg::IDC_ABORT));
    EXPECT_FALSE(progress(3, 7));
    // A call with the count equal to the total ends the run. It answers true even though Abort was
    // pressed before, and the window is gone afterwards.
    EXPECT_TRUE(progress(7, 7));
    EXPECT_EQ(ShownValidationWindow(), nullptr);

    // A delay of 3,600,000 that this run cannot reach, so its progress call answers true without
    // showing a window.
    ncmodeui::InstallValidationWindow(nullptr, 60 * 60 * 1000);
    ToolMotionProgress quick = DefaultToolMotionProgress();
    EXPECT_TRUE(quick(1, 7));
    EXPECT_EQ(ShownValidationWindow(), nullptr);
    // Starts as true so that the expectation fails unless the thread really wrote false. join()
    // comes before the value is read, which keeps the two threads from touching it at once.
    bool offThread = true;
    std::thread([&] { offThread = static_cast<bool>(DefaultToolMotionProgress()); }).join();
    EXPECT_FALSE(offThread);
    // The default progress outlasts the test; clearing it keeps the window out of tests that run
    // later in the same process.
    SetDefaultToolMotionProgress({});
}

}  // namespace detail_NCModeUi_test
