#pragma once
// The docked operation page: the machining sequence as a tree (work set-up,
// operations and single motions, end of program), "Order tool wise" and
// "Toolpath preview". The page changes nothing itself: it sends the main
// view the private messages of the user's choice.
#include <QWidget>

#include "shell/model/OperationTree.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class CTAVOView;

class COperationList;

class CTAVOOperationPage : public QWidget {
public:
    explicit CTAVOOperationPage(QWidget* parent = nullptr);

    // Rebuilds the tree in the current order from the active document, with
    // the view's insertion position as the current item.
    void RebuildTree();
    // The tree names the operations and tools as the list holds them now
    // (a tool renamed or changed from the tree shows at once).
    bool ShowsSameAs(const COperationList& list) const;
    // The check box "Order tool wise" (5675).
    void OnOrderToolWise(bool byTool);
    bool IsToolOrder() const { return m_bToolOrder; }
    // Removes the selected item with its children (the view's delete).
    void DeleteSelectedItem();
    // Moves the "***" mark to the item of the number.
    void MarkCurrentItem(int number);
    // The tree, check box and preview button follow the working mode.
    void EnableControls(bool enable);
    // Selects the item of a sequence number (tests and the view).
    bool SelectNumber(int number, int kind = 0);

    // The user's actions (menu, double click, button).
    void OnEdit();
    void OnMenuCommand(int command);
    void OnToolpathPreview();
    // The entries of the context menu for the selection.
    std::vector<optree::MenuEntry> MenuEntries() const;

    const optree::OperationTree& Tree() const { return m_tree; }
    QTreeWidget* TreeControl() const { return m_pTreeCtrl; }
    QCheckBox* OrderBox() const { return m_pOrderBox; }
    QPushButton* PreviewButton() const { return m_pPreviewButton; }
    int SelectedNumber() const { return m_nSelectedNumber; }
    int SelectedKind() const { return m_nSelectedKind; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Fill();
    void OnSelectionChanged();
    void ShowMenuAt(const QPoint& globalPos);
    void Send(const optree::PageRequest& request);
    int SelectedNode() const;

    optree::OperationTree m_tree;
    std::string m_strShownEntries;
    std::vector<QTreeWidgetItem*> m_items;  // by node index
    QTreeWidget* m_pTreeCtrl = nullptr;
    QCheckBox* m_pOrderBox = nullptr;
    QPushButton* m_pPreviewButton = nullptr;
    bool m_bToolOrder = false;
    int m_nSelectedNumber = -1;
    int m_nSelectedKind = -1;
};
