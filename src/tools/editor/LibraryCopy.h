#pragma once
// Filling a new tool library with a copy of an existing one: its tool
// types, tool materials, lathe tool tables and turn and drill cutting
// parameters, with new keys and the ids remapped to the new library's rows.
// The copy is one transaction: on any fault of the store nothing of it
// remains. Rows whose tool type or tool material has no match are passed
// over and reported, not copied with an id of 0.
//
// LibraryCopyJob runs a copy on a thread of its own with a connection of
// its own; one copy or takeover runs at a time (ExclusiveLibraryWork).
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class Database;
}

namespace tooleditor {

// What the copy shows while it runs; called on the copying thread.
class LibraryCopyProgress {
public:
    virtual ~LibraryCopyProgress() = default;
    virtual void SetTable(const std::string& label) = 0;
    virtual void SetCount(long row) = 0;
    virtual void AddRow(const std::string& label, long processed, long added) = 0;
};

struct LibraryCopyResult {
    bool committed = false;
    // One text per table that passed rows over, and the fault that stopped
    // the copy; empty after a clean copy.
    std::vector<std::string> messages;
};

// Copies the source library's rows into the target library on `db`, in one
// transaction.
LibraryCopyResult CopyLibrary(platform::Database& db, long targetLibraryId, long sourceLibraryId,
                              LibraryCopyProgress* progress);

// One copy or takeover at a time, program-wide.
class ExclusiveLibraryWork {
public:
    // False when other library work is running.
    static bool TryBegin();
    static void End();
    static bool IsRunning();
};

class LibraryCopyJob {
public:
    using Finished = std::function<void(const LibraryCopyResult&)>;
    LibraryCopyJob() = default;
    ~LibraryCopyJob();  // waits for the thread
    LibraryCopyJob(const LibraryCopyJob&) = delete;
    LibraryCopyJob& operator=(const LibraryCopyJob&) = delete;

    // Starts the copy on its own thread and connection to the database at
    // `path`. False (nothing started) when other library work is running.
    // `finished` is called on the copying thread once it is done.
    bool Start(const std::string& path, const std::string& password, long targetLibraryId, long sourceLibraryId,
               LibraryCopyProgress* progress, Finished finished);
    bool IsRunning() const { return running_.load(); }
    void Wait();

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
};

}  // namespace tooleditor
