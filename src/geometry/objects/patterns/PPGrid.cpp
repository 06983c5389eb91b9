/*
 * Fills the grid in one continuous path, placing each hole from the one before it.
 */
#include "geometry/objects/patterns/PPGrid.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternGrid, platform::VERSIONABLE_SCHEMA | 5)

void CPointPatternGrid::GeneratePoints(int, platform::COLORREF colour)
{
    if (!HasCounts())
        return;
    const double pL = LengthPitch();
    const double pB = BreadthPitch();
    rxyzcoord_record last = m_start;
    AppendPoint(last, colour);
    double d = 1.0;
    for (int row = 0; row < m_nHolesAlongBreadth; ++row) {
        if (row > 0) {
            last = Across(last, pB);
            AppendPoint(last, colour);
        }
        for (int i = 1; i < m_nHolesAlongLength; ++i) {
            last = Along(last, d * pL);
            AppendPoint(last, colour);
        }
        // Each row starts where the last one ended, so the direction must flip: with 3 holes at
        // pitch 10, the offsets run 0, 10, 20, then 20, 10, 0.
        d = -d;
    }
    LevelMembers();
}

std::unique_ptr<CTavEntity> CPointPatternGrid::Clone() const
{
    auto copy = std::make_unique<CPointPatternGrid>();
    CopySides(*copy);
    return copy;
}
