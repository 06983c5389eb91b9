// The machining-location configuration sheet and its record dialogs, the
// location page of operation sheets, 'Standard blank' and the work material
// dialog, driven headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <set>

#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningLocationId.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CConfigLocalCoordinate.h"
#include "machining/framework/ui/CConfigMachLocationPage.h"
#include "machining/framework/ui/CConfigTablePositionPage.h"
#include "machining/framework/ui/CConfigWorkcoordinatePage.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "machining/framework/ui/CMachiningLocationPage.h"
#include "machining/framework/ui/CStandardBlankDlg.h"
#include "machining/framework/ui/CTableRotationDlg.h"
#include "machining/framework/ui/CWorkMaterialDlg.h"
#include "machining/framework/ui/CWorkOffsetDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/Sketch.h"
#include "tools/ToolDbTestFixture.h"

namespace detail_setupdialogslocations_test {

// Selects a row as a click of the user does.
template <class Page>
void ClickRow(Page& page, int listId, int row)
{
    // The selection is set first and the click handler is then called by hand, because OnListClick
    // takes no row and has to find the wanted one already current.
    page.SetCurSel(listId, row);
    page.OnListClick();
}

// The sheet works on the fixture's own CWorkSetUp, so tests read setUp_ to see what a page did.
// Member order matters: the message recorder is created before the sheet, and sheet_, declared
// last, is destroyed before the set-up it was built on.
class LocationSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet_ = std::make_unique<CMachLocationSheet>(setUp_);
        sheet_->InitDialog();
    }
    platform::ScopedRecordingMessages messages_;
    CWorkSetUp setUp_;
    std::unique_ptr<CMachLocationSheet> sheet_;
};

// Here 5007 adds, 5051 edits and 5041 deletes. List rows count from 0 while offset numbers count
// from 1, so row 2 is offset 3 and the first added record, number 7, lands on row 6.
TEST_F(LocationSheet, WorkOffsetsOneToSixStayAndNumbersMustBeFree)
{
    ASSERT_TRUE(sheet_->SetActivePage(1));
    CConfigWorkcoordinatePage& page = sheet_->WorkOffsetPage();
    EXPECT_EQ(page.GetCount(7060), 6);
    ClickRow(page, 7060, 2);
    ASSERT_TRUE(page.PressButton(5041));
    ASSERT_EQ(messages_->shown().size(), 1u);  // refused before any question
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40666));

    std::string preset;
    // The page hands each record dialog to m_runDialog instead of running it modally, and takes
    // the returned value as the dialog's result. The callback therefore has to initialise the
    // dialog, fill it and press its buttons itself.
    page.m_runDialog = [&](platform::Dialog& dlg) {
        dlg.InitDialog();
        preset = dlg.GetDlgItemText(7117);
        dlg.PressButton(platform::IDOK);
        return dlg.GetResult();
    };
    ASSERT_TRUE(page.PressButton(5007));
    // With 1 to 6 taken by the fixed offsets, the add dialog proposes the next free number, 7.
    EXPECT_EQ(preset, "7");
    EXPECT_NE(setUp_.m_workOffsets.FindByNumber(7), nullptr);

    bool numberEnabled = true;
    page.m_runDialog = [&](platform::Dialog& dlg) {
        dlg.InitDialog();
        numberEnabled = dlg.IsDlgItemEnabled(7117);
        return int(platform::IDCANCEL);
    };
    // Row 3 is offset 4, one of the fixed six. It can be opened for editing, but its number field
    // is disabled.
    ClickRow(page, 7060, 3);
    ASSERT_TRUE(page.PressButton(5051));
    EXPECT_FALSE(numberEnabled);
    EXPECT_EQ(sheet_->m_nModified, 1);

    bool stayedOpen = false;
    page.m_runDialog = [&](platform::Dialog& dlg) {
        dlg.InitDialog();
        dlg.SetDlgItemText(7117, "2");
        dlg.PressButton(platform::IDOK);
        // The state is read inside the callback, because the dialog belongs to the page and is
        // gone once PressButton returns. Number 2 is already taken, so OK has to leave the dialog
        // open; the IDCANCEL returned next then drops the edit, and the record keeps number 7.
        stayedOpen = !dlg.IsEnded();
        return int(platform::IDCANCEL);
    };
    ClickRow(page, 7060, 6);
    ASSERT_TRUE(page.PressButton(5051));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40665));

    // The recorder is cleared so that the count of one below covers this deletion alone. Offset 7
    // is not one of the fixed six, so a different text appears from the refusal of offset 3, and
    // the record is removed.
    messages_->clear();
    ASSERT_TRUE(page.PressButton(5041));
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last()->text, platform::LoadString(25506));
    EXPECT_EQ(setUp_.m_workOffsets.FindByNumber(7), nullptr);
}

