#pragma once
// The step of a registered command that runs on the view's command host:
// the host's step, whose prompts go to the host's entry bar.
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
    Step(*host, point, dc, kind);
}

}  // namespace commandsteps
