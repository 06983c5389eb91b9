// The Layers and Layer settings dialogs, driven headless through their
// controls with a document that records what the dialogs asked of it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "geometry/drawing/CLayerDocument.h"
#include "geometry/ui/CInPlaceListCtrl.h"
#include "geometry/ui/CLayerSettingsDlg.h"
#include "geometry/ui/CLayerWindow.h"
#include "geometry/ui/CLayersDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace layerdialogs_test {

// Drives both dialogs through their controls and checks the texts shown, the rows listed and the
// calls that reach the document. The fake document keeps a real layer table, so a change made by a
// dialog can be read back, and it logs deletions and recolourings. When the Layers dialog wants
// the settings dialog, the test subclass runs the current fill callback on it instead. Messages go
// to a recorder that also supplies queued answers, so answers and callbacks must be set before the
// button that needs them is pressed.
class FakeLayerDocument : public CLayerDocument {
public:
    FakeLayerDocument() { table.CreateDefaultLayers(); }

    const CLayerTable::LayerList& GetLayerList() const override { return table.GetLayerList(); }
    CLayer* GetLayer(int id) override { return table.FindLayer(id); }
    int GetCurrentLayerId() const override { return table.GetCurrentLayerId(); }
    void SetCurrentLayer(int id) override { table.SetCurrentLayer(id); }
    int AddLayer(const std::string& name, int current, int visible, platform::COLORREF color,
                 int style, int width, platform::COLORREF contourColor) override
    {
        return table.AddLayer(name, current, visible, color, style, width, contourColor);
    }
    // The id is logged and the layer really removed, so a test can check both the request and the
    // list that results from it.
    void DeleteLayer(int id) override
    {
        deleted.push_back(id);
        table.RemoveLayer(id);
    }
    // An id without an entry answers 1. The tests enter 4 for a layer whose deletion is refused
    // because operations use it, and 0 for one that needs a confirmation.
    int CheckLayerForDelete(int id) override
    {
        auto it = use.find(id);
        return it == use.end() ? 1 : it->second;
    }
    // Only the request is logged; there are no shapes here whose colour could change.
    void ApplyLayerColors(int id) override { recoloured.push_back(id); }
    void GetLayerExtents(int, double&, double&, double&, double&) override {}
    void DrawLayerGL(int, platform::DrawingTarget&) override {}

    CLayerTable table;
    std::map<int, int> use;  // layer id -> CheckLayerForDelete answer
    std::vector<int> deleted;
    std::vector<int> recoloured;
};

// Answers the settings dialog as the test says instead of showing it.
class TestLayersDlg : public CLayersDlg {
public:
    using CLayersDlg::CLayersDlg;
    std::function<void(CLayerSettingsDlg&)> fill;
    int settingsShown = 0;
    unsigned helpId = 0;

protected:
    // InitDialog comes first so that the callback finds the controls already filled. If the
    // callback is empty, or leaves the dialog open after a refused OK, the result counts as
    // Cancel.
    int RunLayerSettings(CLayerSettingsDlg& dialog) override
    {
        ++settingsShown;
        dialog.InitDialog();
        if (fill)
            fill(dialog);
        return dialog.IsEnded() ? dialog.GetResult() : platform::IDCANCEL;
    }
    void ShowHelp(unsigned id) override { helpId = id; }
};

class LayerDialogs : public ::testing::Test {
protected:
    // The row that lists the layer.
    int RowOf(int id) const
    {
        // Rows are found by item data because they do not follow the ids: Fixture has id 4 and row
        // 2, Construction id 3 and row 3. Rows also shift after a deletion, so look them up again
        // each time.
        for (int row = 0; row < dialog.GetCount(CLayersDlg::IDC_LAYER_LIST); ++row)
            if (dialog.GetItemData(CLayersDlg::IDC_LAYER_LIST, row) == id)
                return row;
        return -1;
    }
    // The last message stays until another arrives or the recorder is cleared, so expecting the
    // same text twice in a row proves nothing without a clear in between.
    std::string LastText() { return messages->last() ? messages->last()->text : std::string(); }

    // Declaration order matters: the recorder is in place before the dialog exists, and the
    // document whose address the dialog takes is built before it and destroyed after it.
    platform::ScopedRecordingMessages messages;
    FakeLayerDocument doc;
    TestLayersDlg dialog{&doc};
};

