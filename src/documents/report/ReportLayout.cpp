/*
 * Builds a document layout from key=value text, either built in or read from a file. Default and
 * Load both go through Parse, so the built-in layouts follow the same syntax as a file on disk.
 * Parse in turn falls back to Default when the text names no column.
 */
#include "documents/report/ReportLayout.h"

#include <sstream>
#include <string>

#include "platform/base/AtomicFile.h"
#include "platform/base/FileException.h"

namespace report {

namespace detail_report_layout {

// Splits at the first bar, so a further bar stays in the column name. Without a bar the value
// serves as both: "strDate" is shown under the caption "strDate".
ReportField Field(const std::string& value)
{
    const auto bar = value.find('|');
    if (bar == std::string::npos)
        return {value, value};
    return {value.substr(0, bar), value.substr(bar + 1)};
}

}  // namespace detail_report_layout

const char* ReportLayout::FileName(int kind)
{
    // Any kind other than 1 counts as the time study sheet, here and in Default.
    return kind == 1 ? "ToolList.rpt" : "TimeStudy.rpt";
}

ReportLayout ReportLayout::Default(int kind)
{
    const char* timeStudy =
        "title=Time Study Sheet\n"
        "header=Machine|strMachineName\nheader=Part number|strPartNumber\nheader=Part name|strPartName\n"
        "header=Material|strWorkPieceMaterial\nheader=Fixture|strFixtureName\nheader=Programmer|strProgrammer\n"
        "header=Set-up number|strSetUpNumber\nheader=Date|strDate\n"
        "column=No.|nSerialNo\ncolumn=Operation|strOperationDescription\ncolumn=Tool|strToolIdentification\n"
        "column=T|strToolNumber\ncolumn=Speed {speed}|dCuttingSpeedInMtsPerMin\ncolumn=RPM|strCuttingSpeedInRPM\n"
        "column=Feed {len}/min|dFeedRateInMMPerMin\ncolumn=Feed {len}/rev|dFeedRateInMMPerRev\n"
        "column=Length {len}|dCuttingLengthInMM\ncolumn=Cutting min|dCuttingTimeInMin\n"
        "column=Rapid min|dAirCutTimeRapid\ncolumn=Tool change min|dAirCutTimeTC\ncolumn=Total min|dTotalTime\n"
        "total=Total cutting time|dTotalCuttingTime\ntotal=Total tool change time|dTotalATCTime\n"
        "total=Total rapid time|dTotalRapidTime\ntotal=Total idle time|dTotalMiscTime\n"
        "total=Total cycle time|dTotalCycleTime\n";
    const char* toolList =
        "title=Tool List\ntools=1\n"
        "header=Machine|strMachineName\nheader=Part number|strPartNumber\nheader=Part name|strPartName\n"
        "header=Date|strDate\n"
        "column=T|strToolNumber\ncolumn=Tool|strToolIdentification\ncolumn=Diameter {len}|dToolDiameter\n"
        "column=Width {len}|dToolWidth\ncolumn=First operation|strOperationDescription\n";
    // Both texts must keep at least one column line: Parse calls Default when it finds none, and
    // the two would then call each other without end.
    return Parse(kind == 1 ? toolList : timeStudy, kind);
}

ReportLayout ReportLayout::Parse(const std::string& text, int kind)
{
    ReportLayout layout;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CR LF line end in place. It would become part of
        // the column name, which FieldText then would not match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // The first "=" splits the line, so a value may hold more of them. Nothing is trimmed:
        // "title = X" has the key "title " and is ignored.
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // A repeated title replaces the earlier one, while header, column and total lines add up
        // in the order in which they are shown.
        if (key == "title") layout.title = value;
        else if (key == "tools") layout.distinctTools = value == "1";
        else if (key == "header") layout.header.push_back(detail_report_layout::Field(value));
        else if (key == "column") layout.columns.push_back(detail_report_layout::Field(value));
        else if (key == "total") layout.totals.push_back(detail_report_layout::Field(value));
    }
    // The title, header and totals read so far are dropped too, not merged with the default.
    if (layout.columns.empty())
        return Default(kind);
    return layout;
}

bool ReportLayout::Load(const std::string& path, int kind, ReportLayout& layout, std::string& reason)
{
    std::string text;
    const platform::FileException error = platform::ReadWholeFile(path, text, kMaxFileBytes);
    // Tested before Failed(), because a missing file means the default layout and not an error.
    if (error.cause == platform::FileException::fileNotFound) {
        layout = Default(kind);
        return true;
    }
    if (error.Failed()) {
        reason = platform::FileExceptionMessage(error);
        return false;
    }
    layout = Parse(text, kind);
    return true;
}

}  // namespace report
