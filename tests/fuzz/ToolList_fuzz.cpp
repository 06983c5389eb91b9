// The tool list file beside an NC program (".ttl") and the working folder's
// default assignments ("zeza.ttl"), read into a job as a document reads
// them. What the job then stores must read back into a fresh job and store
// as the same bytes, so nothing the file held is changed by a save. Only the
// job is made for an input: the document around it (windows, defaults file,
// databases) plays no part in reading the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileException.h"
#include "shell/ProgramClasses.h"

namespace detail_toollist_fuzz {

std::vector<unsigned char> Saved(CJob& job, const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (job.WriteToolList(path).Failed() || platform::ReadWholeFile(path, bytes).Failed())
        std::abort();  // the scratch folder is always writable
    return bytes;
}

}  // namespace detail_toollist_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_toollist_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    static const bool registered = (RegisterProgramClasses(), true);
    (void)registered;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    {
        CJob job;
        job.ReadDefaultToolList(tavofuzz::WriteInputOrFolder("zeza.ttl", data, size));
    }
    const std::string work = (tavofuzz::Scratch() / "work").string();
    const std::string path = tavofuzz::WriteInputOrFolder("program.ttl", data, size);
    std::vector<unsigned char> first;
    {
        CJob job;
        job.ReadToolList(path);
        // A folder in the file's place is left alone, so nothing is saved then.
        if (!tavofuzz::IsFolderInput(data, size))
            first = Saved(job, path);
    }
    if (!first.empty()) {
        CJob again;
        if (again.ReadToolList(path).status != ToolListResult::READ || Saved(again, path) != first)
            std::abort();  // a saved tool list does not read back as saved
    }
    SetChainingTolerance(tolerance);
    return 0;
}
