#pragma once
// What the tool selection sheet holds and decides, without a window: the
// operation kind, the chosen library, tool type, material and tool, the
// parameter block of the chosen tool, the values of both pages, the working
// tool (and in modify mode a copy of the tool as it was), the OK checks, the
// default selection and the makers that turn the block into the finished
// tool with its cutting data.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/database/ToolSheetFields.h"

class CToolData;
namespace platform {
class Database;
}

namespace toolselection {

// A tool of the document as the sheet's checks see it.
struct DocumentTool {
    int docToolId = 0;
    int toolNumber = 0;
    int lengthOffset = 0;
    int diameterOffset = 0;
};

// What the sheet takes from the document's work set-up.
struct SheetSetUp {
    int toolMounting = 0;
    int turretPosition = 1;
    double frontToolChangeX = 0.0, frontToolChangeZ = 0.0;
    double rearToolChangeX = 0.0, rearToolChangeZ = 0.0;
    int inch = 0;
};

// The tool selection fields of an operation kind's defaults object (-1 = not set).
struct ToolDefaultsChoice {
    int goToToolChange = -1, stopCoolant = -1, stopSpindle = -1, toolClass = -1;
    int library = -1, toolMaterial = -1, toolType = -1, toolId = -1, coolant = -1;
    int referenceEdge = -1;
};

// The outcome of a check: 0 passed; else the message (string id) and the
// control that takes the focus.
struct SheetCheck {
    // A refusal without a message of its own (the user said No, no tool).
    static constexpr unsigned kSilentStop = 1;
    unsigned messageId = 0;
    int focusControl = 0;
    bool Passed() const { return messageId == 0; }
};

class CToolSheetData {
public:
    // Controls the checks put the focus on.
    enum : int { IDC_TOOL_NUMBER = 5148, IDC_LENGTH_OFFSET = 5150, IDC_TOOL_CHANGE_X = 5975 };

    // A new tool.
    CToolSheetData(int operationKind, int machineKind, const SheetSetUp& setUp,
                   const std::vector<DocumentTool>& documentTools);
    // Modify a tool: the sheet takes the tool over and keeps a copy.
    CToolSheetData(std::unique_ptr<CToolData> tool, int operationKind);
    // The names of the tool's material and tool type from the database.
    void LookUpNames(platform::Database* db = nullptr);
    ~CToolSheetData();

    // ---- numbers, tool, database --------------------------------------------
    void ComputeNextFreeNumbers(const std::vector<DocumentTool>& tools);
    // A fresh tool of the selected class replaces the working tool.
    void CreateWorkingTool();
    // The selected database row into the block; the style index and the
    // spindle direction follow. 1 read, 0 not found.
    int CopyToolFromDatabase(platform::Database* db = nullptr);
    // The block from a tool (modify mode).
    void LoadParametersFromTool(const CToolData& tool);
    // The block into the working tool and its outline rebuilt. 1 done.
    int UpdateToolPicture();
    void DeriveSpindleDirection();

    // ---- OK, cancel, hand-out --------------------------------------------------
    // The questions of the checks are asked through ask (string id ->
    // IDYES or IDNO); without it the answer is No.
    using Ask = std::function<int(unsigned stringId)>;
    SheetCheck ValidateSelection(const std::vector<DocumentTool>& tools, const Ask& ask = {});
    SheetCheck CheckNumbersUnique(const std::vector<DocumentTool>& tools) const;
    // The OK checks of the single-dialog form after its field checks: the
    // numbers, the spindle against mounting and turret (while those are
    // offered) and against the hand.
    SheetCheck ValidateDialog(const std::vector<DocumentTool>& tools, bool mountingOffered,
                              const Ask& ask = {});
    // After OK: the finished tool with its cutting data for the work
    // material; the caller owns it. Null when there is no working tool.
    std::unique_ptr<CToolData> CreateSelectedTool(int workMaterialId,
                                                  platform::Database* db = nullptr);
    // Cancel and Close: the working tool and the copy go.
    void Cancel();

    // ---- defaults ---------------------------------------------------------------
    // The default tool table's row and the document's defaults object give
    // the selection; true when the controls must restore it.
    bool ApplyDefaults(const ToolDefaultsChoice* documentDefaults, platform::Database* db = nullptr);
    // The document's defaults object alone: applied only when its library,
    // material, tool type and tool are all set.
    bool ApplyDocumentDefaults(const ToolDefaultsChoice* documentDefaults);
    // The current choice into the defaults object.
    void SaveAsDefault(ToolDefaultsChoice& defaults) const;

    // The single-dialog form: no tool change position, the stored effective
    // hand, and a form tool's base tool left as created.
    bool singleDialog = false;

    // ---- state --------------------------------------------------------------
    int m_nOperationType = 0;
    int m_nMachineKind = 12;
    int m_nDefaultsKind = -1;
    int m_nDocToolId = 0;
    int m_nToolClass = -1;
    int m_bModify = 0;
    long m_nManufacturerId = 0;
    long m_nToolMaterialId = 0;
    long m_nToolTypeId = 0;
    long m_nToolId = -1;
    int m_nFocusedEdit = -1;
    int m_nWPMaterialId = 0;
    int m_bApplied = 0;
    std::vector<unsigned> m_arrFormBaseClasses;

    // The parameter block.
    tooldb::ToolSheetFields block;
    int effectiveHand = 0;
    int holderStyleIndex = 0;
    int orientation = 0;  // 0 none, 1 +90, 2 -90
    int referenceEdge = -1;

    // Page 1.
    int toolNumber = 0, lengthOffset = 0, diameterOffset = 0;
    int toolMounting = -1, turretPosition = -1;
    std::string selectedToolName, toolMaterialName, treeText;
    // The document's units: the stated cutting data of a tool the tables
    // hold none for are given in them.
    int inch = 0;
    // Page 2.
    int coolant = 0, spindleDirection = 0;
    double safeHeight = 3.0;
    int goToToolChange = 1, stopCoolant = 1, stopSpindle = 1;
    double toolChangeX = 0.0, toolChangeZ = 0.0, toolChangeY = 0.0;
    // The centre drill's tip angle or the drill's nose angle.
    double pointAngle() const { return block.noseAngle; }

    CToolData* GetWorkingTool() const { return m_pTool.get(); }
    CToolData* GetToolCopy() const { return m_pToolCopy.get(); }

private:
    void ApplyCommonToolData(CToolData& tool) const;
    void MakeTool(platform::Database* db);
    void PutBlockIntoTool(CToolData& tool) const;
    void TakeTurningCuttingData(CToolData& tool, platform::Database* db) const;

    std::unique_ptr<CToolData> m_pTool;
    std::unique_ptr<CToolData> m_pToolCopy;
};

}  // namespace toolselection
