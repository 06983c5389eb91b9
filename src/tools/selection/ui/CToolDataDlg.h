#pragma once
// The tool selection as one dialog instead of the two-page sheet: the same
// choices and routines, without the tool change position. After OK the
// caller takes the finished tool from CreateSelectedTool.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "tools/selection/CToolSheetData.h"

class CToolData;
class QGroupBox;
class ToolChoiceControls;
namespace platform {
class Database;
}

class CToolDataDlg : public platform::Dialog {
public:
    // A new tool.
    CToolDataDlg(int operationKind, int machineKind, const toolselection::SheetSetUp& setUp,
                 std::vector<toolselection::DocumentTool> documentTools,
                 platform::Database* db = nullptr, QWidget* parent = nullptr);
    // Modify a tool (the dialog takes the given copy over).
    CToolDataDlg(std::unique_ptr<CToolData> tool, int operationKind,
                 std::vector<toolselection::DocumentTool> documentTools,
                 platform::Database* db = nullptr, QWidget* parent = nullptr);
    ~CToolDataDlg() override;

    std::unique_ptr<CToolData> CreateSelectedTool(int workMaterialId);
    toolselection::CToolSheetData& Data() { return m_data; }
    ToolChoiceControls& Choice() { return *m_pChoice; }
    // The help context of the help key (0 none).
    unsigned GetHelpContext() const;
    unsigned HelpContext() const override { return GetHelpContext(); }
    // The spindle clip below the line: the clip file of the direction
    // ("" none), its still drawn when the clip is not installed.
    const std::string& GetClipFile() const { return m_strClip; }
    void ShowSpindleClip();

    toolselection::ToolDefaultsChoice* m_pDefaults = nullptr;
    toolselection::CToolSheetData::Ask m_ask;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void Build();
    bool CheckFields();
    void ShowReferenceEdge();

    toolselection::CToolSheetData m_data;
    std::vector<toolselection::DocumentTool> m_documentTools;
    platform::Database* m_pDb = nullptr;
    std::unique_ptr<ToolChoiceControls> m_pChoice;
    // The controls below the line 5576.
    QGroupBox* m_pLowerPart = nullptr;
    std::string m_strClip;
};
