// The milling hole pages, advanced pages and single-window forms driven by
// control id: checks on leaving and on OK, the live tool tip depth, Save
// as default, and the boring sheet carrying its values through pages that
// it never shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/defaults/SaveAsDefaultRows.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/holes/CMachBore.h"
#include "machining/holes/ui/CZezaAdvanceHolePage.h"
#include "machining/holes/ui/CZezaHolePage.h"
#include "machining/holes/ui/HoleSheets.h"
#include "machining/holes/ui/MillHolePages.h"
#include "platform/base/MessageService.h"
#include "platform/ui/PropertySheet.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_millHolePagesTest {

// Gives the tests a drill with fixed numbers. The safe height of 3 is what the return Z rule adds
// to the work surface Z, so changing it here also moves the bound that the peck case tests.
struct MakeDrill : CToolDrill {
    MakeDrill()
    {
        dDiameter = 10.0;
        dNoseAngle = 118.0;
        dSafeHeight = 3.0;
    }
};

// A set that the peck page accepts as it stands: the tip depth of 8 is not less than the hole
// depth of 4, and the peck depth of 2 lies between 0 and 8. Each case then breaks one rule by
// changing one field.
MillHoleValues PeckValues()
{
    MillHoleValues v;
    v.name = "P1";
    v.cuttingSpeed = 80.0;
    v.feedRate = 0.1;
    v.holeDepth = 4.0;
    v.toolTipDepth = 8.0;
    v.peckDepth = 2.0;
    v.peckReduction = 0.5;
    v.retractAfterPeck = 1.0;
    // This number marks a return Z that is not set. It shows as an empty field and skips the check
    // against the safe height.
    v.returnZ = -999999.999;
    return v;
}

// A sheet holding the page alone; OK asks the page to be left.
struct OnePageSheet {
    // The sheet keeps working with the caller's page, so the page is declared before this object
    // and destroyed after it. InitDialog runs here, so values, tool and flags must be on the page
    // before this is built.
    explicit OnePageSheet(platform::PropertyPage& page) : sheet("Sheet", nullptr, false)
    {
        sheet.AddPage(&page);
        sheet.InitDialog();
    }
    // True means the page let itself be left and the sheet closed. After false the sheet is still
    // open, so a test can correct the field and press OK again.
    bool PressOk()
    {
        sheet.PressButton(platform::IDOK);
        return sheet.IsEnded();
    }
    platform::PropertySheet sheet;
};

}  // namespace detail_millHolePagesTest

// Every case starts from a new page and the same accepted values, so a refusal can only come from
// the one field that was changed.
TEST(MillHolePages, PeckDrillPageChecksInOrderAndAcceptsItsBounds)
{
    using namespace detail_millHolePagesTest;
    struct Case {
        int field;
        const char* text;
        const char* message;  // null: accepted
    };
    // The texts sit on or just past a bound. A tip depth of 3 is less than the hole depth of 4,
    // and a peck depth of 9 is more than the tip depth of 8. For 6139 the bound itself is allowed:
    // 1.0 passes and 1.01 does not.
    const Case cases[] = {
        {6116, "", "Operation name not specified"},
        {6127, "2", "Return to Z must be more than or equal to  (work surface Z + safe height)."},
        {6127, "", nullptr},
        {6130, "", nullptr},
        {6133, "3", "Tool tip depth must be more than or equal to hole depth."},
        {5907, "9", "Peck depth must be more than 0.0 and less than or equal to tool tip depth"},
        {6139, "1.0", nullptr},
        {6139, "1.01", "Value must be between 0 and  1.0"},
        {6144, "0", "Retract height must be more than 0.0."},
        {6164, "0", "Feed rate must be more than 0.0"},
    };
    const MakeDrill tool;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " '" + c.text + "'");
        // Messages are collected here instead of being shown. A new recorder for each case keeps
        // the count below free of messages from the case before.
        platform::ScopedRecordingMessages messages;
        CMillPeckDrillPage1 page;
        page.Values() = PeckValues();
        page.Form().tool = &tool;
        OnePageSheet sheet(page);
        page.SetDlgItemText(c.field, c.text);
        const bool left = sheet.PressOk();
        if (c.message == nullptr) {
            EXPECT_TRUE(left);
            EXPECT_TRUE(messages->texts().empty());
        } else {
            EXPECT_FALSE(left);
            // The checks stop at the first failure, so there is exactly one message, and the focus
            // goes to the field that caused it.
            ASSERT_EQ(messages->texts().size(), 1u);
            EXPECT_EQ(messages->texts()[0], c.message);
            EXPECT_EQ(page.GetFocusedControl(), c.field);
        }
    }
    // An empty return Z is stored as not set and shows empty again.
    CMillPeckDrillPage1 page;
    page.Values() = PeckValues();
    // Starting from a real value proves that emptying the field replaces the 20 with the unset
    // number and does not leave the old value in place.
    page.Values().returnZ = 20.0;
    page.Form().tool = &tool;
    OnePageSheet sheet(page);
    EXPECT_EQ(page.GetDlgItemText(6127), "20");
    page.SetDlgItemText(6127, "");
    ASSERT_TRUE(sheet.PressOk());
    EXPECT_EQ(page.Values().returnZ, -999999.999);
}

