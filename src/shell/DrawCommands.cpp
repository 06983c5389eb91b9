#include "shell/DrawCommands.h"

#include "commands/CompletionTable.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"

namespace drawcommands {

void EndSelection(CTAVOView& view)
{
    completions::EndSelection(view.CommandHost(), view.GetDrawingDC(), view.IsInStep());
}

}  // namespace drawcommands
