// The tool, offset and work offset records of an interpreted program.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSMWorkCoordSystem.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncmode/CNCSimFile.h"
#include "ncrecords/CRecordStream.h"
#include "job/NCAssignLists.h"
#include "tools/model/CToolData.h"

namespace detail_NCSimToolRecords {

// Added to the number of an assigned tool to number the copy that the program works with: the copy
// of tool 12 is tool 512.
constexpr int kProgramToolBase = 500;

// Compares without regard to case. The sizes must be compared first, since std::equal reads as
// many characters of b as a has; the casts are needed because tolower is undefined for negative
// char values.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Drops the decimals, so 12.9 gives 12. The test is written in the negative so that NaN fails it
// too; NaN and values out of range give 0, which ReadToolNumber takes for no tool.
int Truncated(double value)
{
    if (!(value > -2147483648.0 && value < 2147483647.0))
        return 0;
    return static_cast<int>(value);
}

}  // namespace detail_NCSimToolRecords

// Reads the records up to the end mark of the tool section and prepares the target's lists from
// them: the tool numbers in use and a record for each length and work offset named. A damaged or
// short file sets m_nReadFailed and ends the loop, but what was collected until then stays.
void CNCSimFile::ReadToolAndOffsetSection()
{
    using detail_NCSimToolRecords::SameName;
    using detail_NCSimToolRecords::Truncated;
    CNCSimTarget& t = *m_pTarget;
    m_pHost->EnableToolsCommand(false);
    if (t.toolNumbers != nullptr)
        t.toolNumbers->clear();
    simrec::Record r;
    for (;;) {
        // Taken before the read, so that the message names the byte where the unreadable record
        // begins.
        const std::size_t at = m_pReader->Offset();
        const auto status = m_pReader->Next(r);
        if (status != simrec::CRecordReader::Status::Record) {
            m_nReadFailed = 1;
            ReportError(0, "NCProgram.sim ends or is damaged at byte " + std::to_string(at) +
                               " before the end of its tool section; the program was not read");
            break;
        }
        const int code = r.code;
        if (code == simrec::kToolSectionEnd)
            break;
        if (code == simrec::kEndOfFile) {
            m_nReadFailed = 1;
            ReportError(0, "NCProgram.sim ends before the end of its tool section");
            break;
        }
        switch (code) {
        case simrec::kNumberOfTools: m_nToolCount = r.count; break;
        case simrec::kDiameterOffsets: m_nDiameterOffsetCount = r.count; break;
        case simrec::kLengthOffsets: m_nLengthOffsetCount = r.count; break;
        // The same axis order as for the motions: x from initialZ, y from half of initialX. An
        // initialX of 200 starts at y = 100.
        case simrec::kStartPosition:
            m_current = rxyzcoord_record{t.initialZ, t.initialX * 0.5, 0.0};
            break;
        case simrec::kRapidRateMetric:
            if (t.post != nullptr)
                t.post->m_post.SetF64(ncgen::gpt::kRapidRate1, r.value);
            break;
        case simrec::kRapidRateInch:
            if (t.post != nullptr)
                t.post->m_post.SetF64(ncgen::gpt::kRapidRate2, r.value);
            break;
        // A tool number used by the program. It is entered in toolNumbers only if an assignment
        // record carries it.
        case 118: {
            if (t.tools == nullptr)
                break;
            const int n = Truncated(r.value);
            // An empty assignment list is first filled with the defaults, and the assignment is
            // marked as needed in any case. If the list is still empty afterwards, the number is
            // passed over without a message.
            if (t.tools->GetCount() == 0) {
                if (t.fillDefaultAssignments)
                    t.fillDefaultAssignments();
                m_nAssignmentNeeded = 1;
                if (t.tools->GetCount() == 0)
                    break;
            }
            bool found = false;
            // Goes through all records instead of stopping at the first match. The search in
            // toolNumbers keeps a number that the program calls several times from being listed
            // twice.
            for (const auto& record : t.tools->GetRecords()) {
                if (record->m_nToolNumber != n)
                    continue;
                found = true;
                if (record->m_nAssignedTool == 0)
                    m_nAssignmentNeeded = 1;
                if (t.toolNumbers != nullptr &&
                    std::find(t.toolNumbers->begin(), t.toolNumbers->end(), static_cast<unsigned>(n)) ==
                        t.toolNumbers->end())
                    t.toolNumbers->push_back(static_cast<unsigned>(n));
            }
            // A tool number without an assignment record cannot be given a
            // tool, so its motions would run with the tool before it.
            if (!found)
                ReportError(r.line, "Tool number " + std::to_string(n) +
                                        " cannot be assigned: the tool numbers run from 1 to " +
                                        std::to_string(t.tools->GetCount()));
            break;
        }
        // A length offset that is not in the list yet gets a record with only its number set. A
        // known one is left alone, so values already entered survive another read.
        case 122: {
            if (t.lengthOffsets == nullptr)
                break;
            const int n = Truncated(r.value);
            bool known = false;
            for (const auto& record : t.lengthOffsets->GetRecords())
                known = known || record->m_nOffsetNumber == n;
            if (!known) {
                auto record = std::make_unique<CConfigureOffset>();
                record->m_nOffsetNumber = n;
                t.lengthOffsets->Add(std::move(record));
            }
            break;
        }
        default:
            // These records carry the name of a work offset in their text. Names that differ only
            // in case share one record, matching the comparison in ReadWorkCoordinates.
            if (code >= 18 && code <= 23 && t.workOffsets != nullptr) {
                bool known = false;
                for (const auto& record : t.workOffsets->GetRecords())
                    known = known || SameName(record->m_strName, r.text);
                if (!known) {
                    auto record = std::make_unique<CConfigureWorkOffset>();
                    record->m_strName = r.text;
                    t.workOffsets->Add(std::move(record));
                }
            }
            break;
        }
    }
    // Also reached after a failed read: one tool number collected before the failure is enough to
    // enable the command.
    if (t.toolNumbers != nullptr && !t.toolNumbers->empty())
        m_pHost->EnableToolsCommand(true);
}

