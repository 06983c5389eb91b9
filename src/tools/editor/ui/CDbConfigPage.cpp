/*
 * Shows one tool library as a tree of tool classes and tool types, with the materials and tools of
 * the current type in two lists, and runs the context menu commands on them. OnInitDialog builds
 * the tree; a change of the current node reaches OnTreeSelection, which stores class and type and
 * refills the lists, while SelectTool and SelectMaterial store the list choices. The commands take
 * their keys from these stored ids, where -1 means nothing selected. ShowMenu records the list
 * selections before it asks MenuCommands what to offer, and RunCommand leads from the chosen entry
 * to its handler.
 */
#include "tools/editor/ui/CDbConfigPage.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/base/DeviceContext.h"
#include "platform/ui/CCheckTreeCtrl.h"
#include "platform/ui/TreeImages.h"
#include "platform/ui/ColumnShares.h"
#include "platform/ui/PropertySheet.h"
#include "tools/database/CutParaTable.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/editor/CutParaGrid.h"
#include "tools/editor/HolderDetails.h"
#include "tools/editor/ToolClassTable.h"
#include "tools/editor/ui/CCutParaDlg.h"
#include "tools/editor/ui/CHolderDetailsDlg.h"
#include "tools/editor/ui/EditorDialogs.h"
#include "tools/editor/ui/EditorLists.h"
#include "tools/model/ToolClasses.h"

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace detail_CDbConfigPage {

// String table ids of the messages; the text is loaded when the box is shown.
constexpr unsigned kNothingSelected = 40019;
constexpr unsigned kNoToolType = 40255;
// Used twice in Confirm: as the id of the question's text and, when Help is offered, as the help
// topic.
constexpr unsigned kConfirmDeletion = 50028;
constexpr unsigned kSelectLibrary = 50025;

// Qt keeps override cursors on a stack, so each set needs its own restore. Tying the pair to a
// scope covers early returns and lets a wait cursor nest inside another.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void Message(unsigned id) { platform::DoMessageBox(platform::LoadString(id)); }

// Deleting a tool type or a tool material takes much with it: its question
// offers Help beside Yes and No (its own topic); deleting one tool does not.
bool Confirm(bool withHelp = false)
{
    const unsigned type = platform::MB_YESNO | platform::MB_ICONQUESTION | (withHelp ? platform::MB_HELP : 0u);
    // Only Yes confirms; any other answer counts as a refusal. Without Help the topic passed is 0.
    return platform::DoMessageBox(platform::LoadString(kConfirmDeletion), type, withHelp ? kConfirmDeletion : 0u) ==
           platform::IDYES;
}

// The caller owns the new node until it hangs it into the tree, which then deletes it. The number
// in data is a class on a top-level node and a tool type id on a child, so whoever reads it back
// must know the level.
QTreeWidgetItem* Node(const std::string& text, long data, int image)
{
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    // QVariant has no constructor for long, hence the cast here and the way back in DataOf.
    item->setData(0, Qt::UserRole, static_cast<qlonglong>(data));
    item->setIcon(0, platform::TreeImageIcon(image));
    return item;
}

// Every tool type shows the same picture under its class.
constexpr int kToolTypeImage = 78;

long DataOf(const QTreeWidgetItem* item) { return static_cast<long>(item->data(0, Qt::UserRole).toLongLong()); }

}  // namespace detail_CDbConfigPage

