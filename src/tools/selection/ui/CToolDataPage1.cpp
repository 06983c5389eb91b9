#include "tools/selection/ui/CToolDataPage1.h"

#include <QTreeWidget>

#include <map>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/qt/DataExchange.h"
#include "platform/qt/FieldEntry.h"
#include "tools/model/ToolFactory.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/selection/ui/CToolDataSheet.h"
#include "tools/selection/ui/CToolDataWnd.h"

namespace detail_CToolDataPage1 {

constexpr int kClassRole = Qt::UserRole + 1;

// A combo box or list box of the page as the database fills it.
class DialogList : public tooldb::ToolDbList {
public:
    DialogList(platform::Dialog& dialog, int id) : dialog_(dialog), id_(id) {}
    void Clear() override { dialog_.ResetContent(id_); }
    void AddItem(const std::string& text, long item, const std::string&) override
    {
        const int index = dialog_.AddString(id_, text);
        dialog_.SetItemData(id_, index, item);
    }
    void AddChild(long, const std::string&, long, int) override {}

private:
    platform::Dialog& dialog_;
    int id_;
};

// The tool type tree: children go under the root item of their class.
class TreeList : public tooldb::ToolDbList {
public:
    explicit TreeList(QTreeWidget*& tree) : tree_(tree) {}
    void Clear() override
    {
        tree_->clear();
        roots.clear();
    }
    void AddItem(const std::string&, long, const std::string&) override {}
    void AddChild(long parent, const std::string& text, long item, int) override
    {
        auto it = roots.find(parent);
        if (it == roots.end())
            return;
        auto* child = new QTreeWidgetItem(it->second, {QString::fromStdString(text)});
        child->setData(0, Qt::UserRole, static_cast<qlonglong>(item));
        child->setData(0, kClassRole, 0);
    }
    std::map<long, QTreeWidgetItem*> roots;

private:
    QTreeWidget*& tree_;
};

}  // namespace detail_CToolDataPage1

struct CToolDataPage1::Lists {
    explicit Lists(CToolDataPage1& page, QTreeWidget*& tree)
        : libraries(page, 6377), tools(page, 5013), materials(page, 6857), types(tree)
    {
    }
    detail_CToolDataPage1::DialogList libraries, tools, materials;
    detail_CToolDataPage1::TreeList types;
};

CToolDataPage1::CToolDataPage1(CToolDataSheet& sheet)
    : platform::PropertyPage("Tool"), m_sheet(sheet)
{
    Build();
    m_lists = std::make_unique<Lists>(*this, m_pTree);
    OnSelChange(6377, [this] { m_sheet.OnLibrarySelected(); });
    OnSelChange(5013, [this] { OnToolSelected(); });
    OnSelChange(6857, [this] { OnMaterialSelected(); });
    OnClicked(5164, [this] { m_sheet.UpdateToolPicture(); });
    OnClicked(5419, [this] {
        m_sheet.Data().referenceEdge = 0;
        ShowReferenceEdgePicture();
    });
    OnClicked(5432, [this] {
        m_sheet.Data().referenceEdge = 1;
        ShowReferenceEdgePicture();
    });
    QObject::connect(m_pTree, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem*, QTreeWidgetItem*) { OnTreeSelection(); });
}

CToolDataPage1::~CToolDataPage1() = default;

void CToolDataPage1::Build()
{
    AddStatic(5560, "Tool library");
    AddComboBox(6377);
    AddStatic(6467, "Select tool type");
    m_pTree = new QTreeWidget;
    m_pTree->setHeaderHidden(true);
    AddControl(6851, m_pTree);
    AddStatic(6878, "Select tool");
    AddListBox(5013);
    AddEdit(7124, "Selected tool", 6881);
    AddListBox(6857, "Select tool material", false, 6880);
    AddEdit(5093);
    AddButton(5164, "Edit tool geometry");
    BeginRow();
    BeginGroup(5496, "Turret position");
    AddRadioButton(5447, "Front", true);
    AddRadioButton(5452, "Rear");
    EndGroup();
    BeginGroup(5495, "Tool mounting");
    AddRadioButton(5440, "Face up", true);
    AddRadioButton(5497, "Face down");
    EndGroup();
    BeginGroup(5494, "Reference edge");
    AddRadioButton(5419, "Left", true);
    AddRadioButton(5432, "Right");
    EndGroup();
    AddStatic(6876, "");
    EndRow();
    AddEdit(5148, "Tool number", 6473);
    AddEdit(5150, "Length offset number", 6475);
    AddEdit(5153, "Diameter offset number", 5664);
    SetControlTextColor(5496, platform::RGB(0, 0, 255));
    SetControlTextColor(5495, platform::RGB(0, 0, 255));
    SetControlTextColor(5494, platform::RGB(0, 0, 255));
}

tooldb::ToolDbList* CToolDataPage1::FindList(int id)
{
    switch (id) {
    case 6377: return &m_lists->libraries;
    case 5013: return &m_lists->tools;
    case 6857: return &m_lists->materials;
    case 6851: return &m_lists->types;
    default: return nullptr;
    }
}

QTreeWidgetItem* CToolDataPage1::AddToolClassItem(int toolClass)
{
    auto* item = new QTreeWidgetItem(m_pTree, {QString::fromStdString(GetToolClassDisplayName(toolClass))});
    item->setData(0, Qt::UserRole, toolClass);
    item->setData(0, detail_CToolDataPage1::kClassRole, 1);
    m_lists->types.roots[toolClass] = item;
    return item;
}

