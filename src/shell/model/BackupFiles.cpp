/*
 * Lists and copies settings files between the program's folders and one chosen folder, in the
 * direction the mode gives. Initialise reads the stored settings and fills the rows; the three
 * List functions replace the rows of their own kinds, so they can be called again when a box
 * changes. Run then copies kind by kind through CopyFiles, which reports the outcome through
 * SetRowStatus. Listing and copying are tied by position: the n-th file of a kind belongs to the
 * n-th row of that kind, and both sides get pattern matches from the same sorted search.
 */
#include "shell/model/BackupFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/base/StringTable.h"
#include "platform/services/Profile.h"

namespace backup {

namespace fs = std::filesystem;

namespace detail_BackupFiles {

const char* const kSection = "Restore settings";

std::string Join(const std::string& folder, const std::string& name) { return (fs::path(folder) / name).string(); }

// A folder that can't be opened gives an empty list instead of an exception, because the iterator
// is used through its error code. Subfolders are left out, and the names come back without their
// folder.
std::vector<std::string> Matches(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && MatchesPattern(it->path().filename().string(), pattern))
            out.push_back(it->path().filename().string());
    }
    // Directory order is unspecified. Sorting makes the order repeatable, so that a file's place
    // while copying is the place of its row in the list.
    std::sort(out.begin(), out.end());
    return out;
}

// The databases as the list names them (kinds 0, 1, 2). The files
// themselves may carry their names in another case ("TAVO.mdb"): the list
// keeps these names and finds the files whatever their case.
const char* ListedDatabaseName(int kind)
{
    switch (kind) {
    case 0: return "Machines.mdb";
    case 1: return "Tavo.mdb";
    default: return "Machstd.mdb";
    }
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A file of that name in the folder, in whatever case.
bool ExistsIgnoringCase(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    // The exact name is tried first; the folder is scanned only when that fails, which matters
    // where the file system distinguishes case.
    if (fs::exists(Join(folder, name), ec))
        return true;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (SameNameIgnoringCase(it->path().filename().string(), name) && it->is_regular_file(ec))
            return true;
    return false;
}

}  // namespace detail_BackupFiles

// Without a leading '*' the whole name must be equal. Otherwise the end of the name is compared,
// with case: for "*.gp" the tail is ".gp", so "post.gp" (7 characters) is compared from position 4
// and matches, while "post.gpt" ends in "gpt" and does not. A file named just ".gp" is refused, as
// something must stand for the '*'.
bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    if (pattern.empty() || pattern[0] != '*')
        return name == pattern;
    const std::string tail = pattern.substr(1);
    return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

bool CopyThroughTemporary(const std::string& source, const std::string& destination)
{
    std::error_code ec;
    const fs::path target(destination);
    // The temporary file lies beside the target so that the final rename stays within one folder
    // and needs no second copy of the data.
    const fs::path temporary = target.parent_path() / (target.filename().string() + ".copying");
    fs::remove(temporary, ec);
    if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec) || ec) {
        fs::remove(temporary, ec);
        return false;
    }
    // The rename replaces an existing target in one step; until here the old file has not been
    // touched.
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

BackupFiles::BackupFiles(int m, const std::string& programFolder, DatabaseFiles databaseFiles, OverwriteQuestion ask)
    : mode(m), programFolder_(programFolder), databaseFiles_(std::move(databaseFiles)), ask_(std::move(ask))
{
}

void BackupFiles::Initialise()
{
    using namespace detail_BackupFiles;
    // A backup keeps the boxes as they are and falls back to the program folder. A restore takes
    // over the boxes stored by the last backup that copied something, and without a stored folder
    // it stays empty, which Run refuses.
    if (mode == kBackup) {
        folder = platform::GetProfileString(kSection, "Destination folder", programFolder_);
    } else {
        folder = platform::GetProfileString(kSection, "Destination folder", std::string());
        postProcessors = platform::GetProfileInt(kSection, "Is Post processor Files Backedup", 0) >= 1;
        defaults = platform::GetProfileInt(kSection, "Is Default Files Backedup", 0) >= 1;
        databases = platform::GetProfileInt(kSection, "Is Databases Backedup", 0) >= 1;
    }
    rows.clear();
    ListDatabases();
    ListDefaults();
    ListPostProcessors();
}

std::string BackupFiles::DatabaseName(int kind) const
{
    const std::string& path = kind == 0 ? databaseFiles_.machines : kind == 1 ? databaseFiles_.tools : databaseFiles_.standards;
    return fs::path(path).filename().string();
}

// The folder a kind's files are read from, for listing: the chosen folder in a restore, the
// program's own in a backup, where the databases may lie apart from the other files.
std::string BackupFiles::GroupFolder(int kind) const
{
    if (mode == kRestore)
        return folder;
    if (kind <= 2) {
        const std::string& path =
            kind == 0 ? databaseFiles_.machines : kind == 1 ? databaseFiles_.tools : databaseFiles_.standards;
        return fs::path(path).parent_path().string();
    }
    return programFolder_;
}

void BackupFiles::RemoveKinds(std::initializer_list<int> kinds)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const Row& r) { return std::find(kinds.begin(), kinds.end(), r.kind) != kinds.end(); }),
               rows.end());
}

// Unlike the pattern groups, a database gets its row even when its file is missing; the status
// text then tells the two cases apart.
void BackupFiles::ListDatabases()
{
    RemoveKinds({0, 1, 2});
    if (!databases)
        return;
    using namespace detail_BackupFiles;
    for (int kind : {1, 0, 2}) {
        const std::string folderOfKind = GroupFolder(kind);
        // The file may carry the configured name or the listed one, so either counts as found.
        const bool found = ExistsIgnoringCase(folderOfKind, DatabaseName(kind)) ||
                           ExistsIgnoringCase(folderOfKind, ListedDatabaseName(kind));
        rows.push_back({Join(folderOfKind, ListedDatabaseName(kind)), kind, platform::LoadString(found ? 50275 : 50276)});
    }
}

