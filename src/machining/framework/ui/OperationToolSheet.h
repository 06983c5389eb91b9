#pragma once
// The "Select tool" sheet of the operation commands, run in a command
// context: on the job's tools and work set-up, with the tool command as the
// running command while it is open.
#include <memory>
#include <string>
#include <vector>

#include "machining/framework/commands/OperationToolSelection.h"
#include "tools/selection/CToolSheetData.h"

class CommandContext;
class COperationList;
class CWorkSetUp;

class COperationToolSheet : public CToolSheetRunner {
public:
    explicit COperationToolSheet(CommandContext& context) : context_(context) {}

    std::unique_ptr<CToolData> RunNewTool(const std::string& caption, int operationKind,
                                          int machineKind) override;
    std::unique_ptr<CToolData> RunModifyTool(const std::string& caption, std::unique_ptr<CToolData> copy,
                                             int operationKind) override;

private:
    CommandContext& context_;
};

namespace operationtoolsheet {
// The sheet's view of the work set-up and of the job's tools.
toolselection::SheetSetUp SheetSetUpOf(const CWorkSetUp& setUp);
std::vector<toolselection::DocumentTool> DocumentToolsOf(const COperationList& operations);
}  // namespace operationtoolsheet
