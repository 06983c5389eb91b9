#pragma once
// The test of a working folder: a file can be created there. The test file
// has a name of its own that no file in the folder has (it is created only
// when no such file exists), so no user file is ever emptied or deleted.
#include <string>

#include "platform/base/FileException.h"

namespace workingfolder {

// Creates and deletes a new file in the folder; the failure's cause (with
// the folder, without trailing separators, as its file name), or none.
platform::FileException TestFolderWritable(const std::string& folder);

// The folder without trailing separators ("/" stays "/").
std::string WithoutTrailingSeparators(const std::string& folder);

}  // namespace workingfolder
