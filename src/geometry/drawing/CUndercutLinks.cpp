#include "geometry/drawing/CUndercutLinks.h"

#include "geometry/entities/CTavEntity.h"

CUndercutLinks* GetUndercutLinks(CTavEntity* entity)
{
    return dynamic_cast<CUndercutLinks*>(entity);
}

namespace detail_undercutLinks {

// Index of the start (0) or end (3) coordinates of the end chosen by the
// coordinate offset (0 x, 1 y): the smaller (end point on a tie) or the larger
// (start point on a tie).
int ChooseEnd(const double line[6], int axis, bool larger)
{
    const double s = line[axis];
    const double e = line[3 + axis];
    if (larger)
        return e > s ? 3 : 0;
    return s < e ? 0 : 3;
}

}  // namespace detail_undercutLinks

int RestoreCornerLines(double a[6], double b[6], int cornerCase)
{
    if (cornerCase < 0 || cornerCase > 3)
        return 1;
    const double ax = a[0];
    const double by = b[1];
    const bool bLarger = cornerCase == 1 || cornerCase == 3;
    const bool aLarger = cornerCase == 2 || cornerCase == 3;
    b[detail_undercutLinks::ChooseEnd(b, 0, bLarger)] = ax;
    a[detail_undercutLinks::ChooseEnd(a, 1, aLarger) + 1] = by;
    return 1;
}