// Builds the controls and connects them, but reads nothing from the database; the content comes in
// OnInitDialog. The edition flag is fixed for the life of the page: it hides the material list
// here and cuts down the menus in MenuCommands.
CDbConfigPage::CDbConfigPage(long libraryId, bool editionFlag)
    : platform::PropertyPage(), m_nLibraryId(libraryId), m_bEditionFlag(editionFlag)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(IDC_CLASS_LABEL, "Tool class");
    BeginRow();
    m_pTree = new platform::CCheckTreeCtrl(this);
    m_pTree->setHeaderHidden(true);
    AddControl(IDC_TREE, m_pTree);
    // The material list above the tool list, both beside the tree: a hidden
    // material list leaves the tool list the whole height.
    auto* lists = new QWidget;
    auto* column = new QVBoxLayout(lists);
    column->setContentsMargins(0, 0, 0, 0);
    AddControl(platform::IDC_STATIC, lists);
    // A braced list is evaluated from left to right, so the material list is created first and
    // lands on top. addWidget also makes the container the parent of each list, so hiding or
    // resizing is handled by the column layout.
    for (QTreeWidget* list : {AddListView(IDC_MATERIALS, {platform::LoadString(25478)}),
                              AddListView(IDC_TOOLS, {platform::LoadString(50193)})}) {
        column->addWidget(list);
        platform::ShowGridLines(*list);
        platform::KeepColumnShares(*list, {100});
    }
    // The tree and the lists share the page's width.
    for (QWidget* part : {static_cast<QWidget*>(m_pTree), lists}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back. Equal stretch
        // factors, 1 and 1, let the layout divide the width evenly between tree and lists.
        QSizePolicy policy = part->sizePolicy();
        policy.setHorizontalStretch(1);
        part->setSizePolicy(policy);
    }
    EndRow();
    AddStatic(IDC_HINT, "Click right mouse button for options.");
    SetControlTextColor(IDC_CLASS_LABEL, platform::RGB(0, 0, 255));
    SetControlTextColor(IDC_HINT, platform::RGB(0, 0, 255));
    if (m_bEditionFlag)
        ShowDlgItem(IDC_MATERIALS, false);
    // A null current item is reported here as well, so OnTreeSelection must cope with it.
    QObject::connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelection(); });
    OnSelChange(IDC_TOOLS, [this] { SelectTool(GetCurSel(IDC_TOOLS)); });
    OnSelChange(IDC_MATERIALS, [this] { SelectMaterial(GetCurSel(IDC_MATERIALS)); });
    const std::pair<int, MenuSource> menus[] = {
        {IDC_TREE, MenuSource::Tree}, {IDC_MATERIALS, MenuSource::Materials}, {IDC_TOOLS, MenuSource::Tools}};
    for (const auto& [id, source] : menus) {
        QWidget* w = GetDlgItem(id);
        // Qt emits customContextMenuRequested only under this policy. The lambda below copies
        // source into s because a structured binding cannot be captured by name before C++20.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, this, [this, s = source] { ShowMenu(s); });
    }
}

bool CDbConfigPage::OnInitDialog()
{
    // The message does not stop the initialisation: the tab text is still set and the tree still
    // built.
    if (m_nLibraryId == -1)
        detail_CDbConfigPage::Message(detail_CDbConfigPage::kSelectLibrary);
    std::string name;
    {
        CToolMfrTable table;
        table.GetManufacturerName(m_nLibraryId, name);
    }
    // The library's name is the text of the sheet's tab.
    if (platform::PropertySheet* sheet = GetSheet(); sheet != nullptr && sheet->Tabs() != nullptr)
        sheet->Tabs()->setTabText(0, QString::fromStdString(name));
    BuildTree();
    return true;
}

// Tells whether the library's units are inches. If the units cannot be read the answer is true,
// whatever the failed call left in the variable. The handlers turn the result into the 1 or 0 that
// their records hold.
bool CDbConfigPage::Inch() const
{
    bool inch = true;
    CToolMfrTable table;
    if (!table.GetUnitsInInch(m_nLibraryId, inch))
        inch = true;
    return inch;
}

// Rebuilds the tree from nothing: one top-level node for each class in TreeClassOrder, below it
// the library's tool types of that class. A class without tool types keeps its node, so that a
// first type can be added under it.
void CDbConfigPage::BuildTree()
{
    detail_CDbConfigPage::WaitCursor wait;
    m_pTree->clear();
    for (int cls : tooleditor::TreeClassOrder()) {
        // The class captions lie in the string table at 25030 plus the class number: class 5, for
        // example, takes text 25035. A changed class number therefore changes the caption too.
        QTreeWidgetItem* node = detail_CDbConfigPage::Node(platform::LoadString(25030u + static_cast<unsigned>(cls)), cls,
                                                           platform::ToolClassTreeImage(cls));
        m_pTree->addTopLevelItem(node);
        // The table fills a plain row collection instead of the control, so it can be closed
        // before the nodes are made. The collection is new for each class; otherwise rows of the
        // class before would appear again.
        tooleditor::CollectedRows rows;
        {
            CToolTypeTable types;
            types.FillToolTypeList(m_nLibraryId, cls, &rows, IDC_TREE, 3);
        }
        for (const auto& [text, id] : rows.rows)
            node->addChild(detail_CDbConfigPage::Node(text, id, detail_CDbConfigPage::kToolTypeImage));
    }
}

