/*
 * Lets the user pick operations in a check tree that is built from a selection model and read back
 * into it. A plane or table position chosen in the dialog narrows the sequence, the model is
 * filled from what is left, and the tree is rebuilt from the model. Checks live in the tree until
 * ChecksFromTree copies them to the model, which must happen before Apply turns them into sequence
 * flags. The sequence is the caller's own vector, held by reference, so it must outlive the
 * dialog.
 */
#include "simulation/ui/CSimSelectOprnsDlg.h"

#include <QMouseEvent>

#include <cmath>
#include <cstdio>

#include "platform/ui/DataExchange.h"
#include "platform/ui/CCheckTreeCtrl.h"
#include "platform/ui/TreeImages.h"

namespace simulation {

namespace detail_csimselectoprnsdlg {

void AddNodes(QTreeWidget& tree, QTreeWidgetItem* parent,
              const std::vector<std::unique_ptr<SelectionNode>>& nodes)
{
    // Children are added in the order of the nodes, so child i of an item belongs to children[i]
    // of its node. CopyChecks finds its way back by that index alone, and sorting or filtering the
    // tree would break it. A null parent makes top-level items.
    for (const auto& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, QString::fromStdString(node->text));
        item->setData(0, CSimSelectOprnsDlg::kDataRole, node->data);
        item->setData(0, CSimSelectOprnsDlg::kImageRole, node->image);
        item->setIcon(0, platform::TreeImageIcon(node->image));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, node->checked ? Qt::Checked : Qt::Unchecked);
        AddNodes(tree, item, node->children);
        item->setExpanded(node->expanded);
    }
}

// The tree items mirror the model's nodes one for one.
void CopyChecks(QTreeWidgetItem& item, SelectionNode& node)
{
    // Anything but fully checked, a partly checked parent included, counts as unchecked. The loop
    // stops at the shorter of the two child lists.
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
    SetHelpContext(platform::kDialogHelpBase + IDD);
    m_pTree = new CCheckTreeCtrl(this);
    AddControl(IDC_TREE, m_pTree);
    AddCheckBox(IDC_TOOL_WISE, "&Tool wise");
    BeginRow();
    AddButton(IDC_SELECT_ALL, "&Select all");
    AddButton(IDC_DESELECT_ALL, "&Deselect all");
    EndRow();
    BeginGroup(IDC_PLANE_GROUP, "Plane");
    AddRadioButton(IDC_PLANE_XY, "xy-plane", true);
    AddRadioButton(IDC_PLANE_YZ, "yz-plane");
    AddRadioButton(IDC_PLANE_XZ, "xz-plane");
    AddListBox(IDC_TABLE_POSITIONS);
    EndGroup();
    AddOkCancel();
    OnClicked(IDC_PLANE_XY, [this] { OnPlane(0); });
    OnClicked(IDC_PLANE_YZ, [this] { OnPlane(1); });
    OnClicked(IDC_PLANE_XZ, [this] { OnPlane(2); });
    OnSelChange(IDC_TABLE_POSITIONS, [this] { OnTablePosition(); });
    OnClicked(IDC_TOOL_WISE, [this] { OnToolWise(); });
    OnClicked(IDC_SELECT_ALL, [this] { m_pTree->SetAllChecks(true); });
    OnClicked(IDC_DESELECT_ALL, [this] { m_pTree->SetAllChecks(false); });
}

void CSimSelectOprnsDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Check(IDC_TOOL_WISE, m_bToolWise);
}

void CSimSelectOprnsDlg::SetTablePositions(std::vector<SelectionTablePosition> positions,
                                           std::vector<SelectionLocation> locations)
{
    m_positions = std::move(positions);
    m_locations = std::move(locations);
}

bool CSimSelectOprnsDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    m_bHasTablePositions = m_positions.empty() ? 0 : 1;
    m_bHasMachiningLocations = m_locations.empty() ? 0 : 1;
    // Without table positions the plane and table controls have nothing to
    // choose from.
    for (int id : {int(IDC_PLANE_GROUP), int(IDC_PLANE_XY), int(IDC_PLANE_YZ), int(IDC_PLANE_XZ), int(IDC_TABLE_POSITIONS)})
        ShowDlgItem(id, m_bHasTablePositions != 0);
    // OnPlane fills the list, chooses a position and ends in FillTree, so this path returns
    // without filling the tree again. A plane outside 0 to 2 falls through and shows the whole
    // sequence while no position is chosen.
    if (m_bHasTablePositions != 0 && m_nPlane >= 0 && m_nPlane <= 2) {
        static const int kPlaneIds[3] = {IDC_PLANE_XY, IDC_PLANE_YZ, IDC_PLANE_XZ};
        // The ids are not in order: one check, the group unchecks the others.
        CheckDlgButton(kPlaneIds[m_nPlane], platform::BST_CHECKED);
        OnPlane(m_nPlane);
        return true;
    }
    FillTree();
    return true;
}

