// The help as the user meets it: the help window at a context's topic, its
// contents, search and history; F1 and the Help buttons of dialogs and
// sheets; the Help button of a message box.
#include "platform/base/ErrorLog.h"
#include "platform/base/Help.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/QtMessageService.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <string>
#include <vector>

namespace helpwindow_test {

using namespace platform;

// Enough lines to put the second topic below the first screen.
std::string Filler()
{
    // The 80 paragraphs stand between the two topics of the turning page, so a window 200 pixels
    // high has to scroll to reach the second one.
    std::string lines;
    for (int i = 0; i < 80; ++i)
        lines += "<p>line</p>";
    return lines;
}

// A guide of three pages: the contents links the turning page after the
// drawing page; the drawing page marks its topics by named anchors only.
class HelpGuide : public ::testing::Test {
protected:
    // Runs before the test body, so the guide is already on disk when a test constructs its
    // window.
    void SetUp() override
    {
        tavotest::WriteText(dir / "index.html",
                            "<html><body><h1>User guide</h1><p>Start here.</p>"
                            "<p><a href=\"drawing.html\">Drawing</a> <a href=\"turning.html#roughing\">Turning</a></p>"
                            "</body></html>");
        // Both topics here are marked twice, by a named anchor and by the heading's id. The
        // contents test expects two entries under this page, so such a pair must count as one
        // topic.
        tavotest::WriteText(dir / "turning.html",
                            "<html><body><h1>Turning</h1>"
                            "<a name=\"roughing\"></a><h2 id=\"roughing\">Roughing</h2>"
                            "<p>Depth of cut in mm per pass.</p>" +
                                Filler() +
                                "<a name=\"finishing\"></a><h2 id=\"finishing\">Finishing &amp; allowance</h2>"
                                "<p>The allowance left for the finish pass, in mm.</p></body></html>");
        // The heading has no id, so its title "Rectangle" can be tied to dlg-3127 only through the
        // anchor in front of it.
        tavotest::WriteText(dir / "drawing.html",
                            "<html><body><h1>Drawing</h1><a name=\"dlg-3127\"></a><h2>Rectangle</h2>"
                            "<p>Length and breadth.</p></body></html>");
        // A row holds the context number, the page with an optional anchor, and a title, separated
        // by tabs. 0x20C37 is 0x20000 + 3127, which matches the anchor dlg-3127.
        tavotest::WriteText(dir / "topics.tsv",
                            "# table\n0\tindex.html\tContents\n"
                            "0x20C37\tdrawing.html#dlg-3127\tRectangle\n"
                            "0x20BFF\tturning.html#finishing\tFinishing\n"
                            "0x20BFE\tturning.html#roughing\tRoughing\n");
        SetLogSinkForTesting(&log);
    }
    // The sink points at a member of the fixture, so it must be taken back before the fixture is
    // destroyed; a later log line would otherwise write into a dead string.
    void TearDown() override { SetLogSinkForTesting(nullptr); }

    std::string Page(const HelpWindow& window) const
    {
        // The local path comes without the fragment, which is why the anchor is compared
        // separately.
        return window.Browser()->source().toLocalFile().toStdString();
    }
    std::string Anchor(const HelpWindow& window) const
    {
        return window.Browser()->source().fragment().toStdString();
    }

