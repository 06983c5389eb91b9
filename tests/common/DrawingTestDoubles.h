#pragma once
// Stand-ins that tests of the drawing readers share: the random point
// pattern (its class belongs to the shape commands, which these tests do not
// link) and the fixed-size text device context.
#include "geometry/drawing/CPointPatternMarker.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavPoint.h"
#include "platform/base/ClassRegistry.h"

#include "common/FixedTextDC.h"

namespace tavotest {

class PointPatternStandIn : public CTavPoint, public CPointPatternMarker {
public:
    static platform::Object* Create() { return new PointPatternStandIn; }
    static const platform::ClassInfo& Info()
    {
        static const platform::ClassInfo info{"CPointPatternRandom", 1, &PointPatternStandIn::Create};
        return info;
    }
    const platform::ClassInfo& GetClassInfo() const override { return Info(); }
    int GetType() const override { return ENTITY_POINT_PATTERN; }
    using CTavPoint::SetPoint;
    void SetPoint(double x, double y) override { CTavPoint::SetPoint(rxyzcoord_record{x, y, 0.0}); }
    void MakeMarker(double, platform::COLORREF) override {}
};

inline void EnsurePointPatternClass()
{
    if (platform::ClassRegistry::Global().Find("CPointPatternRandom") == nullptr)
        platform::ClassRegistry::Global().Register(PointPatternStandIn::Info());
}

}  // namespace tavotest
