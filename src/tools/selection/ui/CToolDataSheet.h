#pragma once
// The "Select tool" sheet: the tool page and the tool parameters page over
// the sheet's data (what it holds and decides lives in CToolSheetData).
// After OK the caller takes the finished tool from CreateSelectedTool.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/PropertySheet.h"
#include "tools/selection/CToolSheetData.h"

class CToolData;
class CToolDataPage1;
class CToolDataPage2;
namespace platform {
class Database;
}

class CToolDataSheet : public platform::PropertySheet {
public:
    using Rows = std::vector<std::pair<std::string, std::string>>;

    // A new tool.
    CToolDataSheet(const std::string& caption, int operationKind, int machineKind,
                   const toolselection::SheetSetUp& setUp,
                   std::vector<toolselection::DocumentTool> documentTools,
                   platform::Database* db = nullptr, QWidget* parent = nullptr);
    // Modify a tool (the sheet takes the given copy over).
    CToolDataSheet(const std::string& caption, std::unique_ptr<CToolData> tool, int operationKind,
                   std::vector<toolselection::DocumentTool> documentTools,
                   platform::Database* db = nullptr, QWidget* parent = nullptr);
    ~CToolDataSheet() override;

    // After IDOK: the finished tool, owned by the caller.
    std::unique_ptr<CToolData> CreateSelectedTool(int workMaterialId);

    toolselection::CToolSheetData& Data() { return m_data; }
    platform::Database* GetDatabase() const { return m_pDb; }
    CToolDataPage1& Page1() { return *m_page1; }
    CToolDataPage2& Page2() { return *m_page2; }

    // ---- the sheet's routines ---------------------------------------------------
    void FillLibraryCombo();
    void OnLibrarySelected();
    void FillToolTree();
    void FillMaterialList();
    void FillToolList();
    void OnToolTypeChosen(long toolTypeId, int toolClass, const std::string& classText);
    void OnToolChosen(int index);
    void UpdateToolPicture();
    void RestoreSelection();
    void ApplyDefaults();
    // The OK checks of both pages (once). False keeps the sheet open.
    bool ValidateSelection();
    virtual void OnSaveAsDefault();

    // The document's defaults of the operation kind (null: none); the
    // "Save as default" dialog is asked with the rows and answers true on
    // "&Save"; the owner of the defaults hears of every saved choice.
    toolselection::ToolDefaultsChoice* m_pDefaults = nullptr;
    std::function<bool(const Rows&)> m_confirmSaveAsDefault;
    std::function<void(const toolselection::ToolDefaultsChoice&)> m_defaultsSaved;
    // Yes/No questions of the checks; default: the message service.
    toolselection::CToolSheetData::Ask m_ask;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void Init();

    toolselection::CToolSheetData m_data;
    std::vector<toolselection::DocumentTool> m_documentTools;
    platform::Database* m_pDb = nullptr;
    std::unique_ptr<CToolDataPage1> m_page1;
    std::unique_ptr<CToolDataPage2> m_page2;
};
