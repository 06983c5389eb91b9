#pragma once
// The page of "Configure tools and FS library": the tool classes of one
// library with its tool types as a tree, the tool materials and tools of the selected
// tool type as lists, and the commands that add, change and delete them.
// Every command opens the accessors it needs and closes them again; the
// tree and lists change only after the database did.
#include "platform/ui/PropertyPage.h"

#include <functional>

namespace platform {
class CCheckTreeCtrl;
}
class QTreeWidgetItem;
class CHolderDetailsDlg;

class CDbConfigPage : public platform::PropertyPage {
public:
    enum : int {
        IDD = 3307,
        IDC_TREE = 6851,
        IDC_MATERIALS = 6857,
        IDC_TOOLS = 5013,
        IDC_CLASS_LABEL = 6856,
        IDC_HINT = 5210,
        // Context menu commands.
        ID_ADD_TOOL_TYPE = 20258,
        ID_MODIFY_TOOL_TYPE = 20259,
        ID_DELETE_TOOL_TYPE = 20235,
        ID_ADD_MATERIAL = 20236,
        ID_MODIFY_MATERIAL = 20237,
        ID_DELETE_MATERIAL = 20238,
        ID_CUTTING_PARAMETERS = 20255,
        ID_ADD_TOOL = 20256,
        ID_MODIFY_TOOL = 20257,
        ID_DELETE_TOOL = 20232,
    };
    enum class MenuSource { Tree, Materials, Tools };

    CDbConfigPage(long libraryId, bool editionFlag);

    platform::CCheckTreeCtrl& Tree() const { return *m_pTree; }
    void BuildTree();
    void OnTreeSelection();
    void SelectTool(int row);
    void SelectMaterial(int row);
    // The commands of the context menu for a source, with their state.
    std::vector<std::pair<int, bool>> MenuCommands(MenuSource source) const;
    void RunCommand(int command);

    void OnAddTool();
    void OnModifyTool();
    void OnDeleteTool();
    void OnAddToolType();
    void OnModifyToolType();
    void OnDeleteToolType();
    void OnAddMaterial();
    void OnModifyMaterial();
    void OnDeleteMaterial();
    void OnCuttingParameters();

    // Runs a modal dialog of a command (tests answer it).
    std::function<int(platform::Dialog&)> m_runDialog;

    long m_nLibraryId;
    long m_nSelectedToolType = -1;
    int m_nSelectedToolClass = -1;
    long m_nSelectedTool = -1;
    long m_nSelectedMaterial = -1;
    int m_nToolIndex = -1;
    int m_nMaterialIndex = -1;

protected:
    bool OnInitDialog() override;

private:
    void FillLists();
    void ShowMenu(MenuSource source);
    bool Inch() const;
    int Run(platform::Dialog& dialog) { return m_runDialog ? m_runDialog(dialog) : dialog.DoModal(); }

    bool m_bEditionFlag;
    platform::CCheckTreeCtrl* m_pTree = nullptr;
    bool m_bMaterialsHadSelection = false;
    bool m_bToolsHadSelection = false;
};
