#pragma once
// Whole-file reading and writing. Writing never leaves a half-written target:
// the bytes go to a temporary file in the same folder, which is renamed over
// the target only when everything is on disk.
#include "platform/base/FileException.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Returns the failure (cause none on success).
FileException WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
FileException WriteFileAtomically(const std::string& path, const std::string& bytes);
// Reads the whole file. A folder fails with the cause isFolder, a read error
// with the cause of its errno: nothing throws, whatever the file system does.
// A file that holds more than maxBytes fails with tooLarge; a regular file is
// measured before anything is read or allocated, anything else (a pipe, a
// device, a file that grows) as it is read. On failure bytes is empty.
FileException ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes,
                            std::uint64_t maxBytes);
FileException ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t maxBytes);
// The same without a size limit, for the program's own work files.
FileException ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes);
FileException ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace platform
