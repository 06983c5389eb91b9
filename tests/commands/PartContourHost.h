#pragma once
// A command host whose drawing holds one part contour: the tolerances and
// aperture of the part commands' tests and the member types they compare.
#include <memory>
#include <vector>

#include "FakeHost.h"
#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"

class PartContourHost : public FakeHost {
public:
    PartContourHost()
    {
        SetGeometryTolerance(1e-05);
        SetChainingTolerance(0.0001);
        SetTolerance(1e-05);
        snaps.aperture = 1.0;
    }
    // The contour goes on the part layer with the id.
    void AddPart(std::unique_ptr<CContour> contour, int id)
    {
        contour->SetLayerId(CEntityList::LAYER_PART);
        contour->SetId(id);
        part = static_cast<CContour*>(drawing.Append(std::move(contour)));
    }
    std::vector<int> LiveMemberTypes()
    {
        std::vector<int> out;
        for (auto& m : part->GetMemberList().Entities())
            if (!m->IsDeleted())
                out.push_back(m->GetType());
        return out;
    }
    CContour* part = nullptr;
};