TEST(MillHolePages, DepthTypedIntoTheFocusedEditMovesTheToolTipDepth)
{
    using namespace detail_millHolePagesTest;
    const MakeDrill tool;
    CMillDrillPage1 drill;
    drill.Values().name = "D";
    drill.Form().tool = &tool;
    OnePageSheet sheet(drill);
    // Not focused: the page's own writes change nothing.
    const std::string before = drill.GetDlgItemText(6088);
    drill.SetDlgItemText(6082, "7");
    EXPECT_EQ(drill.GetDlgItemText(6088), before);
    // Only typing in the focused edit recalculates the tip depth. Without this line the next write
    // would be ignored, just like the 7 above.
    drill.GotoDlgCtrl(6082);
    // The edit takes an expression: 12+3 counts as 15, which is the depth handed to the tool for
    // the expected tip.
    drill.SetDlgItemText(6082, "12+3");
    char expected[64];
    // The texts are compared as strings, so the five decimals must match the page's own format.
    // The countersink page writes six.
    std::snprintf(expected, sizeof expected, "%.5lf", tool.GetDepthWithPoint(15.0));
    EXPECT_EQ(drill.GetDlgItemText(6088), expected);

    platform::ScopedRecordingMessages messages;
    CMillDeepDrillPage1 deep;
    deep.Form().tool = &tool;
    OnePageSheet deepSheet(deep);
    deep.GotoDlgCtrl(6181);
    // A capital X passes without a message while typing, but a small x is reported at once,
    // without OK being pressed. The single message counted below therefore belongs to the second
    // text.
    deep.SetDlgItemText(6181, "X");
    EXPECT_TRUE(messages->texts().empty());
    deep.SetDlgItemText(6181, "x");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], "Hole depth must be more than 0.0");
}

TEST(MillHolePages, ChamferDiameterFollowsTheCountersinkToolAndACentreDrillLocksIt)
{
    using namespace detail_millHolePagesTest;
    CToolCountersink sink;
    sink.dLargeDiameter = 12.0;
    sink.dNoseAngle = 90.0;
    sink.dSmallDiameter = 4.0;
    sink.dSafeHeight = 0.0;
    // 12 equals the tool's large diameter and is accepted, so the upper bound is inclusive. 12.5
    // lies above it and keeps the sheet open.
    for (const char* text : {"12", "12.5"}) {
        SCOPED_TRACE(text);
        platform::ScopedRecordingMessages messages;
        CMillCounterSinkPage1 page;
        page.Values().name = "S";
        page.Values().cuttingSpeed = 50.0;
        page.Values().feedRate = 0.1;
        page.Form().tool = &sink;
        OnePageSheet sheet(page);
        // The focus is needed for the tip depth in 6369 to follow the chamfer diameter typed into
        // 6367.
        page.GotoDlgCtrl(6367);
        page.SetDlgItemText(6367, text);
        char tip[64];
        std::snprintf(tip, sizeof tip, "%lf", sink.GetDepthAtDiameter(std::atof(text)));
        EXPECT_EQ(page.GetDlgItemText(6369), tip);
        const bool left = sheet.PressOk();
        EXPECT_EQ(left, std::string(text) == "12");
        if (!left) {
            ASSERT_EQ(messages->texts().size(), 1u);
            // The refusal quotes both limits of the tool with six decimals, here its small
            // diameter of 4 and its large diameter of 12.
            EXPECT_NE(messages->texts()[0].find("( 4.000000 )"), std::string::npos);
            EXPECT_NE(messages->texts()[0].find("( 12.000000 )"), std::string::npos);
        }
    }
    // With a centre drill as the tool, the chamfer diameter field is disabled as soon as the page
    // opens.
    CToolCenterDrill centre;
    CMillCenterDrillPage1 page;
    page.Form().tool = &centre;
    OnePageSheet sheet(page);
    EXPECT_FALSE(page.IsDlgItemEnabled(6367));
}

