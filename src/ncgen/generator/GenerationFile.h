#pragma once
// One output file of a generation: written piece by piece to a temporary
// name beside the target and renamed over it when closed, so a reader never
// meets a half-renamed file. What was written before a stop stays: Close
// always commits. Blocks are gathered in memory and reach the file in large
// pieces; nothing reads the file before it is closed.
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
    // False when the file is not open or could not take what was gathered.
    bool Write(const std::string& text);
    // Commits what was written; nothing when not open. False when the
    // file could not be put in place.
    bool Close();
    bool IsOpen() const { return stream_.IsOpen(); }
    const std::string& Path() const { return path_; }

private:
    bool Flush();

    platform::AtomicFileStream stream_;
    std::string path_;
    std::string pending_;
};

}  // namespace ncgen
