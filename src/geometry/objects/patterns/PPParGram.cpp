/*
 * Walks the outline of the parallelogram hole by hole, each position reached from the one before
 * by the pitches and directions of the shared sides class.
 */
#include "geometry/objects/patterns/PPParGram.h"

TAVO_IMPLEMENT_SERIAL(CPointPatternParallelogram, platform::VERSIONABLE_SCHEMA | 5)

void CPointPatternParallelogram::GeneratePoints(int, platform::COLORREF colour)
{
    if (!HasCounts())
        return;
    const double pL = LengthPitch();
    const double pB = BreadthPitch();
    rxyzcoord_record last = m_start;
    AppendPoint(last, colour);
    double d = 1.0;
    // The second pass runs backwards and stops one hole short of the start: counts 4 and 3 give 1
    // + 3 + 2 + 3 + 1 = 10 holes.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i < m_nHolesAlongLength; ++i) {
            last = Along(last, d * pL);
            AppendPoint(last, colour);
        }
        for (int i = 1; i < m_nHolesAlongBreadth - pass; ++i) {
            last = Across(last, d * pB);
            AppendPoint(last, colour);
        }
        d = -d;
    }
    LevelMembers();
}

std::unique_ptr<CTavEntity> CPointPatternParallelogram::Clone() const
{
    auto copy = std::make_unique<CPointPatternParallelogram>();
    CopySides(*copy);
    return copy;
}
