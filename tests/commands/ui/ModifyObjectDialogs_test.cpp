// The windows of Modify object by control id: 'Select property to modify',
// 'Edit point' and the spline popup; and the List page's walk over the
// members of a contour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "commands/ui/CEditPointDlg.h"
#include "commands/ui/CSelectPropertyDlg.h"
#include "commands/ui/CSplinePointDlg.h"
#include "commands/ui/CTAVOListPage.h"
#include "geometry/contour/Contour.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace modifyobjectdialogstest {

using D = CSelectPropertyDlg;

// Each row builds a fresh dialog for one type and compares all six buttons with the row's list.
// Style and thickness are in none of the lists, so they are expected to be disabled throughout.
TEST(SelectPropertyDialog, OffersWhatTheObjectCanChange)
{
    // For type 2 the second number decides about the end point: with 0 it can be edited, with 1
    // that button is off while centre and radius stay available.
    const struct {
        int type, full;
        std::vector<int> enabled;
    } rows[] = {
        {1, 0, {D::IDC_EDIT_END_POINT, D::IDC_CHANGE_COLOR}},
        {2, 0, {D::IDC_EDIT_END_POINT, D::IDC_EDIT_CENTER_POINT, D::IDC_EDIT_RADIUS, D::IDC_CHANGE_COLOR}},
        {2, 1, {D::IDC_EDIT_CENTER_POINT, D::IDC_EDIT_RADIUS, D::IDC_CHANGE_COLOR}},
        {0x400, 0, {D::IDC_CHANGE_COLOR}},
    };
    for (const auto& row : rows) {
        D dlg(row.type, row.full);
        dlg.InitDialog();
        for (int id : {D::IDC_EDIT_END_POINT, D::IDC_EDIT_CENTER_POINT, D::IDC_EDIT_RADIUS, D::IDC_CHANGE_COLOR,
                       D::IDC_CHANGE_STYLE, D::IDC_CHANGE_THICKNESS}) {
            const bool expected = std::find(row.enabled.begin(), row.enabled.end(), id) != row.enabled.end();
            EXPECT_EQ(dlg.IsDlgItemEnabled(id), expected) << "type " << row.type << " control " << id;
        }
        // The radius field stays hidden even where a radius can be edited, until that choice is
        // pressed.
        EXPECT_FALSE(dlg.IsDlgItemVisible(D::IDC_RADIUS));
    }
}

TEST(SelectPropertyDialog, WantsAChoiceAndAValidRadius)
{
    platform::ScopedRecordingMessages messages;
    D dlg(2, 0);
    // The value has to be set before InitDialog, which copies it into the field.
    dlg.m_dValue = 7.5;
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_RADIUS), "7.5");
    dlg.PressButton(1);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40561));

    ASSERT_TRUE(dlg.PressButton(D::IDC_EDIT_RADIUS));
    EXPECT_TRUE(dlg.IsDlgItemVisible(D::IDC_RADIUS));
    // Zero and a negative number can be read but are no valid radius; the empty and the lettered
    // text cannot be read at all. All four give the same message and leave the dialog open for the
    // next try.
    for (const char* bad : {"0", "-3", "", "abc"}) {
        dlg.SetDlgItemText(D::IDC_RADIUS, bad);
        dlg.PressButton(1);
        EXPECT_FALSE(dlg.IsEnded()) << bad;
        EXPECT_EQ(messages->texts().back(), platform::LoadString(40562)) << bad;
    }
    // The expression is evaluated to 10, and the result goes both to the member and back into the
    // field.
    dlg.SetDlgItemText(D::IDC_RADIUS, "2*5");
    dlg.PressButton(1);
    ASSERT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetResult(), platform::IDOK);
    EXPECT_EQ(dlg.m_nChoice, 2);
    EXPECT_DOUBLE_EQ(dlg.m_dValue, 10.0);
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_RADIUS), "10");
}

TEST(SelectPropertyDialog, AnotherChoiceHidesTheRadiusAgain)
{
    D dlg(2, 0);
    dlg.InitDialog();
    // The last button pressed decides: the colour choice replaces the radius choice, hides its
    // field and ends the dialog with 3.
    dlg.PressButton(D::IDC_EDIT_RADIUS);
    dlg.PressButton(D::IDC_CHANGE_COLOR);
    EXPECT_FALSE(dlg.IsDlgItemVisible(D::IDC_RADIUS));
    dlg.PressButton(1);
    EXPECT_EQ(dlg.m_nChoice, 3);
}

