#pragma once
// The point pattern commands: their starters, the preview that follows the
// cursor, and the answers to the pattern commands' dialogs and questions.
class CommandRegistry;

namespace patternui {

// The rubber band kind under which the view draws the pattern preview.
constexpr int kPreviewBand = 7;

void RegisterPatternCommands(CommandRegistry& registry);
// Makes the command hosts answer the pattern commands' dialogs.
void Install();

}  // namespace patternui
