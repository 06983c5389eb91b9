#pragma once
// The view's rubber band of the arc and circle constructions (and of Modify
// object reshaping an arc).
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"

namespace constructioncommands {

// The arc or circle that the running command would make with the cursor at
// the point, drawn as a polyline of the view's arc resolution, with the line
// from the rubber band's anchor (not for the two- and three-point circles).
// Drawing it twice in the inverting mode takes it off again.
void DrawArcPreview(CTAVOView& view, platform::DeviceContext* dc, const rxyzcoord_record& to);

}  // namespace constructioncommands