// The name is built from the plane and the chosen records: "  XY" alone, then "-T" with the table
// angle and "-W" with the offset number, so angle 90 and offset 1 give "  XY-T90-W1". The two
// leading blanks are part of the name.
TEST_F(LocationSheet, LocationsAreComposedAddedAndRefusedByName)
{
    // These records are added after the fixture has initialised the sheet but before page 3 is
    // activated, so the page has to pick them up on activation.
    setUp_.m_tablePositions.Add(90.0, 50.0);
    setUp_.m_workOffsets.CreateDefaults();
    ASSERT_TRUE(sheet_->SetActivePage(3));
    CConfigMachLocationPage& page = sheet_->LocationPage();
    EXPECT_EQ(page.GetDlgItemText(5591), "  XY");
    ASSERT_TRUE(page.PressButton(5007));
    // This is a reference to the live list, so the later size checks see each addition without
    // fetching the records again.
    const auto& records = setUp_.m_machiningLocations.GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->m_strName, "  XY");
    // An id of -1 means that the location names no record of that kind. Nothing was chosen for
    // this first location, so all three are -1 and its name is the bare plane.
    EXPECT_EQ(records[0]->m_nTablePositionId, -1);
    EXPECT_EQ(records[0]->m_nWorkOffset, -1);
    EXPECT_EQ(records[0]->m_nLocalCoordinateId, -1);
    EXPECT_EQ(page.GetDlgItemText(5591), "  XY-T90-W1");  // "Clear" chose the first rows

    // With this box checked, the id of the added location also goes into m_newDefaultLocations.
    // The first location was added without it, so only the second id is listed.
    page.CheckDlgButton(6762, platform::BST_CHECKED);
    ASSERT_TRUE(page.PressButton(5007));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]->m_nTablePositionId, 1);
    EXPECT_EQ(records[1]->m_nWorkOffset, 1);
    EXPECT_EQ(sheet_->m_newDefaultLocations, std::vector<std::int32_t>{records[1]->m_nId});

    // This is the name of the second location in lower case. It is refused as a duplicate, so
    // names are compared without regard to case.
    page.SetDlgItemText(5591, "  xy-t90-w1");
    ASSERT_TRUE(page.PressButton(5007));
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(messages_->last()->text, platform::LoadString(50168));

    // The check mark of row 0 belongs to the first location, and it is found in that record once
    // the sheet is confirmed with OK.
    page.SetEntryChecked(0, true);
    ASSERT_TRUE(sheet_->PressButton(platform::IDOK));
    EXPECT_EQ(records[0]->m_nAddToNewOperations, 1);
}

TEST_F(LocationSheet, DeletingALocationInUseAsksTheUserFirst)
{
    auto used = std::make_unique<CMachiningLocations>();
    used->m_strName = "  XY";
    used->m_nUseCount = 1;
    const int id = setUp_.m_machiningLocations.Add(std::move(used));
    // A second sheet is opened because the location was added after the fixture's sheet had been
    // initialised. This one finds it in the set-up from the start.
    CMachLocationSheet sheet(setUp_);
    sheet.InitDialog();
    ASSERT_TRUE(sheet.SetActivePage(3));
    CConfigMachLocationPage& page = sheet.LocationPage();
    ASSERT_EQ(page.GetCount(6897), 1);
    // Only the messages of the two deletions are to be counted, so anything recorded while the
    // sheet opened is dropped.
    messages_->clear();

    // No comes first and has to leave the location in place, so that the second press has
    // something to ask about. The row is selected again in each pass, so the test does not rely on
    // the selection surviving the question.
    for (const int answer : {int(platform::IDNO), int(platform::IDYES)}) {
        page.SetCurSel(6897, 0);
        messages_->QueueAnswer(answer);
        ASSERT_TRUE(page.PressButton(5041));
        ASSERT_NE(messages_->last(), nullptr);
        EXPECT_EQ(messages_->last()->text, platform::LoadString(40747));
        EXPECT_EQ(messages_->last()->type, platform::MB_YESNO | platform::MB_ICONQUESTION);
    }
    // Two presses give exactly two questions: one for the refused deletion and one for the
    // confirmed one.
    EXPECT_EQ(messages_->shown().size(), 2u);
    EXPECT_EQ(page.GetCount(6897), 0);
    EXPECT_EQ(setUp_.m_machiningLocations.Find(id), nullptr);
    // The deleted id is kept on the sheet, since the record itself can no longer be found in the
    // set-up.
    EXPECT_EQ(sheet.m_deletedLocations, std::vector<std::int32_t>{id});
}

