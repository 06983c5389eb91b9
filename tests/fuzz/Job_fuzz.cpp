// The job file reader: the kind and layout words, then the body (work set-up,
// machining locations, drawing, tools, subprograms, operations, offsets,
// local coordinates, table positions, tolerance) read into fresh objects as
// the document's first reading does. A file that reads cleanly is stored
// again; storing what that gives back must repeat the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "shell/CTAVODoc.h"
#include "job/JobFile.h"
#include "shell/ProgramClasses.h"

namespace detail_job_fuzz {

// What the document accepts as the kind of a TAVOturn job: 12, or 2 in the
// older layouts.
bool IsTurnJob(unsigned kindRead)
{
    const unsigned kind = kindRead < 5 ? kindRead + 10 : kindRead;
    return kind == static_cast<unsigned>(CJob::KIND_TURN);
}

// Reads a whole job; the stored bytes of what was read, or nothing.
bool ReadJob(platform::Archive& ar, std::vector<unsigned char>& stored)
{
    const unsigned kindRead = ar.ReadUInt32();
    const int layout = kindRead > 10 ? ar.ReadInt32() : -1;
    if (ar.Failed() || !IsTurnJob(kindRead))
        return false;
    CWorkSetUp setUp;
    CEntityList entities;
    COperationList operations;
    JobFile::SerializeBody(ar, JobFileParts{setUp, entities, operations}, kindRead, layout);
    if (ar.Failed())
        return false;
    platform::Archive out;
    out.WriteUInt32(CJob::KIND_TURN);
    out.WriteInt32(CJob::JOB_LAYOUT);
    JobFile::SerializeBody(out, JobFileParts{setUp, entities, operations}, CJob::KIND_TURN,
                           CJob::JOB_LAYOUT);
    stored = out.GetBuffer();
    return out.Ok();
}

}  // namespace detail_job_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_job_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    static const bool registered = (RegisterProgramClasses(), true);
    (void)registered;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    JobFile::LooksLikeJobFile(data, size);
    platform::Archive ar(tavofuzz::Bytes(data, size));
    std::vector<unsigned char> first;
    if (ReadJob(ar, first)) {
        platform::Archive again(first);
        std::vector<unsigned char> second;
        if (!ReadJob(again, second) || second != first)
            std::abort();  // a job the program wrote does not read back as written
    }
    SetChainingTolerance(tolerance);
    return 0;
}
