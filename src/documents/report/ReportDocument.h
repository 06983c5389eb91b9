#pragma once
// Lays a shop document out from the time study rows: a header block, the
// rows as a table and the totals, as rich text for printing and PDF.
#include "documents/TimeStudyRecord.h"
#include "documents/report/ReportLayout.h"

#include <string>
#include <vector>

namespace report {

// The value of a column of table Operation in a row, as text.
std::string FieldText(const TimeStudyRecord& row, const std::string& column);

// The document as HTML.
std::string BuildReportHtml(const ReportLayout& layout, const std::vector<TimeStudyRecord>& rows, int inch);

// Reads the rows and the layout of the working folder and lays the
// document out; false with a reason when the database cannot be read.
bool BuildReportFromFolder(int kind, int inch, const std::string& folder, std::string& html, std::string& reason);

}  // namespace report
