/*
 * Reads and writes job files and connects the job's drawing, operations and set-up with the
 * functions that generate toolpaths and stock. One Serialize handles the header in both directions
 * and leaves the rest to JobFile::SerializeBody. Reading goes in two passes: a probe reads the
 * file into temporary objects, and only when that succeeds does the load empty the job, fill it
 * and restore its toolpaths. The probe and Serialize both check the kind through CheckJobKind,
 * which leaves its finding in the mismatch flag and the other application's name. The remaining
 * methods pass the job's three main parts on to free functions.
 */
#include "job/CJob.h"

#include <cstdint>
#include <mutex>

#include "geometry/objects/patterns/RegisterPatterns.h"
#include "geometry/objects/shapes/RegisterShapeClasses.h"
#include "geometry/objects/undercuts/CTavUndercut.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "job/JobFile.h"
#include "job/JobToolpaths.h"
#include "machining/framework/operations/OperationStock.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"
#include "machining/holes/RegisterHoleClasses.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "machining/turning/RegisterTurningClasses.h"
#include "ncgen/machines/MachineChoice.h"
#include "job/NCAssignRecords.h"
#include "platform/base/Archive.h"
#include "tools/model/ToolFactory.h"

namespace detail_cjob {

JobFileResult Result(JobFileResult::Status status) {
    JobFileResult result;
    result.status = status;
    return result;
}

// A job that ends before its last field is damaged (cut short on the way);
// any other failure means the bytes are no job of this program.
JobFileResult Unreadable(const platform::Archive& ar) {
    return Result(ar.GetStatus() == platform::Archive::endOfFile ? JobFileResult::DAMAGED
                                                                 : JobFileResult::NOT_A_JOB);
}

void RegisterOnce() {
    RegisterEntityClasses();
    RegisterTextTTFClass();
    RegisterContourClasses();
    RegisterShapeClasses();
    RegisterPatternClasses();
    RegisterMachiningFrameworkClasses();
    RegisterTurningClasses();
    RegisterHoleClasses();
    RegisterMotionClasses();
    RegisterSetUpClasses();
    RegisterDefaultsClasses();
    RegisterToolClasses();
    RegisterNCAssignClasses();
    RegisterUndercutClasses();
}

}  // namespace detail_cjob

void RegisterJobClasses() {
    static std::once_flag once;
    // Threads that arrive together wait here until the one registration is complete, so none goes
    // on with half of the classes.
    std::call_once(once, &detail_cjob::RegisterOnce);
}

CJob::CJob() { m_nMachineKind = GetMachineKind(); }

CJob::~CJob() = default;

// ---- the job file ------------------------------------------------------------------

void CJob::Serialize(platform::Archive& ar) {
    // CheckJobKind sets the mismatch flag but does not clear it, so it is reset here; otherwise a
    // mismatch would still be reported for the next file.
    m_bKindMismatch = 0;
    m_bVersion71File = 0;
    JobFileParts parts{m_WorkSetUp, m_EntityList, m_OperationList};
    if (ar.IsStoring()) {
        // The kind goes first and the layout second, since the reading branch needs the kind to
        // know whether a layout follows.
        ar.WriteUInt32(static_cast<std::uint32_t>(m_nMachineKind));
        ar.WriteInt32(JOB_LAYOUT);
        JobFile::SerializeBody(ar, parts, static_cast<unsigned>(m_nMachineKind), JOB_LAYOUT);
        return;
    }
    const unsigned kindRead = ar.ReadUInt32();
    // Only kinds above 10 are followed by a layout number. A file that begins with 2 has none: its
    // layout is -1 and the body starts right behind the kind. One that begins with 12 has its
    // layout read next.
    const int layout = kindRead > 10 ? ar.ReadInt32() : -1;
    if (ar.Failed() || !CheckJobKind(kindRead)) {
        ar.SetError(platform::Archive::badClass);
        return;
    }
    JobFile::SerializeBody(ar, parts, kindRead, layout);
}

