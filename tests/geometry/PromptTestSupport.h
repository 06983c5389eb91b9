#pragma once
// The prompts of the geometry algorithms shown through the message service,
// as a command shows them, so that the tests' recording service sees them.
#include <string>

#include "geometry/contour/GeometryPrompt.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace prompttest {

inline GeometryPromptHandler ThroughMessages()
{
    return [](const CGeometryPrompt& prompt) {
        std::string text = platform::LoadString(prompt.id);
        if (text.empty())
            text = prompt.text;
        return platform::DoMessageBox(text, prompt.type);
    };
}

}  // namespace prompttest
