#pragma once
// Picture scripts: the sketches of the undercut types kept in the string
// table ("label UNDERCUT_BEGIN LINE x1 y1 x2 y2 ARC cx cy r a1 a2 ...
// UNDERCUT_END"). Elements are numbered from 1 in script order; a highlight
// code lists the numbers to highlight as its decimal digits.
#include <string>
#include <vector>

#include "core/ArcRecords.h"
#include "core/PointRecord.h"

struct UndercutPictureElement {
    bool isArc = false;
    rxyzcoord_record start{};   // lines
    rxyzcoord_record end{};
    arctype_record arc{};       // arcs (degrees)
    bool highlighted = false;
};

// The elements of the script text with their highlight by the code.
std::vector<UndercutPictureElement> ParsePictureScript(const std::string& script,
                                                       int highlightCode);
// The elements of the script of the string id (none when the id has no text).
std::vector<UndercutPictureElement> LoadPictureScript(unsigned stringId, int highlightCode);
