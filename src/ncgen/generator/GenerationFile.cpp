#include "ncgen/generator/GenerationFile.h"

#include <cstddef>

namespace ncgen {

namespace detail_GenerationFile {

// Big enough that the system calls vanish from a generation's time, small
// enough to stay in the cache.
constexpr std::size_t kFlushSize = 64 * 1024;

}  // namespace detail_GenerationFile

bool GenerationFile::Open(const std::string& path) {
    Close();
    path_ = path;
    pending_.clear();
    return stream_.Open(path, platform::AtomicFileStream::Sync::Never);
}

bool GenerationFile::Flush() {
    if (pending_.empty()) return !stream_.Failed();
    const bool written = stream_.Write(pending_.data(), pending_.size());
    pending_.clear();
    return written;
}

bool GenerationFile::Write(const std::string& text) {
    if (!stream_.IsOpen() || stream_.Failed()) return false;
    pending_ += text;
    return pending_.size() < detail_GenerationFile::kFlushSize || Flush();
}

bool GenerationFile::Close() {
    if (!stream_.IsOpen()) return true;
    Flush();
    if (stream_.Finish()) return stream_.Commit();
    stream_.Discard();
    return false;
}

}  // namespace ncgen