void BackupFiles::AppendPattern(const std::string& pattern, int kind)
{
    const std::string from = GroupFolder(kind);
    for (const std::string& name : detail_BackupFiles::Matches(from, pattern))
        rows.push_back({detail_BackupFiles::Join(from, name), kind, platform::LoadString(50275)});
}

void BackupFiles::ListDefaults()
{
    RemoveKinds({3});
    if (defaults)
        AppendPattern("*.dft", 3);
}

void BackupFiles::ListPostProcessors()
{
    RemoveKinds({4, 5});
    if (!postProcessors)
        return;
    AppendPattern("*.gp", 4);
    AppendPattern("*.gpt", 5);
}

// Here count is a zero-based position among the rows of this kind, not in the whole list: kind 4
// with count 1 is the second "*.gp" row. If there is no such row, nothing changes.
void BackupFiles::SetRowStatus(const std::string& path, int kind, bool copied, int count)
{
    int seen = 0;
    for (Row& r : rows) {
        if (r.kind != kind)
            continue;
        if (seen++ != count)
            continue;
        // A restore names the file it wrote (or the one it could not read);
        // a backup's rows keep naming the program's own files.
        if (mode != kBackup)
            r.path = kind <= 2 ? detail_BackupFiles::Join(fs::path(path).parent_path().string(),
                                                          detail_BackupFiles::ListedDatabaseName(kind))
                               : path;
        const unsigned id = mode == kBackup ? (copied ? 50277 : 50279) : (copied ? 50278 : 50280);
        r.status = platform::LoadString(id);
        return;
    }
}

// With a pattern, the matches keep their own names and destinationName is unused; a plain name is
// copied once, under destinationName. True means at least one file was copied, not that all were.
bool BackupFiles::CopyFiles(const std::string& from, const std::string& nameOrPattern, const std::string& to,
                            const std::string& destinationName, int kind)
{
    const bool pattern = nameOrPattern.find('*') != std::string::npos;
    std::vector<std::string> matches;
    if (pattern) {
        matches = detail_BackupFiles::Matches(from, nameOrPattern);
    } else {
        std::error_code ec;
        if (fs::exists(detail_BackupFiles::Join(from, nameOrPattern), ec))
            matches.push_back(nameOrPattern);
    }
    if (matches.empty()) {
        SetRowStatus(detail_BackupFiles::Join(from, nameOrPattern), kind, false, 0);
        return false;
    }
    bool copied = false;
    int count = 0;
    for (const std::string& match : matches) {
        const std::string name = pattern ? match : destinationName;
        const std::string source = detail_BackupFiles::Join(from, match);
        const std::string destination = detail_BackupFiles::Join(to, name);
        std::error_code ec;
        // The question is put only when the destination exists. Without a question function an
        // existing file is kept.
        if (fs::exists(destination, ec) && !(ask_ && ask_(name, to))) {
            // A declined file still uses up its position, so that the next match meets its own
            // row.
            SetRowStatus(destination, kind, false, count++);
            continue;
        }
        if (CopyThroughTemporary(source, destination)) {
            SetRowStatus(destination, kind, true, count);
            copied = true;
        } else {
            SetRowStatus(source, kind, false, count);
        }
        ++count;
        if (!pattern)
            break;
    }
    return copied;
}

// Zero means only that the copying was attempted: files that failed or were declined show in the
// rows, and copiedAny tells whether anything was written.
unsigned BackupFiles::Run()
{
    using namespace detail_BackupFiles;
    if (!databases && !defaults && !postProcessors)
        return mode == kBackup ? 50230 : 50231;
    if (folder.empty())
        return mode == kBackup ? 50232 : 40843;
    copiedAny = false;
    // Both directions share this step; the mode only swaps source and destination.
    // restoredDefaults is set here and not cleared by a later run, whereas copiedAny starts
    // afresh.
    const auto copy = [this](int kind, const std::string& name) {
        const std::string programSide = kind <= 2 ? fs::path(kind == 0   ? databaseFiles_.machines
                                                             : kind == 1 ? databaseFiles_.tools
                                                                         : databaseFiles_.standards)
                                                        .parent_path()
                                                        .string()
                                                  : programFolder_;
        const bool done = mode == kBackup ? CopyFiles(programSide, name, folder, name, kind)
                                          : CopyFiles(folder, name, programSide, name, kind);
        copiedAny = copiedAny || done;
        if (done && kind == 3 && mode == kRestore)
            restoredDefaults = true;
    };
    if (defaults)
        copy(3, "*.dft");
    if (databases) {
        copy(1, DatabaseName(1));
        copy(0, DatabaseName(0));
        copy(2, DatabaseName(2));
    }
    if (postProcessors) {
        copy(4, "*.gp");
        copy(5, "*.gpt");
    }
    // The settings follow any backup that copied a file.
    if (mode == kBackup && copiedAny) {
        // These are the values Initialise reads for the next restore. A restore doesn't store its
        // own choices, so the record of the last backup stays as it was.
        platform::WriteProfileString(kSection, "Destination folder", folder);
        platform::WriteProfileInt(kSection, "Is Databases Backedup", databases ? 1 : 0);
        platform::WriteProfileInt(kSection, "Is Post processor Files Backedup", postProcessors ? 1 : 0);
        platform::WriteProfileInt(kSection, "Is Default Files Backedup", defaults ? 1 : 0);
    }
    return 0;
}

}  // namespace backup
