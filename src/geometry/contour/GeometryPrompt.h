#pragma once
// A question or a message that a geometry algorithm leaves to the command
// that runs it. The algorithm never shows a window: it hands the prompt to
// the callback the command supplies; the command shows the string-table text
// of the id (the text below when the table has none) with the message-box
// type, and returns the button pressed (platform::IDYES, IDNO, IDOK, ...).
// Without a callback a message goes unshown and a question gets the answer
// that leaves everything as it was.
#include <functional>

#include "platform/base/MessageService.h"

struct CGeometryPrompt {
    unsigned id;       // string-table id
    const char* text;  // the text when the string table has none
    unsigned type;     // message-box buttons and icon (platform::MB_...)
};

using GeometryPromptHandler = std::function<int(const CGeometryPrompt&)>;

// Asks through the handler; false (No) without one.
inline bool AskYes(const GeometryPromptHandler& handler, const CGeometryPrompt& prompt)
{
    return handler && handler(prompt) == platform::IDYES;
}

// Tells through the handler; nothing without one.
inline void Tell(const GeometryPromptHandler& handler, const CGeometryPrompt& prompt)
{
    if (handler)
        handler(prompt);
}

// The prompts of the contour algorithms.
// CContour::SplitAtLine: the profile would turn back in Z (Yes goes on past
// the member, No cancels the split).
constexpr CGeometryPrompt kLoopBackQuestion{40816, "Contour cannot loop back in Z",
                                            platform::MB_YESNO};
// The offset of a chain led by a full circle that would shrink away.
constexpr CGeometryPrompt kNegativeOffsetMessage{40108, "Negative offset. Not possible.",
                                                 platform::MB_OK | platform::MB_ICONSTOP};
// Shown after the file error when CContour::WriteFaceModel cannot write.
constexpr CGeometryPrompt kSetTemporaryFolderHint{
    50283, "Go to file menu and set temporary directory.", platform::MB_OK};
