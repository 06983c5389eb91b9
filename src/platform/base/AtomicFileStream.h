#pragma once
// A file written piece by piece that appears under its name only when it is
// complete: the bytes go to a uniquely named file beside the target, which is
// synced and renamed over the target on Commit. Files too large to be held in
// memory (the interpreter's record files) are written this way.
#include <cstddef>
#include <string>

namespace platform {

class AtomicFileStream {
public:
    AtomicFileStream() = default;
    ~AtomicFileStream();  // an uncommitted file is discarded
    AtomicFileStream(const AtomicFileStream&) = delete;
    AtomicFileStream& operator=(const AtomicFileStream&) = delete;

    enum class Sync { OnFinish, Never };
    // Starts a new temporary file for target; false (errno kept) when it
    // cannot be made. Sync::Never is for files the program remakes on every
    // run, which a crash cannot make the user lose: they stay atomic (no
    // half file under the target's name) without waiting for the disk.
    bool Open(const std::string& target, Sync sync = Sync::OnFinish);
    bool Write(const void* data, std::size_t size);
    // Syncs and closes the temporary file; false when any write failed.
    bool Finish();
    // Renames the finished file over the target.
    bool Commit();
    // Removes the temporary file; the target is left as it was.
    void Discard();

    bool IsOpen() const { return fd_ >= 0; }
    bool Failed() const { return failed_; }
    const std::string& Target() const { return target_; }

private:
    int fd_ = -1;
    bool failed_ = false;
    bool finished_ = false;
    Sync sync_ = Sync::OnFinish;
    std::string target_;
    std::string temporary_;
};

}  // namespace platform