    tavotest::TempDir dir;
    std::string log;
};

TEST_F(HelpGuide, AContextOpensItsTopicAndAnUnknownOneTheContentsWithALogLine)
{
    HelpWindow window(dir.path().string());
    struct Case {
        unsigned context;
        const char* page;
        const char* anchor;
    };
    // One window serves all the cases, so each call has to replace the page and the anchor of the
    // one before. Contexts 0 and 0x20001 both end at the contents page, but only 0 has a row in
    // the table.
    const Case cases[] = {
        {0x20BFF, "turning.html", "finishing"},
        {0x20C37, "drawing.html", "dlg-3127"},
        {0, "index.html", ""},
        {0x20001, "index.html", ""},
    };
    for (const Case& c : cases) {
        window.ShowContext(c.context);
        EXPECT_EQ(Page(window), (dir / c.page).string()) << c.context;
        EXPECT_EQ(Anchor(window), c.anchor) << c.context;
    }
    // Only the context without a row is logged, by its number.
    EXPECT_NE(log.find("No help topic for the context 131073 (0x20001)"), std::string::npos) << log;
    // 134143 is 0x20BFF in decimal, the first context of the cases. It was found, so it must not
    // be logged.
    EXPECT_EQ(log.find("134143"), std::string::npos) << log;
    // The blank after the 0 matches the form "context N (0x...)", so only a line about context 0
    // itself would be hit.
    EXPECT_EQ(log.find("context 0 "), std::string::npos) << log;
}

TEST_F(HelpGuide, TheTopicAskedForAgainIsScrolledToAgain)
{
    HelpWindow window(dir.path().string());
    window.resize(400, 200);
    window.show();
    window.ShowContext(0x20BFF);
    QScrollBar* bar = window.Browser()->verticalScrollBar();
    // The scroll position settles only once the shown window has been laid out, hence the wait. It
    // must be an assertion: with the bar still at 0, the comparison at the end would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > 0; }));
    const int atFinishing = bar->value();
    // Stands for a reader who has scrolled away. The next call asks for the address already shown,
    // so no page change can bring the scrolling about, and it must be finished when the call
    // returns because nothing waits after it.
    bar->setValue(0);
    window.ShowContext(0x20BFF);
    EXPECT_EQ(bar->value(), atFinishing);
}

TEST_F(HelpGuide, ContentsListThePagesInTheContentsOrderWithTheirTopics)
{
    HelpWindow window(dir.path().string());
    QTreeWidget* contents = window.Contents();
    // The items below are dereferenced without a check, so a wrong count has to end the test here.
    ASSERT_EQ(contents->topLevelItemCount(), 3);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), "User guide");
    EXPECT_EQ(contents->topLevelItem(1)->text(0), "Drawing");
    EXPECT_EQ(contents->topLevelItem(2)->text(0), "Turning");
    QTreeWidgetItem* turning = contents->topLevelItem(2);
    ASSERT_EQ(turning->childCount(), 2);
    // The page writes "&amp;"; the contents must show the decoded character.
    EXPECT_EQ(turning->child(1)->text(0), "Finishing & allowance");
    ASSERT_EQ(contents->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(contents->topLevelItem(1)->child(0)->text(0), "Rectangle");

    // A click on a topic opens it; Back and Forward walk the history.
    emit contents->itemClicked(contents->topLevelItem(1)->child(0), 0);
    EXPECT_EQ(Page(window), (dir / "drawing.html").string());
    EXPECT_EQ(Anchor(window), "dlg-3127");
    emit contents->itemClicked(turning->child(1), 0);
    EXPECT_EQ(Anchor(window), "finishing");
    // The history ends with drawing.html#dlg-3127 and then turning.html#finishing, so one step
    // back changes the page and must restore its anchor too.
    window.Browser()->backward();
    EXPECT_EQ(Anchor(window), "dlg-3127");
    window.Browser()->forward();
    EXPECT_EQ(Anchor(window), "finishing");
}

