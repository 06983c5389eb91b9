#pragma once
// The time study sheet and the tool list: the rebuild of the time study
// database, the copy of the report layout files into the working folder and
// the call into the report module (libTAVOReport.so in the program folder).
#include "documents/TimeStudyRows.h"

#include <string>
#include <vector>

// The export of the report module: kind 0 time study sheet, 1 tool list;
// the unit flag (0 metric); the main window (a QWidget*, may be null); the
// application kind; the working folder as UTF-8.
extern "C" typedef void (*TAVOReportDisplayDocument)(int kind, int inch, void* mainWindow, int applicationKind,
                                                     const char* workingFolder);

namespace shopdocs {

constexpr const char* kReportLibrary = "libTAVOReport.so";
constexpr const char* kReportExport = "TAVOReport_DisplayDocument";

// The job's sequence as the rebuild asks for it, in the rebuild's order:
// whether it holds anything, then the machine's rapid traverse data made
// ready, then its items with their machining times.
class TimeStudySequence {
public:
    virtual ~TimeStudySequence() = default;
    virtual bool Empty() const = 0;
    // The machine's rapid traverse data for the times; a machine without a
    // rapid traverse rate tells the user so itself (40713) and the rebuild
    // goes on with what it has.
    virtual void PrepareRapidTraverse() = 0;
    virtual std::vector<TimeStudyItem> Items() = 0;
};

// Rewrites the time study database of the folder from the sequence.
// Stops with 50161 when the database cannot be opened and with 50165 when
// the sequence is empty, before the machine or the times are asked for; a
// failed write leaves the old rows, is reported once and gives 0.
// recomputeFlag is cleared only when the rows were written.
int RebuildTimeStudy(const std::string& folder, const std::string& password, const TimeStudyHeader& header,
                     TimeStudySequence& sequence, const TimeStudyMachine& machine, int& recomputeFlag);
// The same over items timed before, on a machine with nothing to prepare.
int RebuildTimeStudy(const std::string& folder, const std::string& password, const TimeStudyHeader& header,
                     const std::vector<TimeStudyItem>& items, const TimeStudyMachine& machine, int& recomputeFlag);

// The report layout files named in one line of "ctts.cfg" or "cttl.cfg":
// entries ended by ";" that contain ".rpt". Entries that are not bare file
// names are reported through `rejected` and left out.
std::vector<std::string> ParseReportList(const std::string& line, std::vector<std::string>* rejected = nullptr);

// Copies the report files of both lists from the program folder into the
// working folder (nothing when both are the same folder). A file is copied
// when the target is missing or differs in modification time or size;
// through a temporary name, then renamed.
void CopyReportFiles(const std::string& programFolder, const std::string& workingFolder);

// Loads the report module from the program folder and calls its export.
// 40851 with the path when it cannot be loaded, 50166 without the export.
// 1 when the document was shown.
int DisplayReport(const std::string& programFolder, int kind, int inch, void* mainWindow, int applicationKind,
                  const std::string& workingFolder);

}  // namespace shopdocs
