// The 'Text', 'Enter the text' and 'Select TTF file' dialogs driven by
// control id, with the font list and look-ups replaced.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>

#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "curves/truetype/TrueTypeTextState.h"
#include "curves/ui/CEnterTextDlg.h"
#include "curves/ui/CSelectTTFDlg.h"
#include "curves/ui/CTextTTFDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace ttftextdialog_test {

using platform::LoadString;

// Prepares a dialog whose font look-ups are replaced, so the results don't depend on the fonts of
// the machine. InitDialog is left to the tests, which can change the stored settings or the
// look-ups before the dialog reads them.
class TextDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg_.m_listFontFamilies = [] { return std::vector<std::string>{"Alpha", "Beta"}; };
        // Beta has no bold files.
        dlg_.m_findFontFile = [](const std::string& face, int style) {
            // Styles count from 0 as Regular, Italic, Bold and Bold Italic, so 2 and above are the
            // bold ones. An empty path means that no file was found, and the dialog then leaves
            // the style out of its list.
            if (face == "Beta" && style >= 2)
                return std::string();
            // The path carries face and style, as in /fonts/Beta1.ttf, so a test can tell from it
            // which look-up was made.
            return "/fonts/" + face + std::to_string(style) + ".ttf";
        };
        // Counts its calls, so a test can tell whether the user was asked to pick a file.
        dlg_.m_selectFontFile = [this] {
            ++selections_;
            return std::string("/fonts/chosen.ttf");
        };
        dlg_.m_settings.m_strFaceName = "Alpha";
        dlg_.m_settings.m_strText = "Part 7";
    }
    std::vector<std::string> Styles()
    {
        std::vector<std::string> styles;
        for (int i = 0; i < dlg_.GetCount(CTextTTFDlg::IDC_STYLES); ++i)
            styles.push_back(dlg_.GetItemText(CTextTTFDlg::IDC_STYLES, i));
        return styles;
    }
    // As the user picks an entry (a selection by code notifies no one).
    void Choose(int id, const std::string& text)
    {
        // Setting the index through the combo box itself sends its change signal, which the dialog
        // reacts to. Choosing the entry that is already current sends none.
        dlg_.Item<QComboBox>(id)->setCurrentIndex(dlg_.FindStringExact(id, text));
    }

    platform::ScopedRecordingMessages messages_;
    CTextTTFDlg dlg_;
    int selections_ = 0;
};

TEST_F(TextDialogTest, OpeningShowsTheStoredValues)
{
    // 11 is not among the listed sizes, so the dialog moves up to the next one, 12. The height
    // shown follows from it: 12 * 0.3527778 = 4.2333336, displayed as 4.233.
    dlg_.m_settings.m_nSize = 11;
    dlg_.InitDialog();
    EXPECT_EQ(dlg_.GetItemText(CTextTTFDlg::IDC_SIZES, dlg_.GetCurSel(CTextTTFDlg::IDC_SIZES)), "12");
    EXPECT_EQ(dlg_.GetDlgItemText(CTextTTFDlg::IDC_HEIGHT), "4.233");
    // The height is also kept outside the dialog, and there without the rounding of the field.
    EXPECT_NEAR(GetTrueTypeTextHeight(), 12 * 0.3527778, 1e-12);
    EXPECT_EQ(dlg_.GetDlgItemText(CTextTTFDlg::IDC_HEIGHT_UNIT), "mm");
    EXPECT_EQ(dlg_.GetCurSel(CTextTTFDlg::IDC_FONTS), 0);
    EXPECT_EQ(Styles(), (std::vector<std::string>{"Regular", "Italic", "Bold", "Bold Italic"}));
    EXPECT_FALSE(dlg_.IsDlgItemVisible(CTextTTFDlg::IDC_MACHINABLE));
    EXPECT_EQ(dlg_.GetDlgItemText(CTextTTFDlg::IDC_TEXT), "Part 7");
    EXPECT_EQ(dlg_.m_strValueName, "Alpha (TrueType)");

    // No listed size is as large as 73, so it stays as stored and the size list has no selection.
    // With units set to 1 the height is in inches: 73 * 0.3527778 / 25.4 is about 1.014. The empty
    // family list shows that the dialog also opens without fonts.
    CTextTTFDlg large;
    large.m_listFontFamilies = [] { return std::vector<std::string>{}; };
    large.m_settings.m_nSize = 73;
    large.m_settings.m_nUnits = 1;
    large.InitDialog();
    EXPECT_EQ(large.m_settings.m_nSize, 73);
    EXPECT_EQ(large.GetCurSel(CTextTTFDlg::IDC_SIZES), -1);
    EXPECT_EQ(large.GetDlgItemText(CTextTTFDlg::IDC_HEIGHT_UNIT), "inch");
    EXPECT_EQ(large.GetDlgItemText(CTextTTFDlg::IDC_HEIGHT), "1.014");
}

