// The reader of version 7.1 documents: the file read from its path (the
// folder input gives it a folder), then its bytes read into a job of its own
// as "Read version 7.1 file" does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/legacy/CLegacyDocumentReader.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/math/MathCore.h"
#include "shell/ProgramClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    static const bool registered = (RegisterProgramClasses(), true);
    (void)registered;
    tavofuzz::InputRun run;
    const double tolerance = GetChainingTolerance();
    const std::string path = tavofuzz::WriteInputOrFolder("old.tvt", data, size);
    std::vector<unsigned char> bytes;
    if (CLegacyDocumentReader::LoadFile(path, bytes) == CLegacyDocumentReader::Read) {
        OwnedLegacyJob job;
        CLegacyDocumentReader reader;
        reader.ReadVersion71Bytes(std::move(bytes), job);
    }
    SetChainingTolerance(tolerance);
    return 0;
}
