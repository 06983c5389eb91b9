/*
 * Builds a table position from angle and retract Z; the base list numbers and owns it.
 */
#include "machining/framework/setup/CTablePositionList.h"

#include <memory>

TAVO_IMPLEMENT_SERIAL(CTablePositionList, platform::VERSIONABLE_SCHEMA | 1)

int CTablePositionList::Add(double angle, double retractZ)
{
    return AddRecord(std::make_unique<CTablePosition>(angle, retractZ));
}
