// The drawing the plain and multipass turning tests build: a blank and a
// part made of straight lines through given points.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/setup/CWorkSetUp.h"

namespace turning_test {

using Points = std::vector<rxyzcoord_record>;

// The lines through the points, in order.
inline std::unique_ptr<CContour> Chain(const Points& points)
{
    auto contour = std::make_unique<CContour>();
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        contour->AppendLineFromPoints(points[i], points[i + 1]);
    return contour;
}

// Appends the chain through the points on the layer, with the id.
inline void AppendChain(CEntityList& drawing, const Points& points, int layer, int id)
{
    auto contour = Chain(points);
    contour->SetLayerId(layer);
    contour->SetId(id);
    drawing.Append(std::move(contour));
}

// The blank gets id 5 and the part id 7: the operations pick the part by it.
inline void AppendBlankAndPart(CEntityList& drawing, const Points& blank, const Points& part)
{
    AppendChain(drawing, blank, CEntityList::LAYER_BLANK, 5);
    AppendChain(drawing, part, CEntityList::LAYER_PART, 7);
}

// The clearances and the tool position the golden traces were taken with.
inline void SetTurningClearances(CWorkSetUp& setUp)
{
    setUp.m_dClearanceOd = 60.0;
    setUp.m_dClearanceId = 0.0;
    setUp.m_dClearanceZ = 5.0;
    setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
}

} // namespace turning_test
