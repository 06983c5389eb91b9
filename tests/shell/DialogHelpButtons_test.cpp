// Dialogs whose layout names a Help button show it beside their OK and
// Cancel, and it opens the dialog's own topic.
#include "curves/ui/CEnterTextDlg.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"
#include "tools/selection/ui/CFormMillDlg.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Opens two dialogs without showing them, compares the captions of their visible buttons in order,
// then clicks Help and checks which topic was asked for. A recording help service takes the
// requests; it is a local, so it must be unregistered before the test ends.
TEST(DialogHelpButtons, TheLabelTextAndFormMillDialogsOfferHelp)
{
    platform::ScopedRecordingMessages messages;
    platform::RecordingHelpService help;
    platform::SetHelpService(&help);
    const struct {
        const char* window;
        std::function<std::unique_ptr<platform::Dialog>()> open;
        std::vector<std::string> buttons;
        unsigned templateId;
    } windows[] = {
        {"Enter the text", [] { return std::make_unique<CEnterTextDlg>(); }, {"&Ok", "&Cancel", "&Help"}, 3167},
        {"Form mill", [] { return std::make_unique<CFormMillDlg>(); }, {"&Show tool", "&Ok", "&Cancel", "&Help"}, 3249},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        std::unique_ptr<platform::Dialog> dlg = w.open();
        std::vector<std::string> shown;
        // The search also finds buttons the dialog has hidden; these are skipped, so the list
        // holds what a user would see.
        for (QPushButton* button : dlg->findChildren<QPushButton*>())
            if (!button->isHidden())
                shown.push_back(button->text().toStdString());
        EXPECT_EQ(shown, w.buttons);
        auto* button = dlg->Item<QPushButton>(platform::IDHELP);
        ASSERT_NE(button, nullptr);
        // Cleared for each dialog, so the one expected topic is this click's: the help base plus
        // 3167 for the text dialog, plus 3249 for the form mill.
        help.clear();
        button->click();
        EXPECT_EQ(help.contexts(), (std::vector<unsigned>{platform::kDialogHelpBase + w.templateId}));
    }
    platform::SetHelpService(nullptr);
}
