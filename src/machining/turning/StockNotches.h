#pragma once
// Notches an operation before cut into the stock down to the part (a groove
// finished to size, or cast to it): the stock runs on the part across the
// notch's bottom
// and rises from there on a wall each side to its surface. A contour turning
// over the notch finds no raw material of its own in it; its levels, laid
// from the stock's surface, meet the stock and the profile at the same
// places there and could not tell the material beside the notch from the
// air in it. The contour's passes bridge the notch, as they bridge the
// groove cut after them; the stock they leave gets the notch back.
// All in the drawing frame (x along the axis, y the radius).
#include <vector>

#include "core/PointRecord.h"
#include "geometry/contour/Contour.h"

namespace turning_ops {

struct StockNotch {
    // Where the walls leave the stock's surface, and where they stand on
    // the part, in the stock's chain order.
    rxyzcoord_record top1, foot1, foot2, top2;
    // The stock from foot1 to foot2: the notch's bottom, on the part.
    CContour bottom;
};

// The notches of the stock between z lo and hi (either order, the notch
// wholly inside) whose bottom lies within `onPart` of the part (the
// allowance the operation leaves there anyway); outside: the stock lies
// outside the part away from the axis (an external cut), else towards it
// (a bore).
std::vector<StockNotch> FindStockNotches(const CContour& stock, const CContour& part, double lo, double hi,
                                         bool outside, double onPart, double tolerance);

// The stock with each notch closed by the line across its walls' tops.
CContour BridgeStockNotches(const CContour& stock, const std::vector<StockNotch>& notches);

// The notches cut back into the stock an operation left over them: where
// that stock stands on both walls and nowhere below the notch between them,
// the walls and the bottom take its place there. A notch the stock reaches
// below somewhere stays as the stock has it.
void CutStockNotchesBack(CContour& stock, const std::vector<StockNotch>& notches, bool outside, double tolerance);

}  // namespace turning_ops
