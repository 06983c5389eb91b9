/*
 * Finds who answers a command id or a pane message of the main view and runs that handler.
 * OnCommand asks the handlers registered at run time first, then lets the owner named in the table
 * row choose between a view function, a context function, a passed-on command and a document
 * method. OnPaneMessage also starts with the registered handlers, then tries the operation
 * requests and last reports that the command is not available. Both return 1 when the request was
 * taken and 0 when it was not.
 */
#include "shell/CommandMap.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ShellCommandIds.h"
#include "shell/CommandTable.h"
#include "shell/OperationRequests.h"
#include "shell/ViewCommandContext.h"

namespace detail_commandmap {

using Handler = CommandMap::Handler;

// OnPaneMessage refuses a message missing from this list before it looks for a handler, so
// registering one is not enough. cmd::kPaneSimulationStatus is not listed and gets 0.
const int kPaneMessages[] = {cmd::kPaneEditItem,       cmd::kPaneDeleteItem,
                             cmd::kPaneSetInsertPosition, cmd::kPaneEditWorkSetUp,
                             cmd::kPaneChangeTool,     cmd::kPaneShowTool,
                             cmd::kPanePreview,        cmd::kPaneStatusTexts,
                             cmd::kPaneMachiningLocations};

std::map<int, Handler>& Registered()
{
    // Created on first call, so Register works even from another file's static initialization.
    // Commands and pane messages share this map, so their ids must not overlap.
    static std::map<int, Handler> handlers;
    return handlers;
}

Handler FindRegistered(int id)
{
    const auto it = Registered().find(id);
    return it == Registered().end() ? nullptr : it->second;
}

bool IsViewOwned(const CommandRow& row)
{
    return row.handler.owner == CommandHandler::kView || row.handler.owner == CommandHandler::kDocument ||
           row.handler.owner == CommandHandler::kContext || row.handler.owner == CommandHandler::kPassOn;
}

}  // namespace detail_commandmap

std::vector<int> CommandMap::CommandIds()
{
    std::vector<int> ids;
    for (const CommandRow& row : commands::Table()) {
        if (detail_commandmap::IsViewOwned(row))
            ids.push_back(row.id);
    }
    return ids;
}

std::vector<int> CommandMap::PaneMessages()
{
    using namespace detail_commandmap;
    return std::vector<int>(std::begin(kPaneMessages), std::end(kPaneMessages));
}

CommandMap::Handler CommandMap::Find(int commandId)
{
    // A registered handler wins whatever owner the table names, even a document or passed-on row.
    if (Handler registered = detail_commandmap::FindRegistered(commandId))
        return registered;
    const CommandRow* row = commands::Find(commandId);
    return row && row->handler.owner == CommandHandler::kView ? row->handler.view : nullptr;
}

bool CommandMap::Answers(int commandId)
{
    if (Find(commandId) != nullptr)
        return true;
    // A document row gives false here unless a handler is registered for its id, though OnCommand
    // still runs it.
    const CommandRow* row = commands::Find(commandId);
    return row != nullptr &&
           (row->handler.owner == CommandHandler::kContext || row->handler.owner == CommandHandler::kPassOn);
}

void CommandMap::Register(int commandId, Handler handler)
{
    // A null handler gives the command its table's handler back.
    if (handler == nullptr)
        detail_commandmap::Registered().erase(commandId);
    else
        detail_commandmap::Registered()[commandId] = handler;
}

void CommandMap::NotAvailable(CTAVOView&) { ReportNotAvailable(); }

void CommandMap::ReportNotAvailable()
{
    platform::DoMessageBox(platform::LoadString(45950),
                           platform::MB_OK | platform::MB_ICONINFORMATION);
}

int CTAVOView::OnCommand(int commandId)
{
    if (CommandMap::Handler handler = CommandMap::Find(commandId)) {
        handler(*this);
        return 1;
    }
    const CommandRow* row = commands::Find(commandId);
    if (row != nullptr && row->handler.owner == CommandHandler::kContext) {
        row->handler.context(Context());
        return 1;
    }
    if (row != nullptr && row->handler.owner == CommandHandler::kPassOn) {
        // Passed on as its menu item would be chosen: not while that item is
        // disabled (a button may stand enabled where the command it passes
        // on has nothing to work on).
        if (CTAVOFrameServices* frame = GetFrameServices(); frame && frame->IsCommandEnabled(row->handler.passOn))
            frame->SendCommand(row->handler.passOn);
        // Counts as taken even when the item is disabled or there is no frame, so the caller does
        // not look for another handler.
        return 1;
    }
    if (row == nullptr || row->handler.owner != CommandHandler::kDocument)
        return 0;
    // The framework routes the view's unanswered commands to its document.
    if (CTAVODoc* document = GetDocument())
        (document->*row->handler.document)();
    return 1;
}

int CTAVOView::OnPaneMessage(int message, int wParam, int lParam)
{
    using namespace detail_commandmap;
    if (std::find(std::begin(kPaneMessages), std::end(kPaneMessages), message) == std::end(kPaneMessages))
        return 0;
    // Stored before any handler runs, because a registered handler receives only the view and must
    // read the parameters from it.
    m_nPaneWParam = wParam;
    m_nPaneLParam = lParam;
    if (Handler handler = FindRegistered(message)) {
        handler(*this);
        return 1;
    }
    int result = 0;
    if (operationrequests::HandlePaneMessage(*this, message, wParam, lParam, result))
        return 1;
    CommandMap::NotAvailable(*this);
    return 1;
}