// Derives class and type from the level of the current node. Without a current node both become
// -1.
void CDbConfigPage::OnTreeSelection()
{
    QTreeWidgetItem* item = m_pTree->currentItem();
    if (item == nullptr) {
        m_nSelectedToolType = -1;
        m_nSelectedToolClass = -1;
        return;
    }
    // A node with a parent is a tool type: its own number is the type id, and the class comes from
    // the parent. Both must be stored before FillLists, which queries by them.
    if (QTreeWidgetItem* parent = item->parent()) {
        m_nSelectedToolType = detail_CDbConfigPage::DataOf(item);
        m_nSelectedToolClass = static_cast<int>(detail_CDbConfigPage::DataOf(parent));
        FillLists();
    } else {
        // On a class node the class stays known while the type is -1. That allows a new tool type
        // to be added, and the commands that need a type refuse. The lists are emptied because
        // they belong to a type.
        m_nSelectedToolClass = static_cast<int>(detail_CDbConfigPage::DataOf(item));
        m_nSelectedToolType = -1;
        ResetContent(IDC_MATERIALS);
        ResetContent(IDC_TOOLS);
    }
}

// Replaces the content of both lists with the rows of the stored library, type and class. Both
// queries are finished before the first row is inserted.
void CDbConfigPage::FillLists()
{
    detail_CDbConfigPage::WaitCursor wait;
    ResetContent(IDC_MATERIALS);
    ResetContent(IDC_TOOLS);
    tooleditor::CollectedRows materials, tools;
    {
        CToolMaterialTable table;
        table.FillMaterialList(m_nLibraryId, m_nSelectedToolType, IDC_MATERIALS, 3, &materials);
    }
    // A class without table information has no tool table to open, so its tool list stays empty
    // while the materials are still shown.
    if (tooldb::ToolTableInfo::ForClass(m_nSelectedToolClass) != nullptr) {
        CToolTable table(m_nSelectedToolClass);
        table.FillToolList(m_nLibraryId, m_nSelectedToolType, &tools, IDC_TOOLS, 3);
    }
    // Inserting at GetCount appends, which keeps the order in which the table delivered the rows:
    // with 3 rows present the new one gets index 3. InsertItem returns that index, and the id
    // stored there is what SelectMaterial reads later.
    for (const auto& [text, id] : materials.rows)
        SetItemData(IDC_MATERIALS, InsertItem(IDC_MATERIALS, GetCount(IDC_MATERIALS), text), id);
    for (const auto& [text, id] : tools.rows)
        SetItemData(IDC_TOOLS, InsertItem(IDC_TOOLS, GetCount(IDC_TOOLS), text), id);
}

// Keeps two things about a choice: the row, needed to change the list afterwards, and the database
// id, needed for the queries. The range check keeps a row of -1 from being used to read item data.
void CDbConfigPage::SelectTool(int row)
{
    m_nToolIndex = row;
    if (row >= 0 && row < GetCount(IDC_TOOLS))
        m_nSelectedTool = static_cast<long>(GetItemData(IDC_TOOLS, row));
}

void CDbConfigPage::SelectMaterial(int row)
{
    m_nMaterialIndex = row;
    if (row >= 0 && row < GetCount(IDC_MATERIALS))
        m_nSelectedMaterial = static_cast<long>(GetItemData(IDC_MATERIALS, row));
}

