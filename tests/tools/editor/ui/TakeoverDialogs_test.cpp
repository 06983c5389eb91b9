// The takeover's dialogs answering a real takeover from an old file.
#include "tools/ToolDbTestFixture.h"
#include "tools/editor/OldToolDatabase.h"
#include "tools/editor/Takeover.h"
#include "tools/editor/ui/TakeoverDialogs.h"

#include <QTreeWidget>

namespace detail_TakeoverDialogsTest {

// Plays the user of the takeover dialogs against a small old database written to the fixture's
// temporary folder. A session on the fixture's db_ asks the chooser for decisions, and the
// chooser's m_runDialog hook initialises the dialog, presses its buttons and returns its result in
// place of a modal run. Answers to message boxes must be queued before the press that raises them.
// The second test needs no database: it runs the library dialog alone and answers its nested
// update dialog through m_runUpdate.
class TakeoverDialogsTest : public tooldbtest::ToolDbTest {
protected:
    std::string MakeOldFile()
    {
        // Two manufacturers, so that after one is taken over there is still one left to offer.
        return tooleditortest::MakeOldToolDatabase(
            dir_.path(), {"CREATE TABLE ManufacturerTbl (nManufacturerId, b, c, d)", "CREATE TABLE WPMaterialTbl (a, b, c, d, e)",
                          "INSERT INTO ManufacturerTbl VALUES (7, 'Old maker', 0, 'old')",
                          "INSERT INTO ManufacturerTbl VALUES (8, 'Second maker', 0, 'old')"});
    }
    // Clicks the row of a list view whose text is `name`.
    static bool Pick(platform::Dialog& dlg, int list, const std::string& name)
    {
        // Compares column 0 of the top-level rows and stops at the first match. With no match the
        // selection stays as it was and the result is false.
        auto* view = dlg.Item<QTreeWidget>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            if (view->topLevelItem(i)->text(0).toStdString() == name) {
                view->setCurrentItem(view->topLevelItem(i));
                return true;
            }
        return false;
    }
};

}  // namespace detail_TakeoverDialogsTest

using detail_TakeoverDialogsTest::TakeoverDialogsTest;

TEST_F(TakeoverDialogsTest, EachOldManufacturerIsOfferedOnceAndANewNameIsAskedWhenTaken)
{
    // Gives the row with the lowest id the name used in the old file, so adding "Old maker" as a
    // new library meets a name already taken.
    ASSERT_EQ(platform::DB_OK,
              db_.Execute("UPDATE ToolManufacturerTbl SET strManufacturerName = 'Old maker' WHERE nManufacturerId = "
                          "(SELECT min(nManufacturerId) FROM ToolManufacturerTbl)"));
    tooleditor::TakeoverSession session(&db_);
    ASSERT_EQ(session.Begin(MakeOldFile()), 1);

    DialogOldLibraryChooser chooser;
    std::vector<std::string> seen;
    // Counts how often the old manufacturers' list comes up: the first time a row is picked, the
    // second time the dialog is cancelled.
    int rounds = 0;
    chooser.m_runDialog = [&](platform::Dialog& dlg) {
        dlg.InitDialog();
        if (auto* old = dynamic_cast<COldManufacturersDlg*>(&dlg)) {
            auto* view = old->Item<QTreeWidget>(COldManufacturersDlg::IDC_LIST);
            seen.push_back(std::to_string(view->topLevelItemCount()));
            // The refusal leaves the dialog open, so the same object can take a second press
            // below.
            old->PressButton(platform::IDOK);  // nothing selected yet
            EXPECT_FALSE(old->IsEnded());
            EXPECT_EQ(messages_->last()->text, "Select a tool manufacturer");
            if (rounds++ == 1) {
                old->PressButton(platform::IDCANCEL);
            } else {
                EXPECT_TRUE(Pick(*old, COldManufacturersDlg::IDC_LIST, "Old maker"));
                old->PressButton(platform::IDOK);
            }
        } else if (auto* target = dynamic_cast<CExistingLibrariesDlg*>(&dlg)) {
            EXPECT_EQ(target->GetDlgItemText(CExistingLibrariesDlg::IDC_OLD_NAME), "Old maker");
            // Must precede the press, since the question is asked while the press is being
            // handled.
            messages_->QueueAnswer(platform::IDYES);  // rename, since "Old maker" is taken
            target->PressButton(CExistingLibrariesDlg::IDC_ADD_NEW);
        } else if (auto* name = dynamic_cast<CAddManufacturerDlg*>(&dlg)) {
            // An empty name is refused with a message first; the second press, with a name, is the
            // one that counts.
            name->SetDlgItemText(CAddManufacturerDlg::IDC_NAME, "");
            name->PressButton(platform::IDOK);
            EXPECT_EQ(messages_->last()->text, "Enter tool manufacturer name");
            name->SetDlgItemText(CAddManufacturerDlg::IDC_NAME, "Taken over");
            name->PressButton(platform::IDOK);
        }
        return dlg.GetResult();
    };
    EXPECT_EQ(session.TakeOverNext(chooser), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM ToolManufacturerTbl WHERE strManufacturerName = 'Taken over'"), 1);
    // The list now holds just "Second maker"; cancelling it makes the session return 0.
    EXPECT_EQ(session.TakeOverNext(chooser), 0);
    // The one taken over is not offered again.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "1"}));
}

TEST(TakeoverDialogs, CopyToAnExistingLibraryAsksOverwriteOrAppend)
{
    platform::ScopedRecordingMessages messages;
    CExistingLibrariesDlg dlg("Old maker", {{1, "First"}, {2, "Second"}});
    // Set before OK is pressed on the library dialog, because that press opens the update dialog.
    dlg.m_runUpdate = [](CUpdateDatabaseDlg& update) {
        update.InitDialog();
        EXPECT_EQ(update.IsDlgButtonChecked(CUpdateDatabaseDlg::IDC_OVERWRITE), 1);
        update.CheckRadioButton(CUpdateDatabaseDlg::IDC_OVERWRITE, CUpdateDatabaseDlg::IDC_APPEND,
                                CUpdateDatabaseDlg::IDC_APPEND);
        update.PressButton(platform::IDOK);
        return update.GetResult();
    };
    dlg.InitDialog();
    // Row 1 is "Second", whose id is 2, so the index expected below is the row's position and not
    // its id.
    dlg.Item<QTreeWidget>(CExistingLibrariesDlg::IDC_LIST)->setCurrentItem(
        dlg.Item<QTreeWidget>(CExistingLibrariesDlg::IDC_LIST)->topLevelItem(1));
    dlg.PressButton(platform::IDOK);
    ASSERT_EQ(dlg.GetResult(), platform::IDOK);
    EXPECT_EQ(dlg.m_nSelectedIndex, 1);
    EXPECT_EQ(dlg.m_nMode, 1);
}
