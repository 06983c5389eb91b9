#include "tools/editor/ui/ToolShapeView.h"

#include "tools/model/CToolData.h"
#include "tools/model/ToolRecords.h"
#include "tools/selection/ui/CToolPictureWnd.h"
#include "tools/selection/ui/CToolShapeDlg.h"

void ShowToolShape(CToolData& tool, QWidget* parent)
{
    tool.DeleteOutline();
    if (tool.BuildOutline() != TOOL_BUILD_OK)
        return;
    CToolShapeDlg shape(parent);
    shape.Picture().SetTool(&tool);
    shape.DoModal();
}
