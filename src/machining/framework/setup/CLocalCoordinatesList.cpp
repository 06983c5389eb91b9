/*
 * Creates each system on the heap and passes its ownership to AddRecord, whose result Add returns;
 * picked points take the same way.
 */
#include "machining/framework/setup/CLocalCoordinatesList.h"

TAVO_IMPLEMENT_SERIAL(CLocalCoordinatesList, platform::VERSIONABLE_SCHEMA | 1)

int CLocalCoordinatesList::Add(double x, double y, double z, int outputAbsolute)
{
    return AddRecord(std::make_unique<CLocalCoordinates>(x, y, z, outputAbsolute));
}

void CLocalCoordinatesList::AddPickedPoints(const std::vector<rxyzcoord_record>& points)
{
    for (const auto& p : points)
        Add(p.x, p.y, 0.0, 0);
}
