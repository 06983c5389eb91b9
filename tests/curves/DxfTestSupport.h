#pragma once
// What the exchange tests share: a stand-in for the random point pattern
// (its class belongs to the shapes, which these tests do not link), a view
// and a device context with simple, exact conversions, and drawing counts.
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CPointPatternMarker.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavPoint.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include "common/DrawingTestDoubles.h"
#include "common/TestSupport.h"

#include <cmath>
#include <fstream>
#include <string>

namespace exchangetest {

using FakePointPattern = tavotest::PointPatternStandIn;
using tavotest::EnsurePointPatternClass;

// World units to pixels: ten pixels a unit, y growing downwards from 1000.
class FakeView : public CEntityView {
public:
    platform::Point UCtoLP(const rxyzcoord_record& p) override
    {
        return platform::Point{static_cast<int>(std::lround(p.x * 10.0)),
                               static_cast<int>(std::lround(1000.0 - p.y * 10.0))};
    }
    rxyzcoord_record LPtoUC(const platform::Point& q) override
    {
        return rxyzcoord_record{q.x / 10.0, (1000.0 - q.y) / 10.0, 0.0};
    }
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const override
    {
        *xmin = 0.0;
        *ymin = 0.0;
        *xmax = 100.0;
        *ymax = 100.0;
    }
    double GetYScale() const override { return 10.0; }
    double GetPointSize() const override { return 1.0; }
    int GetArcResolution() const override { return 100; }
    int GetDocumentUnits() const override { return 0; }
};

// Every character is 8 pixels wide and 12 high.
using FakeDC = tavotest::FixedTextDC;

// The readers' questions put through the message service as the import
// commands put them, so that the tests' recording service sees and answers them.
inline bool AskAsDxfCommand(unsigned id)
{
    return platform::DoMessageBox(platform::LoadString(id),
                                  platform::MB_YESNO | platform::MB_ICONINFORMATION) == platform::IDYES;
}

inline bool AskAsIgesCommand(unsigned id)
{
    return platform::DoMessageBox(platform::LoadString(id), platform::MB_YESNO) == platform::IDYES;
}

inline std::string DxfFixture(const std::string& name)
{
    return (tavotest::DataDir() / "dxf" / name).string();
}

inline std::string IgesFixture(const std::string& name)
{
    return (tavotest::DataDir() / "iges" / name).string();
}

// Live entities of a type (mask) in the drawing.
inline int CountLive(const CEntityList& list, int type)
{
    int n = 0;
    for (const auto& e : list.Entities())
        n += (!e->IsDeleted() && (e->GetType() & type) != 0) ? 1 : 0;
    return n;
}

inline int CountLayersNamed(CEntityList& list, const std::string& name)
{
    int n = 0;
    for (const auto& layer : list.GetLayerTable().GetLayerList())
        n += layer->GetName() == name ? 1 : 0;
    return n;
}

}  // namespace exchangetest
