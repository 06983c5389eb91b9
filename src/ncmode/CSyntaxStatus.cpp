/*
 * Turns the error records of a syntax check into rows of text, two counts, a summary line and its
 * colour. LoadErrorFile fetches the bytes and LoadErrorBytes starts a fresh list from them, record
 * by record, until the end record or the first damage. Loading also clears the aborted flag, so an
 * abort has to be marked afterwards, and rows added with AddError before a load are lost. Counts
 * of -1 mean that no list could be read, which is different from 0, a list without entries.
 */
#include "ncmode/CSyntaxStatus.h"

#include <filesystem>

#include "ncrecords/CRecordReader.h"
#include "platform/base/DeviceContext.h"

namespace detail_CSyntaxStatus {

// Each text ends with an open bracket that Describe closes: kind 3 with the text "X900" gives
// "Value out of range (X900)". The wording does not decide how a row is counted; IsWarning goes by
// the number, so a new warning kind has to be entered there as well.
const char* Prefix(int kind)
{
    switch (kind) {
    case 1: return "Warning : Invalid code (";
    case 2: return "Address not supported (";
    case 3: return "Value out of range (";
    case 4: return "Invalid format (";
    case 5: return "Feed motion encountered without tool (";
    case 6: return "Subprogram definition not found in the program (";
    case 7: return "Circular motion specified in machine is radius mode (";
    case 8: return "Circular motion specified in machine is center mode (";
    case 9: return "Cycle encountered without tool (";
    case 10: return "Machining plane not supported (";
    case 11: return "Feed motion encountered without spindle speed (";
    case 12: return "Feed motion encountered without feedrate (";
    case 13: return "Cycle encountered without spindle speed (";
    case 14: return "Cycle encountered without feedrate (";
    case 15: return "End of comments not found (";
    case 16: return "Radius(R) or I/K must be programmed in the circular motion block (";
    case 17: return "End of sub-program not found (";
    case 18: return "End of program not found (";
    case 19: return "Start of program not found (";
    case 20:
        return "Diameter offset number must be programmed with Tool radius compensation command  (";
    // The interpreter's own kinds beyond the list above: a program whose
    // subprograms or contour replays nest too deep or that runs more blocks
    // than any real program, and a contour cycle naming a block not there.
    case 21: return "Program runs away: calls nested too deep or too many blocks (";
    case 22: return "Contour block named by P or Q not found (";
    case 23: return "Subprogram calls itself: recursive call (";
    case 24: return "Not a Fanuc program: most of its blocks are in another control's language (";
    case 25: return "Repetition count in L is not this control's form: give it ahead of the number in P (";
    case 26: return "Radius(R) too small for the distance from start to end of the circular motion (";
    case 27: return "Centre of the circular motion lies on its start or end point (";
    case 28: return "Custom macros are not supported: variables and expressions from this line on are not checked (";
    case 29: return "Warning : Coordinate setting after a motion: the simulation ends at this block, later moves would be drawn in another frame (";
    case 30: return "Warning : End of subprogram in the main program starts it again from its first block; the blocks after it never run (";
    case 31: return "Unknown G code: a control stops at this block, the program is not simulated (";
    // An unlisted kind still gets its row, and IsWarning makes it count as an error.
    default: return "Unknown error (";
    }
}

}  // namespace detail_CSyntaxStatus

std::string CSyntaxStatus::Describe(int kind, const std::string& text)
{
    return detail_CSyntaxStatus::Prefix(kind) + text + ")";
}

// Sets the counts to 0, not to the -1 of a list that was not read.
void CSyntaxStatus::Clear()
{
    m_rows.clear();
    m_bAborted = false;
    m_nErrorCount = 0;
    m_nWarningCount = 0;
}

void CSyntaxStatus::AddError(int line, const std::string& text)
{
    m_rows.push_back(Row{line, text});
    // After a failed load the counts are -1. Lifting them to 0 first makes one added row read as 1
    // error and 0 warnings; without it the error count would be 0.
    if (m_nErrorCount < 0)
        m_nErrorCount = 0;
    if (m_nWarningCount < 0)
        m_nWarningCount = 0;
    ++m_nErrorCount;
}

bool CSyntaxStatus::LoadErrorFile(const std::string& workingFolder)
{
    // Set before the first return, so both failures leave -1 while the old rows stay. A successful
    // read overwrites them through Clear.
    m_nErrorCount = -1;
    m_nWarningCount = -1;
    if (workingFolder.empty())
        return false;
    std::vector<unsigned char> bytes;
    if (!simrec::ReadRecordFile((std::filesystem::path(workingFolder) / "Error.sim").string(), bytes))
        return false;
    return LoadErrorBytes(bytes);
}

bool CSyntaxStatus::LoadErrorBytes(const std::vector<unsigned char>& bytes)
{
    Clear();
    simrec::CRecordReader reader(bytes.data(), bytes.size(), simrec::CRecordReader::File::Errors);
    simrec::Record r;
    for (;;) {
        const auto status = reader.Next(r);
        if (status == simrec::CRecordReader::Status::Record) {
            // Only the end record finishes a whole list. Records of other codes are passed over.
            if (r.code == simrec::kEndOfFile)
                return true;
            if (r.code != simrec::kError)
                continue;
            // The program as a whole is another control's: that comes
            // first, above the rows of the single words it stumbled on.
            const auto at = r.kind == simrec::kOtherDialect ? m_rows.begin() : m_rows.end();
            // Rows otherwise keep the order of the file. Of two records of kind kOtherDialect the
            // later one would stand on top.
            m_rows.insert(at, Row{r.line, Describe(r.kind, r.text)});
            if (IsWarning(r.kind))
                ++m_nWarningCount;
            else
                ++m_nErrorCount;
            continue;
        }
        // A file that does not end with its end record is not a whole list:
        // saying so keeps a cut-off list from passing as a clean check.
        AddError(0, "Error.sim is damaged at byte " + std::to_string(reader.Offset()) +
                        ": the list of errors is incomplete");
        return true;
    }
}

std::string CSyntaxStatus::SummaryText() const
{
    // Two errors and one warning give "2 error(s) , 1 warning(s)"; an aborted check puts its words
    // around the same text.
    const std::string counts =
        std::to_string(m_nErrorCount) + " error(s) , " + std::to_string(m_nWarningCount) + " warning(s)";
    return m_bAborted ? "Check aborted: " + counts + " in the lines checked before" : counts;
}

unsigned CSyntaxStatus::SummaryColour() const
{
    // An aborted check is red even with both counts at 0, and so is a list that could not be read,
    // since -1 is not 0.
    return !m_bAborted && m_nErrorCount == 0 && m_nWarningCount == 0 ? platform::RGB(0, 128, 128)
                                                      : platform::RGB(255, 0, 0);
}
