/*
 * Rebuilds a tool's outline and then either opens the modal shape dialog on it or tells the user
 * why there is nothing to draw.
 */
#include "tools/editor/ui/ToolShapeView.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolRecords.h"
#include "tools/selection/ui/CToolPictureWnd.h"
#include "tools/selection/ui/CToolShapeDlg.h"

void ShowToolShape(CToolData& tool, QWidget* parent)
{
    // The old outline has to go first, or its elements would still count as a result below.
    tool.DeleteOutline();
    const int built = tool.BuildOutline();
    if (built != TOOL_BUILD_OK || tool.GetOutline().GetCount() == 0) {
        // An outline that builds without error but stays empty gets the general text.
        const std::string why = built != TOOL_BUILD_OK && !tool.GetBuildMessage().empty()
                                    ? tool.GetBuildMessage()
                                    : platform::LoadString(IDS_TOOL_BUILD_FAILED);
        platform::DoMessageBox(why, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    CToolShapeDlg shape(parent);
    shape.Picture().SetTool(&tool);
    shape.DoModal();
}
