// What the chosen machine brings to the job: its post-processor file and the
// tool change position of its machine data. The machine file may also be a
// machine data file (".tfg") that only the interpreter reads; the
// post-processor then stays as it is.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "interpreter/TAVOFanuc.h"
#include "job/CJob.h"
#include "ncgen/engine/MachineFile.h"
#include "platform/base/Folders.h"
#include "platform/base/SharedLibrary.h"

namespace detail_JobMachine {

const char* const kFanucLibrary = "libTAVOFanuc.so";

// The error_code overload keeps a missing or unreadable path from throwing; that path, like a
// directory, gives false.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace detail_JobMachine

std::string CJob::GetPostProcessorPath() const {
    std::string folder;
    if (m_strPostprocessor.empty() || !platform::GetAppDirectory(folder)) return std::string();
    return (std::filesystem::path(folder) / m_strPostprocessor).string();
}

// Returns 0 when nothing was read, otherwise what ReadPostFile returns. A missing file ends
// quietly here only when showMessages is 0; with messages on, the path still goes to ReadPostFile.
int CJob::LoadPostProcessor(int showMessages) {
    if (ncgen::MachineFileKindOf(m_strPostprocessor) != ncgen::MachineFileKind::PostProcessor) return 0;
    const std::string path = GetPostProcessorPath();
    if (path.empty() || (!showMessages && !detail_JobMachine::Exists(path))) return 0;
    return m_PostProcessor.ReadPostFile(path);
}

// The checks run in a fixed order: a library that fails to load is reported even if the machine
// file is missing too, and a missing function only once that file is found.
CJob::ToolChangeResult CJob::ReadToolChangePosition() {
    namespace fs = std::filesystem;
    std::string folder;
    if (!platform::GetAppDirectory(folder)) return TOOL_CHANGE_NO_READER;
    platform::SharedLibrary library;
    if (!library.Load((fs::path(folder) / detail_JobMachine::kFanucLibrary).string())) return TOOL_CHANGE_NO_READER;
    const auto read = library.Resolve<TAVOFanuc_ToolChangePositionFn>("TAVOFanuc_ToolChangePosition");
    const fs::path machineData = fs::path(folder) / m_strPostprocessor;
    if (m_strPostprocessor.empty() || !detail_JobMachine::Exists(machineData)) {
        library.Unload();
        return TOOL_CHANGE_NO_MACHINE_FILE;
    }
    if (read == nullptr) return TOOL_CHANGE_NO_FUNCTION;
    // Only 1 selects the rear turret; any other value reads and writes the front pair.
    const bool rear = m_WorkSetUp.m_nDefaultTurret == 1;
    // The stored position goes in as the starting value, so a coordinate the reader leaves
    // untouched is written back unchanged.
    double x = rear ? m_WorkSetUp.m_dRearToolChangeX : m_WorkSetUp.m_dFrontToolChangeX;
    double z = rear ? m_WorkSetUp.m_dRearToolChangeZ : m_WorkSetUp.m_dFrontToolChangeZ;
    // The call needs a Y, but its result is dropped.
    double y = 0.0;
    read(machineData.string().c_str(), &x, &y, &z);
    (rear ? m_WorkSetUp.m_dRearToolChangeX : m_WorkSetUp.m_dFrontToolChangeX) = x;
    (rear ? m_WorkSetUp.m_dRearToolChangeZ : m_WorkSetUp.m_dFrontToolChangeZ) = z;
    // Must follow the two assignments, so that the set-up already holds the new X and Z.
    m_WorkSetUp.ResetToolPositionFromTurret();
    return TOOL_CHANGE_READ;
}
