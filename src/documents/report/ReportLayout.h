#pragma once
// The layout of a shop document as its ".rpt" file gives it: the title, the
// header fields, the columns of the rows and the totals. Lines "key=value";
// header, column and total values are "caption|column name". A caption may
// hold {len} (mm or inch) and {speed} (m/min or ft/min). Lines starting with
// "#" and unknown keys are ignored.
#include <cstdint>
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
    // A layout file is a page of text: a larger one is refused unread.
    static constexpr std::uint64_t kMaxFileBytes = 1024 * 1024;
    // Reads a layout file into layout; the default of the kind when there is
    // no such file or it names no column. false, with the file error in
    // reason, when the file is there but cannot be read (a folder, a read
    // error, larger than kMaxFileBytes).
    static bool Load(const std::string& path, int kind, ReportLayout& layout, std::string& reason);
    static ReportLayout Parse(const std::string& text, int kind);
};

}  // namespace report