TEST(EditPointDialog, RangeIsCheckedBeforeTheExchange)
{
    platform::ScopedRecordingMessages messages;
    CEditPointDlg dlg;
    dlg.m_dX = 1.0;
    dlg.m_dY = 2.0;
    dlg.InitDialog();
    // 100000 is out of range, so the dialog stays open and the focus goes to the offending field.
    dlg.SetDlgItemText(CEditPointDlg::IDC_Y, "100000");
    dlg.PressButton(1);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40001));
    EXPECT_EQ(dlg.GetFocusedControl(), CEditPointDlg::IDC_Y);
    dlg.SetDlgItemText(CEditPointDlg::IDC_X, "-12.5");
    // 99999.999 lies just inside the limit that 100000 broke, so together the two values pin down
    // the upper bound.
    dlg.SetDlgItemText(CEditPointDlg::IDC_Y, "99999.999");
    dlg.PressButton(1);
    ASSERT_TRUE(dlg.IsEnded());
    EXPECT_DOUBLE_EQ(dlg.m_dX, -12.5);
    EXPECT_DOUBLE_EQ(dlg.m_dY, 99999.999);

    CEditPointDlg cancelled;
    cancelled.m_dX = 3.0;
    cancelled.InitDialog();
    // The typed 4 stays in the field only; Cancel skips the exchange and the member keeps 3.
    cancelled.SetDlgItemText(CEditPointDlg::IDC_X, "4");
    cancelled.PressButton(2);
    EXPECT_EQ(cancelled.GetResult(), platform::IDCANCEL);
    EXPECT_DOUBLE_EQ(cancelled.m_dX, 3.0);
}

// Gives the point in the popup's own coordinates, the form MouseMovedTo is given. The item must
// exist, since its pointer is used unchecked.
QPoint CentreOf(CSplinePointDlg& dlg, int id)
{
    QWidget* item = dlg.GetDlgItem(id);
    return item->mapTo(&dlg, item->rect().center());
}

TEST(SplinePointPopup, TheItemUnderTheMouseIsInvertedAndAClickEndsWithItsCode)
{
    // The mapping between codes and items must be reversible for every code from 1 to 5.
    for (int code = 1; code <= 5; ++code)
        EXPECT_EQ(CSplinePointDlg::CodeOfItem(CSplinePointDlg::ItemOfCode(code)), code);
    CSplinePointDlg dlg;
    dlg.InitDialog();
    // Showing the popup and handling pending events settles the layout, so that the item centres
    // taken below are the real ones.
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.GetDlgItemText(CSplinePointDlg::IDC_INSERT), "    Insert a control point");
    dlg.MouseReleased();
    EXPECT_FALSE(dlg.IsEnded()) << "no item is hot yet";
    dlg.MouseMovedTo(CentreOf(dlg, CSplinePointDlg::IDC_RELOCATE));
    EXPECT_EQ(dlg.m_nHotItem, 2);
    EXPECT_TRUE(dlg.IsHighlighted(2));
    // Only one item is inverted at a time: item 4 becoming hot takes the highlight from item 2.
    dlg.MouseMovedTo(CentreOf(dlg, CSplinePointDlg::IDC_DONE));
    EXPECT_FALSE(dlg.IsHighlighted(2));
    EXPECT_TRUE(dlg.IsHighlighted(4));
    // Off every item the last hot item stays.
    dlg.MouseMovedTo(QPoint(-5, -5));
    EXPECT_EQ(dlg.m_nHotItem, 4);
    // The release ends with the hot item, not with the item under the mouse, so 4 is returned
    // although the mouse is outside.
    dlg.MouseReleased();
    ASSERT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.GetResult(), 4);

    CSplinePointDlg escaped;
    escaped.InitDialog();
    // Rejecting the popup yields code 5 and not the usual cancel result of a dialog.
    escaped.reject();
    EXPECT_EQ(escaped.GetResult(), 5);

    // It opens against the right edge of its window's screen, 10 pixels in,
    // its top at half the screen's height.
    QWidget owner;
    CSplinePointDlg placed(&owner);
    placed.InitDialog();
    // QRect::right is the last column inside the rectangle, hence the added 1. On a screen 1920
    // wide starting at 0, a popup 200 wide would open at 1919 + 1 - 200 - 10 = 1710.
    const QRect screen = owner.screen()->geometry();
    EXPECT_EQ(placed.pos(), QPoint(screen.right() + 1 - placed.width() - 10, screen.y() + screen.height() / 2));
}

