#pragma once
// The pick filters the drawing and edit commands share: which picked
// objects a command cannot use (ViewRules::pickFilter).
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "platform/ui/CommandRegistry.h"

namespace pickfilters {

inline bool IsFullCircle(const CTavEntity& e)
{
    return e.GetType() == ENTITY_ARC && static_cast<const CTavArc&>(e).IsFullCircle() != 0;
}

// Radius, Chamfer and Arc parallel work on lines and arcs, not on circles.
inline bool RefusesFullCircle(CommandContext&, const CTavEntity& e) { return IsFullCircle(e); }
// Circle parallel works on circles alone.
inline bool RefusesAllButFullCircle(CommandContext&, const CTavEntity& e) { return !IsFullCircle(e); }
// Texts cannot be trimmed, extended or mirrored.
inline bool RefusesText(CommandContext&, const CTavEntity& e) { return e.GetType() == ENTITY_TEXT; }

}  // namespace pickfilters