int CJob::CheckJobKind(unsigned kindRead) {
    m_strOtherApplication.clear();
    // Kinds below 5 are the same applications numbered without the 10: 2 becomes 12 and matches
    // KIND_TURN, 3 becomes 13. Values from 5 to 10 stay as they are and match no kind of the
    // family, so they return 0 without a name or a mismatch.
    const unsigned kind = kindRead < 5 ? kindRead + 10 : kindRead;
    if (kind == static_cast<unsigned>(m_nMachineKind)) return 1;
    const char* other = kind == KIND_MILL       ? "TAVOmill"
                        : kind == KIND_TURNMILL ? "TAVOturnmill"
                        : kind == KIND_KELVAD   ? "Kelvad"
                                                : nullptr;
    if (other != nullptr) {
        m_strOtherApplication = other;
        m_bKindMismatch = 1;
    }
    return 0;
}

JobFileResult CJob::ProbeJobFile(const std::string& path) {
    using namespace detail_cjob;
    JobFileResult result;
    auto probe = platform::Archive::OpenForLoading(path, &result.error);
    // The open error is checked before the archive is used at all.
    if (result.error.Failed()) {
        result.status = JobFileResult::FILE_ERROR;
        return result;
    }
    // The mismatch flag and the other application's name are the only members a probe changes; the
    // body goes into the three local objects, which are dropped on return.
    m_bKindMismatch = 0;
    CWorkSetUp setUp;
    CEntityList entities;
    COperationList operations;
    const unsigned kindRead = probe->ReadUInt32();
    const int layout = kindRead > 10 ? probe->ReadInt32() : -1;
    if (probe->Failed() || !CheckJobKind(kindRead)) {
        // When the header itself cannot be read, CheckJobKind is not called and the flag is still
        // 0. A file that ends within its header therefore comes out as DAMAGED, while a complete
        // header of an unknown kind is NOT_A_JOB.
        if (m_bKindMismatch) {
            result.status = JobFileResult::OTHER_APPLICATION;
            result.otherApplication = m_strOtherApplication;
            return result;
        }
        return Unreadable(*probe);
    }
    JobFile::SerializeBody(*probe, JobFileParts{setUp, entities, operations}, kindRead, layout);
    if (probe->Failed()) return Unreadable(*probe);
    return result;
}

void CJob::ClearJobContents() {
    // The undo steps hold the sequence of the operations removed below, so they go with them.
    m_sequenceUndo.clear();
    m_ProgramToolNumbers.clear();
    m_EntityList.RemoveAll();
    m_OperationList.DeleteAll();
}

JobFileResult CJob::LoadJobFile(const std::string& path) {
    using namespace detail_cjob;
    ClearJobContents();
    // ClearJobContents leaves the layers and the set-up's lists alone, so a load empties them
    // itself.
    m_EntityList.RemoveAllLayers();
    m_WorkSetUp.m_machiningLocations.DeleteAll();
    m_WorkSetUp.m_workOffsets.RemoveAll();
    m_WorkSetUp.m_localCoordinates.RemoveAll();
    m_WorkSetUp.m_tablePositions.RemoveAll();
    JobFileResult result;
    auto archive = platform::Archive::OpenForLoading(path, &result.error);
    Serialize(*archive);
    if (archive->Failed()) {
        // A file error goes before the archive's status, so a disk problem is not reported as a
        // bad job.
        if (result.error.Failed()) {
            result.status = JobFileResult::FILE_ERROR;
            return result;
        }
        return Unreadable(*archive);
    }
    // Program mode 1 makes a programmed X count double (2.0); any other mode gives 1.0. The factor
    // is not read directly but derived from the set-up, so this has to follow Serialize.
    m_dXFactor = m_WorkSetUp.m_nProgramMode == 1 ? 2.0 : 1.0;
    m_WorkSetUp.m_nDefined = 1;
    m_strNCProgramPath.clear();
    // The file holds no toolpaths: preview, simulation, shop documents and
    // the NC output need them as they stood when the job was saved.
    if (!RestoreJobToolpaths(m_OperationList, m_WorkSetUp, m_EntityList))
        result.status = JobFileResult::TOOLPATHS_MISSING;
    // The marks are cleared after the toolpaths are restored, so that a job just opened does not
    // count as changed. This also happens with TOOLPATHS_MISSING, which still is a job that was
    // read.
    m_EntityList.SetModified(0);
    // A job just read keeps its shop-document data and display to build.
    m_OperationList.ClearModified();
    return result;
}

