#pragma once
// Modify object hands the picked object to the modifier of its family. The
// families (lines and arcs, contours, splines, texts, shapes, point patterns,
// undercuts, the groove) live in different libraries, so each registers its
// modifiers once at start-up and the command finds one by asking each in
// turn whether it takes the object. Dispatch is by class, never by the type
// code alone: an undercut contour and a plain contour share a code path
// otherwise.
#include "core/PointRecord.h"

class CCommandHost;
class CTavEntity;
namespace platform {
class DeviceContext;
}

namespace modifyobject {

// Called at every step of Modify object after the pick, with the same
// object; it reads host.Step() to know which of its steps has come, and ends
// the command itself (host.Done()) or lowers the step to have it repeated. A
// step with nothing to do returns and leaves the command waiting.
using Modifier = void (*)(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& point,
                          platform::DeviceContext* dc, int inputKind);
// Whether the modifier takes this object (a class test).
using Accepts = bool (*)(const CTavEntity* object);

// Registrations made later are asked first, so a family can take over a more
// general one (an undercut before the plain contour).
void RegisterModifier(Accepts accepts, Modifier modifier);
// The modifier of the object, or null when no family takes it.
Modifier FindModifier(const CTavEntity* object);
// Forgets every registration (tests).
void ClearModifiers();

}  // namespace modifyobject