// Fills in name and visibility and presses OK. The dialog may refuse and stay open, so a callback
// can call this several times until a name is accepted.
void Type(CLayerSettingsDlg& d, const std::string& name, bool off = false)
{
    d.SetDlgItemText(CLayerSettingsDlg::IDC_LAYER_NAME, name);
    d.CheckRadioButton(CLayerSettingsDlg::IDC_VISIBLE_ON, CLayerSettingsDlg::IDC_VISIBLE_OFF,
                       off ? CLayerSettingsDlg::IDC_VISIBLE_OFF : CLayerSettingsDlg::IDC_VISIBLE_ON);
    d.PressButton(platform::IDOK);
}

TEST_F(LayerDialogs, ListsTheLayersInTableOrder)
{
    dialog.InitDialog();
    ASSERT_EQ(dialog.GetCount(CLayersDlg::IDC_LAYER_LIST), 4);
    EXPECT_EQ(dialog.GetItemText(CLayersDlg::IDC_LAYER_LIST, 0, 0), "Blank");
    EXPECT_EQ(dialog.GetItemText(CLayersDlg::IDC_LAYER_LIST, 2, 0), "Fixture");
    EXPECT_EQ(dialog.GetItemText(CLayersDlg::IDC_LAYER_LIST, 3, 1), "ON");
    EXPECT_EQ(dialog.GetRowColor(1), 0xFF00FFu);
    EXPECT_EQ(dialog.GetCurrentRow(), 3);
    // The current row marks the active layer and is independent of the selection, which starts
    // empty.
    EXPECT_EQ(dialog.GetSelectedRow(), -1);
    EXPECT_EQ(dialog.GetSelectedLayerId(), -1);
    dialog.SelectRow(2);
    EXPECT_EQ(dialog.GetSelectedLayerId(), 4);
    ASSERT_NE(dialog.GetPreview(), nullptr);
    EXPECT_EQ(dialog.GetPreview()->GetLayerId(), 4);
    // Selecting a layer also hands it to the preview and asks for a new fit to its extents.
    EXPECT_EQ(dialog.GetPreview()->IsRefitNeeded(), 1);
    dialog.PressButton(CLayersDlg::IDC_HELP_BUTTON);
    EXPECT_EQ(dialog.helpId, 3111u + 0x20000u);
}

