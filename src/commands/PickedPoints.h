#pragma once
// The points taken by Pick coordinate: each record holds X and Y, the
// running number the 'Selected points' dialog gave it and its row there.
// The view owns the list while the command runs.
#include <memory>
#include <vector>

#include "core/PointRecord.h"

struct CPickedPoint {
    double x = 0.0;
    double y = 0.0;
    int number = 0;
    int item = -1;
};

class CPickedPointList {
public:
    // Appends a record for the point and returns it.
    CPickedPoint& Add(double x, double y);
    CPickedPoint* Find(int number);
    // The record with that number taken out and deleted: false when none.
    bool Remove(int number);
    int GetCount() const { return static_cast<int>(m_points.size()); }
    // The points in the list's order, Z 0.
    std::vector<rxyzcoord_record> Points() const;

private:
    std::vector<std::unique_ptr<CPickedPoint>> m_points;
};
