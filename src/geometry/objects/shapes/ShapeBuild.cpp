/*
 * Puts lines and arcs into an entity list either plainly or with set attributes, and turns a
 * closed run of lines into an outline with rounded corners.
 */
#include "geometry/objects/shapes/ShapeBuild.h"

#include "geometry/drawing/CEntityList.h"
#include "geometry/edit/LineCorners.h"

namespace shapebuild {

void AddLine(CEntityList& list, const rxyzcoord_record& a, const rxyzcoord_record& b, bool plain,
             platform::COLORREF colour)
{
    if (plain)
        list.AddLine(a, b);
    else
        list.AddLineEntity(a, b, 0, 1, colour);
}

void AddArc(CEntityList& list, const arctype_record& arc, bool plain, platform::COLORREF colour)
{
    if (plain)
        list.AddArc(arc);
    else
        list.AddArcEntity(arc, 0, 1, colour);
}

void AddRoundedChain(CEntityList& list, std::vector<CTavLine>& lines, double radius, bool plain,
                     platform::COLORREF colour)
{
    const std::size_t n = lines.size();
    std::vector<arctype_record> arcs(n);
    std::vector<bool> made(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        arcs[k] = RoundLineCorner(lines[k], lines[(k + 1) % n], radius);
        made[k] = GetLastCornerStatus() == 0;
    }
    for (std::size_t k = 0; k < n; ++k) {
        AddLine(list, lines[k].StartPoint(), lines[k].EndPoint(), plain, colour);
        if (made[k])
            AddArc(list, arcs[k], plain, colour);
    }
}

}  // namespace shapebuild
