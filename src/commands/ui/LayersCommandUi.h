#pragma once
// View > Layers: the 'Layers' dialog on the drawing's layers; the drawing is
// redrawn whatever the dialog's result.
class CommandRegistry;

namespace layersui {

void RegisterLayersCommand(CommandRegistry& registry);

}  // namespace layersui
