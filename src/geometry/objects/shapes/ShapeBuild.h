#pragma once
// Small building steps that several shapes share: adding members in the
// command's attributes or plainly, rounding a closed chain of lines.
#include <vector>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"

class CEntityList;

namespace shapebuild {

// Adds a line or an arc: plain members are white with the entity defaults
// (AddLine, AddArc), the others style 0, width 1 and the colour.
void AddLine(CEntityList& list, const rxyzcoord_record& a, const rxyzcoord_record& b, bool plain,
             platform::COLORREF colour);
void AddArc(CEntityList& list, const arctype_record& arc, bool plain, platform::COLORREF colour);

// Rounds each corner of the closed chain of lines (line k with line k + 1,
// the last with the first) and adds line, corner arc, line, ... A corner
// whose arc cannot be made is left sharp and gets no arc.
void AddRoundedChain(CEntityList& list, std::vector<CTavLine>& lines, double radius, bool plain,
                     platform::COLORREF colour);

}  // namespace shapebuild
