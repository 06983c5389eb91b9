/*
 * Turns the active document's operation list into an array of nodes and draws it as a tree widget
 * in which each item keeps its node index. RebuildTree reads the list afresh and builds the nodes;
 * Fill redraws the widget from them, so changed nodes can be shown without reading the list again.
 * Selecting an item stores its number and kind, and the edit, menu and preview actions use these
 * stored values. Selection, edit and menu requests leave through Send, at once or through the
 * event loop, while the preview button calls the view directly.
 */
#include "shell/CTAVOOperationPage.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "geometry/drawing/CEntityList.h"
#include "platform/base/StringTable.h"
#include "platform/ui/TreeImages.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

namespace detail_CTAVOOperationPage {

const char* MenuText(int command)
{
    switch (command) {
    case optree::kCmdEdit: return "&Edit";
    case optree::kCmdDelete: return "&Delete";
    case optree::kCmdInsert: return "&Insert";
    case optree::kCmdChangeTool: return "&Change tool";
    case optree::kCmdShowTool: return "&Show tool";
    default: return "";
    }
}

}  // namespace detail_CTAVOOperationPage

CTAVOOperationPage::CTAVOOperationPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("operationPage"));
    setWindowTitle(QStringLiteral("Operation"));
    m_pTreeCtrl = new QTreeWidget(this);
    m_pTreeCtrl->setObjectName(QStringLiteral("operationTree"));
    m_pTreeCtrl->setHeaderHidden(true);
    m_pTreeCtrl->setIconSize(QSize(17, 16));
    m_pTreeCtrl->setDragEnabled(false);
    // With this policy Qt leaves the context menu event to the parent, so that it arrives in this
    // page's contextMenuEvent.
    m_pTreeCtrl->setContextMenuPolicy(Qt::NoContextMenu);
    m_pOrderBox = new QCheckBox(QStringLiteral("Order tool wise"), this);
    m_pPreviewButton = new QPushButton(QStringLiteral("Toolpath preview"), this);
    m_pPreviewButton->setFixedWidth(120);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pOrderBox, 1);
    row->addWidget(m_pPreviewButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTreeCtrl, 1);
    layout->addLayout(row);
    connect(m_pOrderBox, &QCheckBox::toggled, this, [this](bool on) { OnOrderToolWise(on); });
    connect(m_pPreviewButton, &QPushButton::clicked, this, [this] { OnToolpathPreview(); });
    connect(m_pTreeCtrl, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(m_pTreeCtrl, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    Fill();
}

namespace detail_ctavooperationpage {

// What the tree shows of the list, as one text to compare.
std::string ShownEntries(const std::vector<optree::SequenceEntry>& entries)
{
    std::string text;
    // The control characters keep fields and entries apart. Without them number 1 with name "2x"
    // and number 12 with name "x" would give the same text.
    for (const optree::SequenceEntry& e : entries)
        text += std::to_string(e.number) + '\x1f' + e.name + '\x1f' + std::to_string(e.toolNumber) + '\x1f' +
                e.toolText + '\x1f' + e.keptToolId + '\x1e';
    return text;
}

}  // namespace detail_ctavooperationpage

// Compares with the text stored by the last RebuildTree, not with the widget. The insertion
// position and the tool order are not part of that text, so a change in them alone goes unnoticed
// here. An empty list matches a tree built without a document, since both give an empty text.
bool CTAVOOperationPage::ShowsSameAs(const COperationList& list) const
{
    return detail_ctavooperationpage::ShownEntries(optree::EntriesFromOperationList(list)) == m_strShownEntries;
}

void CTAVOOperationPage::RebuildTree()
{
    CTAVOView* view = GetActiveTAVOView();
    CTAVODoc* document = view ? view->GetDocument() : nullptr;
    // Without a view there is no insertion position, and the end of the program stands in as the
    // current item.
    const int current = view ? view->m_nInsertPosition : optree::kEndOfProgramNumber;
    m_strShownEntries.clear();
    if (document == nullptr) {
        m_tree = optree::OperationTree();
    } else {
        const auto entries = optree::EntriesFromOperationList(document->Job().Operations());
        m_strShownEntries = detail_ctavooperationpage::ShownEntries(entries);
        m_tree = m_bToolOrder ? optree::BuildTreeByTool(entries, current)
                              : optree::BuildTreeByOperation(entries, current);
    }
    Fill();
}

void CTAVOOperationPage::Fill()
{
    // Clearing the widget may change its selection; blocked signals keep that from reaching
    // OnSelectionChanged while nodes and items do not match.
    const QSignalBlocker block(m_pTreeCtrl);
    m_pTreeCtrl->clear();
    m_items.assign(m_tree.Nodes().size(), nullptr);
    for (std::size_t i = 0; i < m_tree.Nodes().size(); ++i) {
        const optree::TreeNode& node = m_tree.Nodes()[i];
        // A parent's item is looked up by index, so the nodes must be ordered with each parent
        // before its children; otherwise the entry would still be null.
        QTreeWidgetItem* item = node.parent < 0 ? new QTreeWidgetItem(m_pTreeCtrl)
                                                : new QTreeWidgetItem(m_items[static_cast<std::size_t>(node.parent)]);
        item->setText(0, QString::fromStdString(node.ShownText()));
        item->setIcon(0, platform::TreeImageIcon(node.image));
        item->setData(0, Qt::UserRole, static_cast<uint>(node.data));
        // SelectedNode reads this index back to get from a widget item to its node.
        item->setData(0, Qt::UserRole + 1, static_cast<int>(i));
        m_items[i] = item;
    }
    m_pTreeCtrl->expandAll();
    // The new items start unselected, and -1 makes OnEdit do nothing until an item is chosen.
    m_nSelectedNumber = -1;
    m_nSelectedKind = -1;
}

void CTAVOOperationPage::OnOrderToolWise(bool byTool)
{
    m_bToolOrder = byTool;
    // True when the call came from code and not from the box. The blocked signal keeps setChecked
    // from calling this method a second time.
    if (m_pOrderBox->isChecked() != byTool) {
        const QSignalBlocker block(m_pOrderBox);
        m_pOrderBox->setChecked(byTool);
    }
    RebuildTree();
    if (CTAVOView* view = GetActiveTAVOView())
        view->m_bPropagateTool = byTool ? 1 : 0;
}

int CTAVOOperationPage::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = m_pTreeCtrl->selectedItems();
    if (selected.isEmpty())
        return -1;
    return selected.front()->data(0, Qt::UserRole + 1).toInt();
}

