/*
 * Keeps the library, tool type, material and tool controls of a host dialog in step with the sheet
 * data. Control runs downwards: a library rebuilds the tree, a tree selection refills the material
 * and tool lists, and the chosen tool row reaches the picture. Each step stores its id in the
 * shared data, where the next one reads it. The database tables fill the controls through list
 * adapters looked up by control id. CreateTree has to run before the first fill, because the
 * tree's selection signal drives the lower half of the chain.
 */
#include "tools/selection/ui/ToolChoiceControls.h"

#include <QTreeWidget>

#include "platform/base/MessageService.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TreeImages.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"
#include "tools/selection/CToolSheetData.h"
#include "tools/model/OperationToolRules.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/selection/ui/CToolDataWnd.h"
#include "tools/selection/ui/ReferenceEdgePicture.h"
#include "tools/model/ToolClasses.h"

namespace detail_ToolChoiceControls {

// Holds 1 on a class root and 0 on a tool type below it. It is needed because Qt::UserRole carries
// a class number on the one and a type id on the other.
constexpr int kClassRole = Qt::UserRole + 1;

// The first entry that begins with the text (case-insensitive), else the
// first entry; -1 for an empty list.
int FindPrefix(platform::Dialog& dialog, int id, const std::string& text)
{
    const int count = dialog.GetCount(id);
    if (count == 0)
        return -1;
    if (!text.empty()) {
        const QString wanted = QString::fromStdString(text);
        // The earliest match wins, not the closest: with "T10" listed before "T1", the text "T1"
        // selects "T10".
        for (int i = 0; i < count; ++i)
            if (QString::fromStdString(dialog.GetItemText(id, i)).startsWith(wanted, Qt::CaseInsensitive))
                return i;
    }
    return 0;
}

}  // namespace detail_ToolChoiceControls

// A combo box or list box of the host as the database fills it.
class ToolChoiceControls::DialogList : public tooldb::ToolDbList {
public:
    DialogList(platform::Dialog& dialog, int id) : dialog_(dialog), id_(id) {}
    void Clear() override { dialog_.ResetContent(id_); }
    void AddItem(const std::string& text, long item, const std::string&) override
    {
        // The id is attached at the index AddString returns, so it stays with its text wherever
        // the control puts the entry.
        const int index = dialog_.AddString(id_, text);
        dialog_.SetItemData(id_, index, item);
    }
    void AddChild(long, const std::string&, long, int) override {}

private:
    platform::Dialog& dialog_;
    int id_;
};

// The tool type tree: children go under the root item of their class.
class ToolChoiceControls::TreeList : public tooldb::ToolDbList {
public:
    explicit TreeList(ToolChoiceControls& owner) : owner_(owner) {}
    void Clear() override
    {
        // The roots map points at items that clear() deletes, so the two are emptied together.
        owner_.tree_->clear();
        owner_.roots_.clear();
    }
    // Root items come from AddToolClassItem, so plain rows are ignored here.
    void AddItem(const std::string&, long, const std::string&) override {}
    void AddChild(long parent, const std::string& text, long item, int image) override
    {
        // A type whose class has no root is dropped, so the root must be registered before its
        // types are filled in.
        auto it = owner_.roots_.find(parent);
        if (it == owner_.roots_.end())
            return;
        auto* child = new QTreeWidgetItem(it->second, {QString::fromStdString(text)});
        child->setIcon(0, platform::TreeImageIcon(image));
        child->setData(0, Qt::UserRole, static_cast<qlonglong>(item));
        child->setData(0, detail_ToolChoiceControls::kClassRole, 0);
    }

private:
    ToolChoiceControls& owner_;
};

// The tree adapter is made before the tree exists; it reaches tree_ through its owner at each
// call, so only the first fill needs the tree.
ToolChoiceControls::ToolChoiceControls(toolselection::CToolSheetData& data, platform::Dialog& host,
                                       platform::Database* db, Options options)
    : data_(data), host_(host), db_(db), options_(options)
{
    lists_[6377] = new DialogList(host, 6377);
    lists_[5013] = new DialogList(host, 5013);
    lists_[6857] = new DialogList(host, 6857);
    lists_[6851] = new TreeList(*this);
}

ToolChoiceControls::~ToolChoiceControls()
{
    // The adapters are owned here; the controls they fill are not deleted with them.
    for (auto& entry : lists_)
        delete entry.second;
}

