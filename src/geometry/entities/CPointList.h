#pragma once
// A record of two points, a sort key and two ids: the element of the point
// lists (intersection points, undo records of end-point edits and
// transforms, marker points, the chainer's and offset's working lists).
// Only the x and y of both points are stored.
#include <memory>

#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "platform/base/Object.h"

class CPointList : public platform::Object {
    TAVO_DECLARE_SERIAL(CPointList)
public:
    CPointList() = default;

    void Serialize(platform::Archive& ar) override;
    // Both points' x and y, the key and both ids (z values not copied).
    std::unique_ptr<CPointList> Clone() const;

    rxyzcoord_record m_firstPoint;
    rxyzcoord_record m_secondPoint;
    double m_dKey = 0.0;
    int m_nFirstId = 0;
    int m_nSecondId = 0;
};
