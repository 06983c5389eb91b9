/*
 * Runs the machining location sheet and carries its results over to the operations. Edit starts
 * Run, which either finishes the sheet or, when the user wants to pick points, hands the sheet to
 * the picking object and returns. The picked points come back through a callback to Resume, which
 * adds them to the set-up and calls Run again, so picking can repeat. The sheet object travels
 * through these steps by unique_ptr.
 */
#include "machining/framework/ui/MachiningLocationsUi.h"

#include <memory>
#include <utility>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/OfferedWindows.h"

namespace detail_MachiningLocationsUi {

// "Add the new default machining locations to the operations?"
constexpr unsigned kAddToOperations = 50296;

// The sequence can also hold items that are not operations, so a list that is not empty is no
// proof of one.
bool HasOperation(const COperationList& list)
{
    for (const auto& item : list.GetSequence())
        if (COperationList::IsOperation(*item))
            return true;
    return false;
}

// Declared ahead because Run and Resume call each other.
int Run(CommandContext& context, CLocationPointPicking* picking, std::function<bool()> stillOpen,
        std::unique_ptr<CMachLocationSheet> kept);

// The sheet again after the points were picked, on the job it was opened on.
void Resume(CommandContext& context, CLocationPointPicking* picking, std::function<bool()> stillOpen,
            std::unique_ptr<CMachLocationSheet> sheet, const std::vector<rxyzcoord_record>& points)
{
    // The set-up is fetched afresh and compared by address: if the context now holds another one,
    // the sheet refers to the wrong job and is dropped.
    CWorkSetUp* setUp = context.Service<CWorkSetUp>();
    if (setUp == nullptr || &sheet->GetWorkSetUp() != setUp)
        return;
    setUp->AddLocalCoordinates(points);
    // The points are already in the set-up before the sheet reopens, so the change counts even if
    // the user then cancels.
    if (!points.empty())
        sheet->m_nModified = 1;
    sheet->m_nOpenOnLocalPage = 1;
    // Edit's caller got its 0 when picking began, so the follow-up work of a change is done here.
    // A further round of picking also gives 0 and leaves that work to the next Resume.
    if (Run(context, picking, stillOpen, std::move(sheet)) == 1) {
        COperationList* operations = context.Service<COperationList>();
        CEntityList* drawing = context.Service<CEntityList>();
        if (operations != nullptr && drawing != nullptr)
            ValidateToolMotions(*operations, *setUp, *drawing, 0, 6);
        context.Invalidate();
    }
}

int Run(CommandContext& context, CLocationPointPicking* picking, std::function<bool()> stillOpen,
        std::unique_ptr<CMachLocationSheet> kept)
{
    CMachLocationSheet& sheet = *kept;
    // Without a picking object, a request to pick is treated like an ordinary end of the sheet.
    if (sheet.DoModal() == CMachLocationSheet::kPickCoordinateResult && picking != nullptr) {
        // The callback runs after this function has returned, so it holds a plain pointer to the
        // context, which must outlive the wait, and its own copy of stillOpen. An empty stillOpen
        // drops the sheet.
        CommandContext* target = &context;
        picking->AwaitPoints(context, std::move(kept),
                             [target, picking, stillOpen](std::unique_ptr<CMachLocationSheet> waiting,
                                                          const std::vector<rxyzcoord_record>& points) {
                                 // A sheet of contents that New or Open replaced meanwhile is dropped.
                                 if (stillOpen && stillOpen())
                                     Resume(*target, picking, stillOpen, std::move(waiting), points);
                             });
        // The sheet has been moved away, so the reference to it must not be used from here on.
        return 0;
    }
    COperationList* operations = context.Service<COperationList>();
    if (operations == nullptr)
        return sheet.m_nModified != 0 ? 1 : 0;
    if (!sheet.m_deletedLocations.empty())
        operations->RemoveMachiningLocations(sheet.m_deletedLocations);
    bool added = false;
    // The question is asked only when there are new default locations and at least one operation
    // to receive them.
    if (!sheet.m_newDefaultLocations.empty() && HasOperation(*operations) &&
        platform::ShowMessageId(kAddToOperations, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
            platform::IDYES) {
        operations->AddSelectedLocations(sheet.GetWorkSetUp(), sheet.m_newDefaultLocations);
        added = true;
    }
    // Locations added to the operations count as a change even when m_nModified is 0.
    return added || sheet.m_nModified != 0 ? 1 : 0;
}

}  // namespace detail_MachiningLocationsUi

int machininglocationsui::Edit(CommandContext& context, CLocationPointPicking* picking,
                               std::function<bool()> stillOpen)
{
    CWorkSetUp* setUp = context.Service<CWorkSetUp>();
    if (setUp == nullptr)
        return 0;
    return detail_MachiningLocationsUi::Run(context, picking, std::move(stillOpen),
                                            std::make_unique<CMachLocationSheet>(*setUp, context.DialogParent()));
}