TEST(ListPageWalk, NextAndPrevStepThroughTheContourMembers)
{
    // The three lines form an open chain. The point (10, 5) picked below lies on the middle one,
    // so the walk starts with a neighbour on either side.
    CContour contour;
    contour.AppendLineFromPoints({0, 0, 0}, {10, 0, 0});
    contour.AppendLineFromPoints({10, 0, 0}, {10, 10, 0});
    contour.AppendLineFromPoints({10, 10, 0}, {0, 10, 0});
    CTAVOListPage page;
    page.Prepare(false, 1);
    contour.FillListPage(page, "Construction", {10, 5, 0}, 0.5, nullptr, 0xFF);
    ASSERT_NE(page.CurrentMember(), nullptr);
    // The buttons are looked up by object name, which is the control id as text: 5498 is Next and
    // 5499 is Prev.
    auto nextEnabled = [&page]() { return page.findChild<QWidget*>("5498")->isEnabled(); };
    auto prevEnabled = [&page]() { return page.findChild<QWidget*>("5499")->isEnabled(); };
    EXPECT_TRUE(nextEnabled());
    EXPECT_TRUE(prevEnabled());
    const int id = CListPageInterface::IDC_LIST_SECOND;
    auto startShown = [&]() { return page.CellText(id, 0, 1); };
    // Points are shown y first: the second member starts at (10, 0).
    EXPECT_EQ(startShown(), "0.000000, 10.000000");

    // The third member starts at (10, 10), so the swapped order of the coordinates does not show
    // here.
    page.OnNext();
    EXPECT_EQ(startShown(), "10.000000, 10.000000");
    EXPECT_FALSE(nextEnabled());
    EXPECT_TRUE(prevEnabled());
    page.OnNext();
    EXPECT_EQ(startShown(), "10.000000, 10.000000") << "nothing after the last member";

    // Two steps back from the third member reach the first, where Prev is switched off and Next is
    // on again.
    page.OnPrev();
    page.OnPrev();
    EXPECT_EQ(startShown(), "0.000000, 0.000000");
    EXPECT_FALSE(prevEnabled());
    EXPECT_TRUE(nextEnabled());

    // A new listing ends the walk of the old object.
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    EXPECT_EQ(page.CurrentMember(), nullptr);
    // With no current member, Next has to return without using one; the test only requires that
    // the call does no harm.
    page.OnNext();
}

// An object with members of its own, listed the way shapes, patterns and
// undercuts list theirs: its members handed out, the rest done by the base.
class Composite : public CContour {
public:
    // The list belongs to the composite, so the returned pointer is good only as long as the
    // composite lives.
    CEntityList* GetListPageMembers() override { return &GetMemberList(); }
    void FillListPage(CListPageInterface& page, std::string, const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override
    {
        // The reset comes first so that a walk left from an earlier listing has ended before the
        // new member is looked up. The lookup gives null when no member lies within the aperture.
        page.ResetList(CListPageInterface::IDC_LIST_FIRST);
        found = ListMemberAt(page, picked, aperture, dc, highlight);
    }
    CTavEntity* found = nullptr;
};

TEST(ListPageWalk, AnObjectThatHandsOutItsMembersIsWalkedByTheBase)
{
    Composite composite;
    composite.AppendLineFromPoints({0, 0, 0}, {10, 0, 0});
    composite.AppendLineFromPoints({10, 0, 0}, {10, 10, 0});
    CTAVOListPage page;
    page.Prepare(false, 1);
    auto nextEnabled = [&page]() { return page.findChild<QWidget*>("5498")->isEnabled(); };
    auto prevEnabled = [&page]() { return page.findChild<QWidget*>("5499")->isEnabled(); };
    // (5, 0) lies on the first line, so there is a member after it but none before.
    composite.FillListPage(page, "", {5, 0, 0}, 0.5, nullptr, 0xFF);
    ASSERT_EQ(composite.found, composite.GetFirstMember());
    EXPECT_TRUE(nextEnabled());
    EXPECT_FALSE(prevEnabled());
    page.OnNext();
    EXPECT_EQ(page.CellText(CListPageInterface::IDC_LIST_SECOND, 0, 1), "0.000000, 10.000000");
    EXPECT_FALSE(nextEnabled());

    // Nothing under the point: no member, no walk.
    composite.FillListPage(page, "", {50, 50, 0}, 0.5, nullptr, 0xFF);
    EXPECT_EQ(composite.found, nullptr);
    EXPECT_FALSE(nextEnabled());
    EXPECT_FALSE(prevEnabled());
    EXPECT_EQ(page.CurrentMember(), nullptr);
}

}  // namespace modifyobjectdialogstest