// The captions of the three groups are blue; the labels and fields inside
// "Attributes" keep the window's colours.
TEST_F(TextDialogTest, OnlyTheGroupCaptionsAreBlue)
{
    dlg_.InitDialog();
    dlg_.show();
    const QColor blue(0, 0, 255);
    int captions = 0;
    for (QGroupBox* group : dlg_.findChildren<QGroupBox*>()) {
        if (group->title() != "Enter text" && group->title() != "Preview" && group->title() != "Attributes")
            continue;
        ++captions;
        EXPECT_EQ(group->palette().color(QPalette::Active, QPalette::WindowText), blue) << group->title().toStdString();
        for (QLabel* label : group->findChildren<QLabel*>()) {
            EXPECT_NE(label->palette().color(QPalette::Active, QPalette::WindowText), blue) << label->text().toStdString();
            // Gives the label room for its whole text, so that no part is cut off in the picture
            // examined below.
            label->resize(label->sizeHint());
            // The palette alone doesn't prove what is drawn, so the label is also painted into an
            // image and searched for pure blue pixels.
            const QImage shown = label->grab().toImage();
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    ASSERT_NE(shown.pixelColor(x, y), blue) << label->text().toStdString();
        }
    }
    // Without this count, a renamed or missing group would be passed over by the loop and the test
    // would still succeed.
    EXPECT_EQ(captions, 3);
    dlg_.hide();
}

TEST_F(TextDialogTest, ChoosingFontStyleAndSize)
{
    dlg_.InitDialog();
    // A new font rebuilds the style list from the files found for it, selects Regular and looks up
    // the path again.
    Choose(CTextTTFDlg::IDC_FONTS, "Beta");
    EXPECT_EQ(dlg_.m_settings.m_strFaceName, "Beta");
    EXPECT_EQ(dlg_.m_settings.m_nFontIndex, 1);
    EXPECT_EQ(Styles(), (std::vector<std::string>{"Regular", "Italic"}));
    EXPECT_EQ(dlg_.GetCurSel(CTextTTFDlg::IDC_STYLES), 0);
    EXPECT_EQ(dlg_.m_settings.m_strFontPath, "/fonts/Beta0.ttf");

    Choose(CTextTTFDlg::IDC_STYLES, "Italic");
    EXPECT_EQ(dlg_.m_settings.m_nStyle, 1);
    // Italic sets a slant that is kept outside the dialog, besides changing the font path.
    EXPECT_DOUBLE_EQ(GetTrueTypeSlantFactor(), 0.3);
    EXPECT_EQ(dlg_.m_settings.m_strFontPath, "/fonts/Beta1.ttf");

    Choose(CTextTTFDlg::IDC_SIZES, "24");
    EXPECT_EQ(dlg_.m_settings.m_nSize, 24);
    // 24 * 0.3527778 = 8.4666672, shown with three decimals.
    EXPECT_EQ(dlg_.GetDlgItemText(CTextTTFDlg::IDC_HEIGHT), "8.467");
    Choose(CTextTTFDlg::IDC_SIZES, "12");
    EXPECT_EQ(dlg_.GetDlgItemText(CTextTTFDlg::IDC_HEIGHT), "4.233");
    // Reading the shown height back would lose a size: 4.233 is a little less than 12 * 0.3527778
    // = 4.2333336, and a size is cut down to a whole number, giving 11.
    EXPECT_EQ(dlg_.m_settings.m_nSize, 12);  // showing the height does not resize
    EXPECT_TRUE(messages_->shown().empty());
}