// The saved record draws on two pages: the dwell and its unit come from the tap page, the rigid
// tapping and no-cycle flags from the advanced page.
TEST(MillHolePages, TapSaveAsDefaultFollowsTheAdvancedPagesFlags)
{
    using namespace detail_millHolePagesTest;
    const MakeDrill tool;
    for (int rigid : {0, 1}) {
        // A new record for each pass, so a flag stored by one pass cannot make the next one
        // succeed.
        CTavTapDefaults record;
        CMillDrillAdvancePage advanced;
        advanced.m_bRigidTapping = rigid;
        advanced.m_bNoCycle = 1;
        CMillTapPage1 page;
        page.Values().dwell = 1.5;
        page.Values().dwellUnit = 1;
        page.Form().tool = &tool;
        page.Form().defaults = &record;
        // The advanced page is never put on a sheet. Its flags are read from the members, so
        // setting them directly is enough.
        page.Form().advanced = &advanced;
        std::vector<std::string> rows;
        // Stands in for showing the dialog. The rows are copied while the dialog still exists, the
        // reference cast throws if another kind of dialog arrives, and returning IDOK lets the
        // values be stored.
        page.Form().runDialog = [&](platform::Dialog& dialog) {
            rows = dynamic_cast<CSaveAsDefaultDlg&>(dialog).GetRows();
            return platform::IDOK;
        };
        OnePageSheet sheet(page);
        page.Form().SaveAsDefault();
        ASSERT_FALSE(rows.empty());
        // Rigid tapping is the last row and reads Yes or No, so a row added after it would break
        // this check.
        EXPECT_NE(rows.back().find(rigid != 0 ? "Yes" : "No"), std::string::npos);
        EXPECT_EQ(record.m_nRigidTapping, rigid);
        EXPECT_EQ(record.m_nDoNotOutputAsCycle, 1);
        EXPECT_EQ(record.m_dDwell, 1.5);
        EXPECT_EQ(record.m_nDwellMode, 1);
    }
    // The drilling page shows the dialog empty and stores nothing.
    CTavDrillDefaults record;
    // A value that the page did not supply. If it is still 7 after OK, nothing was written to the
    // record.
    record.m_dDwell = 7.0;
    CMillDrillPage1 drill;
    drill.Form().defaults = &record;
    int shown = 0;
    drill.Form().runDialog = [&](platform::Dialog& dialog) {
        ++shown;
        EXPECT_TRUE(dynamic_cast<CSaveAsDefaultDlg&>(dialog).GetRows().empty());
        return platform::IDOK;
    };
    OnePageSheet sheet(drill);
    drill.Form().SaveAsDefault();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(record.m_dDwell, 7.0);
}

