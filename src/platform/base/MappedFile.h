#pragma once
// The bytes of a file to read, mapped into memory rather than copied: a
// reader that walks a file of tens of megabytes pays for the pages it reads,
// not for a fresh copy of them. Files that cannot be mapped (pipes, devices)
// are read into memory instead. The bytes must not be written.
//
// Another program that shortens a mapped file while it is read takes the
// lost pages away: reading them would end the process (SIGBUS). A handler
// of that signal puts zero bytes in their place instead and marks the file
// Changed(); readers check it when they are done and hold a mapping only
// while they read.
#include "platform/base/FileException.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the file, or reads it when it cannot be mapped; on failure the
    // bytes are empty and the exception says why (a folder is EISDIR). A
    // file of more than maxBytes fails with tooLarge: a regular file is
    // measured before it is mapped, a pipe or device as it is read.
    FileException Open(const std::string& path, std::uint64_t maxBytes = UINT64_MAX);
    // Holds the text itself instead of a file.
    void Assign(std::string text);
    void Close();

    std::string_view Bytes() const { return std::string_view(m_data, m_size); }
    bool IsMapped() const { return m_mapped; }
    // The mapped file was shortened while it was mapped: some bytes read as
    // zeros are not the file's.
    bool Changed() const;

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
    int m_slot = -1;       // where the mapping is known to the signal handler
    std::string m_owned;   // the bytes of a file that was read, or assigned
};

}  // namespace platform
