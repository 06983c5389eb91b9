// F1 in every window opens that window's topic: plain windows that are not
// our dialogs, the motion dialogs as the commands open them, and the undercut
// dialogs of every type.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/undercuts/ui/UndercutDialogsUi.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "machining/motions/ui/CLinearMotionDlg.h"
#include "ncgen/ui/CChangePasswordDlg.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "shell/CBackupFilesDlg.h"
#include "shell/CCustomFileDialog.h"
#include "shell/CPageSetupDlg.h"

namespace detail_WindowHelpKeys_test {

// F1 pressed where the user's keys go in the window: its focused control,
// or the window itself.
std::vector<unsigned> PressF1In(QWidget& window)
{
    platform::ScopedRecordingHelp help;
    window.show();
    QApplication::processEvents();
    QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    std::vector<unsigned> contexts = help->contexts();
    window.hide();
    return contexts;
}

}  // namespace detail_WindowHelpKeys_test

TEST(WindowHelpKeys, F1InAPlainWindowOpensItsTopic)
{
    using detail_WindowHelpKeys_test::PressF1In;
    platform::ScopedRecordingMessages messages;
    struct Row {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        unsigned context;
    };
    const Row rows[] = {
        {"Page setup", [] { return std::make_unique<CPageSetupDlg>(); }, 0x20CE9},
        {"Backup files", [] { return std::make_unique<CBackupFilesDlg>(0); }, 0x20CE6},
        {"Change password", [] { return std::make_unique<CChangePasswordDlg>("old"); }, 0x20CE7},
        {"the job open dialog", [] { return std::make_unique<CCustomFileDialog>(); }, 0x1E101},
    };
    for (const Row& row : rows) {
        std::unique_ptr<QWidget> window = row.make();
        EXPECT_EQ(PressF1In(*window), std::vector<unsigned>{row.context}) << row.name;
    }
}

TEST(WindowHelpKeys, TheSingleMotionAndUndercutDialogsAnswerF1WithTheirOwnTopic)
{
    using detail_WindowHelpKeys_test::PressF1In;
    platform::ScopedRecordingMessages messages;
    // The commands open the linear motion dialog itself, not a subclass.
    for (const bool feed : {false, true}) {
        CLinearMotionDlg dialog(nullptr, feed, nullptr);
        dialog.InitDialog();
        EXPECT_EQ(PressF1In(dialog), std::vector<unsigned>{0x20000u + (feed ? 3132u : 3131u)}) << feed;
    }
    // S1..S11, then D1..D4, each its own template.
    const unsigned templates[] = {3078, 3080, 3081, 3082, 3084, 3083, 3085, 3086,
                                  3087, 3088, 3089, 3090, 3091, 3077, 3092};
    for (int type = 0; type < 15; ++type) {
        CUndercutEditRequest request;
        request.typeIndex = type;
        request.values.assign(8, 1.0);
        CUndercutParameterDlg dialog(request);
        EXPECT_EQ(dialog.HelpContext(), 0x20000u + templates[type]) << type;
    }
    CUndercutFailedDlg failed("The undercut does not fit.", 0, 0, 0);
    EXPECT_EQ(failed.HelpContext(), 0x20000u + 3095);
    for (const bool shortDialog : {false, true}) {
        CUndercutSelection selection;
        CSelectUndercutDlg select(shortDialog, selection);
        EXPECT_EQ(select.HelpContext(), 0x20000u + (shortDialog ? 3094u : 3093u)) << shortDialog;
    }
}