// Additions go straight into the set-up while the sheet is open. Cancel therefore does not take
// them back, and the table position added here is still there at the end.
TEST_F(LocationSheet, ARecordALocationNamesIsKeptAndCancelKeepsAdditions)
{
    CConfigTablePositionPage& page = sheet_->TablePage();
    page.m_runDialog = [](platform::Dialog& dlg) {
        dlg.InitDialog();
        dlg.SetDlgItemText(5022, "360");
        dlg.SetDlgItemText(5019, "100");
        dlg.PressButton(platform::IDOK);
        return dlg.GetResult();
    };
    ASSERT_TRUE(page.PressButton(5007));
    ASSERT_EQ(setUp_.m_tablePositions.GetRecords().size(), 1u);
    auto loc = std::make_unique<CMachiningLocations>();
    loc->m_strName = "  XY-T360";
    // This refers to the table position just added, which got id 1. The other two ids are -1, so
    // this reference alone has to block the deletion.
    loc->m_nTablePositionId = 1;
    loc->m_nWorkOffset = -1;
    loc->m_nLocalCoordinateId = -1;
    setUp_.m_machiningLocations.Add(std::move(loc));
    ClickRow(page, 6901, 0);
    ASSERT_TRUE(page.PressButton(5041));
    // The message names the location that holds the record, so the user knows what to change
    // first. Only part of the text is compared, as the name stands inside a longer sentence.
    EXPECT_NE(messages_->last()->text.find("XY-T360"), std::string::npos);
    EXPECT_EQ(page.GetCount(6901), 1);
    ASSERT_TRUE(sheet_->PressButton(platform::IDCANCEL));
    EXPECT_EQ(setUp_.m_tablePositions.GetRecords().size(), 1u);
}

// The sheet cannot stay open during a pick, so the button ends it with a result of its own. The
// caller stores the picked points and runs a new sheet with m_nOpenOnLocalPage set.
TEST_F(LocationSheet, PickCoordinateEndsTheRunAndTheNextRunOpensOnTheLocalPage)
{
    ASSERT_TRUE(sheet_->SetActivePage(2));
    ASSERT_TRUE(sheet_->LocalPage().PressButton(6903));
    EXPECT_EQ(sheet_->GetResult(), CMachLocationSheet::kPickCoordinateResult);
    setUp_.AddLocalCoordinates({{10.0, 20.0, 5.0}, {30.0, 40.0, 0.0}});
    CMachLocationSheet again(setUp_);
    again.m_nOpenOnLocalPage = 1;
    again.InitDialog();
    EXPECT_EQ(again.GetActiveIndex(), 2);
    // The request holds for one opening only: InitDialog clears it after going to page 2.
    EXPECT_EQ(again.m_nOpenOnLocalPage, 0);
    EXPECT_EQ(again.LocalPage().GetCount(6902), 2);
    // Rows and columns count from 0, so this is the X of the second point, 30.0, written with five
    // decimals.
    EXPECT_EQ(again.LocalPage().GetItemText(6902, 1, 1), "30.00000");
    EXPECT_DOUBLE_EQ(setUp_.m_localCoordinates.Find(1)->m_dZ, 0.0);
}

// The upper limit is inclusive: 360.5 is refused with a message and the dialog stays open, then
// 360 is accepted in the same dialog.
TEST(TableRotationDialog, AngleUpTo360)
{
    platform::ScopedRecordingMessages messages;
    CTableRotationDlg dlg(false);
    dlg.InitDialog();
    dlg.SetDlgItemText(5022, "360.5");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(messages->last()->text, platform::LoadString(40729));
    dlg.SetDlgItemText(5022, "360");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dAngle, 360.0);
}