// Pixels of a cell of the layer list that have the colour.
int PixelsOf(const QImage& image, const QRect& cell, const QColor& colour)
{
    // Only exact matches count. Blended edge pixels of a drawn mark are missed, so callers should
    // compare with a low minimum and not with the mark's full area.
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

TEST_F(LayerDialogs, TheListSharesItsWidthMarksTheActiveLayerAndShowsSwatches)
{
    dialog.InitDialog();
    dialog.show();
    // Column widths and cell rectangles are meaningful only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CInPlaceListCtrl* list = dialog.GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(dialog.GetDlgItem(CLayersDlg::IDC_LAYER_LIST), list);
    // Name half the list, Visibility a quarter, Color 24 per cent, at the
    // width the dialog shows it.
    const auto shares = [list] {
        // Integer division rounds each share down: a viewport of 390 gives 195, 97 and 93,
        // together 385. The columns therefore never exceed the viewport, which agrees with the
        // hidden scroll bar checked below.
        const int width = list->viewport()->width();
        return list->columnWidth(0) == width * 50 / 100 && list->columnWidth(1) == width * 25 / 100 &&
               list->columnWidth(2) == width * 24 / 100;
    };
    // The widths may settle only after further events, so the condition is polled instead of
    // tested once.
    EXPECT_TRUE(QTest::qWaitFor(shares)) << list->columnWidth(0) << " " << list->columnWidth(1) << " "
                                         << list->columnWidth(2) << " of " << list->viewport()->width();
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(list->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Fixture selected: its first cell is the current cell.
    dialog.SelectRow(2);
    QApplication::processEvents();
    const QImage image = list->viewport()->grab().toImage();
    const auto cell = [list](int row, int column) { return list->visualRect(list->model()->index(row, column)); };
    const QColor check(0, 160, 0);
    const int active = dialog.GetCurrentRow();
    ASSERT_EQ(active, 3);
    EXPECT_GT(PixelsOf(image, cell(active, 0), check), 4) << "the active layer's row has its check mark";
    EXPECT_EQ(PixelsOf(image, cell(0, 0), check), 0);
    // More matching pixels than the cell is wide means that the colour covers more than a single
    // line of pixels.
    EXPECT_GT(PixelsOf(image, cell(2, 0), QColor(192, 0, 0)), cell(2, 0).width()) << "the dark red current cell";
    EXPECT_EQ(image.pixelColor(cell(1, 2).center()), QColor(255, 0, 255)) << "the Part layer's swatch";
    // The last pixel column of a cell belongs to the vertical grid line.
    EXPECT_EQ(image.pixelColor(cell(0, 1).right(), cell(0, 1).center().y()), QColor(192, 192, 192))
        << "grid lines";

    // Set active moves the check mark.
    dialog.fill = [](CLayerSettingsDlg& d) { Type(d, "Extra"); };
    dialog.OnAdd();
    ASSERT_EQ(dialog.GetCount(CLayersDlg::IDC_LAYER_LIST), 5);
    dialog.SelectRow(4);
    dialog.OnSetActive();
    QApplication::processEvents();
    const QImage after = list->viewport()->grab().toImage();
    EXPECT_GT(PixelsOf(after, cell(4, 0), check), 4);
    // The old row is checked too, since a mark left behind would otherwise go unnoticed.
    EXPECT_EQ(PixelsOf(after, cell(3, 0), check), 0);
}

TEST_F(LayerDialogs, SetActiveRefusalsAndWarning)
{
    // The layer is added neither current nor visible, and before InitDialog, which fills the list
    // from the document.
    const int hidden = doc.AddLayer("Hidden", 0, 0, 0xFF, 0, 1, 0xFF0000);
    dialog.InitDialog();
    dialog.PressButton(CLayersDlg::IDC_SET_ACTIVE);
    EXPECT_EQ(LastText(), "Nothing is selected.");
    dialog.SelectRow(RowOf(3));
    dialog.PressButton(CLayersDlg::IDC_SET_ACTIVE);
    EXPECT_EQ(LastText(), "Selected layer is already the current layer.");
    for (int fixed : {1, 2, 4}) {  // Part too, although the text names only two
        // Without clearing, the text from the previous layer would satisfy the check even if this
        // press showed nothing.
        messages->clear();
        dialog.SelectRow(RowOf(fixed));
        dialog.PressButton(CLayersDlg::IDC_SET_ACTIVE);
        EXPECT_EQ(LastText(), "Blank and Fixture layers cannot be set active");
    }
    EXPECT_EQ(doc.GetCurrentLayerId(), 3);

    messages->clear();
    dialog.SelectRow(RowOf(hidden));
    dialog.PressButton(CLayersDlg::IDC_SET_ACTIVE);
    EXPECT_EQ(LastText(), "Active layer will no longer be visible.");
    EXPECT_EQ(doc.GetCurrentLayerId(), hidden);  // the warning does not stop it
    EXPECT_EQ(dialog.GetCurrentRow(), RowOf(hidden));
}

TEST_F(LayerDialogs, AddRefusesNamesTakenIgnoringCase)
{
    dialog.InitDialog();
    std::vector<std::string> seen;
    // One press of Add runs three attempts in the same open dialog: an empty name, then
    // "construction", which differs from an existing name only in case, and finally a free name
    // that closes it.
    dialog.fill = [&](CLayerSettingsDlg& d) {
        EXPECT_FALSE(d.IsDlgItemVisible(CLayerSettingsDlg::IDC_RECOLOR));
        EXPECT_EQ(d.GetDlgItemText(CLayerSettingsDlg::IDC_SHAPES_LABEL), "Groove");
        Type(d, "");
        seen.push_back(LastText());
        EXPECT_EQ(d.GetFocusedControl(), CLayerSettingsDlg::IDC_LAYER_NAME);
        Type(d, "construction");
        seen.push_back(LastText());
        EXPECT_FALSE(d.IsEnded());
        // Entries 2 and 3 are set directly, as if picked; they reach the new layer as its third
        // and fourth colours. Entries 0 and 1 are left alone, so the first two colours show the
        // defaults.
        d.m_colors[2] = 0x010203;
        d.m_colors[3] = 0x040506;
        Type(d, "Turning", true);
    };
    dialog.PressButton(CLayersDlg::IDC_ADD);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Layer name not specified",
                        "Specified name already exists. Enter a different name for this layer."}));
    // The first layer added after the four default ones gets id 10, not 5.
    const CLayer* added = doc.GetLayer(10);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetName(), "Turning");
    EXPECT_EQ(added->GetVisibleFlag(), 0);
    EXPECT_EQ(added->IsCurrent(), 0);
    EXPECT_EQ(added->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(added->GetColor2(), 0xFF0000u);
    EXPECT_EQ(added->GetColor3(), 0x010203u);
    EXPECT_EQ(added->GetColor4(), 0x040506u);
    ASSERT_EQ(dialog.GetCount(CLayersDlg::IDC_LAYER_LIST), 5);
    EXPECT_EQ(dialog.GetItemText(CLayersDlg::IDC_LAYER_LIST, 4, 0), "Turning");
    EXPECT_EQ(dialog.GetItemText(CLayersDlg::IDC_LAYER_LIST, 4, 1), "OFF");

    // Cancel adds nothing.
    dialog.fill = [](CLayerSettingsDlg& d) { d.PressButton(platform::IDCANCEL); };
    dialog.PressButton(CLayersDlg::IDC_ADD);
    EXPECT_EQ(doc.GetLayerList().size(), 5u);
}

