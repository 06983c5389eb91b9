// The tool list file beside an NC program (its name with ".ttl"): the tool
// and offset assignments, the program's own tools the user assigned and
// the blank, and the standard blank's contour made from the work set-up.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ErrorLog.h"
#include "tools/model/CToolData.h"

namespace detail_JobToolListFile {
namespace fs = std::filesystem;

// StoreToolList writes it as the first integer of a tool list file, and ReadContents consumes it
// so that the lists after it start at the right place.
constexpr int kLayout = 1;
// Splits the job's tool numbers: SerializeAssignedTools stores the tools below it, while
// GetNCToolNumber subtracts it to get the number held in an assignment record, so job tool 503 is
// looked up as 3.
constexpr int kProgramToolBase = 500;
constexpr int kAssignmentCount = 128;
// The standard blank's contour is made as Define blank makes it.
constexpr int kDefineBlankCommand = 20116;

// What a tool list file holds, read apart from the job first.
struct Contents {
    CConfigureToolList tools;
    CConfigureOffsetList diameterOffsets;
    CConfigureOffsetList lengthOffsets;
    CConfigureWorkOffsetList workOffsets;
    std::vector<std::unique_ptr<CToolData>> assignedTools;
    std::int32_t nextToolNumber = 1;
    // ReadContents tests this for zero and StoreToolList tests the job's kind for BLANK_NONE; the
    // two must mean the same value, or the blank's dimensions are read where none were written.
    std::int32_t blankKind = 0;
    // Diameter, length and face Z, in the order StoreToolList writes them.
    double blank[3] = {0.0, 0.0, 0.0};
};

// Reads in exactly the order StoreToolList writes. With the flag false it reads the shorter form
// of WriteDefaultToolList, which has neither layout number nor blank. It does not report failure
// itself: the caller must ask the archive before using the contents.
void ReadContents(platform::Archive& ar, Contents& c, bool withLayoutAndBlank = true)
{
    if (withLayoutAndBlank)
        ar.ReadInt32();  // layout number
    c.tools.Serialize(ar);
    c.diameterOffsets.Serialize(ar);
    c.lengthOffsets.Serialize(ar);
    c.workOffsets.Serialize(ar);
    platform::ReadObjectList(ar, c.assignedTools);
    c.nextToolNumber = ar.ReadInt32();
    if (!withLayoutAndBlank)
        return;
    c.blankKind = ar.ReadInt32();
    if (c.blankKind != 0) {
        for (double& value : c.blank)
            value = ar.ReadDouble();
    }
}

// A free "<file>.bak" name beside the file.
std::string BackupName(const std::string& path)
{
    // Tries "part.ttl.bak", then "part.ttl.bak2", "part.ttl.bak3" and so on. With the error code
    // passed, a failing lookup answers false and ends the search instead of throwing.
    std::error_code ec;
    std::string backup = path + ".bak";
    for (int n = 2; fs::exists(backup, ec); ++n)
        backup = path + ".bak" + std::to_string(n);
    return backup;
}

// The assignments a read handed out become the job's.
void TakeAssignments(CJob& job, Contents& c)
{
    // TakeAll replaces a list's records and its next key, whereas the tools below are appended to
    // those the operations already have.
    job.ToolAssignments().TakeAll(c.tools);
    job.DiameterOffsets().TakeAll(c.diameterOffsets);
    job.LengthOffsets().TakeAll(c.lengthOffsets);
    job.WorkOffsets().TakeAll(c.workOffsets);
    for (auto& tool : c.assignedTools)
        job.Operations().GetTools().push_back(std::move(tool));
    job.Operations().SetNextToolNumber(c.nextToolNumber);
}

}  // namespace detail_JobToolListFile

// Only the last extension is replaced: "part.v2.nc" gives "part.v2.ttl". Programs that differ in
// nothing but their extension therefore share one tool list file.
std::string CJob::ToolListPathFor(const std::string& programPath)
{
    std::filesystem::path path(programPath);
    path.replace_extension(".ttl");
    return path.string();
}

// Gives tools and diameter offsets one record for each number from 1 to 128. RemoveAll restarts
// the keys at 1, so here key and number agree. Length and work offsets are left as they are;
// ResetAllAssignments deals with those.
void CJob::ResetAssignments()
{
    using detail_JobToolListFile::kAssignmentCount;
    m_ConfigureToolList.RemoveAll();
    m_DiameterOffsetList.RemoveAll();
    for (int n = 1; n <= kAssignmentCount; ++n) {
        auto tool = std::make_unique<CConfigureTool>();
        tool->m_nToolNumber = n;
        m_ConfigureToolList.Add(std::move(tool));
        auto offset = std::make_unique<CConfigureOffset>();
        offset->m_nOffsetNumber = n;
        m_DiameterOffsetList.Add(std::move(offset));
    }
}