// Use counts follow the operation's choice only when its sheet is confirmed.
TEST(MachiningLocationPage, UseCountsChangeOnOkOnly)
{
    platform::ScopedRecordingMessages messages;
    CMachiningLocationsList locations;
    // The list hands out ids in order of addition, so A, B and C become 1, 2 and 3.
    for (const char* name : {"A", "B", "C"}) {
        auto loc = std::make_unique<CMachiningLocations>();
        loc->m_strName = name;
        locations.Add(std::move(loc));
    }
    // A starts with a count of 1 because the operation in this test already uses it.
    locations.Find(1)->m_nUseCount = 1;
    std::vector<std::unique_ptr<CMachiningLocationId>> chosen;
    chosen.push_back(std::make_unique<CMachiningLocationId>(1));
    chosen.push_back(std::make_unique<CMachiningLocationId>(9));  // deleted since

    // The first pass drops the page without OnApply and must leave the counts as they were, which
    // lets the second pass start from the same state. A moves from 1 to 0 and C from 0 to 1 only
    // in the confirmed pass.
    for (bool confirm : {false, true}) {
        CMachiningLocationPage page;
        page.m_pLocations = &locations;
        page.SetChosenIds(chosen);
        page.InitDialog();
        // Id 9 has no location any more, so it is left out: one chosen row for A, and B and C on
        // offer in the other list.
        EXPECT_EQ(page.GetCount(5617), 1);
        EXPECT_EQ(page.GetCount(5616), 2);
        page.SetCurSel(5616, 1);  // C
        page.OnAddLocation();
        page.SetCurSel(5617, 0);  // A
        page.OnRemoveLocation();
        EXPECT_EQ(locations.Find(3)->m_nUseCount, 0);
        if (confirm)
            page.OnApply();
        EXPECT_EQ(locations.Find(1)->m_nUseCount, confirm ? 0 : 1);
        EXPECT_EQ(locations.Find(3)->m_nUseCount, confirm ? 1 : 0);
        if (confirm) {
            // The stale id 9 is not written back either; the applied choice holds C alone.
            EXPECT_EQ(page.m_chosenIds, std::vector<std::uint32_t>{3});
        }
    }
    // The counts now stand at A 0, B 0 and C 1 after the confirmed pass. The page again starts
    // from A as chosen, so only B is new when it is applied.
    CMachiningLocationPage page;
    page.m_pLocations = &locations;
    page.SetChosenIds(chosen);
    page.InitDialog();
    page.SetCurSel(5616, 0);
    page.OnAddLocation();  // A, then B
    // Chosen locations keep an order. Moving row 1 to row 0 turns A, B into B, A, and the ids are
    // stored as 2, 1.
    page.MoveChosen(1, 0);
    page.OnApply();
    EXPECT_EQ(page.m_chosenIds, (std::vector<std::uint32_t>{2, 1}));
    EXPECT_EQ(locations.Find(1)->m_nUseCount, 0);  // A stayed chosen: unchanged
    EXPECT_EQ(locations.Find(2)->m_nUseCount, 1);
}

TEST(StandardBlankDialog, SizesMustBePositiveAndStartZInRange)
{
    platform::ScopedRecordingMessages messages;
    SetGeometryTolerance(0.001);
    CStandardBlankDlg dlg;
    dlg.m_dDiameter = 40.0;
    dlg.m_dLength = 100.0;
    dlg.InitDialog();
    EXPECT_FALSE(dlg.IsDlgItemVisible(5624));
    EXPECT_EQ(dlg.GetDlgItemText(5126), "40");
    // Each case spoils a single field of a fresh dialog: diameter 0, length -5 and a start Z of
    // 100000. A refusal can therefore come only from that field.
    const struct { int id; const char* text; } bad[] = {{5126, "0"}, {5149, "-5"}, {5505, "100000"}};
    for (const auto& b : bad) {
        CStandardBlankDlg d;
        d.m_dDiameter = 40.0;
        d.m_dLength = 100.0;
        d.InitDialog();
        d.SetDlgItemText(b.id, b.text);
        ASSERT_TRUE(d.PressButton(platform::IDOK));
        EXPECT_FALSE(d.IsEnded()) << b.id;
        EXPECT_EQ(messages->last()->text, "This parameter cannot be less than 0.0");
    }
    // The start Z may be negative, unlike the two sizes. This goes through the first dialog, which
    // none of the bad cases touched.
    dlg.SetDlgItemText(5505, "-50");
    ASSERT_TRUE(dlg.PressButton(platform::IDOK));
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_dStartZ, -50.0);
}