TEST_F(HelpGuide, SearchListsTheTopicsHoldingEveryWord)
{
    HelpWindow window(dir.path().string());
    struct Case {
        const char* words;
        std::vector<std::string> titles;
    };
    // Case does not matter, and all the words must stand in the same topic. "depth" and
    // "allowance" are both on the turning page but under different headings, so together they find
    // nothing. "mm" finds both topics in page order, and blanks alone list nothing rather than
    // everything.
    const Case cases[] = {
        {"depth MM", {"Roughing"}},
        {"allowance", {"Finishing & allowance"}},
        {"mm", {"Roughing", "Finishing & allowance"}},
        {"depth allowance", {}},
        {"breadth", {"Rectangle"}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        // The results are read straight after this call, so the search has to follow the text at
        // once, without Enter or a delay.
        window.SearchField()->setText(QString::fromUtf8(c.words));
        std::vector<std::string> titles;
        for (int i = 0; i < window.SearchResults()->count(); ++i)
            titles.push_back(window.SearchResults()->item(i)->text().toStdString());
        EXPECT_EQ(titles, c.titles) << c.words;
    }
    window.SearchField()->setText("breadth");
    // The signal is emitted by hand in place of a mouse click. item(0) is null in an empty list,
    // so this relies on "breadth" finding its topic.
    emit window.SearchResults()->itemClicked(window.SearchResults()->item(0));
    EXPECT_EQ(Anchor(window), "dlg-3127");
}

TEST_F(HelpGuide, AMissingGuideSaysWhereItBelongs)
{
    // This folder is never created. The constructor has to cope with that, and the browser then
    // shows an explanation instead of an empty page.
    HelpWindow window((dir / "nothing").string());
    window.ShowContext(0x20BFF);
    EXPECT_TRUE(window.Browser()->toPlainText().contains("\"help\" of the program folder"));
    EXPECT_NE(log.find("topics.tsv cannot be read"), std::string::npos) << log;
}

TEST_F(HelpGuide, TheServiceKeepsOneWindowAndShowsHtmlFilesOfPlugIns)
{
    QtHelpService service(dir.path().string(), "Help");
    service.ShowContext(0x20BFE);
    HelpWindow* first = service.Window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Hiding stands for the user closing the window. The next request must bring the same object
    // back, which the pointer comparison proves.
    first->hide();
    service.ShowContext(0x20C37);
    EXPECT_EQ(service.Window(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(Anchor(*first), "dlg-3127");

    tavotest::WriteText(dir / "plugin.html", "<html><body><h1>My object</h1></body></html>");
    // The file has no row in the topic table; it is opened by its path, and the result tells
    // whether that worked.
    EXPECT_TRUE(service.ShowFile((dir / "plugin.html").string()));
    EXPECT_EQ(Page(*first), (dir / "plugin.html").string());
    EXPECT_FALSE(service.ShowFile((dir / "none.html").string()));
}

// ---- F1 and Help buttons ------------------------------------------------------------------------

class NameDialog : public Dialog {
public:
    NameDialog()
    {
        SetHelpContext(kDialogHelpBase + 3127);
        AddEdit(100, "Name");
        AddOkCancel();
        AddHelpButton();
        // A second help button with its own id and caption still opens the dialog's one topic.
        AddHelpButton(5735, "More help");
    }
};

TEST(DialogHelp, F1AndTheHelpButtonsOpenTheDialogsTopicWithoutClosingIt)
{
    ScopedRecordingHelp help;
    NameDialog dialog;
    dialog.InitDialog();
    // The key goes to the edit field, not to the dialog, so F1 must find its way up from a child
    // control.
    QTest::keyClick(dialog.GetDlgItem(100), Qt::Key_F1);
    EXPECT_TRUE(dialog.PressButton(IDHELP));
    EXPECT_TRUE(dialog.PressButton(5735));
    // One entry for F1 and one for each button. The base is written out as 0x20000, so a changed
    // kDialogHelpBase would fail here.
    EXPECT_EQ(help->contexts(), std::vector<unsigned>(3, 0x20000u + 3127));
    EXPECT_FALSE(dialog.IsEnded());
    // The Help button stands beside OK and Cancel.
    EXPECT_EQ(dialog.GetDlgItem(IDHELP)->parentWidget(), dialog.GetDlgItem(IDOK)->parentWidget());
    // y() is relative to the parent widget, so this comparison means something only because the
    // line above has shown that both share one.
    EXPECT_EQ(dialog.GetDlgItem(IDHELP)->y(), dialog.GetDlgItem(IDOK)->y());
}

class HelpPage : public PropertyPage {
public:
    HelpPage(const std::string& caption, unsigned context) : PropertyPage(caption)
    {
        SetHelpContext(context);
        // The low four bits of the context keep the field ids of the pages apart: 0x20C1C gives
        // 212 and 0x20C1D gives 213.
        AddEdit(200 + static_cast<int>(context & 0xF), "Value");
    }
};

TEST(DialogHelp, F1InASheetOpensTheActivePagesTopicUnlessTheSheetHasItsOwn)
{
    ScopedRecordingHelp help;
    HelpPage first("First", 0x20C1C), second("Second", 0x20C1D);
    PropertySheet sheet("Sheet");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.InitDialog();
    QTest::keyClick(first.GetDlgItem(200 + 0xC), Qt::Key_F1);
    ASSERT_TRUE(sheet.SetActivePage(1));
    QTest::keyClick(second.GetDlgItem(200 + 0xD), Qt::Key_F1);
    // From here on the sheet's own context wins, although the active page still has 0x20C1D.
    sheet.SetHelpContext(134171);
    QTest::keyClick(second.GetDlgItem(200 + 0xD), Qt::Key_F1);
    EXPECT_EQ(help->contexts(), (std::vector<unsigned>{0x20C1C, 0x20C1D, 134171}));
}

TEST(DialogHelp, AMessageBoxHelpButtonOpensItsTopicAndTheBoxStaysForItsAnswer)
{
    ScopedRecordingHelp help;
    QtMessageService service;
    std::vector<QString> pressed;
    // Help first, then OK in the box that is still (again) up.
    auto* timer = new QTimer;
    // Show does not return until the box is answered, so the clicks must come from a timer that is
    // started beforehand and fires inside the box's own event loop.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, &pressed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks that arrive before the box is up, or while it is hidden after Help, are passed
        // over; the next tick tries again.
        if (box == nullptr || !box->isVisible())
            return;
        if (pressed.empty()) {
            // Noted before the click, so a tick that arrives while the click is being handled
            // already goes on to OK.
            pressed.push_back("Help");
            box->button(QMessageBox::Help)->click();
        } else {
            pressed.push_back("OK");
            // The timer is stopped before the click that ends Show, because its slot refers to a
            // local of this test. It is deleted later since its own signal is still being
            // delivered.
            timer->stop();
            timer->deleteLater();
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer->start();
    EXPECT_EQ(service.Show("Improper part shape", "", MB_OK | MB_HELP, 40822), IDOK);
    EXPECT_EQ(pressed, (std::vector<QString>{"Help", "OK"}));
    EXPECT_EQ(help->contexts(), std::vector<unsigned>{40822});
}

}  // namespace helpwindow_test