// Returns the commands in menu order, each with its enabled state. All three sources list the same
// ten commands in the same order and differ only in what is enabled. The list states come from the
// two flags that ShowMenu sets, so a caller that skips ShowMenu gets the values of the last menu,
// or false.
std::vector<std::pair<int, bool>> CDbConfigPage::MenuCommands(MenuSource source) const
{
    std::vector<std::pair<int, bool>> commands;
    const bool typeNode = m_nSelectedToolType != -1;
    const bool haveType = m_nSelectedToolType != -1 && m_nSelectedToolClass != -1;
    // With the edition flag set only the three tool commands pass. A menu on the tree then has
    // three entries, all disabled, since the tree branch enables none of them.
    auto add = [&](int id, bool enabled) {
        const bool toolCommand = id == ID_ADD_TOOL || id == ID_MODIFY_TOOL || id == ID_DELETE_TOOL;
        if (!m_bEditionFlag || toolCommand)
            commands.emplace_back(id, enabled);
    };
    switch (source) {
    case MenuSource::Tree:
        // Adding a type needs a class node, changing or deleting one needs a type node, so the
        // first is enabled exactly when the other two are not.
        add(ID_ADD_TOOL_TYPE, !typeNode);
        add(ID_MODIFY_TOOL_TYPE, typeNode);
        add(ID_DELETE_TOOL_TYPE, typeNode);
        for (int id : {ID_ADD_MATERIAL, ID_MODIFY_MATERIAL, ID_DELETE_MATERIAL, ID_CUTTING_PARAMETERS, ID_ADD_TOOL,
                       ID_MODIFY_TOOL, ID_DELETE_TOOL})
            add(id, false);
        break;
    case MenuSource::Materials:
        for (int id : {ID_ADD_TOOL_TYPE, ID_MODIFY_TOOL_TYPE, ID_DELETE_TOOL_TYPE})
            add(id, false);
        add(ID_ADD_MATERIAL, haveType);
        add(ID_MODIFY_MATERIAL, m_bMaterialsHadSelection);
        add(ID_DELETE_MATERIAL, m_bMaterialsHadSelection);
        // Cutting parameters belong to a material within a tool type, so a selected row alone is
        // not enough here.
        add(ID_CUTTING_PARAMETERS, m_bMaterialsHadSelection && haveType);
        for (int id : {ID_ADD_TOOL, ID_MODIFY_TOOL, ID_DELETE_TOOL})
            add(id, false);
        break;
    case MenuSource::Tools:
        for (int id : {ID_ADD_TOOL_TYPE, ID_MODIFY_TOOL_TYPE, ID_DELETE_TOOL_TYPE, ID_ADD_MATERIAL, ID_MODIFY_MATERIAL,
                       ID_DELETE_MATERIAL, ID_CUTTING_PARAMETERS})
            add(id, false);
        add(ID_ADD_TOOL, haveType);
        add(ID_MODIFY_TOOL, m_bToolsHadSelection);
        add(ID_DELETE_TOOL, m_bToolsHadSelection);
        break;
    }
    return commands;
}

// Takes the selection state first because MenuCommands is const and only reads the flags. The
// chosen command runs through the triggered signal while exec is still on the stack, so the menu
// outlives the dialog it opens.
void CDbConfigPage::ShowMenu(MenuSource source)
{
    m_bMaterialsHadSelection = GetCurSel(IDC_MATERIALS) >= 0;
    m_bToolsHadSelection = GetCurSel(IDC_TOOLS) >= 0;
    static const std::pair<int, const char*> kTexts[] = {
        {ID_ADD_TOOL_TYPE, "Add a new tool type"},       {ID_MODIFY_TOOL_TYPE, "Modify this tool type"},
        {ID_DELETE_TOOL_TYPE, "Delete this tool type"},  {ID_ADD_MATERIAL, "Add a new tool material"},
        {ID_MODIFY_MATERIAL, "Modify this tool material"}, {ID_DELETE_MATERIAL, "Delete this tool material"},
        {ID_CUTTING_PARAMETERS, "Edit cutting parameters"}, {ID_ADD_TOOL, "Add a new tool"},
        {ID_MODIFY_TOOL, "Modify this tool"},            {ID_DELETE_TOOL, "Delete this tool"}};
    QMenu menu(this);
    for (const auto& [id, enabled] : MenuCommands(source)) {
        // Finds the text by command id; an id missing from kTexts would get no entry at all, so a
        // new command needs a line there, one in MenuCommands and a case in RunCommand.
        for (const auto& [textId, text] : kTexts)
            if (textId == id) {
                QAction* action = menu.addAction(text);
                action->setEnabled(enabled);
                const int command = id;
                QObject::connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
            }
        // The separators divide the ten entries into three for tool types, four for materials and
        // three for tools.
        if (!m_bEditionFlag && (id == ID_DELETE_TOOL_TYPE || id == ID_CUTTING_PARAMETERS))
            menu.addSeparator();
    }
    menu.exec(QCursor::pos());
}

