/*
 * Shows geometry prompts as message boxes, a non-empty string-table text going ahead of the
 * prompt's own; the handler only wraps that call.
 */
#include "geometry/ui/GeometryPromptBox.h"

#include <string>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

int ShowGeometryPrompt(const CGeometryPrompt& prompt)
{
    std::string text = platform::LoadString(prompt.id);
    if (text.empty())
        text = prompt.text;
    return platform::DoMessageBox(text, prompt.type);
}

GeometryPromptHandler GeometryPromptBoxes()
{
    return [](const CGeometryPrompt& prompt) { return ShowGeometryPrompt(prompt); };
}
