#include "simulation/ui/CSimSelectOprnsDlg.h"

#include <QMouseEvent>

#include "platform/ui/DataExchange.h"
#include "simulation/ui/CCheckTreeCtrl.h"

namespace simulation {

namespace detail_csimselectoprnsdlg {

void AddNodes(QTreeWidget& tree, QTreeWidgetItem* parent,
              const std::vector<std::unique_ptr<SelectionNode>>& nodes)
{
    for (const auto& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, QString::fromStdString(node->text));
        item->setData(0, CSimSelectOprnsDlg::kDataRole, node->data);
        item->setData(0, CSimSelectOprnsDlg::kImageRole, node->image);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, node->checked ? Qt::Checked : Qt::Unchecked);
        AddNodes(tree, item, node->children);
        item->setExpanded(node->expanded);
    }
}

// The tree items mirror the model's nodes one for one.
void CopyChecks(QTreeWidgetItem& item, SelectionNode& node)
{
    node.checked = item.checkState(0) == Qt::Checked;
    for (int i = 0; i < item.childCount() && i < static_cast<int>(node.children.size()); ++i)
        CopyChecks(*item.child(i), *node.children[static_cast<size_t>(i)]);
}

}  // namespace detail_csimselectoprnsdlg

CSimSelectOprnsDlg::CSimSelectOprnsDlg(std::vector<SequenceItem>& sequence,
                                       std::vector<SelectionTool> tools, QWidget* parent)
    : platform::Dialog(parent, "Select operations for simulation"),
      m_sequence(sequence),
      m_tools(std::move(tools))
{
    m_pTree = new CCheckTreeCtrl(this);
    AddControl(IDC_TREE, m_pTree);
    AddCheckBox(IDC_TOOL_WISE, "&Tool wise");
    BeginRow();
    AddButton(IDC_SELECT_ALL, "&Select all");
    AddButton(IDC_DESELECT_ALL, "&Deselect all");
    EndRow();
    AddOkCancel();
    OnClicked(IDC_TOOL_WISE, [this] { OnToolWise(); });
    OnClicked(IDC_SELECT_ALL, [this] { m_pTree->SetAllChecks(true); });
    OnClicked(IDC_DESELECT_ALL, [this] { m_pTree->SetAllChecks(false); });
}

void CSimSelectOprnsDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Check(IDC_TOOL_WISE, m_bToolWise);
}

bool CSimSelectOprnsDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    FillTree();
    return true;
}

void CSimSelectOprnsDlg::FillTree()
{
    if (m_bToolWise)
        m_model.FillToolWise(m_sequence, m_tools, m_bAllSelected != 0);
    else
        m_model.FillOperationWise(m_sequence, m_bAllSelected != 0);
    m_pTree->clear();
    detail_csimselectoprnsdlg::AddNodes(*m_pTree, nullptr, m_model.Roots());
}

void CSimSelectOprnsDlg::ChecksFromTree()
{
    const auto& roots = m_model.Roots();
    for (int i = 0; i < m_pTree->topLevelItemCount() && i < static_cast<int>(roots.size()); ++i)
        detail_csimselectoprnsdlg::CopyChecks(*m_pTree->topLevelItem(i), *roots[static_cast<size_t>(i)]);
}

void CSimSelectOprnsDlg::OnToolWise()
{
    // The checks made so far carry over into the other order; the sequence
    // itself changes only on OK.
    ChecksFromTree();
    bool all = m_bAllSelected != 0;
    int first = m_nFirstSelectedId;
    std::vector<SequenceItem> working = m_sequence;
    m_model.Apply(working, all, first);
    m_bToolWise = IsDlgButtonChecked(IDC_TOOL_WISE) == platform::BST_CHECKED ? 1 : 0;
    if (m_bToolWise)
        m_model.FillToolWise(working, m_tools, false);
    else
        m_model.FillOperationWise(working, false);
    m_pTree->clear();
    detail_csimselectoprnsdlg::AddNodes(*m_pTree, nullptr, m_model.Roots());
}

void CSimSelectOprnsDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::RightButton && event->modifiers() == Qt::ControlModifier)
        m_pTree->SetAllChecks(false);
    platform::Dialog::mousePressEvent(event);
}

void CSimSelectOprnsDlg::OnOK()
{
    if (!m_bHasTablePositions)
        m_dTableAngle = 0.0;
    if (m_pTree->topLevelItemCount() > 0) {
        ChecksFromTree();
        bool all = m_bAllSelected != 0;
        m_model.Apply(m_sequence, all, m_nFirstSelectedId);
        m_bAllSelected = all ? 1 : 0;
    }
    platform::Dialog::OnOK();
}

}  // namespace simulation