// Does not look at the enabled state that MenuCommands reports, which is why handlers such as
// OnDeleteTool test the stored ids again. An unknown command is ignored.
void CDbConfigPage::RunCommand(int command)
{
    switch (command) {
    case ID_ADD_TOOL: OnAddTool(); break;
    case ID_MODIFY_TOOL: OnModifyTool(); break;
    case ID_DELETE_TOOL: OnDeleteTool(); break;
    case ID_ADD_TOOL_TYPE: OnAddToolType(); break;
    case ID_MODIFY_TOOL_TYPE: OnModifyToolType(); break;
    case ID_DELETE_TOOL_TYPE: OnDeleteToolType(); break;
    case ID_ADD_MATERIAL: OnAddMaterial(); break;
    case ID_MODIFY_MATERIAL: OnModifyMaterial(); break;
    case ID_DELETE_MATERIAL: OnDeleteMaterial(); break;
    case ID_CUTTING_PARAMETERS: OnCuttingParameters(); break;
    default: break;
    }
}

void CDbConfigPage::OnAddTool()
{
    namespace d = detail_CDbConfigPage;
    if (m_nSelectedToolType == -1) {
        d::Message(d::kNoToolType);
        return;
    }
    // A class unknown to the editor has no tool dialog to offer, so the command ends without a
    // message.
    if (tooleditor::FindToolClass(m_nSelectedToolClass) == nullptr)
        return;
    tooleditor::HolderDetailsData data;
    // Class, type, library and units go in before PresetNewTool receives the record, so that the
    // preset can depend on them.
    data.toolClass = m_nSelectedToolClass;
    data.toolTypeId = m_nSelectedToolType;
    data.manufacturerId = m_nLibraryId;
    data.inch = Inch() ? 1 : 0;
    tooleditor::PresetNewTool(data);
    std::string typeName;
    {
        CToolTypeTable types;
        types.GetToolTypeName(m_nSelectedToolType, typeName);
    }
    CHolderDetailsDlg dlg(data, typeName, this);
    // The title depends on the side of kDoveTailCutter on which the class lies: up to and
    // including it text 25070, beyond it 25078. OnModifyTool splits at the same class with its own
    // two texts.
    dlg.setWindowTitle(QString::fromStdString(platform::LoadString(m_nSelectedToolClass <= toolclass::kDoveTailCutter ? 25070 : 25078)));
    if (Run(dlg) != platform::IDOK)
        return;
    long id = 0;
    // The list shows only what the table holds.
    if (tooleditor::StoreNewTool(dlg.Data(), id) != 1)
        return;
    const int row = InsertItem(IDC_TOOLS, GetCount(IDC_TOOLS), dlg.Data().identification);
    // The id that StoreNewTool returned goes into the row at once; without it a later click could
    // not lead SelectTool to the new tool.
    SetItemData(IDC_TOOLS, row, id);
    if (auto* list = Item<QTreeWidget>(IDC_TOOLS))
        list->scrollToItem(list->topLevelItem(row));
}

void CDbConfigPage::OnModifyTool()
{
    namespace d = detail_CDbConfigPage;
    if (m_nSelectedToolType == -1) {
        d::Message(d::kNoToolType);
        return;
    }
    if (m_nLibraryId == -1 || m_nSelectedTool == -1) {
        d::Message(d::kNothingSelected);
        return;
    }
    tooleditor::HolderDetailsData data;
    data.toolClass = m_nSelectedToolClass;
    data.toolTypeId = m_nSelectedToolType;
    data.manufacturerId = m_nLibraryId;
    // The id tells ReadStoredTool which tool to load, so it must be set before the call.
    data.toolId = m_nSelectedTool;
    // Without the stored values the dialog is not opened, so a half-filled record cannot be
    // written back over the tool.
    if (!tooleditor::ReadStoredTool(data)) {
        platform::DoMessageBox(platform::LoadString(40902));
        return;
    }
    std::string typeName;
    {
        CToolTypeTable types;
        types.GetToolTypeName(m_nSelectedToolType, typeName);
    }
    CHolderDetailsDlg dlg(data, typeName, this);
    dlg.setWindowTitle(QString::fromStdString(platform::LoadString(m_nSelectedToolClass <= toolclass::kDoveTailCutter ? 25071 : 25077)));
    if (Run(dlg) != platform::IDOK)
        return;
    if (tooleditor::StoreChangedTool(dlg.Data()) == 1 && m_nToolIndex >= 0)
        SetItemText(IDC_TOOLS, m_nToolIndex, 0, dlg.Data().identification);
}

