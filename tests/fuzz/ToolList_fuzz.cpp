// The tool list file beside an NC program (".ttl") and the working folder's
// default assignments ("zeza.ttl"), read into a document. What the document
// then stores must read back into a fresh document and store as the same
// bytes, so nothing the file held is changed by a save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "geometry/math/MathCore.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Folders.h"
#include "shell/CTAVODoc.h"

namespace detail_toollist_fuzz {

std::vector<unsigned char> Saved(CTAVODoc& document, const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (document.SaveToolList() != 1 || platform::ReadWholeFile(path, bytes).Failed())
        std::abort();  // the scratch folder is always writable
    return bytes;
}

}  // namespace detail_toollist_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_toollist_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    const std::string work = (tavofuzz::Scratch() / "work").string();
    tavofuzz::WriteInputOrFolder("zeza.ttl", data, size);
    {
        CTAVODoc document;
        // A new document takes the working folder from the profile, which
        // names none here: the scratch folder is named again.
        platform::SetTempDirectory(work);
        document.LoadDefaultToolList();
    }
    const std::string path = tavofuzz::WriteInputOrFolder("program.ttl", data, size);
    std::vector<unsigned char> first;
    {
        CTAVODoc document;
        document.Job().m_strNCProgramPath = work + "/program.nc";
        document.LoadToolList();
        // A folder in the file's place is left alone, so nothing is saved then.
        if (!tavofuzz::IsFolderInput(data, size))
            first = Saved(document, path);
    }
    if (!first.empty()) {
        CTAVODoc again;
        again.Job().m_strNCProgramPath = work + "/program.nc";
        again.LoadToolList();
        if (Saved(again, path) != first)
            std::abort();  // a saved tool list does not read back as saved
    }
    SetChainingTolerance(tolerance);
    return 0;
}
