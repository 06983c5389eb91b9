#pragma once
// A contour's members as straight pieces, for the checks that measure a
// tool or a point against a drawn profile.
#include <utility>
#include <vector>

#include "core/PointRecord.h"

class CContour;

using ContourChord = std::pair<rxyzcoord_record, rxyzcoord_record>;

// Lines as they are, arcs in chords whose sagitta stays below the given one;
// deleted members are no part of the profile.
std::vector<ContourChord> ChordsOfContour(const CContour& contour, double sagitta);
