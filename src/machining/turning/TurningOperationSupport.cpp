#include "machining/turning/TurningOperationSupport.h"

#include <cstdio>
#include <cstdlib>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningBase.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace turning_ops {

void Report(GenerationMessages* messages, const std::string& text, int helpContext)
{
    if (messages != nullptr)
        messages->Report(text, 0x4000, helpContext);
    else
        platform::ShowMessageIdAlt(text, 0x4000, helpContext, 0);
}

std::string FormatWithName(unsigned stringId, const std::string& name)
{
    const std::string format = platform::LoadString(stringId);
    const std::size_t at = format.find("%s");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + name + format.substr(at + 2);
}

const CToolData* BaseTool(const CToolData* tool)
{
    return EffectiveTool(tool);
}

int BaseToolClass(const CToolData* tool)
{
    const CToolData* base = BaseTool(tool);
    return base != nullptr ? base->GetToolClass() : -1;
}

CContour* FindBlank(CEntityList& drawing)
{
    CTavEntity* blank = drawing.GetBlankContour();
    if (blank == nullptr || blank->GetType() != ENTITY_CONTOUR)
        return nullptr;
    return static_cast<CContour*>(blank);
}

double RoundWhole(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%0.lf", value);
    return static_cast<double>(std::atoi(text));
}

}  // namespace turning_ops