TEST_F(LayerDialogs, DeleteChecksInOrder)
{
    // The text for Construction (3) leaves out Part, unlike the other three. All four end in a
    // space, which the exact comparison requires.
    struct Case {
        int id;
        std::string text;
    } refusals[] = {
        {3, "Blank, Fixture and Construction layers cannot be deleted. "},
        {1, "Blank, Part, Fixture and Construction layers cannot be deleted. "},
        {2, "Blank, Part, Fixture and Construction layers cannot be deleted. "},
        {4, "Blank, Part, Fixture and Construction layers cannot be deleted. "},
    };
    const int used = doc.AddLayer("Used", 0, 1, 0, 0, 1, 0);
    const int filled = doc.AddLayer("Filled", 0, 1, 0, 0, 1, 0);
    // Adding this layer as current takes the active mark from Construction, so the refusal for the
    // active layer can be tested on one that is not fixed.
    const int active = doc.AddLayer("Active", 1, 1, 0, 0, 1, 0);
    doc.use[used] = 4;
    doc.use[filled] = 0;
    dialog.InitDialog();
    dialog.PressButton(CLayersDlg::IDC_DELETE);
    EXPECT_EQ(LastText(), "Nothing is selected.");
    for (const Case& c : refusals) {
        dialog.SelectRow(RowOf(c.id));
        dialog.PressButton(CLayersDlg::IDC_DELETE);
        EXPECT_EQ(LastText(), c.text) << c.id;
    }
    dialog.SelectRow(RowOf(active));
    dialog.PressButton(CLayersDlg::IDC_DELETE);
    EXPECT_EQ(LastText(), "Cannot delete the active layer. Set some other layer active first.");
    dialog.SelectRow(RowOf(used));
    dialog.PressButton(CLayersDlg::IDC_DELETE);
    EXPECT_EQ(LastText(), "Some of the objects in this layer are used in machining operations. "
                          "Layer cannot be deleted.");
    // The answer No must leave the layer in place: the question is shown, but no deletion reaches
    // the document.
    messages->QueueAnswer(platform::IDNO);
    dialog.SelectRow(RowOf(filled));
    dialog.PressButton(CLayersDlg::IDC_DELETE);
    EXPECT_EQ(LastText(), "Selected layer contains some objects.\nDo you wish to delete it anyway ?");
    EXPECT_TRUE(doc.deleted.empty());

    // Yes deletes; the row above the current one goes, the current mark moves up with its row.
    const int currentRow = dialog.GetCurrentRow();
    messages->QueueAnswer(platform::IDYES);
    dialog.SelectRow(RowOf(filled));
    dialog.PressButton(CLayersDlg::IDC_DELETE);
    EXPECT_EQ(doc.deleted, (std::vector<int>{filled}));
    // Of the seven rows, Filled has row 5 and the active layer row 6. After the deletion the
    // active layer stands in row 5, and the item data check below confirms that the mark followed
    // the layer and not the row number.
    EXPECT_EQ(dialog.GetCurrentRow(), currentRow - 1);
    EXPECT_EQ(dialog.GetItemData(CLayersDlg::IDC_LAYER_LIST, dialog.GetCurrentRow()), active);
    EXPECT_EQ(dialog.GetCount(CLayersDlg::IDC_LAYER_LIST), 6);
    EXPECT_EQ(dialog.GetSelectedRow(), -1);
}