void CTAVOOperationPage::OnSelectionChanged()
{
    const int node = SelectedNode();
    // When the selection is merely cleared, the last number and kind stay stored and nothing is
    // sent.
    if (node < 0)
        return;
    m_nSelectedNumber = m_tree.Node(node).Number();
    m_nSelectedKind = m_tree.Node(node).Kind();
    if (CTAVOView* view = GetActiveTAVOView())
        Send(optree::SelectionRequest(m_nSelectedNumber, m_nSelectedKind, view->GetWorkingMode()));
}

bool CTAVOOperationPage::SelectNumber(int number, int kind)
{
    for (std::size_t i = 0; i < m_tree.Nodes().size(); ++i) {
        const optree::TreeNode& n = m_tree.Nodes()[i];
        if (n.Number() == number && n.Kind() == kind) {
            // Changing the current item fires the selection signal, so a selection made from code
            // also sends the view its selection request, just as a click does.
            m_pTreeCtrl->setCurrentItem(m_items[i]);
            m_items[i]->setSelected(true);
            return true;
        }
    }
    return false;
}

void CTAVOOperationPage::Send(const optree::PageRequest& request)
{
    // Message 0 stands for a request with nothing to send.
    if (request.message == 0)
        return;
    if (!request.post) {
        if (CTAVOView* view = GetActiveTAVOView())
            view->OnPaneMessage(request.message, request.wParam, request.lParam);
        return;
    }
    // A posted request runs only when control is back in the event loop, after the present handler
    // has ended. The lambda holds its own copy of the request and asks for the active view again,
    // as that may have changed or gone by then. With the page as context, Qt drops the call if the
    // page is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [request] {
            if (CTAVOView* view = GetActiveTAVOView())
                view->OnPaneMessage(request.message, request.wParam, request.lParam);
        },
        Qt::QueuedConnection);
}

void CTAVOOperationPage::OnEdit()
{
    CTAVOView* view = GetActiveTAVOView();
    if (view == nullptr || m_nSelectedNumber < 0)
        return;
    Send(optree::EditRequest(m_nSelectedNumber, m_nSelectedKind, view->GetWorkingMode()));
}

