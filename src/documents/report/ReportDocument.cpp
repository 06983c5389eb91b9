/*
 * Turns time study rows and a layout into one HTML string. BuildReportFromFolder reads the rows,
 * then the layout, and hands both to BuildReportHtml, which asks FieldText for the text behind
 * each layout column. Texts from the layout and the rows pass through Escape before they are
 * joined to the markup. The header and totals tables take their values from the first row alone,
 * so document-wide values must be present there.
 */
#include "documents/report/ReportDocument.h"

#include "documents/CTimeStudyDatabase.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace report {

namespace detail_report_document {

// Fixed-point text: 12.5 with 3 decimals gives "12.500". snprintf cuts a text longer than 63
// characters instead of running past the buffer.
std::string Number(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Walks the source and appends to a separate string, so an ampersand it has added is not escaped a
// second time.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Puts the unit in place of each mark: "Speed {speed}" becomes "Speed m/min" with inch 0 and
// "Speed ft/min" otherwise.
std::string Caption(std::string caption, int inch)
{
    for (const auto& [mark, metric, imperial] :
         {std::tuple<std::string, std::string, std::string>{"{len}", "mm", "inch"}, {"{speed}", "m/min", "ft/min"}}) {
        // The search starts again from the front after each replacement. It ends because no unit
        // text contains a mark; a new unit must keep to that.
        for (auto at = caption.find(mark); at != std::string::npos; at = caption.find(mark))
            caption.replace(at, mark.size(), inch ? imperial : metric);
    }
    return caption;
}

// Names and identifications wrap at their spaces; numbers and codes stand
// whole, so their columns take the width of their widest value.
bool WrapsInColumn(const std::string& column)
{
    return column == "strOperationDescription" || column == "strToolIdentification";
}

// Both tag and text go in as they are, so the caller must have escaped the text.
std::string Cell(const std::string& tag, const std::string& text, bool wraps)
{
    if (wraps)
        return "<" + tag + ">" + text + "</" + tag + ">";
    return "<" + tag + " style='white-space:nowrap'>" + text + "</" + tag + ">";
}

// A column caption stands one word a line, so that it is no wider than its
// longest word.
std::string HeadingLines(const std::string& caption)
{
    std::string out;
    for (char c : caption) {
        if (c == ' ')
            out += "<br/>";
        else
            out += c;
    }
    return out;
}

}  // namespace detail_report_document

// Looks the name up among the texts, then the numbers, then the sizes and counts. The match is
// exact, case included. An unknown name gives an empty string, so a misspelt column in a layout
// file shows as blank cells and raises no error.
std::string FieldText(const TimeStudyRecord& r, const std::string& c)
{
    using detail_report_document::Number;
    // The table points into r and copies no strings; only the matching one is copied on return.
    const std::pair<const char*, const std::string*> texts[] = {
        {"strMachineName", &r.machineName}, {"strPartNumber", &r.partNumber}, {"strPartName", &r.partName},
        {"strWorkPieceMaterial", &r.workPieceMaterial}, {"strFixtureName", &r.fixtureName},
        {"strProgrammer", &r.programmer}, {"strSetUpNumber", &r.setUpNumber}, {"strDate", &r.date},
        {"strOperationDescription", &r.operationDescription}, {"strToolIdentification", &r.toolIdentification},
        {"strToolNumber", &r.toolNumber}, {"strCuttingSpeedInRPM", &r.spindleSpeedText},
    };
    for (const auto& [name, value] : texts)
        if (c == name)
            return *value;
    const std::pair<const char*, double> numbers[] = {
        {"dTotalCuttingTime", r.totalCuttingTime}, {"dTotalATCTime", r.totalATCTime},
        {"dTotalRapidTime", r.totalRapidTime}, {"dTotalMiscTime", r.totalMiscTime},
        {"dTotalCycleTime", r.totalCycleTime}, {"dCuttingSpeedInMtsPerMin", r.cuttingSpeed},
        {"dFeedRateInMMPerMin", r.feedPerMinute}, {"dFeedRateInMMPerRev", r.feedPerRevolution},
        {"dCuttingLengthInMM", r.cuttingLength}, {"dCuttingTimeInMin", r.cuttingTime},
        {"dAirCutTimeRapid", r.rapidTime}, {"dAirCutTimeTC", r.toolChangeTime}, {"dTotalTime", r.totalTime},
        {"dDepthOfCut", r.depthOfCut},
    };
    for (const auto& [name, value] : numbers)
        if (c == name)
            return Number(value, 3);
    // A size the tool has not (a turning tool's diameter, a drill's width)
    // stays empty rather than reading as a tool of size 0.
    if (c == "dToolDiameter" || c == "dToolWidth") {
        const double size = c == "dToolDiameter" ? r.toolDiameter : r.toolWidth;
        return size > 0.0 ? Number(size, 3) : std::string();
    }
    if (c == "nSerialNo")
        return std::to_string(r.serialNo);
    if (c == "nNumberOfPasses")
        return std::to_string(r.numberOfPasses);
    return std::string();
}

std::string BuildReportHtml(const ReportLayout& layout, const std::vector<TimeStudyRecord>& rows, int inch)
{
    using namespace detail_report_document;
    std::string html = "<html><body><h2>" + Escape(layout.title) + "</h2><table cellspacing='0' cellpadding='2'>";
    // rows.front() needs a row. With none, the document still has its title and the column
    // headings.
    if (!rows.empty())
        for (const auto& f : layout.header)
            html += "<tr><td><b>" + Escape(Caption(f.caption, inch)) + "</b></td><td>" +
                    Escape(FieldText(rows.front(), f.column)) + "</td></tr>";
    html += "</table><br/><table border='1' cellspacing='0' cellpadding='2' width='100%'><tr>";
    // The order matters: units are filled in, the caption is escaped, and the line breaks go in
    // last, since Escape would turn them into visible text.
    for (const auto& f : layout.columns)
        html += Cell("th", HeadingLines(Escape(Caption(f.caption, inch))), false);
    html += "</tr>";
    std::set<std::string> tools;
    for (const auto& row : rows) {
        // For a tool list, a row is left out when it has no tool number or when its number and
        // identification came before, so each tool shows its first operation. The newline keeps
        // the two parts apart: "1" with "12" and "11" with "2" would otherwise give the same key.
        // One number with two identifications gives two rows.
        if (layout.distinctTools &&
            (row.toolNumber.empty() || !tools.insert(row.toolNumber + "\n" + row.toolIdentification).second))
            continue;
        html += "<tr>";
        for (const auto& f : layout.columns)
            html += Cell("td", Escape(FieldText(row, f.column)), WrapsInColumn(f.column));
        html += "</tr>";
    }
    html += "</table>";
    if (!rows.empty() && !layout.totals.empty()) {
        html += "<br/><table cellspacing='0' cellpadding='2'>";
        for (const auto& f : layout.totals)
            html += "<tr><td><b>" + Escape(Caption(f.caption, inch)) + "</b></td><td>" +
                    Escape(FieldText(rows.front(), f.column)) + "</td></tr>";
        html += "</table>";
    }
    return html + "</body></html>";
}

// html is assigned only on success; on failure reason tells whether the database or the layout
// file was at fault.
bool BuildReportFromFolder(int kind, int inch, const std::string& folder, std::string& html, std::string& reason)
{
    CTimeStudyDatabase db;
    std::vector<TimeStudyRecord> rows;
    // The calls report success as 1, and ReadAll runs only after the database has opened.
    if (db.OpenForReading(folder, std::string()) != 1 || db.ReadAll(rows) != 1) {
        reason = "The time study database " + CTimeStudyDatabase::PathIn(folder) + " cannot be read: " +
                 db.LastError();
        return false;
    }
    // The layout file lies in the same folder as the database. A missing one is no failure, as
    // Load then supplies the built-in layout.
    ReportLayout layout;
    if (!ReportLayout::Load((std::filesystem::path(folder) / ReportLayout::FileName(kind)).string(), kind, layout,
                            reason))
        return false;
    html = BuildReportHtml(layout, rows, inch);
    return true;
}

}  // namespace report
