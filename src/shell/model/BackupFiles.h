#pragma once
// Backup and restore of the settings files: the three databases, the
// defaults files (*.dft) and the post-processor files (*.gp, *.gpt), copied
// between the program's folders and a folder of the user's choice. Each
// copy goes through a temporary name in the destination folder, so that an
// open or half-copied file is never left in place of a good one.
#include <functional>
#include <string>
#include <vector>

namespace backup {

enum Mode : int { kRestore = 0, kBackup = 1 };
// Kinds of the rows: 0 machines, 1 tools, 2 machine standards database,
// 3 defaults, 4 and 5 post-processor files.
struct Row {
    std::string path;
    int kind = 0;
    std::string status;
};

// Where the databases are kept in the program, by kind 0, 1, 2.
struct DatabaseFiles {
    std::string machines;
    std::string tools;
    std::string standards;
};

class BackupFiles {
public:
    // Asked before a file is replaced: (file name, destination folder) -> overwrite.
    using OverwriteQuestion = std::function<bool(const std::string&, const std::string&)>;

    BackupFiles(int mode, const std::string& programFolder, DatabaseFiles databases, OverwriteQuestion ask);

    // Folder and boxes from the profile section "Restore settings", then
    // the rows of the three groups.
    void Initialise();
    // A box clicked: its group's rows rebuilt.
    void ListDatabases();
    void ListDefaults();
    void ListPostProcessors();
    // The Backup or Restore button: 0 when it ran, else the message it
    // refused with (nothing copied).
    unsigned Run();

    int mode;
    std::string folder;
    bool databases = true;
    bool defaults = true;
    bool postProcessors = true;
    std::vector<Row> rows;
    // True when the last run copied at least one file.
    bool copiedAny = false;
    // True once a restore has put a defaults file in place: the open
    // document reads it again, so that its own defaults do not overwrite it.
    bool restoredDefaults = false;

private:
    std::string GroupFolder(int kind) const;
    void RemoveKinds(std::initializer_list<int> kinds);
    void AppendPattern(const std::string& pattern, int kind);
    bool CopyFiles(const std::string& from, const std::string& nameOrPattern, const std::string& to,
                   const std::string& destinationName, int kind);
    void SetRowStatus(const std::string& path, int kind, bool copied, int count);
    std::string DatabaseName(int kind) const;

    std::string programFolder_;
    DatabaseFiles databaseFiles_;
    OverwriteQuestion ask_;
};

// "name" against a pattern of the form "*.ext" (the only form used).
bool MatchesPattern(const std::string& name, const std::string& pattern);
// Copies through a temporary name in the destination's folder, renamed over
// the destination; false (and the destination untouched) on any failure.
bool CopyThroughTemporary(const std::string& source, const std::string& destination);

}  // namespace backup