void CSimSelectOprnsDlg::OnPlane(int plane)
{
    // Rebuilds the position list for the plane and keeps the table angle if it can. With
    // m_dTableAngle at 90 and positions at 0 and 90, the second is chosen; with only 0 and 45 the
    // first is, and OnTablePosition then sets m_dTableAngle to 0. A plane without positions leaves
    // index -1, which empties the tree.
    m_nPlane = plane;
    m_nTablePositionId = -1;
    ResetContent(IDC_TABLE_POSITIONS);
    int chosen = -1;
    for (const SelectionTablePosition& p : TablePositionsOfPlane(plane, m_locations, m_positions)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.5lf", p.angle);
        const int index = AddString(IDC_TABLE_POSITIONS, text);
        // The id goes with the entry because the text is rounded to five decimals and can't
        // identify the position.
        SetItemData(IDC_TABLE_POSITIONS, index, p.id);
        if (chosen < 0 && std::fabs(p.angle - m_dTableAngle) <= 1e-5)
            chosen = index;
    }
    if (chosen < 0 && GetCount(IDC_TABLE_POSITIONS) > 0)
        chosen = 0;
    SetCurSel(IDC_TABLE_POSITIONS, chosen);
    OnTablePosition();
}

void CSimSelectOprnsDlg::OnTablePosition()
{
    const int index = GetCurSel(IDC_TABLE_POSITIONS);
    if (index < 0) {
        m_nTablePositionId = -1;
        if (m_bHasTablePositions != 0) {
            // The model is emptied together with the tree so that the two still match. OnOK sees
            // no top-level items then and leaves the sequence and the selection results as they
            // were.
            m_model = OperationSelectionTree();
            m_pTree->clear();
            return;
        }
    } else {
        m_nTablePositionId = static_cast<int>(GetItemData(IDC_TABLE_POSITIONS, index));
        for (const SelectionTablePosition& p : m_positions)
            if (p.id == m_nTablePositionId)
                m_dTableAngle = p.angle;
    }
    FillTree();
}

void CSimSelectOprnsDlg::FillTree()
{
    // A position id of -1 means no filter, which is the usual case when the set-up has no table
    // positions.
    const std::vector<SequenceItem> shown =
        m_nTablePositionId >= 0 ? ItemsInPlaneAndAngle(m_sequence, m_nPlane, m_dTableAngle)
                                : m_sequence;
    if (m_bToolWise)
        m_model.FillToolWise(shown, m_tools, m_bAllSelected != 0);
    else
        m_model.FillOperationWise(shown, m_bAllSelected != 0);
    // The items hold copies of the nodes' values and no pointers to them, so the model can be
    // refilled while the old items still exist.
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
    // Apply writes to its arguments, so it gets local copies here; m_bAllSelected and
    // m_nFirstSelectedId keep their values until OK.
    bool all = m_bAllSelected != 0;
    int first = m_nFirstSelectedId;
    std::vector<SequenceItem> working =
        m_nTablePositionId >= 0 ? ItemsInPlaneAndAngle(m_sequence, m_nPlane, m_dTableAngle)
                                : m_sequence;
    m_model.Apply(working, all, first);
    m_bToolWise = IsDlgButtonChecked(IDC_TOOL_WISE) == platform::BST_CHECKED ? 1 : 0;
    // The user's checks reach the new tree through `working`, so false is passed where FillTree
    // passes m_bAllSelected.
    if (m_bToolWise)
        m_model.FillToolWise(working, m_tools, false);
    else
        m_model.FillOperationWise(working, false);
    m_pTree->clear();
    detail_csimselectoprnsdlg::AddNodes(*m_pTree, nullptr, m_model.Roots());
}

void CSimSelectOprnsDlg::mousePressEvent(QMouseEvent* event)
{
    // Ctrl with the right button clears all checks. Both tests are for equality, so a second mouse
    // button held down or Shift added to Ctrl does nothing extra.
    if (event->buttons() == Qt::RightButton && event->modifiers() == Qt::ControlModifier)
        m_pTree->SetAllChecks(false);
    platform::Dialog::mousePressEvent(event);
}

void CSimSelectOprnsDlg::OnOK()
{
    // An angle has no meaning without table positions, so callers read 0 and not a value left from
    // before.
    if (!m_bHasTablePositions)
        m_dTableAngle = 0.0;
    if (m_pTree->topLevelItemCount() > 0) {
        ChecksFromTree();
        bool all = m_bAllSelected != 0;
        // This time the caller's sequence is changed. The flag passes through a bool because the
        // member is an int.
        m_model.Apply(m_sequence, all, m_nFirstSelectedId);
        m_bAllSelected = all ? 1 : 0;
    }
    platform::Dialog::OnOK();
}

}  // namespace simulation