TEST(MillHolePages, SingleFormsCheckOnOkWithTheirOwnBounds)
{
    using namespace detail_millHolePagesTest;
    const MakeDrill drillTool;
    {
        // Opened with a depth of 3: the depth shows and the tip follows it.
        CDeepDrillOperationDlg dlg(&drillTool, 0, nullptr);
        dlg.Values().holeDepth = 3.0;
        // The fields are filled from the values at this point, so a hole depth set later would
        // neither show nor move the tip.
        dlg.InitDialog();
        EXPECT_EQ(std::atof(dlg.GetDlgItemText(6181).c_str()), 3.0);
        // The tip is compared as a number with a small tolerance, because the text in the field is
        // rounded.
        EXPECT_NEAR(std::atof(dlg.GetDlgItemText(6185).c_str()), drillTool.GetDepthWithPoint(3.0), 1e-06);
    }
    {
        // A peck depth equal to the tool tip depth is accepted; a return Z
        // left empty is not set.
        platform::ScopedRecordingMessages messages;
        CPeckDrillOperationDlg dlg(&drillTool, 0, nullptr);
        dlg.Values() = PeckValues();
        dlg.InitDialog();
        // The tip is read back from the form and not assumed to be the stored 8, so the peck depth
        // typed next equals exactly what the form compares it with.
        const std::string tip = dlg.GetDlgItemText(6133);
        dlg.SetDlgItemText(5907, tip);
        dlg.SetDlgItemText(6127, "");
        dlg.PressButton(platform::IDOK);
        // On failure the first recorded message is printed, which tells which check kept the form
        // open.
        EXPECT_TRUE(dlg.IsEnded()) << (messages->texts().empty() ? "" : messages->texts()[0]);
        EXPECT_EQ(dlg.Values().returnZ, -999999.999);
    }
    CToolCountersink sink;
    sink.dLargeDiameter = 12.0;
    sink.dNoseAngle = 90.0;
    sink.dSmallDiameter = 4.0;
    for (const char* text : {"12", "12.5"}) {
        SCOPED_TRACE(text);
        platform::ScopedRecordingMessages messages;
        CCounterSinkOperationDlg dlg(&sink, 0, nullptr);
        dlg.Values().name = "S";
        dlg.Values().cuttingSpeed = 50.0;
        dlg.Values().feedRate = 0.1;
        // An unset return Z passes the checks, which leaves the chamfer diameter as the only value
        // that decides the outcome.
        dlg.Values().returnZ = -999999.999;
        dlg.InitDialog();
        dlg.SetDlgItemText(6367, text);
        dlg.PressButton(platform::IDOK);
        EXPECT_EQ(dlg.IsEnded(), std::string(text) == "12");
        if (!dlg.IsEnded()) {
            ASSERT_EQ(messages->texts().size(), 1u);
            EXPECT_NE(messages->texts()[0].find("( 4.000000 )"), std::string::npos);
        }
    }
}

