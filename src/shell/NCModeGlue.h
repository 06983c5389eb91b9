#pragma once
// The NC program mode as the main window hosts it: the Syntax, Tools and
// Preferences commands, the syntax status page in the error pane, the
// Configure sheet, the find dialogs of the NC program text and the NC
// program's single-motion commands (20055 to 20058).
#include <functional>
#include <memory>
#include <string>

#include "core/PointRecord.h"

class CCompileStatusPage;
class CMainFrame;
class CSyntaxStatus;
class CTAVOView;
class CToolData;
namespace platform {
class DeviceContext;
}

namespace ncmodeglue {

// The frame's syntax status page (made and put first in the error pane on
// first use) and the status it shows.
CCompileStatusPage* StatusPage(CMainFrame& frame);
CSyntaxStatus& Status(CMainFrame& frame);

void OnSyntax(CTAVOView& view);
void OnTools(CTAVOView& view);
void OnPreferences(CTAVOView& view);

// The NC program's single motions.
void RunMotion(CTAVOView& view, int commandId);
void MotionPickStep(CTAVOView& view, rxyzcoord_record point, int commandId, int kind);
template <int Id>
void Motion(CTAVOView& view)
{
    RunMotion(view, Id);
}
template <int Id>
void MotionStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    MotionPickStep(view, point, Id, kind);
}

// The library tool for a tool number of the Configure sheet (tests replace
// the tool selection sheet with their own choice).
using ToolChoice = std::function<std::unique_ptr<CToolData>(CTAVOView& view)>;
ToolChoice& ChooseTool();
// The Configure sheet itself: true after OK (tests answer without a window).
using ConfigureRunner = std::function<bool(CTAVOView& view)>;
ConfigureRunner& RunConfigure();

}  // namespace ncmodeglue
