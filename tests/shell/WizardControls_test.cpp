// The wizard's command tree and the report list of the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "shell/CCursorListCtrl.h"
#include "shell/CWizardTreeCtrl.h"

namespace detail_WizardControls_test {

TEST(WizardTreeCtrlTest, ClicksSendCommandsAndSwitchPagesByTheOwnersTemplate)
{
    struct Case {
        int owner, data;
        std::vector<int> sent, pages;
    };
    // Data above zero is sent on as a command id, and 0 does nothing. The negative values pick a
    // page that depends on the owner: from 262, -2 activates 264 and -3 activates 268; from 264
    // only -3 still acts, and from 270 -3 has no effect.
    const Case cases[] = {
        {262, 20041, {20041}, {}}, {262, -2, {}, {264}}, {262, -3, {}, {268}}, {264, -2, {}, {}},
        {264, -3, {}, {268}},      {270, -3, {}, {}},    {262, 0, {}, {}},
    };
    for (const Case& c : cases) {
        CWizardTreeCtrl tree;
        tree.m_nOwnerTemplate = c.owner;
        std::vector<int> sent, pages;
        tree.sendCommand = [&](int id) { sent.push_back(id); };
        tree.activatePage = [&](int page) { pages.push_back(page); };
        auto* item = new QTreeWidgetItem(&tree);
        item->setData(0, CWizardTreeCtrl::kDataRole, c.data);
        EXPECT_EQ(tree.OnClick(item), 0);
        EXPECT_EQ(sent, c.sent) << c.owner << " " << c.data;
        EXPECT_EQ(pages, c.pages) << c.owner << " " << c.data;
        // The clicked item becomes the current one even in the rows where nothing is sent and no
        // page is activated.
        EXPECT_EQ(tree.currentItem(), item);
    }
}

TEST(CursorListCtrlTest, ARightPressIsRememberedEvenBesideTheRows)
{
    CCursorListCtrl list;
    list.resize(200, 100);
    list.show();
    EXPECT_EQ(list.m_ptRightPress, QPoint(100, 100));
    // The list has no rows, so this point near the bottom of the 200 by 100 list lies beside them.
    const QPoint at(150, 90);
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    // The position is kept in global coordinates, not in those of the viewport.
    EXPECT_EQ(list.m_ptRightPress, list.viewport()->mapToGlobal(at));
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
}

}  // namespace detail_WizardControls_test
