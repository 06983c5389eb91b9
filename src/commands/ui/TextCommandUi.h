#pragma once
// Draw/Text: the 'Text' dialog, the text that then follows the cursor, and
// the step that places it.
#include <functional>

class CommandContext;
class CommandRegistry;
class CTextTTFSettings;

namespace textui {

void RegisterTextCommand(CommandRegistry& registry);

// Shows the 'Text' dialog on the settings: IDOK (1) or IDCANCEL. Tests
// replace it; an empty function restores the dialog.
using TextDialog = std::function<int(CommandContext& context, CTextTTFSettings& settings)>;
void SetTextDialog(TextDialog dialog);

// The dialog's start: the job's geometry defaults with the height and
// spacing of its unit.
void FillFromDefaults(CommandContext& context, CTextTTFSettings& settings);

}  // namespace textui