// Length offsets get their 128 numbered records as well; work offsets end up empty.
void CJob::ResetAllAssignments()
{
    m_LengthOffsetList.RemoveAll();
    m_WorkOffsetList.RemoveAll();
    ResetAssignments();
    for (int n = 1; n <= detail_JobToolListFile::kAssignmentCount; ++n) {
        auto offset = std::make_unique<CConfigureOffset>();
        offset->m_nOffsetNumber = n;
        m_LengthOffsetList.Add(std::move(offset));
    }
}

// The file goes into Contents first, so a read that breaks off hands none of its records to the
// job. On failure the tools and diameter offsets are reset, and the length and work offsets keep
// what they had.
bool CJob::ReadDefaultToolList(const std::string& path)
{
    using namespace detail_JobToolListFile;
    platform::FileException error;
    auto ar = platform::Archive::OpenForLoading(path, &error);
    Contents c;
    if (!error.Failed())
        ReadContents(*ar, c, false);
    if (error.Failed() || ar->Failed()) {
        ResetAssignments();
        return false;
    }
    TakeAssignments(*this, c);
    return true;
}

platform::FileException CJob::WriteDefaultToolList(const std::string& path)
{
    platform::Archive ar;
    // The same order as in ReadContents without layout and blank; a change here needs the same
    // change there.
    m_ConfigureToolList.Serialize(ar);
    m_DiameterOffsetList.Serialize(ar);
    m_LengthOffsetList.Serialize(ar);
    m_WorkOffsetList.Serialize(ar);
    SerializeAssignedTools(ar);
    return ar.SaveToFile(path);
}

// Empties all four lists before looking at the file, so on each early return ResetAssignments
// leaves numbered tools and diameter offsets, and no length or work offsets. The job's blank is
// touched only after a complete read.
ToolListResult CJob::ReadToolList(const std::string& path)
{
    namespace fs = std::filesystem;
    using namespace detail_JobToolListFile;
    ToolListResult result;
    m_ConfigureToolList.RemoveAll();
    m_DiameterOffsetList.RemoveAll();
    m_LengthOffsetList.RemoveAll();
    m_WorkOffsetList.RemoveAll();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        ResetAssignments();
        // The program has its tool list file from its first opening on,
        // empty until a save fills it.
        result.error = platform::WriteFileAtomically(path, std::string());
        result.status = result.error.Failed() ? ToolListResult::FILE_ERROR : ToolListResult::NO_FILE;
        return result;
    }
    // The size is asked only of a regular file. If either query fails, control goes on to the open
    // below, which reports the error.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        // Made at an earlier opening and never filled: nothing is lost.
        ResetAssignments();
        result.status = ToolListResult::NO_FILE;
        return result;
    }
    auto ar = platform::Archive::OpenForLoading(path, &result.error);
    if (result.error.Failed()) {
        ResetAssignments();
        result.status = ToolListResult::FILE_ERROR;
        return result;
    }
    Contents c;
    ReadContents(*ar, c);
    if (ar->Failed()) {
        // The unreadable file is moved aside so that a later save to this path does not overwrite
        // it. If the rename fails, the file stays where it is and the result names no backup.
        const std::string backup = BackupName(path);
        fs::rename(path, backup, ec);
        result.status = ToolListResult::DAMAGED;
        result.backup = ec ? std::string() : backup;
        ResetAssignments();
        return result;
    }
    TakeAssignments(*this, c);
    m_nBlankKind = c.blankKind;
    // Without a blank in the file, the dimensions in the work set-up stay unchanged.
    if (c.blankKind != BLANK_NONE) {
        m_WorkSetUp.m_dBlankDiameter = c.blank[0];
        m_WorkSetUp.m_dBlankLength = c.blank[1];
        m_WorkSetUp.m_dBlankFaceZ = c.blank[2];
    }
    if (c.blankKind == BLANK_STANDARD)
        RebuildStandardBlank();
    return result;
}

// Draws the blank as a half section, with Z first and the radius second: the front face from the
// axis outwards, then the outer diameter backwards. Diameter 50, length 80 and face Z 2 give (2,
// 0) to (2, 25) to (-78, 25). The contour goes on the blank layer, and a copy of it becomes the
// reserved blank.
void CJob::RebuildStandardBlank()
{
    m_WorkSetUp.m_nStandardBlankState = 0;
    CLayer* layer = m_EntityList.GetLayer(CEntityList::LAYER_BLANK);
    const int style = layer ? layer->GetLineStyle() : 0;
    const int width = layer ? layer->GetLineWidth() : 1;
    const platform::COLORREF colour = layer ? layer->GetColor() : 0;
    const double d = m_WorkSetUp.m_dBlankDiameter, l = m_WorkSetUp.m_dBlankLength, z1 = m_WorkSetUp.m_dBlankFaceZ;
    auto blank = std::make_unique<CContour>();
    blank->AddLine(CLineRecord{{z1, 0.0, 0.0}, {z1, d * 0.5, 0.0}}, style, width, colour);
    blank->AddLine(CLineRecord{{z1, d * 0.5, 0.0}, {z1 - l, d * 0.5, 0.0}}, style, width, colour);
    rxyzcoord_record start{};
    blank->Validate(0, start, GetGeometryTolerance());
    blank->SetLineStyle(style);
    blank->SetLineWidth(width);
    const int id = m_EntityList.AddEntityOnLayer(std::move(blank), detail_JobToolListFile::kDefineBlankCommand,
                                                 colour, 0, CEntityList::LAYER_BLANK);
    // The list owns the contour now, so it is fetched again by its id. If it is not found, the
    // reserved blank is left as it was.
    CTavEntity* added = m_EntityList.FindById(id);
    if (added == nullptr)
        return;
    added->SetZ(0.0);
    // Cloned after SetZ, so that the copy carries the same Z.
    std::unique_ptr<CTavEntity> copy = added->Clone();
    // An existing reserved blank is overwritten in place; otherwise the copy itself is appended as
    // the reserved one.
    if (CTavEntity* reserved = m_EntityList.GetReservedBlank()) {
        auto* reservedContour = dynamic_cast<CContour*>(reserved);
        if (reservedContour != nullptr)
            reservedContour->Copy(static_cast<const CContour&>(*copy));
        reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    } else {
        copy->SetId(CEntityList::RESERVED_BLANK_ID);
        m_EntityList.Append(std::move(copy));
    }
}