// A stored face that is not installed: the field names the family the
// system draws in its place (else the first one listed), and OK makes the
// text with that family without asking for a file.
TEST_F(TextDialogTest, AFaceNotInstalledShowsTheFamilyInItsPlace)
{
    // inPlace is what the system offers for the missing face; index and face are what the dialog
    // must then select. "beta" finds the listed "Beta" without regard to case and takes the list's
    // spelling. "Gamma" is not listed and the empty answer names no family, so both fall back to
    // the first entry.
    struct Case {
        std::string inPlace;
        int index;
        std::string face;
    } cases[] = {{"beta", 1, "Beta"}, {"Gamma", 0, "Alpha"}, {"", 0, "Alpha"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inPlace);
        CTextTTFDlg dlg;
        dlg.m_listFontFamilies = [] { return std::vector<std::string>{"Alpha", "Beta"}; };
        dlg.m_findFontFile = [](const std::string& face, int style) {
            return "/fonts/" + face + std::to_string(style) + ".ttf";
        };
        // Just Arial is replaced; other names come back unchanged, as for installed faces. Holding
        // c by reference works because the dialog lives no longer than this pass of the loop.
        dlg.m_familyInPlaceOf = [&c](const std::string& face) { return face == "Arial" ? c.inPlace : face; };
        dlg.m_settings.m_strFaceName = "Arial";
        dlg.m_settings.m_strText = "A";
        dlg.InitDialog();
        EXPECT_EQ(dlg.GetCurSel(CTextTTFDlg::IDC_FONTS), c.index);
        EXPECT_EQ(dlg.Item<QComboBox>(CTextTTFDlg::IDC_FONTS)->currentText().toStdString(), c.face);
        EXPECT_EQ(dlg.m_strValueName, c.face + " (TrueType)");
        // Drops anything shown while opening, so the check after OK concerns OK alone.
        messages_->clear();
        dlg.PressButton(platform::IDOK);
        EXPECT_TRUE(dlg.IsEnded());
        EXPECT_TRUE(messages_->shown().empty());
        // OK stores the family that was shown, not the missing face the settings came with.
        EXPECT_EQ(dlg.m_settings.m_strFaceName, c.face);
        EXPECT_EQ(dlg.m_settings.m_nFontIndex, c.index);
        EXPECT_EQ(dlg.m_settings.m_strFontPath, "/fonts/" + c.face + "0.ttf");
    }
    // An installed face stays as stored.
    dlg_.m_familyInPlaceOf = [](const std::string&) { return std::string("Alpha"); };
    // "beta" matches the listed "Beta" without regard to case, so the replacement "Alpha" is not
    // used. The stored spelling stays as it is, whereas a replaced face takes the spelling of the
    // list.
    dlg_.m_settings.m_strFaceName = "beta";
    dlg_.InitDialog();
    EXPECT_EQ(dlg_.GetCurSel(CTextTTFDlg::IDC_FONTS), 1);
    EXPECT_EQ(dlg_.m_settings.m_strFaceName, "beta");
}

// The same with the machine's own fonts: a face that no machine has opens
// on an installed family whose file is found.
TEST(TextDialogFontsTest, AMissingFaceOpensOnAnInstalledFamily)
{
    // Made without the fixture, so the dialog keeps its own look-ups and works on the fonts that
    // are installed.
    platform::ScopedRecordingMessages messages;
    CTextTTFDlg dlg;
    if (dlg.m_listFontFamilies().empty())
        GTEST_SKIP() << "no TrueType font is installed";
    dlg.m_settings.m_strFaceName = "No Such Face 7Q";
    dlg.InitDialog();
    // An assertion that ends the test, since the checks below need a selected entry to read the
    // name from.
    ASSERT_GE(dlg.GetCurSel(CTextTTFDlg::IDC_FONTS), 0);
    const std::string shown = dlg.Item<QComboBox>(CTextTTFDlg::IDC_FONTS)->currentText().toStdString();
    EXPECT_EQ(dlg.m_settings.m_strFaceName, shown);
    EXPECT_FALSE(dlg.m_findFontFile(shown, 0).empty()) << shown;
}

