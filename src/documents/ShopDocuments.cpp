/*
 * Rewrites the time study database from a job's sequence, brings report layout files into the
 * working folder and hands the display to a library loaded at run time. The three entry points do
 * not call each other; they meet only in the folders they are given. Copying runs each list line
 * through ParseReportList, then compares and copies file by file. Failures that end an entry point
 * are shown to the user, while a single bad name or failed copy is only logged.
 */
#include "documents/ShopDocuments.h"

#include "documents/CTimeStudyDatabase.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/FileException.h"
#include "platform/base/LineFileReader.h"
#include "platform/base/MessageService.h"
#include "platform/base/SharedLibrary.h"
#include "platform/base/StringTable.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace shopdocs {

namespace detail_shopdocs {

// A line of a report list names a few files; more of it is not read.
constexpr std::size_t kMaxListLine = 64 * 1024;

// The name is appended to both the program and the working folder, so anything that could lead out
// of them is refused: separators, a colon, "." and "..".
bool IsBareName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\:") == std::string::npos && fs::path(name).filename().string() == name;
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec1, ec2;
    const auto ta = fs::last_write_time(a, ec1);
    const auto tb = fs::last_write_time(b, ec2);
    // A missing target sets ec2 and so counts as different, which makes the caller copy it.
    if (ec1 || ec2 || ta != tb)
        return false;
    return fs::file_size(a, ec1) == fs::file_size(b, ec2) && !ec1 && !ec2;
}

bool CopyOne(const fs::path& source, const fs::path& target)
{
    // The temporary file sits in the target's own folder, so the rename stays within one directory
    // and the target name never shows a half-written file.
    const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".copy");
    std::error_code ec;
    fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
    // The copy takes over the source's time because SameFile compares times; with its own time it
    // would be copied again on every run.
    if (!ec)
        fs::last_write_time(temp, fs::last_write_time(source, ec), ec);
    if (!ec)
        fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code ec;
    // Resolving links and dot parts lets two spellings of one folder compare equal.
    const fs::path ca = fs::weakly_canonical(a, ec);
    const fs::path cb = fs::weakly_canonical(b, ec);
    return ca == cb;
}

// Items timed before: nothing of the machine is left to prepare.
class TimedItems : public TimeStudySequence {
public:
    explicit TimedItems(const std::vector<TimeStudyItem>& items) : items_(items) {}
    bool Empty() const override { return items_.empty(); }
    void PrepareRapidTraverse() override {}
    std::vector<TimeStudyItem> Items() override { return items_; }

private:
    // Held by reference, so the caller's vector must outlive this object.
    const std::vector<TimeStudyItem>& items_;
};

}  // namespace detail_shopdocs

int RebuildTimeStudy(const std::string& folder, const std::string& password, const TimeStudyHeader& header,
                     TimeStudySequence& sequence, const TimeStudyMachine& machine, int& recomputeFlag)
{
    CTimeStudyDatabase db;
    if (db.Open(folder, password) != 1) {
        platform::ShowMessageId(50161, platform::MB_OK);
        return 0;
    }
    if (sequence.Empty()) {
        platform::ShowMessageId(50165, platform::MB_OK);
        return 0;
    }
    // Must come before Items(), whose machining times rely on the rapid traverse data.
    sequence.PrepareRapidTraverse();
    const auto rows = BuildTimeStudyRows(header, sequence.Items(), machine);
    if (db.ReplaceAll(rows) != 1) {
        platform::DoMessageBox(db.LastError(), platform::MB_OK);
        return 0;
    }
    // Every earlier return leaves the flag as it was, so a failed rebuild still counts as due.
    recomputeFlag = 0;
    return 1;
}

int RebuildTimeStudy(const std::string& folder, const std::string& password, const TimeStudyHeader& header,
                     const std::vector<TimeStudyItem>& items, const TimeStudyMachine& machine, int& recomputeFlag)
{
    detail_shopdocs::TimedItems sequence(items);
    return RebuildTimeStudy(folder, password, header, sequence, machine, recomputeFlag);
}

std::vector<std::string> ParseReportList(const std::string& line, std::vector<std::string>* rejected)
{
    std::vector<std::string> names;
    size_t start = 0;
    // Only text closed by ";" becomes an entry: "a.rpt; b.rpt ;c.rpt" gives a.rpt and b.rpt.
    for (size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1) {
        std::string entry = line.substr(start, end - start);
        while (!entry.empty() && (entry.back() == '\r' || entry.back() == ' '))
            entry.pop_back();
        while (!entry.empty() && entry.front() == ' ')
            entry.erase(entry.begin());
        // Entries without ".rpt" in lower case are dropped silently and do not reach rejected.
        if (entry.find(".rpt") == std::string::npos)
            continue;
        if (detail_shopdocs::IsBareName(entry))
            names.push_back(entry);
        else if (rejected)
            rejected->push_back(entry);
    }
    return names;
}

void CopyReportFiles(const std::string& programFolder, const std::string& workingFolder)
{
    if (detail_shopdocs::SameFolder(programFolder, workingFolder))
        return;
    for (const char* list : {"ctts.cfg", "cttl.cfg"}) {
        platform::LineFileReader in;
        const platform::FileException error = in.Open((fs::path(programFolder) / list).string());
        // A list that cannot be opened ends the whole copy, so a failure on the first also skips
        // the second.
        if (error.Failed()) {
            platform::DoMessageBox(platform::FileExceptionMessage(error), platform::MB_OK);
            WRITE_ERROR_LOG("Unable to open file");
            return;
        }
        std::string line;
        while (in.Next(line, detail_shopdocs::kMaxListLine)) {
            std::vector<std::string> rejected;
            for (const auto& name : ParseReportList(line, &rejected)) {
                const fs::path source = fs::path(programFolder) / name;
                const fs::path target = fs::path(workingFolder) / name;
                if (detail_shopdocs::SameFile(source, target))
                    continue;
                // A failed copy is logged and the loop goes on with the next name.
                if (!detail_shopdocs::CopyOne(source, target))
                    WRITE_ERROR_LOG("Unable to copy timestudy file");
            }
            for (const auto& name : rejected)
                WRITE_ERROR_LOG("Report file name is not a plain file name in " + std::string(list) + ": " + name);
        }
    }
}

int DisplayReport(const std::string& programFolder, int kind, int inch, void* mainWindow, int applicationKind,
                  const std::string& workingFolder)
{
    const std::string path = (fs::path(programFolder) / kReportLibrary).string();
    platform::SharedLibrary library;
    if (!library.Load(path)) {
        std::string text = platform::LoadString(40851);
        const auto mark = text.find("%s");
        // The path is put in by hand, so the loaded text is never used as a format string; without
        // the mark it is shown unchanged.
        if (mark != std::string::npos)
            text.replace(mark, 2, path);
        platform::DoMessageBox(text, platform::MB_OK);
        return 0;
    }
    auto display = library.Resolve<TAVOReportDisplayDocument>(kReportExport);
    if (!display) {
        platform::ShowMessageId(50166, platform::MB_OK);
        return 0;
    }
    std::string folder = workingFolder;
    // Trailing separators go, but the size test keeps a lone "/" as the root folder.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    // The library object and the folder string both live until this function returns, so the code
    // and the pointer stay valid during the call. The export returns nothing, so the 1 below
    // reports only that it was called.
    display(kind, inch, mainWindow, applicationKind, folder.c_str());
    return 1;
}

}  // namespace shopdocs
