#pragma once
// A command host for the constructions: the fake host with a small aperture,
// the candidate list emptied at every end of a command (as the view does),
// and helpers that read what the drawing holds.
#include <vector>

#include "FakeHost.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

class ConstructionHost : public FakeHost {
public:
    ConstructionHost() { snaps.aperture = 0.5; }
    void Done() override
    {
        FakeHost::Done();
        m_tempEntities.RemoveAll();
    }
    void ShowSelectObject(const std::vector<CTavEntity*>& objects) override { offered = objects; }
    void ClearMarkedPoints() override { marks.clear(); }

    CTavLine* Line(rxyzcoord_record a, rxyzcoord_record b)
    {
        return drawing.AddLineOnLayer(a, b, 0, 0, 0);
    }
    CTavArc* Arc(double cx, double cy, double r, double start = 0.0, double end = 360.0)
    {
        arctype_record arc;
        arc.cx = cx;
        arc.cy = cy;
        arc.radius = r;
        arc.start_angle = start;
        arc.end_angle = end;
        return drawing.AddArcOnLayer(arc, 0, 0, 0);
    }
    // The last live entity as an arc (null when it is none).
    const CTavArc* LastArc()
    {
        std::vector<CTavEntity*> live = Live();
        if (live.empty() || live.back()->GetType() != ENTITY_ARC)
            return nullptr;
        return static_cast<const CTavArc*>(live.back());
    }
    const CTavLine* LastLine()
    {
        std::vector<CTavEntity*> live = Live();
        if (live.empty() || live.back()->GetType() != ENTITY_LINE)
            return nullptr;
        return static_cast<const CTavLine*>(live.back());
    }

    std::vector<CTavEntity*> offered;
};
