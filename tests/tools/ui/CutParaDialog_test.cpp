// The cutting-parameter dialogs of the tool library editor: their fields
// filled from a key's record or its defaults, and saved back.
#include "tools/ToolDbTestFixture.h"

#include "platform/ui/Dialog.h"
#include "tools/database/CutParaTable.h"
#include "tools/database/ui/CutParaDialogFields.h"

#include <clocale>
#include <memory>
#include <string>

using tooldb::ToolDbRecord;
using tooldbtest::ToolDbTest;

namespace detail_cutpara_dialog_test {

// Library 1, drill tool type 2, tool material 3, work material 5.
constexpr long kLib = 1;
constexpr long kType = 2;
constexpr long kMat = 3;
constexpr long kWp = 5;

// Each read and save through a fresh accessor, as the editor does.
template <class Table>
int ReadFields(long toolType, bool inch, platform::Dialog& dialog)
{
    Table table;
    // The work material goes before the tool material here, the reverse of the order in which the
    // constants are declared. Both are long, so a swap would compile and address another key.
    return ReadParametersToDialog(table, kLib, toolType, kWp, kMat, inch, dialog);
}

template <class Table>
int SaveFields(long toolType, bool inch, platform::Dialog& dialog)
{
    Table table;
    return SaveParametersFromDialog(table, kLib, toolType, kWp, kMat, inch, dialog);
}

// A cutting-parameter dialog with one edit per value column.
std::unique_ptr<platform::Dialog> ParameterDialog(CCutParaTable::Kind kind)
{
    auto dialog = std::make_unique<platform::Dialog>();
    // The second member of each pair is the control ID, so the dialog holds exactly the edits that
    // the table maps for this kind.
    for (const auto& field : CCutParaTable::DialogFields(kind))
        dialog->AddEdit(field.second);
    return dialog;
}

TEST_F(ToolDbTest, ParameterDialogsShowDefaultsStoredValuesAndSaveEmptyFieldsAsZero)
{
    auto dialog = ParameterDialog(CCutParaTable::Drill);
    ASSERT_EQ(40u, CCutParaTable::DialogFields(CCutParaTable::Drill).size());
    // Nothing has been saved under this key yet, so the read succeeds with defaults. They fill row
    // 1 only, and row 2 (5182) stays blank.
    ASSERT_EQ(1, ReadFields<CDrillParaTable>(kType, false, *dialog));
    EXPECT_EQ("999", dialog->GetDlgItemText(5181));
    EXPECT_EQ("0.15", dialog->GetDlgItemText(5192));
    EXPECT_EQ("999", dialog->GetDlgItemText(5202));
    EXPECT_EQ("100", dialog->GetDlgItemText(5217));
    EXPECT_EQ("", dialog->GetDlgItemText(5182));

    dialog->SetDlgItemText(5182, "20");  // row 2: a range without its feed
    // Text that doesn't parse doesn't make the save fail; it is stored as 0, like a blank field.
    dialog->SetDlgItemText(5203, "not a number");
    ASSERT_EQ(1, SaveFields<CDrillParaTable>(kType, false, *dialog));
    ToolDbRecord stored;
    // Read the record directly, because a range dialog shows a stored 0 as blank and couldn't
    // prove that 0 was written.
    ASSERT_EQ(1, CDrillParaTable().ReadParameters(kLib, kType, kWp, kMat, stored));
    EXPECT_EQ(20.0, stored.GetDouble("dDiaRangeFeed2"));
    EXPECT_EQ(0.0, stored.GetDouble("dCuttingFeed2"));
    EXPECT_EQ(0.0, stored.GetDouble("dDiaRangeSpeed2"));
    // This default was only displayed, never typed: saving writes whatever the dialog holds.
    EXPECT_EQ(100.0, stored.GetDouble("dCuttingSpeed1"));

    // Values of 0 and below stay out of a range dialog; the turning dialog shows any value.
    db_.Execute("UPDATE DrillCutParaTbl SET dCuttingSpeed1 = -5");
    // A new dialog has no leftover text, so the blank 5217 must come from the stored -5 and not
    // from an edit that was skipped.
    auto fresh = ParameterDialog(CCutParaTable::Drill);
    ReadFields<CDrillParaTable>(kType, false, *fresh);
    EXPECT_EQ("", fresh->GetDlgItemText(5217));
    EXPECT_EQ("20", fresh->GetDlgItemText(5182));
    EXPECT_EQ("", fresh->GetDlgItemText(5183));

    auto tap = ParameterDialog(CCutParaTable::TapThread);
    EXPECT_TRUE(tap->HasDlgItem(7146));
    auto turning = ParameterDialog(CCutParaTable::Zeza);
    ReadFields<CZezaParaTable>(20, false, *turning);
    EXPECT_EQ("0", turning->GetDlgItemText(6093));
    turning->SetDlgItemText(6093, "-12.5");
    turning->SetDlgItemText(6021, "0.2");
    // Saved with the inch flag set and read back without it: -12.5 and 0.2 return unchanged, so
    // the flag doesn't scale these values.
    ASSERT_EQ(1, SaveFields<CZezaParaTable>(20, true, *turning));
    auto again = ParameterDialog(CCutParaTable::Zeza);
    ReadFields<CZezaParaTable>(20, false, *again);
    EXPECT_EQ("-12.5", again->GetDlgItemText(6093));
    EXPECT_EQ("0.2", again->GetDlgItemText(6021));
}

TEST_F(ToolDbTest, ParameterDialogNumbersKeepTheirPointUnderACommaLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copy the name now, since a later setlocale call may overwrite the string it points to.
    const std::string saved = previous ? previous : "C";
    // The locale's spelling differs between systems. A failed setlocale changes nothing, so the
    // skip needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    auto dialog = ParameterDialog(CCutParaTable::Drill);
    dialog->SetDlgItemText(5181, "12.5");
    dialog->SetDlgItemText(5192, "0.15");
    // Keep the result and assert it only after the locale is restored; a failing ASSERT returns at
    // once and would leave the German locale set for later tests.
    const int savedOk = SaveFields<CDrillParaTable>(kType, false, *dialog);
    auto shown = ParameterDialog(CCutParaTable::Drill);
    ReadFields<CDrillParaTable>(kType, false, *shown);
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(1, savedOk);
    // The SQL literals always use a point, so this checks the stored numbers independently of the
    // dialog. A parse following the comma locale would stop at the point and store 12 for 12.5.
    EXPECT_EQ(1, Count("SELECT count(*) FROM DrillCutParaTbl WHERE dDiaRangeFeed1 = 12.5 AND dCuttingFeed1 = 0.15"));
    EXPECT_EQ("12.5", shown->GetDlgItemText(5181));
    EXPECT_EQ("0.15", shown->GetDlgItemText(5192));
}

}  // namespace detail_cutpara_dialog_test
