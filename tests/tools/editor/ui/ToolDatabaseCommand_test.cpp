// The take-over of old tool libraries: each copy shows its own modeless
// progress window, which takes progress until the copy ends and stays
// until "&Done".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTreeWidget>
#include <QHeaderView>
#include <QLineEdit>

#include "tools/database/OldDbCopyContext.h"
#include "tools/editor/ui/CCopyProgressDlg.h"
#include "tools/editor/ui/CopyProgress.h"
#include "tools/editor/ui/ToolDatabaseCommand.h"

TEST(ToolDatabaseCommandTest, ATakeoverCopyShowsItsOwnModelessProgressWindowUntilDone)
{
    QPointer<CCopyProgressDlg> window(
        tooleditorui::OpenTakeoverProgress(nullptr, "Old maker", "Library A", 0, "/old/tools/Duze.mdb"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(copyprogress::CurrentWindow(), window.data());
    // The file the rows come from and what the copy does, each beside its label.
    EXPECT_EQ(window->GetDlgItemText(5572), "File");
    EXPECT_EQ(window->GetDlgItemText(CCopyProgressDlg::IDC_FILE), "/old/tools/Duze.mdb");
    EXPECT_EQ(window->GetDlgItemText(5568), "Status");
    EXPECT_EQ(window->GetDlgItemText(CCopyProgressDlg::IDC_STATUS), "Overwriting data of existing manufacturer.......");
    EXPECT_EQ(window->windowTitle().toStdString(), "Copying data from old database ....");
    EXPECT_EQ(window->GetDlgItemText(CCopyProgressDlg::IDC_FROM), "Old maker");
    EXPECT_EQ(window->GetDlgItemText(CCopyProgressDlg::IDC_TO), "Library A");
    EXPECT_FALSE(window->IsDlgItemEnabled(CCopyProgressDlg::IDC_DONE));
    // The whole status text is in view, and each column's whole heading;
    // also the longest status text, that of a library copy.
    window->SetDlgItemText(CCopyProgressDlg::IDC_STATUS, "Copying data from existing library......................");
    QCoreApplication::processEvents();
    auto* status = window->Item<QLineEdit>(CCopyProgressDlg::IDC_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width() - 8);
    auto* list = window->Item<QTreeWidget>(CCopyProgressDlg::IDC_ROWS);
    ASSERT_NE(list, nullptr);
    for (int column = 0; column < 3; ++column)
        EXPECT_GE(list->header()->sectionSize(column), list->header()->sectionSizeHint(column))
            << list->headerItem()->text(column).toStdString();

    copyprogress::WindowProgress().AddCopyProgressRow("ToolTypeTbl", 3, 2);
    tooleditorui::EndTakeoverProgress(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetCount(CCopyProgressDlg::IDC_ROWS), 1);
    EXPECT_TRUE(window->IsDlgItemEnabled(CCopyProgressDlg::IDC_DONE));
    // The copy is over: later progress does not reach the window.
    EXPECT_EQ(copyprogress::CurrentWindow(), nullptr);
    copyprogress::WindowProgress().AddCopyProgressRow("ignored", 1, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetCount(CCopyProgressDlg::IDC_ROWS), 1);

    EXPECT_TRUE(window->PressButton(CCopyProgressDlg::IDC_DONE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}
