#pragma once
// Taking libraries over from an old-layout tool database ("Duze.mdb",
// opened read-only): the work materials once, then one old manufacturer
// after another into an existing library (overwrite or append) or a new
// one, each library in one transaction of the tool database layer.
//
// The takeover's state is this object of its own, not the document's: the
// shell ends it when the document changes (New or Open), which closes the
// old database. While it lives no library copy can start.
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/OldLibraryChooser.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Database;
}

namespace tooleditor {

// The old database file in a folder: the folder with one separator and
// "Duze.mdb".
std::string OldDatabasePath(const std::string& folder);

class TakeoverSession {
public:
    // db: the tool database to write (null: TAVO.mdb).
    explicit TakeoverSession(platform::Database* db = nullptr, tooldb::ToolDbProgress* progress = nullptr);
    ~TakeoverSession();
    TakeoverSession(const TakeoverSession&) = delete;
    TakeoverSession& operator=(const TakeoverSession&) = delete;

    // Opens the old file and takes its work materials over. 0 (reported)
    // when the file is missing or cannot be opened, or when a library copy
    // or another takeover runs.
    int Begin(const std::string& oldDatabasePath);
    // Asks for the next old manufacturer and its target and takes it over:
    // 1 copied, 0 when the user is done (the takeover then ends), -1 when
    // the copy failed (nothing of it remains; the takeover goes on).
    int TakeOverNext(tooldb::OldLibraryChooser& chooser);
    bool IsActive() const { return active_; }
    void End();

    long LastTargetLibrary() const { return targetId_; }

    // Around each library copy: before it, with the old manufacturer's name,
    // the target library's name and the copy mode (0 overwrite, 1 append,
    // 2 new library), so a progress window can be shown for the progress
    // the session was given; after it, whether the copy was kept.
    std::function<void(const std::string& from, const std::string& to, int mode)> onCopyStart;
    std::function<void(bool copied)> onCopyEnd;

private:
    platform::Database* db_;
    tooldb::ToolDbProgress* progress_;
    std::unique_ptr<platform::Database> old_;
    std::unique_ptr<tooldb::OldDbCopyContext> context_;
    bool active_ = false;
    long targetId_ = -1;
};

}  // namespace tooleditor
