#include "ncgen/generator/GenerationFile.h"

namespace ncgen {

bool GenerationFile::Open(const std::string& path) {
    Close();
    path_ = path;
    return stream_.Open(path, platform::AtomicFileStream::Sync::Never);
}

bool GenerationFile::Write(const std::string& text) {
    if (!stream_.IsOpen()) return false;
    return stream_.Write(text.data(), text.size());
}

bool GenerationFile::Close() {
    if (!stream_.IsOpen()) return true;
    if (stream_.Finish()) return stream_.Commit();
    stream_.Discard();
    return false;
}

}  // namespace ncgen
