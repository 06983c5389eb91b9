// The tool list file beside an NC program (its name with ".ttl"): the tool
// and offset assignments, the job tools the user assigned and the blank.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "tools/model/CToolData.h"

namespace detail_toollistfile {
namespace fs = std::filesystem;

constexpr int kLayout = 1;
constexpr int kProgramToolBase = 500;
constexpr int kAssignmentCount = 128;

// What a tool list file holds, read apart from the document first.
struct Contents {
    CConfigureToolList tools;
    CConfigureOffsetList diameterOffsets;
    CConfigureOffsetList lengthOffsets;
    CConfigureWorkOffsetList workOffsets;
    std::vector<std::unique_ptr<CToolData>> assignedTools;
    std::int32_t nextToolNumber = 1;
    std::int32_t blankKind = 0;
    double blank[3] = {0.0, 0.0, 0.0};
};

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

template <class List>
void TakeRecords(List& from, List& to)
{
    to.TakeAll(from);
}

// A free "<file>.bak" name beside the file.
std::string BackupName(const std::string& path)
{
    std::error_code ec;
    std::string backup = path + ".bak";
    for (int n = 2; fs::exists(backup, ec); ++n)
        backup = path + ".bak" + std::to_string(n);
    return backup;
}

std::string Filled(std::string text, const std::string& first, const std::string& second)
{
    auto at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, first);
        at = text.find("%s", at + first.size());
        if (at != std::string::npos)
            text.replace(at, 2, second);
    }
    return text;
}

}  // namespace detail_toollistfile

std::string CTAVODoc::ToolListPathFor(const std::string& programPath)
{
    std::filesystem::path path(programPath);
    path.replace_extension(".ttl");
    return path.string();
}

void CTAVODoc::ResetAssignments()
{
    using detail_toollistfile::kAssignmentCount;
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

void CTAVODoc::ResetAllAssignments()
{
    m_LengthOffsetList.RemoveAll();
    m_WorkOffsetList.RemoveAll();
    ResetAssignments();
    for (int n = 1; n <= detail_toollistfile::kAssignmentCount; ++n) {
        auto offset = std::make_unique<CConfigureOffset>();
        offset->m_nOffsetNumber = n;
        m_LengthOffsetList.Add(std::move(offset));
    }
}

void CTAVODoc::LoadDefaultToolList()
{
    namespace fs = std::filesystem;
    using namespace detail_toollistfile;
    const std::string path = (fs::path(platform::GetTempDirectory()) / "zeza.ttl").string();
    platform::FileException error;
    auto ar = platform::Archive::OpenForLoading(path, &error);
    Contents c;
    if (!error.Failed())
        ReadContents(*ar, c, false);
    if (error.Failed() || ar->Failed()) {
        ResetAssignments();
        return;
    }
    TakeRecords(c.tools, m_ConfigureToolList);
    TakeRecords(c.diameterOffsets, m_DiameterOffsetList);
    TakeRecords(c.lengthOffsets, m_LengthOffsetList);
    TakeRecords(c.workOffsets, m_WorkOffsetList);
    for (auto& tool : c.assignedTools)
        m_OperationList.GetTools().push_back(std::move(tool));
    m_OperationList.SetNextToolNumber(c.nextToolNumber);
}

int CTAVODoc::SaveDefaultToolList()
{
    const std::string path =
        (std::filesystem::path(platform::GetTempDirectory()) / "zeza.ttl").string();
    platform::Archive ar;
    m_ConfigureToolList.Serialize(ar);
    m_DiameterOffsetList.Serialize(ar);
    m_LengthOffsetList.Serialize(ar);
    m_WorkOffsetList.Serialize(ar);
    SerializeAssignedTools(ar);
    const platform::FileException error = ar.SaveToFile(path);
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    return 1;
}

void CTAVODoc::LoadToolList()
{
    namespace fs = std::filesystem;
    using namespace detail_toollistfile;
    m_ConfigureToolList.RemoveAll();
    m_DiameterOffsetList.RemoveAll();
    m_LengthOffsetList.RemoveAll();
    m_WorkOffsetList.RemoveAll();
    const std::string path = ToolListPathFor(m_strNCProgramPath);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        // The file is made by the next save, not by the open.
        ResetAssignments();
        return;
    }
    platform::FileException error;
    auto ar = platform::Archive::OpenForLoading(path, &error);
    if (error.Failed()) {
        platform::ShowFileException(error);
        ResetAssignments();
        return;
    }
    Contents c;
    ReadContents(*ar, c);
    if (ar->Failed()) {
        ReportDamagedToolList(path);
        ResetAssignments();
        return;
    }
    TakeRecords(c.tools, m_ConfigureToolList);
    TakeRecords(c.diameterOffsets, m_DiameterOffsetList);
    TakeRecords(c.lengthOffsets, m_LengthOffsetList);
    TakeRecords(c.workOffsets, m_WorkOffsetList);
    for (auto& tool : c.assignedTools)
        m_OperationList.GetTools().push_back(std::move(tool));
    m_OperationList.SetNextToolNumber(c.nextToolNumber);
    if (CTAVOView* view = GetFirstTAVOView())
        view->m_nBlankKind = c.blankKind;
    if (c.blankKind != 0) {
        m_WorkSetUp.m_dBlankDiameter = c.blank[0];
        m_WorkSetUp.m_dBlankLength = c.blank[1];
        m_WorkSetUp.m_dBlankFaceZ = c.blank[2];
        // shellb: a standard blank's contour is rebuilt from its values.
        if (CTAVOView* view = GetFirstTAVOView(); view != nullptr && c.blankKind == 1)
            view->RebuildStandardBlank();
    }
}

