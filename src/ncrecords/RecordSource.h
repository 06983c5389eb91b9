#pragma once
// The bytes of a record file, readable at any offset for as long as anybody
// holds them: the file kept open, or bytes in memory. A check that writes the
// record files again renames new ones into place, so an open file keeps the
// bytes of the check that wrote it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace simrec {

class RecordSource {
public:
    // Null when the file cannot be opened or is no regular file.
    static std::shared_ptr<const RecordSource> OpenFile(const std::string& path);
    static std::shared_ptr<const RecordSource> FromBytes(std::vector<unsigned char> bytes);

    ~RecordSource();
    RecordSource(const RecordSource&) = delete;
    RecordSource& operator=(const RecordSource&) = delete;

    std::size_t Size() const { return m_size; }
    // Copies up to `count` bytes from `offset` into `into`; the number copied
    // (fewer at the end, 0 past it or when the file cannot be read).
    std::size_t Read(std::size_t offset, unsigned char* into, std::size_t count) const;

private:
    RecordSource() = default;
    int m_fd = -1;
    std::vector<unsigned char> m_bytes;
    std::size_t m_size = 0;
};

}  // namespace simrec
