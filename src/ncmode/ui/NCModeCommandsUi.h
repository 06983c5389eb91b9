#pragma once
// The NC program mode's commands as registered commands: Syntax, Tools and
// Preferences, the syntax status page in the error pane, the Configure
// sheet, the find dialogs of the NC program text, the NC program's
// single-motion commands (20055 to 20058) and the NC program files.
#include <functional>
#include <memory>

class CCompileStatusPage;
class CNCModeFrame;
class CToolData;
class CommandContext;
class CommandRegistry;

namespace ncmodeui {

void RegisterNCModeCommands(CommandRegistry& registry);

// The window's syntax status page, made and put first in the error pane on
// first use, with the editor's find dialogs.
CCompileStatusPage* StatusPage(CNCModeFrame& frame);

// The library tool for a tool number of the Configure sheet (tests replace
// the tool selection sheet with their own choice).
using ToolChoice = std::function<std::unique_ptr<CToolData>(CommandContext& context)>;
ToolChoice& ChooseTool();
// The Configure sheet itself: true after OK (tests answer without a window).
using ConfigureRunner = std::function<bool(CommandContext& context)>;
ConfigureRunner& RunConfigure();

}  // namespace ncmodeui
