/*
 * Holds pairs of a class test and a handler in one program-wide list, and finds an object's
 * handler by running the tests from the newest pair back.
 */
#include "commands/ObjectModifiers.h"

#include <utility>
#include <vector>

namespace modifyobject {

namespace detail_ObjectModifiers {
std::vector<std::pair<Accepts, Modifier>>& Registry()
{
    static std::vector<std::pair<Accepts, Modifier>> registry;
    return registry;
}
}  // namespace detail_ObjectModifiers

void RegisterModifier(Accepts accepts, Modifier modifier)
{
    if (accepts == nullptr || modifier == nullptr)
        return;
    auto& registry = detail_ObjectModifiers::Registry();
    // A pair already listed keeps its old place, so registering it again does not move it ahead of
    // later ones.
    for (const auto& entry : registry)
        if (entry.first == accepts && entry.second == modifier)
            return;
    registry.emplace_back(accepts, modifier);
}

Modifier FindModifier(const CTavEntity* object)
{
    if (object == nullptr)
        return nullptr;
    const auto& registry = detail_ObjectModifiers::Registry();
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
        if (it->first(object))
            return it->second;
    return nullptr;
}

void ClearModifiers()
{
    detail_ObjectModifiers::Registry().clear();
}

}  // namespace modifyobject