// The picture of the bar over the fields: drawn, and the dimension of the
// field being typed into highlighted.
TEST(StandardBlankDialog, ThePictureShowsTheBarAndTheFieldBeingTyped)
{
    platform::ScopedRecordingMessages messages;
    CStandardBlankDlg dlg;
    dlg.InitDialog();
    dlg.show();
    auto* picture = dlg.GetDlgItem(5504);
    ASSERT_NE(picture, nullptr);
    // Pending events are processed first, so a repaint caused by a focus change is in the grabbed
    // image. Only exact colour matches count; blended edge pixels do not.
    const auto count = [&](const QColor& colour) {
        QApplication::processEvents();
        const QImage shown = picture->grab().toImage();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) n += shown.pixelColor(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(platform::Sketch::kPart), 2000) << "the bar";
    // A set keeps each pixel count once. If two fields highlighted the same dimension their counts
    // would be equal, and fewer than three entries would remain.
    std::set<int> highlighted;
    for (int field : {5149, 5126, 5505}) {
        dlg.GotoDlgCtrl(field);
        highlighted.insert(count(platform::Sketch::kHighlight));
    }
    EXPECT_EQ(highlighted.size(), 3u) << "each field highlights its own dimension";
    // The first element of a set is its smallest, so this one check covers all three fields.
    EXPECT_GT(*highlighted.begin(), 10);
}

class WorkMaterialDialog : public tooldbtest::ToolDbTest {};

// In the add dialog a name that differs from a table entry only in case is refused. In the edit
// dialog the same change is accepted, because the entry it matches is the one being edited, given
// by m_strPreviousName.
TEST_F(WorkMaterialDialog, NamesAreCheckedAgainstTheTableAsTyped)
{
    CWorkMaterialDlg add;
    add.m_strCaption = platform::LoadString(25068);
    add.InitDialog();
    EXPECT_FALSE(add.IsDlgItemVisible(7123));
    add.SetDlgItemText(5099, "titanium based alloys, ti-6al-4v");
    // The numeric fields get valid values, so that the name is the only reason left to refuse.
    for (int id : {7135, 7138, 7140})
        add.SetDlgItemText(id, "1000");
    ASSERT_TRUE(add.PressButton(platform::IDOK));
    EXPECT_FALSE(add.IsEnded());
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40061));

    // Quotes and SQL words in a name are only text.
    const std::string odd = "Steel'); DROP TABLE WorkPieceTbl;--";
    add.SetDlgItemText(5099, odd);
    // Zero is refused and 0.0001 is accepted, so the lower bound itself is excluded.
    add.SetDlgItemText(7138, "0");
    ASSERT_TRUE(add.PressButton(platform::IDOK));
    EXPECT_EQ(messages_->last()->text, platform::LoadString(40058));
    add.SetDlgItemText(7138, "0.0001");
    ASSERT_TRUE(add.PressButton(platform::IDOK));
    ASSERT_EQ(add.GetResult(), platform::IDOK);
    EXPECT_EQ(add.m_strName, odd);
    EXPECT_DOUBLE_EQ(add.m_dMillingForce, 0.0);
    // The query needs the table to exist, so it also shows that the SQL inside the name was not
    // run.
    EXPECT_EQ(Count("SELECT count(*) FROM WorkPieceTbl"), 19);

    CWorkMaterialDlg edit;
    edit.m_strPreviousName = "Titanium based alloys, Ti-6Al-4V";
    edit.m_strName = edit.m_strPreviousName;
    edit.m_dDrillingForce = edit.m_dGroovingForce = edit.m_dTurningForce = 5.0;
    edit.m_dMillingForce = 7.0;
    edit.m_dMillingFactor = 0.3;
    edit.InitDialog();
    edit.SetDlgItemText(5099, "TITANIUM BASED ALLOYS, TI-6AL-4V");
    ASSERT_TRUE(edit.PressButton(platform::IDOK));
    ASSERT_EQ(edit.GetResult(), platform::IDOK);
    // The milling values were not touched in the dialog and have to come out of OK as they went
    // in.
    EXPECT_DOUBLE_EQ(edit.m_dMillingForce, 7.0);
    EXPECT_DOUBLE_EQ(edit.m_dMillingFactor, 0.3);
}

}  // namespace detail_setupdialogslocations_test
