#pragma once
// One output file of a generation: written piece by piece to a temporary
// name beside the target and renamed over it when closed, so a reader never
// meets a half-renamed file. What was written before a stop stays: Close
// always commits.
#include <string>

#include "platform/base/AtomicFileStream.h"

namespace ncgen {

class GenerationFile {
public:
    GenerationFile() = default;
    ~GenerationFile() { Close(); }
    GenerationFile(const GenerationFile&) = delete;
    GenerationFile& operator=(const GenerationFile&) = delete;

    // Creates (or will replace) path; false when it cannot be made.
    bool Open(const std::string& path);
    bool Write(const std::string& text);
    // Commits what was written; nothing when not open. False when the
    // file could not be put in place.
    bool Close();
    bool IsOpen() const { return stream_.IsOpen(); }
    const std::string& Path() const { return path_; }

private:
    platform::AtomicFileStream stream_;
    std::string path_;
};

}  // namespace ncgen
