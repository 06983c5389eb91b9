#pragma once
// The step of a registered command that runs on the view's command host:
// the host's step, then the frame's prompt line follows a new prompt of
// the entry bar.
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "platform/ui/CommandRegistry.h"

namespace commandsteps {

using HostStep = void (*)(CCommandHost&, rxyzcoord_record, platform::DeviceContext*, int);

template <HostStep Step>
void OnHostStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    CCommandHost* host = context.Service<CCommandHost>();
    if (host == nullptr)
        return;
    const unsigned before = host->EntryBar().Revision();
    Step(*host, point, dc, kind);
    if (host->EntryBar().Revision() != before && host->EntryBar().PromptId() != 0)
        context.SetPrompt(host->EntryBar().PromptId());
}

}  // namespace commandsteps