TEST_F(LayerDialogs, ModifyKeepsFixedNamesAndRecolours)
{
    const int user = doc.AddLayer("Mine", 0, 1, 0, 0, 1, 0);
    // The warning about hiding the active layer further down depends on layer 3 being current.
    doc.SetCurrentLayer(3);
    dialog.InitDialog();
    dialog.SelectRow(RowOf(3));
    dialog.fill = [](CLayerSettingsDlg& d) {
        // A fixed layer can change its colours and visibility, but its name field is locked.
        EXPECT_FALSE(d.IsDlgItemEnabled(CLayerSettingsDlg::IDC_LAYER_NAME));
        EXPECT_TRUE(d.IsDlgItemVisible(CLayerSettingsDlg::IDC_RECOLOR));
        EXPECT_EQ(d.GetDlgItemText(CLayerSettingsDlg::IDC_LAYER_NAME), "Construction");
        EXPECT_EQ(d.GetSwatchColor(0), 0xFFFFFFu);
        d.m_colors[0] = 0x00AA00;
        d.PressButton(platform::IDOK);  // its own name is no clash
    };
    dialog.PressButton(CLayersDlg::IDC_MODIFY);
    EXPECT_EQ(doc.GetLayer(3)->GetName(), "Construction");
    EXPECT_EQ(doc.GetLayer(3)->GetColor(), 0x00AA00u);
    EXPECT_EQ(dialog.GetRowColor(RowOf(3)), 0x00AA00u);
    // The callback never touched the recolour box, so a request logged here shows that the box
    // starts checked.
    EXPECT_EQ(doc.recoloured, (std::vector<int>{3}));

    // Hiding the current layer warns but happens; no recolouring when unchecked.
    dialog.fill = [](CLayerSettingsDlg& d) {
        // The box has to be cleared before Type, because Type presses OK and ends the dialog.
        d.CheckDlgButton(CLayerSettingsDlg::IDC_RECOLOR, 0);
        Type(d, "Construction", true);
    };
    dialog.PressButton(CLayersDlg::IDC_MODIFY);
    EXPECT_EQ(LastText(), "Active layer will no longer be visible.");
    EXPECT_EQ(doc.GetLayer(3)->GetVisibleFlag(), 0);
    EXPECT_EQ(dialog.GetItemText(CLayersDlg::IDC_LAYER_LIST, RowOf(3), 1), "OFF");
    // Still the single entry from the first change: the second one added no request.
    EXPECT_EQ(doc.recoloured.size(), 1u);

    dialog.SelectRow(RowOf(user));
    dialog.fill = [](CLayerSettingsDlg& d) { Type(d, "Renamed"); };
    dialog.PressButton(CLayersDlg::IDC_MODIFY);
    EXPECT_EQ(doc.GetLayer(user)->GetName(), "Renamed");
    EXPECT_EQ(dialog.GetItemText(CLayersDlg::IDC_LAYER_LIST, RowOf(user), 0), "Renamed");
}

// Stands in for the colour chooser. It counts the requests and either supplies a fixed colour or,
// with accept off, returns false and leaves the caller's colour untouched.
class PickingSettingsDlg : public CLayerSettingsDlg {
public:
    using CLayerSettingsDlg::CLayerSettingsDlg;
    platform::COLORREF answer = 0x336699;
    bool accept = true;
    int asked = 0;

protected:
    bool ChooseColor(platform::COLORREF& color) override
    {
        ++asked;
        if (accept)
            color = answer;
        return accept;
    }
};

TEST(LayerSettings, ColourButtonsReplaceTheirColour)
{
    platform::ScopedRecordingMessages messages;
    PickingSettingsDlg d(nullptr);
    d.InitDialog();
    EXPECT_EQ(d.GetSwatchColor(2), 0x0000FFu);
    d.PressButton(CLayerSettingsDlg::IDC_BUTTON_SHAPE);
    EXPECT_EQ(d.m_colors[2], 0x336699u);
    EXPECT_EQ(d.GetSwatchColor(2), 0x336699u);
    d.accept = false;
    d.PressButton(CLayerSettingsDlg::IDC_BUTTON_CONTOUR);
    // A cancelled choice keeps the old colour. The count of two below shows that the chooser was
    // opened for this button as well and not skipped.
    EXPECT_EQ(d.m_colors[1], 0xFF0000u);
    EXPECT_EQ(d.asked, 2);
}

// Return is the dialog's OK wherever the focus stands: after a click on
// Delete it must not delete a second layer.
TEST_F(LayerDialogs, ReturnClosesWithOkAndPressesNoFocusedButton)
{
    const int spare = doc.AddLayer("Spare", 0, 1, 0, 0, 1, 0);
    // With answer 0 and a queued Yes, nothing would stop a deletion, so a Delete button triggered
    // by Return would show up in the log.
    doc.use[spare] = 0;
    messages->QueueAnswer(platform::IDYES);
    dialog.InitDialog();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.SelectRow(RowOf(spare));
    QWidget* del = dialog.GetDlgItem(CLayersDlg::IDC_DELETE);
    ASSERT_NE(del, nullptr);
    del->setFocus();
    // Focus can arrive late, and the key press proves something only if Delete really holds the
    // focus.
    ASSERT_TRUE(QTest::qWaitFor([del] { return del->hasFocus(); }));
    QTest::keyClick(del, Qt::Key_Return);
    EXPECT_TRUE(doc.deleted.empty());
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.GetResult(), platform::IDOK);
}

}  // namespace layerdialogs_test
