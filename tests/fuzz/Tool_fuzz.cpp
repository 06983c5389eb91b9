// Tool objects as tool lists and jobs store them: one tool with its class
// record, of any of the tool classes. A tool read cleanly has its outline and
// views built (side, front and end views), as the tool pictures and the
// simulation do, and is stored again; storing what that gives back must
// repeat the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Archive.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"

namespace detail_tool_fuzz {

std::unique_ptr<CToolData> ReadTool(const std::vector<unsigned char>& bytes)
{
    platform::Archive ar(bytes);
    auto tool = ar.ReadOwnedObject<CToolData>();
    if (ar.Failed())
        return nullptr;
    return tool;
}

std::vector<unsigned char> Stored(const CToolData& tool)
{
    platform::Archive out;
    out.WriteObject(&tool);
    return out.GetBuffer();
}

}  // namespace detail_tool_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace detail_tool_fuzz;
    if (size > tavofuzz::kMaxInput)
        return 0;
    static const bool registered = (RegisterToolClasses(), true);
    (void)registered;
    tavofuzz::InputRun run;
    std::unique_ptr<CToolData> tool = ReadTool(tavofuzz::Bytes(data, size));
    if (!tool)
        return 0;
    const std::vector<unsigned char> first = Stored(*tool);
    std::unique_ptr<CToolData> again = ReadTool(first);
    if (!again || Stored(*again) != first)
        std::abort();  // a tool the program wrote does not read back as written
    for (int view = 0; view <= 5; ++view)
        tool->BuildView(view);
    tool->BuildOutline();
    return 0;
}
