#pragma once
// The shape commands of the Draw menu (the rectangles, track, polygon, slot,
// the face rings), the clamp and the groove: their registrations, the
// dialogs and questions they ask, and the drag image of the shape being
// placed, which follows the cursor.
class CommandRegistry;

namespace shapeui {

void RegisterShapeCommands(CommandRegistry& registry);
// Registers the modifiers through which Modify object changes a shape, the
// clamp or the groove, with the dialogs of the host they run on.
void InstallShapeModifiers();

}  // namespace shapeui
