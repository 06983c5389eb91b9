#pragma once
// The point pattern commands in the main view: their starters, the preview
// that follows the cursor, and the view's answers to the pattern commands'
// dialogs and questions.
#include "commands/patterns/PatternCommands.h"
#include "shell/CTAVOView.h"

namespace patternglue {

// The rubber band kind under which the view draws the pattern preview.
constexpr int kPreviewBand = 7;

// A dialog pattern command: the command state, then the dialog.
void StartDialogPattern(CTAVOView& view, int commandId);
template <int Id>
void StartPattern(CTAVOView& view)
{
    StartDialogPattern(view, Id);
}
void StartRandom(CTAVOView& view);
void PointsFromFile(CTAVOView& view);
// The preview pattern with its key point at the point, in the inverting mode.
void DrawPreview(CTAVOView& view, platform::DeviceContext* dc, const rxyzcoord_record& at);
// Makes the view's command host answer the pattern commands' dialogs.
void Install();

}  // namespace patternglue
