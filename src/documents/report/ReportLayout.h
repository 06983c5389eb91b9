#pragma once
// The layout of a shop document as its ".rpt" file gives it: the title, the
// header fields, the columns of the rows and the totals. Lines "key=value";
// header, column and total values are "caption|column name". A caption may
// hold {len} (mm or inch) and {speed} (m/min or ft/min). Lines starting with
// "#" and unknown keys are ignored.
#include <string>
#include <vector>

namespace report {

struct ReportField {
    std::string caption;
    std::string column;
};

struct ReportLayout {
    std::string title;
    std::vector<ReportField> header;
    std::vector<ReportField> columns;
    std::vector<ReportField> totals;
    bool distinctTools = false;  // one row per tool (the tool list)

    // The layout of document kind 0 (time study sheet) or 1 (tool list).
    static ReportLayout Default(int kind);
    static const char* FileName(int kind);
    // Reads a layout file; the default of the kind when it cannot be read or names no column.
    static ReportLayout Load(const std::string& path, int kind);
    static ReportLayout Parse(const std::string& text, int kind);
};

}  // namespace report
