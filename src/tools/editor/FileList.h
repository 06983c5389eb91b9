#pragma once
// The rules of the file list dialog: the files of one extension in one
// folder, listed by name without the extension, and what OK does with a
// chosen name in open and in save mode.
#include <string>
#include <vector>

namespace filelist {

// Names (without the point and the extension) of the regular files of the
// folder whose extension is the given one, in the order the folder gives.
std::vector<std::string> ListNames(const std::string& folder, const std::string& extension);

enum class Choice {
    kStay,          // empty name: nothing happens
    kAccept,        // the dialog ends with OK
    kNotFound,      // open mode, no such file (40497); the dialog stays
    kAskOverwrite,  // save mode, the file exists: 50133 Yes accepts
    kBadName,       // a name with a folder separator or ".." (40597)
};
Choice CheckChoice(bool openMode, const std::string& folder, const std::string& name,
                   const std::string& extension);

}  // namespace filelist