// Goes from the program's tool number to its assignment record, from there to the assigned tool,
// and makes a copy of that tool current. The copy is needed because later offset records change
// the diameter and nose radius of m_pCurrentTool, which would otherwise alter the assigned tool
// itself. Without an assignment the tool before it stays current.
void CNCSimFile::ReadToolNumber(const simrec::Record& r)
{
    using detail_NCSimToolRecords::kProgramToolBase;
    const int n = detail_NCSimToolRecords::Truncated(r.value);
    if (n == 0 || m_pTarget->tools == nullptr)
        return;
    CConfigureTool* record = nullptr;
    for (const auto& candidate : m_pTarget->tools->GetRecords())
        if (candidate->m_nToolNumber == n) {
            record = candidate.get();
            break;
        }
    if (record == nullptr || record->m_nAssignedTool == 0)
        return;
    const int a = record->m_nAssignedTool;
    COperationList& list = *m_pTarget->operations;
    CToolData* library = list.FindTool(a);
    // If the assigned tool is not in the operation list, the tool at operation 0 becomes current
    // and no tool motion is written.
    if (library == nullptr) {
        m_pCurrentTool = list.GetToolAtOperation(0);
        return;
    }
    std::unique_ptr<CToolData> copy = library->Clone();
    if (!copy)
        return;
    copy->nToolNumber = a + kProgramToolBase;
    copy->nProgramToolNumber = n;
    // The pointer is taken before the move, which leaves copy empty. The object itself stays where
    // it is, so the pointer remains good while the list owns the tool.
    m_pCurrentTool = copy.get();
    list.GetTools().push_back(std::move(copy));
    auto motion = std::make_unique<CSMToolOffSetNum>();
    // Must be the number given to the copy above, since it is what ties the motion to that copy.
    motion->SetToolNumber(a + kProgramToolBase);
    AppendToOperationList(std::move(motion), r.line);
    m_nLastLine = r.line;
}

// Leaves only a comment at the line; neither the tool nor the position changes.
void CNCSimFile::ReadLengthOffset(const simrec::Record& r) { AddLineComment(r.line, "Length offset"); }

// Gives the current tool the diameter from the offset table. A value of 0 counts as not entered
// and leaves the diameter alone, as does a missing current tool, so the tool record has to come
// first.
void CNCSimFile::ReadDiameterOffset(const simrec::Record& r)
{
    // Inside a turning cycle the D word is the cycle's own word (G71 D2.0),
    // not a diameter offset.
    if (m_nCollecting != 0)
        return;
    const int n = detail_NCSimToolRecords::Truncated(r.value);
    AddLineComment(r.line, "Dia offset");
    if (m_pTarget->diameterOffsets == nullptr)
        return;
    for (const auto& record : m_pTarget->diameterOffsets->GetRecords())
        if (record->m_nOffsetNumber == n && record->m_dValue != 0.0 && m_pCurrentTool != nullptr)
            m_pCurrentTool->SetDiameter(record->m_dValue);
}

// Looks in the same table as the diameter offset, but sets the nose radius and also keeps the
// value and the tool type in members. The loop does not stop at a match, so of several records
// with the same number the last one with a value counts.
void CNCSimFile::ReadToolOffset(const simrec::Record& r)
{
    const int n = detail_NCSimToolRecords::Truncated(r.value);
    AddLineComment(r.line, "Tool offset");
    if (m_pTarget->diameterOffsets == nullptr)
        return;
    for (const auto& record : m_pTarget->diameterOffsets->GetRecords())
        if (record->m_nOffsetNumber == n && record->m_dValue != 0.0 && m_pCurrentTool != nullptr) {
            m_pCurrentTool->SetNoseRadius(record->m_dValue);
            m_dToolOffsetValue = record->m_dValue;
            m_nToolOffsetTip = record->m_nToolType;
        }
}

// Turns the named work offset into a motion with the offset's coordinates and key. The first
// record with a matching name is used; an unknown name adds nothing and leaves m_nLastLine as it
// was.
void CNCSimFile::ReadWorkCoordinates(const simrec::Record& r)
{
    if (m_pTarget->workOffsets == nullptr)
        return;
    for (const auto& record : m_pTarget->workOffsets->GetRecords()) {
        if (!detail_NCSimToolRecords::SameName(record->m_strName, r.text))
            continue;
        auto motion = std::make_unique<CSMWorkCoordSystem>();
        motion->SetName(r.text);
        motion->SetEndPoint(record->m_dX, record->m_dY, record->m_dZ, 0);
        motion->SetNumber(record->m_nKey);
        AppendToOperationList(std::move(motion), r.line);
        m_nLastLine = r.line;
        return;
    }
}
