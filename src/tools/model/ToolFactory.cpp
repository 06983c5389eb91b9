/*
 * Creates tool objects and gives their names, from a class code or a stored class name. The code
 * paths index one fixed table that pairs each class's registry information with a function that
 * makes it. The name path goes through the global class registry instead and keeps the result only
 * if it is a tool. Both hand ownership to the caller.
 */
#include "tools/model/ToolFactory.h"

#include "platform/base/ClassRegistry.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolBallNoseEndMill.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolChamferMill.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCounterBore.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDoveTailCutter.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolEndMill.h"
#include "tools/model/rotating/CToolFaceMill.h"
#include "tools/model/rotating/CToolHolemill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolRoundedEndMill.h"
#include "tools/model/rotating/CToolSideAndFaceMill.h"
#include "tools/model/rotating/CToolTSlotMill.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/rotating/CToolThreadMill.h"
#include "tools/model/rotating/CToolTrepan.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace detail_toolFactory {

using Maker = std::unique_ptr<CToolData> (*)();

// Gives every tool class the same function signature, so that the table can hold plain pointers of
// type Maker. A class listed there must derive from CToolData and have a default constructor.
template <class T>
std::unique_ptr<CToolData> Make()
{
    return std::make_unique<T>();
}

// One table row. The info pointer refers to the class's static information and is not owned; its
// name is what the registry is searched for.
struct ToolClass {
    const platform::ClassInfo* info;
    Maker make;
};

// Indexed by tool class code - 1. Naming every class here keeps all of
// them in the program, registered by name.
const ToolClass kToolClasses[28] = {
    {&CToolCenterDrill::classInfo, &Make<CToolCenterDrill>},
    {&CToolDrill::classInfo, &Make<CToolDrill>},
    {&CToolReamer::classInfo, &Make<CToolReamer>},
    {&CToolTap::classInfo, &Make<CToolTap>},
    {&CToolHolemill::classInfo, &Make<CToolHolemill>},
    {&CToolTrepan::classInfo, &Make<CToolTrepan>},
    {&CToolBore::classInfo, &Make<CToolBore>},
    {&CToolCountersink::classInfo, &Make<CToolCountersink>},
    {&CToolCounterBore::classInfo, &Make<CToolCounterBore>},
    {&CToolCombination::classInfo, &Make<CToolCombination>},
    {&CToolFaceMill::classInfo, &Make<CToolFaceMill>},
    {&CToolSideAndFaceMill::classInfo, &Make<CToolSideAndFaceMill>},
    {&CToolEndMill::classInfo, &Make<CToolEndMill>},
    {&CToolBallNoseEndMill::classInfo, &Make<CToolBallNoseEndMill>},
    {&CToolRoundedEndMill::classInfo, &Make<CToolRoundedEndMill>},
    {&CToolTSlotMill::classInfo, &Make<CToolTSlotMill>},
    {&CToolThreadMill::classInfo, &Make<CToolThreadMill>},
    {&CToolChamferMill::classInfo, &Make<CToolChamferMill>},
    {&CToolDoveTailCutter::classInfo, &Make<CToolDoveTailCutter>},
    {&CToolExtZeza::classInfo, &Make<CToolExtZeza>},
    {&CToolIntZeza::classInfo, &Make<CToolIntZeza>},
    {&CToolBackBore::classInfo, &Make<CToolBackBore>},
    {&CToolFaceGroove::classInfo, &Make<CToolFaceGroove>},
    {&CToolExtGroove::classInfo, &Make<CToolExtGroove>},
    {&CToolIntGroove::classInfo, &Make<CToolIntGroove>},
    {&CToolExtThread::classInfo, &Make<CToolExtThread>},
    {&CToolIntThread::classInfo, &Make<CToolIntThread>},
    {&CToolForm::classInfo, &Make<CToolForm>},
};

// The classes that archives know but no code creates.
const platform::ClassInfo* const kBaseClasses[3] = {&CToolData::classInfo, &CToolGrooving::classInfo,
                                                    &CToolThread::classInfo};

}  // namespace detail_toolFactory

std::unique_ptr<CToolData> CreateToolOfClass(int code)
{
    if (code < 1 || code > 28)
        return nullptr;
    // The table starts at index 0 and the codes at 1, so code 20 reads index 19, CToolExtZeza. The
    // rows must therefore stay in the order of toolclass::Code, and the limit of 28 must follow
    // the table's size.
    return detail_toolFactory::kToolClasses[code - 1].make();
}

std::unique_ptr<CToolData> CreateToolByClassName(const std::string& name)
{
    // The count is not needed here; the call ties this path to the tables that name the tool
    // classes.
    RegisterToolClasses();
    std::unique_ptr<platform::Object> object = platform::ClassRegistry::Global().Create(name);
    // The registry creates objects of the general base type, so a registered class that is not a
    // tool can come back. The cast then gives null, and the object is destroyed with its
    // unique_ptr on return.
    if (auto* tool = dynamic_cast<CToolData*>(object.get())) {
        // Ownership is released before the second unique_ptr takes the pointer; otherwise both
        // would delete the same tool.
        object.release();
        return std::unique_ptr<CToolData>(tool);
    }
    return nullptr;
}

std::string GetToolClassName(int code)
{
    if (code < 1 || code > 28)
        return std::string();
    // This is the name the registry uses, so it can be passed to CreateToolByClassName. The text
    // meant for users comes from GetToolClassDisplayName.
    return detail_toolFactory::kToolClasses[code - 1].info->name;
}

std::string GetToolClassDisplayName(int code)
{
    if (code < 1 || code > 28)
        return std::string();
    // The ids follow the codes without gaps: code 1 loads string 25031 and code 28 loads 25058. A
    // new class code needs its string at the matching id.
    return platform::LoadString(IDS_TOOL_CLASS_BEGIN + static_cast<unsigned>(code));
}

// Looks classes up and counts those found; it adds nothing to the registry itself. With the 28
// creatable classes and the 3 bases all registered the result is 31, so a lower number means that
// some are absent.
int RegisterToolClasses()
{
    int known = 0;
    for (const auto& toolClass : detail_toolFactory::kToolClasses)
        if (platform::ClassRegistry::Global().Find(toolClass.info->name))
            ++known;
    for (const platform::ClassInfo* info : detail_toolFactory::kBaseClasses)
        if (platform::ClassRegistry::Global().Find(info->name))
            ++known;
    return known;
}
