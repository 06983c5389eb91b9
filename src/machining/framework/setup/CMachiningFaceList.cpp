/*
 * Serialises nothing: storing writes no fields and loading expects none.
 */
#include "machining/framework/setup/CMachiningFaceList.h"

TAVO_IMPLEMENT_SERIAL(CMachiningFaceList, platform::VERSIONABLE_SCHEMA | 1)

void CMachiningFaceList::Serialize(platform::Archive&)
{
}