TEST_F(TextDialogTest, HeightTypedGivesTheSize)
{
    dlg_.InitDialog();
    // 10 / 0.3527778 is about 28.3, cut to size 28. The height then kept is that of the whole
    // size, 28 * 0.3527778 = 9.8777784, and not the 10 that was typed.
    dlg_.SetDlgItemText(CTextTTFDlg::IDC_HEIGHT, "10");
    EXPECT_EQ(dlg_.m_settings.m_nSize, 28);
    EXPECT_NEAR(GetTrueTypeTextHeight(), 9.8777784, 1e-9);
    EXPECT_TRUE(messages_->shown().empty());
    // A value that is no number is reported as soon as it is in the field, without waiting for OK,
    // and the focus goes back to the field.
    dlg_.SetDlgItemText(CTextTTFDlg::IDC_HEIGHT, "1e");
    EXPECT_EQ(messages_->texts(), std::vector<std::string>{"Invalid keyboard input"});
    EXPECT_EQ(dlg_.GetFocusedControl(), CTextTTFDlg::IDC_HEIGHT);
}

TEST_F(TextDialogTest, OkChecksTheFields)
{
    // A message of 0 means that OK accepts the fields; other values are the string number of the
    // refusal expected.
    struct Case {
        std::string height, spacing, text;
        unsigned message;
    };
    // A text of 256 characters is the longest one accepted. The height must be above 0 and the
    // spacing must not be negative; both share one message, while a value that is no number has
    // another.
    const std::vector<Case> cases = {
        {"4", "0", std::string(256, 'x'), 0},
        {"4", "0", std::string(257, 'x'), 40870},
        {"0", "0", "A", 40869},
        {"4", "-0.5", "A", 40869},
        {"4a", "0", "A", 40001},
        {"4", "1@", "A", 40001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height + " " + c.spacing + " " + std::to_string(c.text.size()));
        CTextTTFDlg dlg;
        dlg.m_listFontFamilies = [] { return std::vector<std::string>{"Alpha"}; };
        dlg.m_findFontFile = [](const std::string&, int) { return std::string("/fonts/a.ttf"); };
        dlg.InitDialog();
        dlg.SetDlgItemText(CTextTTFDlg::IDC_TEXT, c.text);
        dlg.SetDlgItemText(CTextTTFDlg::IDC_HEIGHT, c.height);
        dlg.SetDlgItemText(CTextTTFDlg::IDC_SPACING, c.spacing);
        // Filling in a height such as "4a" already shows a message by itself, so the record is
        // cleared to leave what OK reports.
        messages_->clear();
        dlg.PressButton(platform::IDOK);
        if (c.message == 0) {
            EXPECT_TRUE(dlg.IsEnded());
            EXPECT_TRUE(messages_->shown().empty());
            EXPECT_EQ(dlg.m_settings.m_strFontPath, "/fonts/a.ttf");
        } else {
            EXPECT_FALSE(dlg.IsEnded());
            ASSERT_FALSE(messages_->shown().empty());
            // Compares the last message, as OK may show more than one.
            EXPECT_EQ(messages_->shown().back().text, LoadString(c.message));
        }
    }
}

TEST_F(TextDialogTest, MissingFontFileAsksForOne)
{
    // Replaced before InitDialog, so no style of any font has a file and OK has no path to work
    // with.
    dlg_.m_findFontFile = [](const std::string&, int) { return std::string(); };
    dlg_.InitDialog();
    // Answering No leaves the dialog open and never opens the file selection, so the user can
    // choose another font.
    messages_->QueueAnswer(platform::IDNO);
    dlg_.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg_.IsEnded());
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->shown()[0].text,
              "Unable to get the file name. Would you like to select the \n true type font file ?");
    EXPECT_EQ(selections_, 0);

    // With Yes the selected file becomes the font path and the same press of OK finishes the
    // dialog.
    messages_->QueueAnswer(platform::IDYES);
    dlg_.PressButton(platform::IDOK);
    EXPECT_TRUE(dlg_.IsEnded());
    EXPECT_EQ(selections_, 1);
    EXPECT_EQ(dlg_.m_settings.m_strFontPath, "/fonts/chosen.ttf");
}

TEST_F(TextDialogTest, SaveAsDefaultsHandsTheRowsOver)
{
    CTextTTFDlg::DefaultsRows rows;
    // Keeps a copy of the rows for the check after the button press. The settings passed along are
    // ignored.
    dlg_.m_saveAsDefaults = [&rows](const CTextTTFSettings&, const CTextTTFDlg::DefaultsRows& r) { rows = r; };
    dlg_.m_settings.m_nStyle = 1;
    dlg_.InitDialog();
    dlg_.PressButton(CTextTTFDlg::IDC_SAVE_DEFAULTS);
    // The rows carry the texts as the fields show them, in this order and with the numbers already
    // formatted, so the height is 4.233 and not the exact value.
    EXPECT_EQ(rows, (CTextTTFDlg::DefaultsRows{{"Font name", "Alpha"},
                                               {"Style", "Italic"},
                                               {"Size", "12"},
                                               {"Height", "4.233"},
                                               {"Character spacing", "0.000"}}));
}

