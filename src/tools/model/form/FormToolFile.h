#pragma once
// Form tool files (*.ft): a drawn profile saved relative to a reference
// point, with its unit, and read back into a drawing at a chosen point.
//
//   line 1   "Formtool version 8.0"
//   (older files only) four numbers of an older layout, not used
//   line 2   the unit: 1 inch, 0 millimetre
//   line 3.. the entity text lines of the drawing's profile text
//
// A file is replaced only once the new one is complete; names given by the
// user stay inside the folder; a file is always closed, also after a refusal.
#include <string>

#include "core/PointRecord.h"
#include "platform/base/FileException.h"

class CEntityList;

namespace formtool {

constexpr const char* kHeader = "Formtool version 8.0";
// Header lines longer than this are not a form tool header.
constexpr std::size_t kMaxHeaderLine = 256;
// Larger files are not form tool profiles.
constexpr long long kMaxFileBytes = 16LL * 1024 * 1024;

// A bare file name in the folder: not empty, no folder separators, not "."
// and holding no "..".
bool IsPlainFileName(const std::string& name);
// folder / name.extension; empty when the name is not a plain file name.
std::string FilePathIn(const std::string& folder, const std::string& name, const std::string& extension);

// Writes the drawing's chain list (moved by -reference) under the header
// and the unit; the target is replaced atomically. The chain list is
// emptied as the profile text does.
platform::FileException WriteFormToolFile(const std::string& path, int inchUnits, CEntityList& drawing,
                                          const rxyzcoord_record& reference);

struct ReadOutcome {
    unsigned message = 0;   // 0 read; else the refusal (40513, 40683, 40684, 40496)
    unsigned warning = 0;   // 40496 when an older layout was read
    int version = 0;        // the header's version
};
// Reads the file's profile into the drawing moved by +at (on the current
// layer, with undo records) when its unit is the document's (inchUnits).
ReadOutcome ReadFormToolFile(const std::string& path, int inchUnits, CEntityList& drawing,
                             const rxyzcoord_record& at);

// The header's version: the integer part of its third word; -1 when the
// line has no three words.
int HeaderVersion(const std::string& line);

}  // namespace formtool