QTreeWidget* ToolChoiceControls::CreateTree()
{
    tree_ = new QTreeWidget;
    tree_->setHeaderHidden(true);
    tree_->setIconSize(QSize(17, 16));
    host_.AddControl(6851, tree_);
    // Selecting an item from code raises this signal as a click does, so setCurrentItem runs the
    // whole lower chain before it returns. The handler captures this object, which must therefore
    // live as long as the tree can change its selection.
    QObject::connect(tree_, &QTreeWidget::currentItemChanged, &host_,
                     [this](QTreeWidgetItem*, QTreeWidgetItem*) { OnTreeSelection(); });
    return tree_;
}

tooldb::ToolDbList* ToolChoiceControls::FindList(int id)
{
    auto it = lists_.find(id);
    return it == lists_.end() ? nullptr : it->second;
}

void ToolChoiceControls::FillLibraryCombo()
{
    // The first fill of a sheet opened on a job's tool shows that tool's
    // library, type and name and leaves the tool as it is: only a pick of
    // the user's puts a library row into it.
    struct KeepScope {
        // Puts the flag back on every way out, including the early return for an empty combo.
        bool& flag;
        bool saved;
        ~KeepScope() { flag = saved; }
    } keep{keepTool_, keepTool_};
    // True only for the first fill of a tool being modified. The lists below are filled during
    // this call, so they see the flag; a library picked later runs with it off again.
    keepTool_ = data_.m_bModify != 0 && !filledOnce_;
    filledOnce_ = true;
    CToolMfrTable libraries(db_);
    libraries.FillManufacturerList(6377, 1, this, 0);
    const int none = host_.AddString(6377, "NONE");
    // The entry carries -1, the value that also stands for no selection, so choosing it stores "no
    // library" without a special case.
    host_.SetItemData(6377, none, -1);
    std::string name;
    // Without a library id the name stays empty, and FindPrefix then settles on the first entry.
    if (data_.m_nManufacturerId > 0)
        libraries.GetManufacturerName(data_.m_nManufacturerId, name);
    const int index = detail_ToolChoiceControls::FindPrefix(host_, 6377, name);
    if (index < 0) {
        data_.m_nManufacturerId = -1;
        return;
    }
    host_.SetCurSel(6377, index);
    OnLibrarySelected();
}

void ToolChoiceControls::OnLibrarySelected()
{
    const int index = host_.GetCurSel(6377);
    data_.m_nManufacturerId = index < 0 ? -1 : static_cast<long>(host_.GetItemData(6377, index));
    // Emptied here rather than left to the tree: when no type gets selected, nothing further down
    // would clear the previous library's rows.
    host_.ResetContent(6857);
    host_.ResetContent(5013);
    FillToolTree();
}

QTreeWidgetItem* ToolChoiceControls::AddToolClassItem(int toolClass)
{
    auto* item = new QTreeWidgetItem(tree_, {QString::fromStdString(GetToolClassDisplayName(toolClass))});
    item->setIcon(0, platform::TreeImageIcon(platform::ToolClassTreeImage(toolClass)));
    item->setData(0, Qt::UserRole, toolClass);
    item->setData(0, detail_ToolChoiceControls::kClassRole, 1);
    // TreeList::AddChild finds the parent of each type through this entry.
    roots_[toolClass] = item;
    return item;
}