bool CToolDataPage1::SelectToolTypeItem(const std::string& name, bool report)
{
    const QString wanted = QString::fromStdString(name);
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_pTree->topLevelItem(i);
        for (int k = 0; k < root->childCount(); ++k) {
            if (root->child(k)->text(0).compare(wanted, Qt::CaseInsensitive) == 0) {
                root->setExpanded(true);
                m_pTree->setCurrentItem(root->child(k));
                return true;
            }
        }
    }
    if (report)
        platform::ShowMessageId(50286, platform::MB_OK);
    return false;
}

void CToolDataPage1::OnTreeSelection()
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    QTreeWidgetItem* item = m_pTree->currentItem();
    if (item == nullptr) {
        data.m_nToolClass = -1;
        data.m_nToolTypeId = -1;
        return;
    }
    if (item->data(0, detail_CToolDataPage1::kClassRole).toInt() == 1) {
        data.m_nToolClass = item->data(0, Qt::UserRole).toInt();
        data.treeText = item->text(0).toStdString();
        ResetContent(6857);
        ResetContent(5013);
        data.m_nToolTypeId = -1;
        return;
    }
    QTreeWidgetItem* parent = item->parent();
    m_sheet.OnToolTypeChosen(static_cast<long>(item->data(0, Qt::UserRole).toLongLong()),
                             parent->data(0, Qt::UserRole).toInt(), parent->text(0).toStdString());
}

void CToolDataPage1::OnToolSelected()
{
    m_sheet.OnToolChosen(GetCurSel(5013));
}

void CToolDataPage1::OnMaterialSelected()
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    const int index = GetCurSel(6857);
    if (index == platform::LB_ERR) {
        data.m_nToolMaterialId = -1;
        return;
    }
    data.m_nToolMaterialId = static_cast<long>(GetItemData(6857, index));
    data.toolMaterialName = GetItemText(6857, index);
}

void CToolDataPage1::ShowReferenceEdgePicture()
{
    const int toolClass = m_sheet.Data().m_nToolClass;
    const int edge = m_sheet.Data().referenceEdge;
    m_nReferenceEdgeBitmap = 0;
    if (toolClass == 23 && (edge == 0 || edge == 1))
        m_nReferenceEdgeBitmap = edge == 0 ? 378 : 379;
    else if ((toolClass == 24 || toolClass == 25) && (edge == 0 || edge == 1))
        m_nReferenceEdgeBitmap = edge == 0 ? 381 : 380;
}

void CToolDataPage1::DoDataExchange(platform::DataExchange& dx)
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    dx.Text(5153, data.diameterOffset);
    dx.Text(5150, data.lengthOffset);
    dx.Text(5148, data.toolNumber);
    dx.Radio(5440, data.toolMounting);
    dx.Radio(5447, data.turretPosition);
    dx.Radio(5419, data.referenceEdge);
}

bool CToolDataPage1::OnInitDialog()
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    m_pPicture = new CToolDataWnd;
    m_pPicture->CreateChildWindow(5093, this, GetDlgItem(5093));
    m_pPicture->SetCurrentView(3);
    m_sheet.FillLibraryCombo();
    if (data.m_bModify != 0) {
        if (CToolData* copy = data.GetToolCopy())
            data.LoadParametersFromTool(*copy);
        m_sheet.UpdateToolPicture();
        if (!data.selectedToolName.empty())
            SetDlgItemText(7124, data.selectedToolName);
    }
    const int toolClass = data.m_nToolClass;
    const bool grooving = toolClass == 23 || toolClass == 24 || toolClass == 25;
    for (int id : {5494, 5419, 5432})
        ShowDlgItem(id, grooving);
    if (grooving)
        ShowReferenceEdgePicture();
    if (toolClass == 23) {
        SetDlgItemText(5419, platform::LoadString(25857));
        SetDlgItemText(5432, platform::LoadString(25858));
    }
    if (data.m_bModify == 0)
        m_sheet.ApplyDefaults();
    for (int id : {6473, 5148, 6475, 5150, 5664, 5153, 6881, 7124, 6880, 6857, 5496, 5447, 5452,
                   5495, 5440, 5497})
        ShowDlgItem(id, false);
    return true;
}

bool CToolDataPage1::OnKillActive()
{
    toolselection::CToolSheetData& data = m_sheet.Data();
    if (data.toolMaterialName.empty()) {
        platform::ShowFieldErrorId(*this, 6857, 40253);
        return false;
    }
    data.selectedToolName = GetDlgItemText(7124);
    if (data.selectedToolName.empty()) {
        platform::ShowFieldErrorId(*this, 7124, 40254);
        return false;
    }
    QTreeWidgetItem* item = m_pTree->currentItem();
    if (data.treeText.empty() || item == nullptr ||
        item->data(0, detail_CToolDataPage1::kClassRole).toInt() == 1) {
        platform::ShowFieldErrorId(*this, 6851, 40255);
        return false;
    }
    return platform::PropertyPage::OnKillActive();
}

bool CToolDataPage1::OnApply()
{
    return m_sheet.ValidateSelection();
}

void CToolDataPage1::OnCancel()
{
    m_sheet.Data().Cancel();
    if (m_pPicture != nullptr)
        m_pPicture->SetTool(nullptr);
    platform::PropertyPage::OnCancel();
}