void CDbConfigPage::OnDeleteTool()
{
    namespace d = detail_CDbConfigPage;
    if (m_nSelectedToolType == -1 || m_nLibraryId == -1 || m_nSelectedTool == -1) {
        d::Message(d::kNothingSelected);
        return;
    }
    // CToolTable is built only for a class with table information; for other classes the command
    // ends here.
    if (!d::Confirm() || tooldb::ToolTableInfo::ForClass(m_nSelectedToolClass) == nullptr)
        return;
    int deleted = 0;
    {
        CToolTable table(m_nSelectedToolClass);
        deleted = table.DeleteTool(m_nLibraryId, m_nSelectedToolType, m_nSelectedTool);
    }
    // The row goes only when the table reports exactly one deleted tool. Id and index are then
    // cleared, so that a repeated Delete shows the message instead of working with an id that no
    // longer exists.
    if (deleted == 1 && m_nToolIndex >= 0) {
        DeleteString(IDC_TOOLS, m_nToolIndex);
        m_nSelectedTool = -1;
        m_nToolIndex = -1;
    }
}

// Works from a class node as well as from a type node, because only the class is needed. The
// defaults for feed ratio and safe height depend on the library's units, so those are determined
// first.
void CDbConfigPage::OnAddToolType()
{
    tooldb::ToolTypeFields fields;
    fields.libraryId = m_nLibraryId;
    fields.libraryIsInch = Inch() ? 1 : 0;
    fields.toolClass = m_nSelectedToolClass;
    const auto defaults = tooleditor::NewToolTypeDefaults(fields.libraryIsInch == 1);
    fields.feedRatio = defaults.feedRatio;
    fields.safeHeight = defaults.safeHeight;
    CToolTypeDlg dlg(fields, platform::LoadString(25064), this);
    if (Run(dlg) != platform::IDOK)
        return;
    long id = 0;
    {
        CToolTypeTable types;
        if (types.AddToolType(m_nLibraryId, id, dlg.m_fields) != 1)
            return;
    }
    QTreeWidgetItem* current = m_pTree->currentItem();
    // A current type node stands for its class: the new type becomes its sibling, not its child.
    // On a class node the new type goes directly below it.
    QTreeWidgetItem* classNode = current && current->parent() ? current->parent() : current;
    if (classNode != nullptr)
        classNode->addChild(detail_CDbConfigPage::Node(dlg.m_fields.name, id, detail_CDbConfigPage::kToolTypeImage));
}

void CDbConfigPage::OnModifyToolType()
{
    if (m_nSelectedToolType == -1) {
        detail_CDbConfigPage::Message(detail_CDbConfigPage::kNothingSelected);
        return;
    }
    tooldb::ToolTypeFields fields;
    fields.libraryId = m_nLibraryId;
    fields.libraryIsInch = Inch() ? 1 : 0;
    fields.toolClass = m_nSelectedToolClass;
    {
        CToolTypeTable types;
        types.ReadToolType(m_nLibraryId, m_nSelectedToolType, fields);
    }
    CToolTypeDlg dlg(fields, platform::LoadString(25065), this);
    if (Run(dlg) != platform::IDOK)
        return;
    int stored = 0;
    {
        CToolTypeTable types;
        stored = types.ModifyToolType(m_nLibraryId, m_nSelectedToolType, dlg.m_fields);
    }
    // The stored type id came from the current node, so that is the node to rename. The text
    // changes only after the table confirmed one changed record.
    if (stored == 1 && m_pTree->currentItem() != nullptr)
        m_pTree->currentItem()->setText(0, QString::fromStdString(dlg.m_fields.name));
}

void CDbConfigPage::OnDeleteToolType()
{
    namespace d = detail_CDbConfigPage;
    if (m_nSelectedToolType == -1) {
        d::Message(d::kNothingSelected);
        return;
    }
    // The question comes before the wait cursor, so the user answers with the normal pointer.
    if (!d::Confirm(true))
        return;
    int deleted = 0;
    {
        d::WaitCursor wait;
        CToolTypeTable types;
        deleted = types.DeleteToolType(m_nLibraryId, m_nSelectedToolType);
    }
    // The tree follows the database: a tool type that is still there keeps its node.
    if (deleted != 1)
        return;
    // The parent test protects the class nodes, which must stay. Deleting a QTreeWidgetItem also
    // takes it out of its parent, so no separate removal is needed.
    QTreeWidgetItem* item = m_pTree->currentItem();
    if (item != nullptr && item->parent() != nullptr)
        delete item;
}