// A damaged tool list file is moved aside, never deleted, and the user is told.
void CTAVODoc::ReportDamagedToolList(const std::string& path)
{
    const std::string backup = detail_toollistfile::BackupName(path);
    std::error_code ec;
    std::filesystem::rename(path, backup, ec);
    const std::string text = detail_toollistfile::Filled(
        platform::LoadString(ec ? 45955 : 45951), path, ec ? std::string() : backup);
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CTAVODoc::SerializeAssignedTools(platform::Archive& ar)
{
    using detail_toollistfile::kProgramToolBase;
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
    if (ar.Ok())
        m_OperationList.SetNextToolNumber(next);
}

void CTAVODoc::SerializeBlankSection(platform::Archive& ar)
{
    CTAVOView* view = GetFirstTAVOView();
    const std::int32_t kind = view ? view->m_nBlankKind : 0;
    ar.WriteInt32(kind);
    if (kind != 0)
        ar << m_WorkSetUp.m_dBlankDiameter << m_WorkSetUp.m_dBlankLength << m_WorkSetUp.m_dBlankFaceZ;
}

int CTAVODoc::SaveToolList()
{
    if (m_strNCProgramPath.empty())
        return 1;
    const std::string path = ToolListPathFor(m_strNCProgramPath);
    platform::Archive ar;
    ar.WriteInt32(detail_toollistfile::kLayout);
    m_ConfigureToolList.Serialize(ar);
    m_DiameterOffsetList.Serialize(ar);
    m_LengthOffsetList.Serialize(ar);
    m_WorkOffsetList.Serialize(ar);
    SerializeAssignedTools(ar);
    SerializeBlankSection(ar);
    const platform::FileException error = ar.SaveToFile(path);
    if (error.Failed()) {
        platform::ShowFileException(error);
        return 0;
    }
    return 1;
}

int CTAVODoc::GetNCToolNumber(int jobToolNumber)
{
    const int reference = jobToolNumber - detail_toollistfile::kProgramToolBase;
    for (const auto& record : m_ConfigureToolList.GetRecords())
        if (record->m_nAssignedTool == reference)
            return record->m_nToolNumber;
    platform::WriteErrorLog("TAVODoc", 4720, "Error here");
    return -1;
}

void CTAVODoc::CompactToolAssignments()
{
    using detail_toollistfile::kProgramToolBase;
    auto& tools = m_OperationList.GetTools();
    std::vector<std::unique_ptr<CToolData>> kept;
    int next = 1;
    for (auto& record : m_ConfigureToolList.GetRecords()) {
        if (record->m_nAssignedTool == 0)
            continue;
        for (auto& tool : tools) {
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
    for (auto it = offsets.begin(); it != offsets.end();)
        it = (*it)->m_nOffsetNumber == 0 ? offsets.erase(it) : it + 1;
}
