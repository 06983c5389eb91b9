/*
 * Links the command registry to the completion table: Install enters one shared handler for each
 * row with an end of selection, and the handler finds its row again through the host's current
 * command.
 */
#include "shell/RegisteredCompletions.h"

#include "commands/CompletionTable.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "shell/ViewCommandHost.h"

namespace detail_registeredcompletions {

void Complete(CCommandHost& host, platform::DeviceContext*)
{
    // Null for any other kind of host; the completion then does nothing.
    auto* viewHost = dynamic_cast<ViewCommandHost*>(&host);
    const CommandRegistration* row = commands::Registry().Find(host.CurrentCommand());
    if (viewHost != nullptr && row != nullptr && row->complete != nullptr)
        row->complete(viewHost->View().Context());
}

}  // namespace detail_registeredcompletions

void registeredcompletions::Install()
{
    for (const CommandRegistration& row : commands::Registry().Rows())
        if (row.complete != nullptr)
            completions::Register(row.id, &detail_registeredcompletions::Complete);
}
