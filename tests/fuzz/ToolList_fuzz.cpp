// The tool list file beside an NC program (".ttl") and the working folder's
// default assignments ("zeza.ttl"), read into a job as a document reads
// them. An input that begins with the program list's layout number is read
// as a program's list, any other as the default assignments, so each input
// is read once. A program's list that reads is saved, and what was saved
// must read back into a fresh job that stores the same bytes, so nothing the
// file held is changed by a save. Only the job is made for an input: the
// document around it (windows, defaults file, databases) plays no part in
// reading the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileException.h"
#include "shell/ProgramClasses.h"

namespace detail_toollist_fuzz {

// The first four bytes of every program's tool list: its layout number 1.
bool IsProgramList(const std::uint8_t* data, std::size_t size)
{
    static const unsigned char layout[4] = {1, 0, 0, 0};
    return size >= sizeof layout && std::memcmp(data, layout, sizeof layout) == 0;
}

void ReadProgramList(const std::uint8_t* data, std::size_t size)
{
    const std::string path = tavofuzz::WriteInput("program.ttl", data, size);
    CJob job;
    if (job.ReadToolList(path).status != ToolListResult::READ)
        return;
    const std::string saved = (tavofuzz::Scratch() / "work" / "saved.ttl").string();
    std::vector<unsigned char> written;
    if (job.WriteToolList(saved).Failed() || platform::ReadWholeFile(saved, written).Failed())
        std::abort();  // the scratch folder is always writable
    CJob again;
    if (again.ReadToolList(saved).status != ToolListResult::READ)
        std::abort();  // a saved tool list does not read back
    platform::Archive stored;
    again.StoreToolList(stored);
    if (stored.Failed() || stored.GetBuffer() != written)
        std::abort();  // a saved tool list reads back as something else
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
    if (tavofuzz::IsFolderInput(data, size)) {
        // A folder in either file's place is refused and left alone.
        CJob job;
        job.ReadDefaultToolList(tavofuzz::WriteInputOrFolder("zeza.ttl", data, size));
        job.ReadToolList(tavofuzz::WriteInputOrFolder("program.ttl", data, size));
    } else if (IsProgramList(data, size)) {
        ReadProgramList(data, size);
    } else {
        CJob job;
        job.ReadDefaultToolList(tavofuzz::WriteInput("zeza.ttl", data, size));
    }
    SetChainingTolerance(tolerance);
    return 0;
}