// Storing leaves out the tools numbered 500 and above. ReadContents reads the same list and next
// number with code of its own, so a change of the stored form belongs in both places.
void CJob::SerializeAssignedTools(platform::Archive& ar)
{
    using detail_JobToolListFile::kProgramToolBase;
    if (ar.IsStoring()) {
        std::vector<const CToolData*> assigned;
        for (const auto& tool : m_OperationList.GetTools())
            if (tool->nToolNumber < kProgramToolBase)
                assigned.push_back(tool.get());
        ar.WriteCount(static_cast<std::uint32_t>(assigned.size()));
        for (const CToolData* tool : assigned)
            ar.WriteObject(tool);
        ar.WriteInt32(m_OperationList.GetNextToolNumber());
        return;
    }
    platform::ReadObjectList(ar, m_OperationList.GetTools());
    const std::int32_t next = ar.ReadInt32();
    // A number from a failed read must not become the next tool number.
    if (ar.Ok())
        m_OperationList.SetNextToolNumber(next);
}

platform::FileException CJob::WriteToolList(const std::string& path)
{
    platform::Archive ar;
    StoreToolList(ar);
    return ar.SaveToFile(path);
}

void CJob::StoreToolList(platform::Archive& ar)
{
    ar.WriteInt32(detail_JobToolListFile::kLayout);
    m_ConfigureToolList.Serialize(ar);
    m_DiameterOffsetList.Serialize(ar);
    m_LengthOffsetList.Serialize(ar);
    m_WorkOffsetList.Serialize(ar);
    SerializeAssignedTools(ar);
    ar.WriteInt32(m_nBlankKind);
    if (m_nBlankKind != BLANK_NONE)
        ar << m_WorkSetUp.m_dBlankDiameter << m_WorkSetUp.m_dBlankLength << m_WorkSetUp.m_dBlankFaceZ;
}

// Returns the programmed number from the first record whose assigned tool matches, or -1 after an
// entry in the error log.
int CJob::GetNCToolNumber(int jobToolNumber)
{
    const int reference = jobToolNumber - detail_JobToolListFile::kProgramToolBase;
    for (const auto& record : m_ConfigureToolList.GetRecords())
        if (record->m_nAssignedTool == reference)
            return record->m_nToolNumber;
    platform::WriteErrorLog("TAVODoc", 4720, "Error here");
    return -1;
}

// Renumbers the assigned tools from 1 in the order of the assignment records. If the records hold
// 7 and then 3, tool 507 becomes 1, tool 503 becomes 2 and the next number is 3. Tools that no
// record refers to are destroyed.
void CJob::CompactToolAssignments()
{
    using detail_JobToolListFile::kProgramToolBase;
    auto& tools = m_OperationList.GetTools();
    std::vector<std::unique_ptr<CToolData>> kept;
    int next = 1;
    for (auto& record : m_ConfigureToolList.GetRecords()) {
        if (record->m_nAssignedTool == 0)
            continue;
        for (auto& tool : tools) {
            // A tool already moved to the kept list leaves a null pointer behind, hence the test
            // before its number is read.
            if (tool && tool->nToolNumber == record->m_nAssignedTool + kProgramToolBase) {
                tool->nToolNumber = next;
                record->m_nAssignedTool = next;
                kept.push_back(std::move(tool));
                ++next;
                break;
            }
        }
    }
    tools.clear();
    for (auto& tool : kept)
        tools.push_back(std::move(tool));
    m_OperationList.SetNextToolNumber(next);
    auto& offsets = m_DiameterOffsetList.GetRecords();
    // erase returns the iterator behind the removed record, so the loop steps forward only when it
    // keeps one.
    for (auto it = offsets.begin(); it != offsets.end();)
        it = (*it)->m_nOffsetNumber == 0 ? offsets.erase(it) : it + 1;
}