JobFileResult CJob::ReadJobFile(const std::string& path) {
    // The file is read twice, which is the price of keeping the present job when the file is bad.
    // TOOLPATHS_MISSING can come only from the load, as the probe generates nothing.
    const JobFileResult probe = ProbeJobFile(path);
    if (probe.status != JobFileResult::OK) return probe;
    return LoadJobFile(path);
}

JobFileResult CJob::WriteJobFile(const std::string& path) {
    platform::Archive ar;
    // The whole job is stored in the archive before SaveToFile touches the disk. When saving fails
    // the change marks stay, so the job still counts as unsaved.
    Serialize(ar);
    JobFileResult result;
    result.error = ar.SaveToFile(path);
    if (result.error.Failed()) {
        result.status = JobFileResult::FILE_ERROR;
        return result;
    }
    m_EntityList.SetModified(0);
    m_OperationList.ClearModified();
    return result;
}

// ---- the machine -----------------------------------------------------------------------

void CJob::SetMachine(const ncgen::DocumentMachine& machine) {
    m_strMachine = machine.name;
    m_strPostprocessor = machine.fileName;
    m_strOutputDirectory = machine.outputFolder;
    m_bMachineSelected = machine.selected;
    // The operations are only marked here; nothing is generated again within this call.
    m_OperationList.SetRecomputeFlag(1);
    // The report and the display follow the machine too.
    m_OperationList.SetReportFlag(1);
    m_OperationList.SetRefreshFlag(1);
}

void CJob::ClearMachine() {
    m_strMachine.clear();
    m_strPostprocessor.clear();
    m_strOutputDirectory.clear();
    m_bMachineSelected = 0;
}

// ---- the operations' toolpaths -------------------------------------------------------------

RegenerationResult CJob::RegenerateUpTo(int id, GenerationMessages* messages) {
    RegenerationRequest request;
    // APPEND names no item, so it is turned into 0, which asks for all operations.
    request.upToId = id == COperationList::APPEND ? 0 : id;
    request.messages = messages;
    return RegenerateOperations({m_OperationList, m_WorkSetUp, m_EntityList}, request);
}

RegenerationResult CJob::RegenerateFrom(int id, GenerationMessages* messages) {
    RegenerationRequest request;
    request.fromId = id;
    request.messages = messages;
    return RegenerateOperations({m_OperationList, m_WorkSetUp, m_EntityList}, request);
}

// The leading :: picks the free function; inside the class the plain name would find this method
// instead.
const CContour* CJob::StockBefore(int id) { return ::StockBefore(m_OperationList, m_EntityList, id); }

bool CJob::ShowStockBefore(int id) {
    const CContour* stock = StockBefore(id);
    // The cast gives null when the drawing has no blank contour or one of another type, and then
    // nothing is shown.
    auto* shown = dynamic_cast<CContour*>(m_EntityList.GetBlankContour());
    // Nothing is done when the stock already is the shown contour or equals it, which spares a
    // needless redraw. Without a reserved blank the shown one is left alone too.
    if (stock == nullptr || shown == nullptr || stock == shown || m_EntityList.GetReservedBlank() == nullptr ||
        shown->IsEqual(*stock))
        return false;
    ShowStock(m_EntityList, *stock);
    m_EntityList.InvalidateDisplayList();
    return true;
}

void CJob::ValidateToolMotionsFrom(int id) { ValidateToolMotions(m_OperationList, m_WorkSetUp, m_EntityList, id, 6); }
