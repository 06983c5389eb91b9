#pragma once
// Reads a text file line by line in bounded memory, whatever the file holds:
// a line longer than the caller keeps is cut, the rest of it skipped when
// the next line is asked for, so a file of gigabytes without a line end
// costs one buffer, and a reader that stops at a bad first line reads no
// further. Nothing throws; a
// folder, a missing file and a read error come back as file failures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/FileException.h"

namespace platform {

class LineFileReader {
public:
    LineFileReader() = default;
    ~LineFileReader();
    LineFileReader(const LineFileReader&) = delete;
    LineFileReader& operator=(const LineFileReader&) = delete;

    // Opens the file for reading; the failure (a folder: isFolder) when it
    // cannot be read.
    FileException Open(const std::string& path);
    // The next line without its line end (LF, or CR LF), at most maxKept
    // bytes of it. false at the end of the file and after a read error
    // (Error() tells which).
    bool Next(std::string& line, std::size_t maxKept);
    // The last line was longer than the bytes kept of it.
    bool WasCut() const { return cut_; }
    // Lines given so far: the number of the last one.
    std::uint64_t LineNumber() const { return lineNumber_; }
    // Bytes read from the file so far (whole buffers); after the end, its size.
    std::uint64_t BytesRead() const { return bytesRead_; }
    // The read error that ended the reading (cause none when it ended at the
    // end of the file).
    const FileException& Error() const { return error_; }

private:
    bool Fill();
    void Close();
    bool SkipRestOfLine();

    int fd_ = -1;
    std::string path_;
    unsigned char buffer_[65536];
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool cut_ = false;
    bool skipping_ = false;
    std::uint64_t lineNumber_ = 0;
    std::uint64_t bytesRead_ = 0;
    FileException error_;
};

}  // namespace platform
