/*
 * Drives the converter's main dialog and its About box without a user: buttons are pressed by id,
 * the pickers are replaced by lambdas, and messages go to a recorder. The conversion test builds
 * an old database in a temporary directory and runs through to the new file; the others look only
 * at icons, sizes and key handling. Each test sets up its recorder before it makes a dialog.
 */
#include "OldToolDbFixture.h"
#include "common/TestSupport.h"
#include "dbupgrade/ui/CAboutDlg.h"
#include "dbupgrade/ui/CRembarDlg.h"
#include "dbupgrade/ui/RembarIcon.h"
#include "platform/base/MessageService.h"
#include "tools/database/ToolDbLocation.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <filesystem>

TEST(RembarDlg, ChecksBothPathsThenConvertsAndReturnsToIdle)
{
    tavotest::TempDir dir;
    const std::string oldPath = (dir / "old.mdb").string();
    ASSERT_TRUE(rembartest::MakeOldDatabase(oldPath));
    // The source is set through a static call and outlives the dialog, so the test ends by passing
    // an empty function; otherwise a later test would still get this password.
    tooldb::ToolDbLocation::SetPasswordSourceForTesting([] { return std::string("Dlg-Pw"); });
    platform::ScopedRecordingMessages messages;
    rembar::CRembarDlg dlg;
    dlg.InitDialog();
    // The same button is pressed three times, each with one more path chosen. The recorded texts
    // therefore show the order of the checks: old database first, then target folder, then the
    // conversion.
    dlg.PressButton(1004);
    dlg.SetDatabasePicker([&] { return oldPath; });
    dlg.PressButton(1001);
    EXPECT_EQ(dlg.GetDlgItemText(1000), oldPath);
    dlg.PressButton(1004);
    dlg.SetFolderPicker([&] { return dir.path().string(); });
    dlg.PressButton(1003);
    // The picker returns only a folder; the dialog adds the file name itself.
    EXPECT_EQ(dlg.SaveAsPath(), (dir / "TAVO.mdb").string());
    dlg.PressButton(1004);
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Home directory not present", "Target directory not present",
                                                            "Convertion completed"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "TAVO.mdb"));
    EXPECT_TRUE(dlg.IsDlgItemEnabled(1004));
    EXPECT_TRUE(dlg.IsDlgItemEnabled(2));
    EXPECT_EQ(dlg.GetPos(1007), 0);
    EXPECT_EQ(dlg.GetDlgItemText(1000), "");

    // A failed conversion keeps the choices and the buttons live.
    dlg.PressButton(1001);
    // The same folder still holds the TAVO.mdb of the first run, and an existing target makes the
    // conversion fail.
    dlg.PressButton(1003);
    dlg.PressButton(1004);
    EXPECT_EQ(messages->texts().back().rfind("Convertion failed", 0), 0u);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(1004));
    EXPECT_EQ(dlg.GetDlgItemText(1000), oldPath);
    tooldb::ToolDbLocation::SetPasswordSourceForTesting({});
}

// The program's icon is drawn on the main window and in the About box,
// which is wide enough for its caption.
TEST(RembarDlg, TheIconShowsOnTheWindowAndInTheAboutBox)
{
    platform::ScopedRecordingMessages messages;
    rembar::CRembarDlg dialog;
    ASSERT_FALSE(dialog.windowIcon().isNull());
    const QImage icon = dialog.windowIcon().pixmap(32, 32).toImage();
    int drawn = 0;
    // Counts the pixels that are not fully transparent. More than 32 * 32 / 4 = 256 must be drawn,
    // so a blank pixmap fails although it is not null.
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            drawn += qAlpha(icon.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 32 * 32 / 4);

    rembar::CAboutDlg about(&dialog);
    about.InitDialog();
    about.show();
    auto* picture = qobject_cast<QLabel*>(about.GetDlgItem(rembar::CAboutDlg::kIcon));
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->pixmap().toImage(), rembar::RembarPixmap(32).toImage());
    EXPECT_GE(about.width(), QFontMetrics(about.font()).horizontalAdvance("About Rembar") +
                                 rembar::CAboutDlg::kTitleBarRoom);
    about.hide();
}

// The About box closes with Enter and with Esc, its OK and its Cancel.
TEST(RembarDlg, TheAboutBoxClosesWithEnterAsOkAndWithEscAsCancel)
{
    platform::ScopedRecordingMessages messages;
    rembar::CRembarDlg dialog;
    struct Case {
        Qt::Key key;
        int result;
    } cases[] = {{Qt::Key_Return, platform::IDOK}, {Qt::Key_Enter, platform::IDOK}, {Qt::Key_Escape, platform::IDCANCEL}};
    // Each key gets a fresh box, since the key before has closed the last one. Qt reports the main
    // Return key and the keypad Enter as different keys, hence two cases for OK.
    for (const Case& c : cases) {
        rembar::CAboutDlg about(&dialog);
        about.InitDialog();
        about.show();
        QTest::keyClick(&about, c.key);
        EXPECT_FALSE(about.isVisible()) << c.key;
        EXPECT_EQ(about.result(), c.result) << c.key;
    }
}
