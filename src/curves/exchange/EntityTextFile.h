#pragma once
// The entity text file (one line, arc or point a line) that File > Import
// and Export > Text file read and write.
#include <string>
#include <vector>

class CEntityList;

namespace entitytextfile {

struct ImportResult {
    bool opened = false;
    int objects = 0;
    // Line numbers (from 1) of records of a known type whose numbers could
    // not be used.
    std::vector<int> unreadable;
};

// Reads the records onto the current layer at z 0, without undo.
ImportResult ImportTextFile(CEntityList& drawing, const std::string& path);
// The drawing's lines, arcs, contour members and point pattern points as
// records, CR LF line ends.
std::string FormatTextFile(CEntityList& drawing);
// Writes the records through a temporary file in the target's folder; false
// when the file could not be written.
bool ExportTextFile(CEntityList& drawing, const std::string& path);

}  // namespace entitytextfile