TEST(TextSettingsTest, Rules)
{
    EXPECT_EQ(CTextTTFSettings::FontValueName("Arial", 0), "Arial (TrueType)");
    // Italic has the same value name as Regular and differs by its slant of 0.3. Style 3 is named
    // in full and has no slant, as the last two slant checks show.
    EXPECT_EQ(CTextTTFSettings::FontValueName("Arial", 1), "Arial (TrueType)");
    EXPECT_EQ(CTextTTFSettings::FontValueName("Arial", 3), "Arial Bold Italic (TrueType)");
    // A size between two listed ones moves up to the next, a listed size stays, and one beyond the
    // list is kept.
    EXPECT_EQ(CTextTTFSettings::SizeToSelect(11), 12);
    EXPECT_EQ(CTextTTFSettings::SizeToSelect(73), 73);
    EXPECT_EQ(CTextTTFSettings::SizeToSelect(12), 12);
    EXPECT_EQ(CTextTTFSettings::SizeFromHeight(10, false), 28);
    // Size 72 would be 72 * 0.3527778 = 25.4000016 mm, just over one inch, so it doesn't fit and
    // the size is cut to 71 rather than rounded.
    EXPECT_EQ(CTextTTFSettings::SizeFromHeight(1, true), 71);
    EXPECT_DOUBLE_EQ(CTextTTFSettings::SlantFor(1), 0.3);
    EXPECT_DOUBLE_EQ(CTextTTFSettings::SlantFor(3), 0.0);
    CTextTTFSettings s;
    // The last character takes two bytes in UTF-8. The limit of 256 has to count characters, or
    // this text would be refused for its 257 bytes.
    s.m_strText = std::string(255, 'x') + "\xC3\xA9";  // 256 characters, 257 bytes
    int field = 0;
    EXPECT_EQ(s.ValidateForOk("4", "0", field), 0u);
}

TEST(EnterTextDialogTest, BlankTextIsRefused)
{
    platform::ScopedRecordingMessages messages;
    CEnterTextDlg dlg;
    dlg.InitDialog();
    // Spaces alone count as no text, so OK must refuse them just like an empty field.
    dlg.SetDlgItemText(CEnterTextDlg::IDC_TEXT, "   ");
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Text has not been specified"});
    EXPECT_EQ(dlg.GetFocusedControl(), CEnterTextDlg::IDC_TEXT);
    // Once there is something besides spaces the text is accepted, and the spaces around it are
    // kept rather than trimmed.
    dlg.SetDlgItemText(CEnterTextDlg::IDC_TEXT, " A ");
    dlg.PressButton(platform::IDOK);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.m_strText, " A ");
}

TEST(SelectTTFDialogTest, ListsTrueTypeFilesOfTheFolders)
{
    tavotest::TempDir dir;
    std::filesystem::create_directories(dir / "sub");
    // Lies in a subfolder and has its extension in capitals, so it is listed just if the search
    // goes into subfolders and ignores the case of the extension.
    tavotest::WriteText(dir / "sub" / "Serif.TTF", "x");
    tavotest::WriteText(dir / "Mono.ttf", "x");
    tavotest::WriteText(dir / "notes.txt", "x");
    CSelectTTFDlg dlg;
    // The second folder doesn't exist; it has to be passed over without losing the files of the
    // first.
    dlg.SetFontFolders({dir.path().string(), (dir / "missing").string()});
    dlg.InitDialog();
    ASSERT_EQ(dlg.GetCount(CSelectTTFDlg::IDC_FILES), 2);
    // Files are shown by name without their folder and in order of name, so Mono comes before
    // Serif although it lies one level higher.
    EXPECT_EQ(dlg.GetItemText(CSelectTTFDlg::IDC_FILES, 0), "Mono.ttf");
    EXPECT_EQ(dlg.GetItemText(CSelectTTFDlg::IDC_FILES, 1), "Serif.TTF");
}

}  // namespace ttftextdialog_test
