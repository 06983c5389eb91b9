#pragma once
// The shape commands of the Draw menu (the rectangles, track, polygon,
// slot, the face rings, the clamp and the groove): dialog, drag image at
// the cursor and placement with an undo record; and the modifiers through
// which Modify object changes a shape, the clamp or the groove.
#include "commands/shapes/ShapeDialogs.h"

class CCommandHost;
class CTavEntity;
namespace platform {
class DeviceContext;
}

namespace shapecommands {

// Command ids.
enum : int {
    kRectangleCentre = 20037,
    kRectangleCorner = 20142,
    kRectangleCorners = 20143,
    kTrack = 20039,
    kPolygon = 20038,
    kSlot = 20023,
    kRectRing = 20043,
    kCircRing = 20044,
    kClamp = 20118,
    kGroove = 20263,
    kModifyObject = 20124,
};

// The starter after the command became the running one (step 0): the
// dialog, the kept values and the drag image, or the end of the command
// when the dialog is cancelled. Rectangle (Opposite corners) only prompts.
void Start(CCommandHost& host, CShapeDialogs& ui, int commandId);
// A placing click (or typed point) of the running shape command.
void Step(CCommandHost& host, CShapeDialogs& ui, const rxyzcoord_record& point,
          platform::DeviceContext* dc, int inputKind);

// Modify object's flow for a picked shape, clamp or groove.
void Modify(CCommandHost& host, CShapeDialogs& ui, CTavEntity* object,
            const rxyzcoord_record& point);

}  // namespace shapecommands

// Finds the window side of the host that Modify object runs on.
using ShapeDialogsLookup = CShapeDialogs* (*)(CCommandHost& host);
// Registers the modifiers of the shapes, the clamp and the groove with
// Modify object; their dialogs are found through lookup.
void RegisterShapeModifiers(ShapeDialogsLookup lookup);