void CDbConfigPage::OnAddMaterial()
{
    if (m_nSelectedToolType == -1) {
        detail_CDbConfigPage::Message(detail_CDbConfigPage::kNoToolType);
        return;
    }
    tooldb::ToolMaterialFields fields;
    fields.libraryId = m_nLibraryId;
    fields.toolTypeId = m_nSelectedToolType;
    CToolMaterialDlg dlg(fields, platform::LoadString(25066), this);
    if (Run(dlg) != platform::IDOK)
        return;
    long id = 0;
    {
        CToolMaterialTable table;
        if (table.AddToolMaterial(m_nLibraryId, m_nSelectedToolType, id, dlg.m_fields) != 1)
            return;
    }
    // The name comes from the dialog's fields, the id from the table; both are valid only past the
    // check above.
    SetItemData(IDC_MATERIALS, InsertItem(IDC_MATERIALS, GetCount(IDC_MATERIALS), dlg.m_fields.name), id);
}

void CDbConfigPage::OnModifyMaterial()
{
    if (m_nSelectedToolType == -1 || m_nLibraryId == -1 || m_nSelectedMaterial == -1) {
        detail_CDbConfigPage::Message(detail_CDbConfigPage::kNothingSelected);
        return;
    }
    tooldb::ToolMaterialFields fields;
    fields.libraryId = m_nLibraryId;
    fields.toolTypeId = m_nSelectedToolType;
    {
        CToolMaterialTable table;
        table.ReadToolMaterial(m_nLibraryId, m_nSelectedToolType, m_nSelectedMaterial, fields);
    }
    CToolMaterialDlg dlg(fields, platform::LoadString(25067), this);
    if (Run(dlg) != platform::IDOK)
        return;
    long id = m_nSelectedMaterial;
    int stored = 0;
    {
        CToolMaterialTable table;
        stored = table.ModifyToolMaterial(m_nLibraryId, m_nSelectedToolType, id, dlg.m_fields);
    }
    // The index may be -1 although the id is known; then the database is changed and no row is
    // touched.
    if (stored == 1 && m_nMaterialIndex >= 0)
        SetItemText(IDC_MATERIALS, m_nMaterialIndex, 0, dlg.m_fields.name);
}

void CDbConfigPage::OnDeleteMaterial()
{
    namespace d = detail_CDbConfigPage;
    if (m_nSelectedToolType == -1 || m_nLibraryId == -1 || m_nSelectedMaterial == -1) {
        d::Message(d::kNothingSelected);
        return;
    }
    if (!d::Confirm(true))
        return;
    int deleted = 0;
    {
        d::WaitCursor wait;
        CToolMaterialTable table;
        deleted = table.DeleteToolMaterial(m_nLibraryId, m_nSelectedToolType, m_nSelectedMaterial);
    }
    // Clearing id and index with the row keeps the cutting parameter and modify commands from
    // using the deleted material.
    if (deleted == 1 && m_nMaterialIndex >= 0) {
        DeleteString(IDC_MATERIALS, m_nMaterialIndex);
        m_nSelectedMaterial = -1;
        m_nMaterialIndex = -1;
    }
}

void CDbConfigPage::OnCuttingParameters()
{
    if (m_nSelectedToolType == -1 || m_nLibraryId == -1 || m_nSelectedMaterial == -1) {
        detail_CDbConfigPage::Message(detail_CDbConfigPage::kNothingSelected);
        return;
    }
    CCutParaTable::Kind kind = CCutParaTable::Zeza;
    // Two ways lead to the dialog: the class has a kind of its own, or it lies between
    // kExternalTurning and kForm, both included. The kind has a starting value for the second
    // case, where the lookup reports none. Other classes end here silently.
    if (!tooleditor::CutParaKindForClass(m_nSelectedToolClass, kind) &&
        !(m_nSelectedToolClass >= toolclass::kExternalTurning && m_nSelectedToolClass <= toolclass::kForm))
        return;
    CCutParaDlg dlg(kind, m_nSelectedToolClass, this);
    // The dialog gets its keys through members, so they must be set before Run. The result is not
    // needed, as this page shows no cutting parameters.
    dlg.m_nLibraryId = m_nLibraryId;
    dlg.m_nToolTypeId = m_nSelectedToolType;
    dlg.m_nToolMaterialId = m_nSelectedMaterial;
    dlg.m_bInch = Inch() ? 1 : 0;
    Run(dlg);
}
