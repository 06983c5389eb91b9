#pragma once
// What the open dialog shows of a job file without opening it: the head of
// the file (work set-up, machining locations, drawing) read into a drawing of
// the preview's own, and the part name, part number and remarks.
#include <string>

class CEntityList;

namespace docpreview {

struct PreviewFields {
    std::string partName;
    std::string partNumber;
    std::string remarks;
};

enum : unsigned {
    MSG_BAD_FORMAT = 40706,   // "Bad file format found."
    MSG_OLD_VERSION = 50269,  // "Old version file-Preview not available"
};

// True for the extensions the dialog previews (".tvt", ".tav", any case).
bool IsPreviewedExtension(const std::string& path);

// Reads the head of the file into the drawing (emptied first) and the
// fields. 0 when read or when the file cannot be opened (nothing shown), else
// the message to draw over the empty picture: a kind the program does not
// read gives MSG_BAD_FORMAT, or MSG_OLD_VERSION for a ".tav" file of the
// older program (its first word 10). The fields keep their values unless read.
unsigned ReadPreview(const std::string& path, CEntityList& drawing, PreviewFields& fields);

}  // namespace docpreview