void ToolChoiceControls::FillToolTree()
{
    // Emptying the tree drops its selection, which forgets the class; the
    // class of a tool being modified is the tool's whatever the library.
    const int modifiedClass = data_.m_nToolClass;
    FindList(6851)->Clear();
    const int kind = data_.m_nOperationType;
    std::vector<int> classes = toolselection::AllowedToolClasses(kind);
    std::vector<unsigned> bases = toolselection::FormBaseClasses(kind);
    const toolselection::OperationToolRule* rule = toolselection::FindOperationToolRule(kind);
    // Only the single-dialog form takes the rule's own classes and form bases, and only for a kind
    // whose rule says they differ.
    if (options_.treeForm == 1 && rule != nullptr && rule->dialogTreeDiffers) {
        classes = rule->dialogClasses;
        bases = rule->dialogFormBases;
    }
    const long library = data_.m_nManufacturerId;
    auto addClass = [&](int toolClass) {
        QTreeWidgetItem* root = AddToolClassItem(toolClass);
        CToolTypeTable(db_).FillToolTypeList(library, toolClass, this, 6851, 4, toolClass);
        return root;
    };
    // Tested before m_bModify, so a tool change motion lists each of its classes even when a tool
    // is being modified.
    if (kind == toolselection::kToolChangeMotion) {
        for (int toolClass : classes) {
            QTreeWidgetItem* root = addClass(toolClass);
            if (options_.treeForm == 0 && toolClass == data_.m_nToolClass) {
                root->setExpanded(true);
                SelectToolTypeItem(data_.treeText, true);
            }
        }
    } else if (data_.m_bModify != 0) {
        data_.m_nToolClass = modifiedClass;
        bool allowed = false;
        for (int toolClass : classes)
            allowed = allowed || toolClass == data_.m_nToolClass;
        // A modified tool of a class this operation does not take leaves the tree empty after the
        // message. Otherwise its class is the only root shown.
        if (!allowed) {
            platform::ShowMessageId(50225, platform::MB_OK);
            return;
        }
        QTreeWidgetItem* root = addClass(data_.m_nToolClass);
        root->setExpanded(true);
        SelectToolTypeItem(data_.treeText, true);
    } else {
        for (int toolClass : classes)
            addClass(toolClass);
        // A new tool starts on the first type of the first class, and selecting it fills the
        // lists. If that class has no types, nothing is selected and the lists stay empty.
        if (tree_->topLevelItemCount() > 0) {
            QTreeWidgetItem* first = tree_->topLevelItem(0);
            first->setExpanded(true);
            if (first->childCount() > 0)
                tree_->setCurrentItem(first->child(0));
        }
    }
    // A modified tool keeps the form base classes already in the data, except in a tool change
    // motion.
    if (data_.m_bModify == 0 || kind == toolselection::kToolChangeMotion)
        data_.m_arrFormBaseClasses = bases;
}

// Compares whole names, ignoring case, through all classes in tree order and takes the first
// match. By the time it returns true, the selection handler has already refilled the lists.
bool ToolChoiceControls::SelectToolTypeItem(const std::string& name, bool report)
{
    const QString wanted = QString::fromStdString(name);
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree_->topLevelItem(i);
        for (int k = 0; k < root->childCount(); ++k) {
            if (root->child(k)->text(0).compare(wanted, Qt::CaseInsensitive) == 0) {
                root->setExpanded(true);
                tree_->setCurrentItem(root->child(k));
                return true;
            }
        }
    }
    if (report)
        platform::ShowMessageId(50286, platform::MB_OK);
    return false;
}

