#pragma once
// "Select an existing tool / new tool": the job's tools that suit the
// operation command, with OK (the chosen tool's number), New tool (5011),
// Remove tool (an unused tool leaves the job at once) and View tool (the
// tool's values, read only).
#include "platform/ui/Dialog.h"
#include "tools/model/SelectToolRules.h"

#include <memory>
#include <vector>

class CToolData;

class CSelectToolDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3002,
        IDC_TOOL_LIST = 5012,
        IDC_NEW_TOOL = 5011,
        IDC_REMOVE_TOOL = 5013,
        IDC_VIEW_TOOL = 5014,
        IDC_LIST_GROUP = 5015,
        IDC_HINT = 5016,
    };

    // The tools are the job's tool list; Remove tool changes it.
    CSelectToolDlg(int commandId, int machineKind, std::vector<std::unique_ptr<CToolData>>* tools,
                   QWidget* parent = nullptr);

    // Whether a tool of the class suits the command (no window needed).
    int IsToolClassSuitable(int toolClass) const;
    void FillList();
    // The row chosen, as the list's item-change notification reports it.
    void SelectRow(int row);
    void OnRemoveTool();
    void OnViewTool();

    int m_nSelectedRow = -1;
    int m_nSelectedToolNumber = -1;
    // Names of the ids in the list (default: the tool database).
    toolselection::ToolNameLookup m_names;
    // The viewer View tool opens (default: the read-only tool values).
    std::function<void(CToolData&)> m_viewTool;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_nCommandId;
    int m_nMachineKind;
    std::vector<std::unique_ptr<CToolData>>* m_pTools;
};

// The tool's values, read only, with its picture on request.
void ShowToolReadOnly(CToolData& tool, QWidget* parent = nullptr);
