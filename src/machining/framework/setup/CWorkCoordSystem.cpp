/*
 * Serialize is empty, so an archive gets neither code nor text.
 */
#include "machining/framework/setup/CWorkCoordSystem.h"

TAVO_IMPLEMENT_SERIAL(CWorkCoordSystem, 2)

void CWorkCoordSystem::Serialize(platform::Archive&)
{
}
