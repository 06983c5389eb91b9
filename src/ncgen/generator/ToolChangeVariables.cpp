/*
 * Loads the data of one tool into the post-processor's system variables and writes no block
 * itself, so it must run before the templates that read these words are expanded. Whole numbers
 * are stored twice, as integer and as value, the identifier as text, and the cutting-edge angle as
 * a value only.
 */
#include "ncgen/generator/ToolChangeVariables.h"

#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "tools/model/CToolData.h"

namespace ncgen {

namespace detail_ToolChangeVariables {

void SetNumber(CPostProcessor& post, int id, int value) {
    post.SetSysVarInteger(id, value);
    post.SetSysVarValue(id, value);
}

}  // namespace detail_ToolChangeVariables

void SetToolChangeVariables(CPostProcessor& post, const CToolData& tool) {
    using detail_ToolChangeVariables::SetNumber;
    SetNumber(post, var::TOOL_NUM, tool.nToolNumber);
    post.SetSysVarText(var::TOOL_ID, tool.GetToolId());
    SetNumber(post, var::SPINDLE_DIR, tool.nSpindleDirection);
    SetNumber(post, var::LEN_OFFSET_NUM, ToolOffsetNumber(tool));
    SetNumber(post, var::DIA_OFFSET_NUM, tool.nDiameterOffset);
    SetNumber(post, var::COOLANT_STATUS, tool.nCoolantType);
    post.SetSysVarValue(var::TOOL_CUTTING_EDGE_ANGLE, tool.GetCuttingEdgeAngle());
    // Taken from the same function as the length offset, so both words agree for a tool.
    SetNumber(post, var::TOOL_OFFSET_NUM, ToolOffsetNumber(tool));
}

}  // namespace ncgen