void ToolChoiceControls::OnTreeSelection()
{
    QTreeWidgetItem* item = tree_->currentItem();
    // No current item means neither class nor type; both go to -1 so that no earlier choice
    // lingers.
    if (item == nullptr) {
        data_.m_nToolClass = -1;
        data_.m_nToolTypeId = -1;
        return;
    }
    // A class alone is not a complete choice: the lists are emptied and the type is -1, and
    // CheckChoice turns such a selection down.
    if (item->data(0, detail_ToolChoiceControls::kClassRole).toInt() == 1) {
        data_.m_nToolClass = item->data(0, Qt::UserRole).toInt();
        data_.treeText = item->text(0).toStdString();
        host_.ResetContent(6857);
        host_.ResetContent(5013);
        data_.m_nToolTypeId = -1;
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    OnToolTypeChosen(static_cast<long>(item->data(0, Qt::UserRole).toLongLong()),
                     parent->data(0, Qt::UserRole).toInt(), parent->text(0).toStdString());
}

void ToolChoiceControls::OnToolTypeChosen(long toolTypeId, int toolClass, const std::string& classText)
{
    // Stored first, because both fills below read the type and class from the data.
    data_.m_nToolTypeId = toolTypeId;
    data_.m_nToolClass = toolClass;
    data_.treeText = classText;
    // The job's own tool survives the first fill only if it exists and has the chosen class; in
    // any other case a new working tool is made.
    if (!keepTool_ || data_.GetWorkingTool() == nullptr || data_.GetWorkingTool()->GetToolClass() != toolClass)
        data_.CreateWorkingTool();
    FillMaterialList();
    FillToolList();
}

void ToolChoiceControls::FillMaterialList()
{
    CToolMaterialTable materials(db_);
    host_.ResetContent(6857);
    materials.FillMaterialList(data_.m_nManufacturerId, data_.m_nToolTypeId, 6857, 2, this);
    std::string name;
    materials.GetMaterialName(data_.m_nToolMaterialId, name);
    const int index = detail_ToolChoiceControls::FindPrefix(host_, 6857, name);
    if (index < 0) {
        data_.m_nToolMaterialId = -1;
        return;
    }
    host_.SetCurSel(6857, index);
    OnMaterialSelected();
}

void ToolChoiceControls::OnMaterialSelected()
{
    const int index = host_.GetCurSel(6857);
    if (index < 0) {
        data_.m_nToolMaterialId = -1;
        return;
    }
    // Id and name are stored together: the id selects the entry again on the next fill, the name
    // is what CheckChoice tests.
    data_.m_nToolMaterialId = static_cast<long>(host_.GetItemData(6857, index));
    data_.toolMaterialName = host_.GetItemText(6857, index);
}

void ToolChoiceControls::FillToolList()
{
    const int toolClass = data_.m_nToolClass;
    host_.ResetContent(5013);
    // The list is already empty at this point, so an unknown class shows no rows of the previous
    // one.
    if (!toolclass::IsKnown(toolClass))
        return;
    CToolTable tools(toolClass, db_);
    if (toolClass == toolclass::kForm)
        tools.FillFormToolList(data_.m_nManufacturerId, data_.m_nToolTypeId, this, 5013, 2,
                               data_.m_arrFormBaseClasses);
    else
        tools.FillToolList(data_.m_nManufacturerId, data_.m_nToolTypeId, this, 5013, 2);
    // Returns without OnToolChosen, so the tool id, the parameter block and the picture stay as
    // they were. The name has to match in full here, not just by its beginning.
    if (keepTool_) {
        // The library's row of the same name, when there is one, is shown
        // chosen; none is copied.
        const QString wanted = QString::fromStdString(data_.selectedToolName);
        for (int i = 0; i < host_.GetCount(5013); ++i)
            if (QString::fromStdString(host_.GetItemText(5013, i)).compare(wanted, Qt::CaseInsensitive) == 0) {
                host_.SetCurSel(5013, i);
                break;
            }
        host_.SetDlgItemText(7124, data_.selectedToolName);
        return;
    }
    std::string name = data_.selectedToolName;
    // A stored tool id takes precedence: the table is asked for its name, and the remembered name
    // serves only when there is no id.
    if (data_.m_nToolId >= 0)
        CToolTable(toolClass, db_).GetToolName(data_.m_nToolId, name);
    const int index = detail_ToolChoiceControls::FindPrefix(host_, 5013, name);
    if (index >= 0)
        host_.SetCurSel(5013, index);
    // Also called with -1 for an empty list, which clears the tool id and the picture's tool.
    OnToolChosen(index);
}

void ToolChoiceControls::OnToolChosen(int index)
{
    if (index < 0) {
        data_.m_nToolId = -1;
        if (picture_ != nullptr)
            picture_->SetTool(nullptr);
        return;
    }
    data_.m_nToolId = static_cast<long>(host_.GetItemData(5013, index));
    // The row is copied before the picture is updated, since the working tool is built from the
    // parameter block. With the option off, the pick changes only the id and the name.
    if (options_.copyRowOnPick) {
        data_.CopyToolFromDatabase(db_);
        if (spindleChanged_)
            spindleChanged_();
    }
    UpdateToolPicture();
    data_.selectedToolName = host_.GetItemText(5013, index);
    host_.SetDlgItemText(7124, data_.selectedToolName);
}

void ToolChoiceControls::UpdateToolPicture()
{
    data_.UpdateToolPicture();
    // Handed over after the rebuild, so the picture points at the current working tool.
    if (picture_ != nullptr)
        picture_->SetTool(data_.GetWorkingTool());
}

namespace detail_ToolChoiceControls {

ToolChoiceControls::GeometryEditor& InstalledGeometryEditor()
{
    // One editor for the whole program, created empty on first use; EditToolGeometry does nothing
    // until one is installed.
    static ToolChoiceControls::GeometryEditor editor;
    return editor;
}

}  // namespace detail_ToolChoiceControls

void ToolChoiceControls::SetGeometryEditor(GeometryEditor editor)
{
    detail_ToolChoiceControls::InstalledGeometryEditor() = std::move(editor);
}

void ToolChoiceControls::EditToolGeometry()
{
    const GeometryEditor& editor = detail_ToolChoiceControls::InstalledGeometryEditor();
    // The block into the working tool first: the dialog shows what the picture shows.
    if (!editor || data_.UpdateToolPicture() != 1)
        return;
    CToolData* tool = data_.GetWorkingTool();
    if (tool == nullptr)
        return;
    // The dialog shows the name the sheet gives the tool.
    data_.selectedToolName = host_.GetDlgItemText(7124);
    if (!data_.selectedToolName.empty())
        tool->strToolId = data_.selectedToolName;
    tooldb::ToolDbRecord edited;
    // Remembered now because the loop below writes the edited columns, which can include the hand,
    // into the same block.
    const int handBefore = data_.block.hand;
    // On cancel the parameter block keeps its values.
    if (!editor(*tool, data_.block.hand, data_.m_nOperationType, &host_, edited))
        return;
    // The edits go into the block, not straight into the working tool; the UpdateToolPicture at
    // the end carries them over.
    for (const auto& [column, value] : edited.fields())
        CToolTable::ColumnToSheet(data_.m_nToolClass, column, value, data_.block);
    // A drill or tap made right- or left-hand turns the spindle its way, as a
    // picked tool of that hand would.
    if (data_.block.hand != handBefore) {
        data_.DeriveSpindleDirection();
        if (spindleChanged_)
            spindleChanged_();
    }
    // The name typed in the dialog is the operation's tool's name.
    if (edited.Has("strToolId")) {
        data_.selectedToolName = edited.GetText("strToolId");
        host_.SetDlgItemText(7124, data_.selectedToolName);
    }
    UpdateToolPicture();
}

void ToolChoiceControls::ApplyDefaults(const toolselection::ToolDefaultsChoice* defaults)
{
    if (data_.ApplyDefaults(defaults, db_))
        RestoreSelection();
}

void ToolChoiceControls::RestoreSelection()
{
    CToolTypeTable(db_).GetToolTypeName(data_.m_nToolTypeId, data_.treeText);
    CToolMaterialTable(db_).GetMaterialName(data_.m_nToolMaterialId, data_.toolMaterialName);
    // Copies are needed because OnLibrarySelected rebuilds the tree, and the selections made on
    // the way overwrite these ids and treeText.
    const long type = data_.m_nToolTypeId, material = data_.m_nToolMaterialId, tool = data_.m_nToolId;
    const std::string typeName = data_.treeText;
    std::string library;
    CToolMfrTable(db_).GetManufacturerName(data_.m_nManufacturerId, library);
    const int index = detail_ToolChoiceControls::FindPrefix(host_, 6377, library);
    if (index < 0) {
        data_.m_nManufacturerId = -1;
        return;
    }
    host_.SetCurSel(6377, index);
    OnLibrarySelected();
    data_.m_nToolTypeId = type;
    data_.m_nToolMaterialId = material;
    data_.m_nToolId = tool;
    // Qt sends no signal when the current item is set again. Dropping the selection first makes
    // the next call refill the lists even if the wanted type is already current. It comes after
    // the ids are put back, so the material and tool fills find the restored ones.
    tree_->setCurrentItem(nullptr);
    SelectToolTypeItem(typeName, true);
}

// Stops at the first failure, in the order material, tool name, tool type. The focus is written
// only on failure.
unsigned ToolChoiceControls::CheckChoice(int& focus)
{
    if (data_.toolMaterialName.empty()) {
        focus = 6857;
        return 40253;
    }
    // Read from the field, so a name typed by the user replaces that of the picked row.
    data_.selectedToolName = host_.GetDlgItemText(7124);
    if (data_.selectedToolName.empty()) {
        focus = 7124;
        return 40254;
    }
    QTreeWidgetItem* item = tree_->currentItem();
    if (data_.treeText.empty() || item == nullptr ||
        item->data(0, detail_ToolChoiceControls::kClassRole).toInt() == 1) {
        focus = 6851;
        return 40255;
    }
    return 0;
}

void AddToolPlacementRow(platform::Dialog& host)
{
    host.BeginRow();
    host.BeginGroup(5496, "Turret position");
    host.AddRadioButton(5447, "Front", true);
    host.AddRadioButton(5452, "Rear");
    host.EndGroup();
    host.BeginGroup(5495, "Tool mounting");
    host.AddRadioButton(5440, "Face up", true);
    host.AddRadioButton(5497, "Face down");
    host.EndGroup();
    host.BeginGroup(5494, "Reference edge");
    host.AddRadioButton(5419, "Left", true);
    host.AddRadioButton(5432, "Right");
    host.EndGroup();
    // Added after the last group is closed, so the picture is an item of the row and not part of
    // the reference edge group. Its bitmap is set separately, through SetReferenceEdgePicture.
    toolselection_ui::AddReferenceEdgePicture(host, 6876);
    host.EndRow();
}

void AddEndOfToolGroup(platform::Dialog& host)
{
    // The group encloses the row here, so the three checks stand side by side in one frame.
    host.BeginGroup(5649, "At end of tool");
    host.BeginRow();
    host.AddCheckBox(5646, "Stop the spindle");
    host.AddCheckBox(5647, "Stop the coolant");
    host.AddCheckBox(5648, "Go to tool change position");
    host.EndRow();
    host.EndGroup();
}
