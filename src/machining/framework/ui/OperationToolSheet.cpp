/*
 * Opens the tool sheet for an operation command and returns the tool the user chose, or null. Both
 * runs fetch the set-up and the operations from the context, make the tool command current, build
 * the sheet on the job's tools and the tool database, and leave the end to Finish. The locals are
 * destroyed in reverse order, so the database outlives the sheet and the former command comes back
 * last.
 */
#include "machining/framework/ui/OperationToolSheet.h"

#include "machining/framework/operations/COperationList.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/ToolSheetDefaults.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "platform/ui/CommandRegistry.h"
#include "tools/database/ToolDatabase.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ui/CToolDataSheet.h"

namespace detail_operationtoolsheet {

// The running command is the tool command while the sheet is open, and the
// operation command again once it is closed.
class ToolCommandScope {
public:
    // The current command is saved in the initializer list, before the body replaces it.
    explicit ToolCommandScope(CommandContext& context) : context_(context), saved_(context.CurrentCommand())
    {
        context_.SetCurrentCommand(toolselect::kToolCommand);
    }
    // Restoring in the destructor covers each way out of the caller, exceptions included.
    ~ToolCommandScope() { context_.SetCurrentCommand(saved_); }
    // A copy would restore the command a second time, at the wrong moment.
    ToolCommandScope(const ToolCommandScope&) = delete;
    ToolCommandScope& operator=(const ToolCommandScope&) = delete;

private:
    CommandContext& context_;
    int saved_;
};

// The tool is created after the sheet has closed but while the sheet object and the tool command
// scope still exist. Any result other than OK gives null.
std::unique_ptr<CToolData> Finish(CToolDataSheet& sheet, const CWorkSetUp& setUp)
{
    if (sheet.DoModal() != platform::IDOK)
        return nullptr;
    return sheet.CreateSelectedTool(setUp.m_nMaterialId);
}

}  // namespace detail_operationtoolsheet

// The sheet gets a snapshot, and the units value is passed on unchanged as the inch field.
toolselection::SheetSetUp operationtoolsheet::SheetSetUpOf(const CWorkSetUp& w)
{
    toolselection::SheetSetUp s;
    s.toolMounting = w.m_nToolMounting;
    s.turretPosition = w.m_nDefaultTurret;
    s.frontToolChangeX = w.m_dFrontToolChangeX;
    s.frontToolChangeZ = w.m_dFrontToolChangeZ;
    s.rearToolChangeX = w.m_dRearToolChangeX;
    s.rearToolChangeZ = w.m_dRearToolChangeZ;
    s.inch = w.m_nUnits;
    return s;
}

std::vector<toolselection::DocumentTool> operationtoolsheet::DocumentToolsOf(const COperationList& list)
{
    std::vector<toolselection::DocumentTool> tools;
    // The braces fill DocumentTool by position, so this order must match its fields.
    for (const auto& tool : list.GetTools())
        tools.push_back({tool->nToolIndex, tool->nToolNumber, tool->nLengthOffset, tool->nDiameterOffset});
    return tools;
}

std::unique_ptr<CToolData> COperationToolSheet::RunNewTool(const std::string& caption, int operationKind,
                                                           int machineKind)
{
    namespace d = detail_operationtoolsheet;
    CWorkSetUp* setUp = context_.Service<CWorkSetUp>();
    COperationList* operations = context_.Service<COperationList>();
    // A missing service looks like a cancelled sheet to the caller. The test stands before the
    // scope, so the running command is not touched.
    if (setUp == nullptr || operations == nullptr)
        return nullptr;
    d::ToolCommandScope scope(context_);
    CToolDatabase database;
    CToolDataSheet sheet(caption, operationKind, machineKind, operationtoolsheet::SheetSetUpOf(*setUp),
                         operationtoolsheet::DocumentToolsOf(*operations),
                         database.OpenToolDatabase(platform::AskUser), context_.DialogParent());
    ToolSheetDefaults defaults(sheet, context_.Service<CTavDefaultsList>(), context_.DialogParent());
    return d::Finish(sheet, *setUp);
}

std::unique_ptr<CToolData> COperationToolSheet::RunModifyTool(const std::string& caption,
                                                              std::unique_ptr<CToolData> copy, int operationKind)
{
    namespace d = detail_operationtoolsheet;
    // The copy is given up in either case: it is destroyed on this early return, or handed to the
    // sheet. The set-up serves only for the material number in Finish, since this form of the
    // sheet takes no set-up values.
    CWorkSetUp* setUp = context_.Service<CWorkSetUp>();
    COperationList* operations = context_.Service<COperationList>();
    if (setUp == nullptr || operations == nullptr)
        return nullptr;
    d::ToolCommandScope scope(context_);
    CToolDatabase database;
    CToolDataSheet sheet(caption, std::move(copy), operationKind, operationtoolsheet::DocumentToolsOf(*operations),
                         database.OpenToolDatabase(platform::AskUser), context_.DialogParent());
    ToolSheetDefaults defaults(sheet, context_.Service<CTavDefaultsList>(), context_.DialogParent());
    return d::Finish(sheet, *setUp);
}