// Only the hole depth is changed while the sheet is open. Everything else must come back from the
// sheet as it went in, whether a page shows it or not.
TEST(MillHolePages, BoringSheetShowsItsValuesOnItsPagesAndTakesThemBackOnOk)
{
    using namespace detail_millHolePagesTest;
    MakeDrill tool;
    HoleSheetArgs args;
    args.commandId = holecmd::kBoring;
    CMachBore op;
    op.SetName("B1");
    op.m_dHoleDepth = 12.0;
    op.m_dCuttingSpeed = 60.0;
    op.m_dFeedRate = 0.2;
    op.m_dReturnZ = 25.0;
    op.m_dDwellAtBottom = 0.5;
    op.m_nDwellUnit = 1;
    op.SetNoCycle(1);
    op.m_bOptimizeMotion = 1;
    // The callback takes the place of showing the sheet: it receives the sheet already filled from
    // the operation, works it and returns its result. On a result of 1 the operation holds the new
    // values.
    const int result = RunHoleSheet(op, tool, args, nullptr, [&](CHoleSheet& sheet) {
        // The bore page and its advanced page, as every hole sheet has two.
        EXPECT_EQ(sheet.GetPageCount(), 2);
        // The control texts can be read only after this, whereas the page count is known before
        // it.
        sheet.InitDialog();
        EXPECT_EQ(sheet.MillBorePage()->GetDlgItemText(6302), "12");
        EXPECT_EQ(sheet.MillAdvancedPage()->m_bNoCycle, 1);
        sheet.MillBorePage()->SetDlgItemText(6302, "14");
        sheet.PressButton(platform::IDOK);
        return sheet.GetResult();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(op.m_dHoleDepth, 14.0);
    EXPECT_EQ(op.GetName(), "B1");
    // From here on the values were not touched on the sheet. A field forgotten on the way in or
    // out would come back as its default and fail here.
    EXPECT_EQ(op.m_dReturnZ, 25.0);
    EXPECT_EQ(op.m_dDwellAtBottom, 0.5);
    EXPECT_EQ(op.m_nDwellUnit, 1);
    EXPECT_EQ(op.GetNoCycle(), 1);
    EXPECT_EQ(op.m_bOptimizeMotion, 1);
}

TEST(MillAdvancedPages, DrillAdvancePageHidesRigidTappingAndKeepsIt)
{
    using namespace detail_millHolePagesTest;
    CMillDrillAdvancePage page;
    // Set to 1 so that a page which read its hidden box as unchecked on leaving would be caught
    // below.
    page.m_bRigidTapping = 1;
    page.m_nCoordinateMode = 1;
    OnePageSheet sheet(page);
    EXPECT_FALSE(page.IsDlgItemVisible(6855));
    // Pressing the box changes the member at once, before the page is left.
    page.PressButton(6708);
    EXPECT_EQ(page.m_bNoCycle, 1);
    ASSERT_TRUE(sheet.PressOk());
    EXPECT_EQ(page.m_bRigidTapping, 1);
    EXPECT_EQ(page.m_nCoordinateMode, 1);
}

TEST(MillAdvancedPages, AdvancePageRulesAndChecks)
{
    using namespace detail_millHolePagesTest;
    platform::ScopedRecordingMessages messages;
    CMillAdvancePage page;
    // The kind decides which boxes are visible and is read when the page opens, so it is set
    // before the sheet is built.
    page.m_nOperationKind = 53;
    page.m_nLiftOffMotion = 0;
    page.m_nReEntryMotion = 0;
    page.m_dFeedFactor = 1.0;
    OnePageSheet sheet(page);
    // Both motions rapid: the feed factor is off; feed for one turns it on.
    EXPECT_FALSE(page.IsDlgItemEnabled(5711));
    page.PressButton(5689);
    EXPECT_TRUE(page.IsDlgItemEnabled(5711));
    // Kind 53 hides the final Z boxes; kind 51 keeps them and the return Z rule drives them.
    EXPECT_FALSE(page.IsDlgItemVisible(5442));
    // Two fields are emptied, but only one is refused. The empty 5097 is taken as not set, while
    // the empty feed factor stops OK as long as it is enabled. Filling in the factor alone then
    // lets the page close.
    page.SetDlgItemText(5097, "");
    page.SetDlgItemText(5711, "");
    EXPECT_FALSE(sheet.PressOk());
    EXPECT_EQ(messages->texts().size(), 1u);
    page.SetDlgItemText(5711, "2");
    EXPECT_TRUE(sheet.PressOk());
    EXPECT_EQ(page.m_dReEntrySafeDistance, -999999.999);
    EXPECT_EQ(page.m_dFeedFactor, 2.0);

    CMillAdvancePage other;
    other.m_nOperationKind = 51;
    other.m_bStartFromPreviousZ = 1;
    OnePageSheet otherSheet(other);
    // The first press clears and disables 6707 and disables 5442. The second press enables 6707
    // again but does not bring its check mark back.
    other.PressButton(5561);
    EXPECT_FALSE(other.IsDlgButtonChecked(6707));
    EXPECT_FALSE(other.IsDlgItemEnabled(6707));
    EXPECT_FALSE(other.IsDlgItemEnabled(5442));
    other.PressButton(5561);
    EXPECT_TRUE(other.IsDlgItemEnabled(6707));
    EXPECT_FALSE(other.IsDlgButtonChecked(6707));
}

// The unit words after the factors, and the captions in blue: "Cutting
// parameters" on the lathe and milling pages, "Tool approach to operation"
// on the lathe's advanced page; the fields inside keep their colours.
TEST(MillHolePages, FactorUnitsAndBlueCaptions)
{
    platform::ScopedRecordingMessages messages;
    const auto labels = [](platform::Dialog& page) {
        std::vector<std::string> texts;
        for (QLabel* label : page.findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
        return texts;
    };
    // The whole text must match, including the number of blanks, which differs from page to page.
    const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    const QColor blue(0, 0, 255);
    // True only if the group exists, its caption is blue and no widget inside it is. Qt hands a
    // parent's palette down to its children, so colouring the group alone would also colour the
    // fields.
    const auto blueCaption = [&](platform::Dialog& page, int group) {
        QWidget* box = page.GetDlgItem(group);
        if (box == nullptr || box->palette().color(QPalette::WindowText) != blue) return false;
        for (QWidget* inside : box->findChildren<QWidget*>())
            if (inside->palette().color(QPalette::WindowText) == blue) return false;
        return true;
    };

    CZezaHolePage ream(3151, "Ream", CZezaHolePage::REAM);
    EXPECT_TRUE(has(labels(ream), "X    feed rate"));
    EXPECT_TRUE(blueCaption(ream, 6932));
    CZezaAdvanceHolePage advanced;
    EXPECT_TRUE(has(labels(advanced), "X  peck depth"));
    EXPECT_TRUE(blueCaption(advanced, CZezaAdvanceHolePage::kApproachGroupId));

    CMillPeckDrillPage1 peck;
    EXPECT_TRUE(has(labels(peck), "x  Peck depth"));
    EXPECT_TRUE(blueCaption(peck, 6932));
    CMillReamPage1 millReam;
    EXPECT_TRUE(has(labels(millReam), "X  Feed rate"));
    EXPECT_TRUE(blueCaption(millReam, 6932));

    // The tapping page has its cutting speed without a group; the forms in a
    // window of their own keep the window system's caption colour.
    CZezaHolePage tap(3147, "Tapping", CZezaHolePage::TAP);
    // Asking for a control that a page does not have gives null, which is why blueCaption tests
    // the box before using it.
    EXPECT_EQ(tap.GetDlgItem(6932), nullptr);
    for (QGroupBox* group : tap.findChildren<QGroupBox*>())
        EXPECT_NE(group->title(), "Cutting parameters");
    CReamOperationDlg reamForm;
    CBoreOperationDlg boreForm;
    // The casts give both pointers the same type, without which the braced list could not be
    // looped over.
    for (platform::Dialog* form : {static_cast<platform::Dialog*>(&reamForm), static_cast<platform::Dialog*>(&boreForm)}) {
        ASSERT_NE(form->GetDlgItem(6932), nullptr);
        EXPECT_NE(form->GetDlgItem(6932)->palette().color(QPalette::WindowText), blue);
    }
}

// A unit word reads with its field: it stands on the field's row, right
// after it ("Retract feed rate = [ ] X feed rate"), not on a line of its own.
TEST(MillHolePages, UnitWordsStandAfterTheirFields)
{
    platform::ScopedRecordingMessages messages;
    // The field whose row holds the label, left of it; null when the label
    // stands alone.
    const auto fieldBefore = [](QWidget& page, const QString& text) -> QLineEdit* {
        // Hidden labels are skipped. If several visible ones carry the text, the last one found is
        // used.
        QLabel* unit = nullptr;
        for (QLabel* label : page.findChildren<QLabel*>())
            if (label->text() == text && label->isVisible())
                unit = label;
        if (unit == nullptr)
            return nullptr;
        // Label and field may have different parents, so both are converted to page coordinates
        // before they are compared.
        const QRect at(unit->mapTo(&page, QPoint(0, 0)), unit->size());
        for (QLineEdit* field : page.findChildren<QLineEdit*>()) {
            const QRect box(field->mapTo(&page, QPoint(0, 0)), field->size());
            // The label's middle must lie within the height of the field, and the field must end
            // before the label starts. A field from 100 to 119 matches a label centred at 110, but
            // not one centred at 135 on the next row.
            if (field->isVisible() && box.top() <= at.center().y() && at.center().y() <= box.bottom() &&
                box.right() <= at.left())
                return field;
        }
        return nullptr;
    };
    const auto expectAfterFields = [&](platform::Dialog& page, const std::vector<std::string>& units) {
        // The page must be shown and its events handled first. Until then the widgets do not count
        // as visible and the layout has not given them their final places.
        page.show();
        QApplication::processEvents();
        for (const std::string& unit : units)
            EXPECT_NE(fieldBefore(page, QString::fromStdString(unit)), nullptr)
                << "\"" << unit << "\" stands apart from its field in " << page.windowTitle().toStdString();
        page.hide();
    };
    CZezaHolePage ream(3151, "Ream", CZezaHolePage::REAM);
    expectAfterFields(ream, {"X    feed rate", "m / min", "mm / rev"});
    CZezaAdvanceHolePage advanced;
    expectAfterFields(advanced, {"X  peck depth"});
    CMillPeckDrillPage1 peck;
    expectAfterFields(peck, {"x  Peck depth", "m/min", "mm/rev"});
    CMillReamPage1 millReam;
    expectAfterFields(millReam, {"X  Feed rate", "m/min", "mm/rev"});
}
