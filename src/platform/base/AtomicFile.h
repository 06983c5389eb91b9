#pragma once
// Whole-file reading and writing. Writing never leaves a half-written target:
// the bytes go to a temporary file in the same folder, which is renamed over
// the target only when everything is on disk.
#include "platform/base/FileException.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Returns the failure (cause none on success).
FileException WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
FileException WriteFileAtomically(const std::string& path, const std::string& bytes);
FileException ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes);
FileException ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace platform
