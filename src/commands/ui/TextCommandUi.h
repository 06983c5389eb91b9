#pragma once
// Draw/Text: the 'Text' dialog, the text that then follows the cursor, and
// the step that places it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The dialog's 'Save as defaults': the rows confirmed in 'Save as default',
// then the settings stored as the job's geometry defaults (the height and
// spacing as those of the settings' unit).
void SaveAsDefaults(CommandContext& context, const CTextTTFSettings& settings,
                    const std::vector<std::pair<std::string, std::string>>& rows);

}  // namespace textui
