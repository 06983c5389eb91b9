#pragma once
// The work set-up's local coordinate systems, numbered like the table
// positions (a growing, archived counter).
#include <memory>
#include <vector>

#include "machining/framework/setup/CLocalCoordinates.h"
#include "machining/framework/setup/CNumberedList.h"
#include "opengl/GlRecords.h"

class CLocalCoordinatesList : public CNumberedList<CLocalCoordinates> {
    TAVO_DECLARE_SERIAL(CLocalCoordinatesList)
public:
    int Add(double x, double y, double z, int outputAbsolute);
    // One system per picked point (X and Y of the point, Z 0, not absolute).
    void AddPickedPoints(const std::vector<rxyzcoord_record>& points);
};