void CTAVOOperationPage::OnMenuCommand(int command)
{
    if (command == optree::kCmdEdit) {
        OnEdit();
        return;
    }
    // The mark moves to the selected item before the view gets the insert request.
    if (command == optree::kCmdInsert)
        MarkCurrentItem(m_nSelectedNumber);
    Send(optree::MenuRequest(command, m_nSelectedNumber, m_nSelectedKind));
}

void CTAVOOperationPage::OnToolpathPreview()
{
    CTAVOView* view = GetActiveTAVOView();
    // The preview cannot be switched in working mode 2.
    if (view == nullptr || view->GetWorkingMode() == 2)
        return;
    // Each click flips the view's flag, and the message follows for off as well as on. Number and
    // kind are both -1 if nothing was selected since the last Fill.
    view->m_bOperationPreview = view->m_bOperationPreview ? 0 : 1;
    view->OnPaneMessage(optree::kWmUser + 118, m_nSelectedNumber, m_nSelectedKind);
}

void CTAVOOperationPage::MarkCurrentItem(int number)
{
    m_tree.MoveMark(number);
    // Only the texts are renewed, which leaves selection and expanded branches as they are; a Fill
    // would lose the selection. The items run parallel to the nodes, index by index.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setText(0, QString::fromStdString(m_tree.Nodes()[i].ShownText()));
}

void CTAVOOperationPage::DeleteSelectedItem()
{
    const int node = SelectedNode();
    if (node < 0)
        return;
    // Removes the entry from the page's nodes only; the job's operation list is not touched. Fill
    // must follow, because the indices stored in the items no longer fit the shortened node array.
    m_tree.DeleteNode(node);
    Fill();
}

void CTAVOOperationPage::EnableControls(bool enable)
{
    m_pTreeCtrl->setEnabled(enable);
    m_pOrderBox->setEnabled(enable);
    m_pPreviewButton->setEnabled(enable);
}

std::vector<optree::MenuEntry> CTAVOOperationPage::MenuEntries() const
{
    const int node = SelectedNode();
    CTAVOView* view = GetActiveTAVOView();
    // Stays -1 unless the selected number belongs to an operation in the list that is a single
    // motion; only then does the motion type influence the menu.
    int motionType = -1;
    if (node >= 0 && view && view->GetDocument()) {
        const int number = m_tree.Node(node).Number();
        if (CMachiningBase* item = view->GetDocument()->Job().Operations().FindOperation(number);
            item && item->GetKind() == CMachiningBase::KIND_SINGLE_MOTION)
            motionType = item->GetMotionType();
    }
    return optree::ContextMenu(m_tree, node, view != nullptr, view ? view->GetWorkingMode() : 1, m_bToolOrder,
                               motionType);
}

void CTAVOOperationPage::ShowMenuAt(const QPoint& globalPos)
{
    const std::vector<optree::MenuEntry> entries = MenuEntries();
    if (entries.empty())
        return;
    QMenu menu(this);
    for (const optree::MenuEntry& e : entries) {
        QAction* action = menu.addAction(QString::fromLatin1(detail_CTAVOOperationPage::MenuText(e.command)));
        action->setData(e.command);
        action->setEnabled(e.enabled);
    }
    // exec waits until the menu closes and gives null when it was dismissed, so no command runs
    // then.
    if (QAction* chosen = menu.exec(globalPos))
        OnMenuCommand(chosen->data().toInt());
}

void CTAVOOperationPage::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint inTree = m_pTreeCtrl->viewport()->mapFromGlobal(event->globalPos());
    // A click on the empty area below the items opens no menu.
    if (QTreeWidgetItem* item = m_pTreeCtrl->itemAt(inTree)) {
        // The item under the pointer is selected first, so that the stored number and kind, and
        // with them the menu entries and the chosen command, belong to it.
        if (!item->isSelected())
            m_pTreeCtrl->setCurrentItem(item);
        ShowMenuAt(event->globalPos());
    }
}

void CTAVOOperationPage::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert) {
        if (QTreeWidgetItem* item = m_pTreeCtrl->currentItem()) {
            // The keyboard has no pointer position, so the menu opens at the middle of the current
            // item. The rectangle is in viewport coordinates and must be mapped from the viewport.
            const QRect r = m_pTreeCtrl->visualItemRect(item);
            ShowMenuAt(m_pTreeCtrl->viewport()->mapToGlobal(r.center()));
            return;
        }
    }
    QWidget::keyReleaseEvent(event);
}
