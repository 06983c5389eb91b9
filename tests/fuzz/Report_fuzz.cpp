// The report definition files (".rpt") of the shop documents, read from
// their path (the folder input gives a folder) as both document kinds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/report/ReportLayout.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > tavofuzz::kMaxInput)
        return 0;
    tavofuzz::InputRun run;
    const std::string path = tavofuzz::WriteInputOrFolder("layout.rpt", data, size);
    for (int kind : {0, 1}) {
        report::ReportLayout layout;
        std::string reason;
        report::ReportLayout::Load(path, kind, layout, reason);
    }
    return 0;
}
