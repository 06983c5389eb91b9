// The tool library editor in the frame: its menu items of both menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/MessageService.h"
#include "shell/FrameWithView.h"
#include "shell/MenuTables.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewDrawingTools.h"
#include "tools/editor/ui/CPasswordDlg.h"

// The tool library editor has its menu items: "&Tool database" in the NC
// program mode's Configure menu and "Tools and &FS database" under the job's
// NCprogram > Utilities; both ask for the configuration password first.
TEST(ToolDatabaseInFrameTest, TheToolDatabaseItemsOfBothMenusOpenTheEditorBehindThePassword)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    std::unique_ptr<CMainFrame> frame;
    CTAVOView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFrameWithView(doc, frame, view));
    std::vector<std::string> asked;
    drawtools::SetDialogRunner([&](QWidget& dialog) {
        if (dynamic_cast<CPasswordDlg*>(&dialog) != nullptr)
            asked.push_back(dialog.windowTitle().toStdString());
        return int(platform::IDCANCEL);
    });
    const auto find = [&](const char* top, const char* sub) -> QAction* {
        for (QAction* menu : frame->menuBar()->actions()) {
            if (menu->text() != QString::fromUtf8(top) || menu->menu() == nullptr)
                continue;
            QMenu* in = menu->menu();
            if (sub != nullptr)
                for (QAction* a : in->actions())
                    if (a->text() == QString::fromUtf8(sub) && a->menu() != nullptr)
                        in = a->menu();
            for (QAction* item : in->actions())
                if (item->data().toUInt() == 20016u)
                    return item;
        }
        return nullptr;
    };
    frame->LoadMenu(shellmenus::kMenuNCProgram);
    QAction* configure = find("&Simulate", "&Configure");
    ASSERT_NE(configure, nullptr);
    EXPECT_EQ(shellmenus::MenuTextOf(shellmenus::kMenuNCProgram, 20016), "&Tool database");
    configure->trigger();
    frame->LoadMenu(shellmenus::kMenuJob);
    QAction* utilities = find("&NCprogram", "&Utilities");
    ASSERT_NE(utilities, nullptr);
    EXPECT_EQ(shellmenus::MenuTextOf(shellmenus::kMenuJob, 20016), "Tools and &FS database");
    utilities->trigger();
    drawtools::SetDialogRunner(nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"Enter the password", "Enter the password"}));
}
