// The command's side of the geometry prompts shows what the user always saw.
#include <gtest/gtest.h>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/ui/GeometryPromptBox.h"
#include "platform/base/MessageService.h"

namespace geometry_prompt_box_test {

// Runs four prompts through the callable from GeometryPromptBoxes and compares the returned
// button, text and type with what the recording message service received.
TEST(GeometryPromptBox, ShowsTheTextAndTypeAndReturnsTheButton)
{
    platform::ScopedRecordingMessages messages;
    const struct {
        CGeometryPrompt prompt;
        int answer;
    } cases[] = {{kLoopBackQuestion, platform::IDNO},
                 {kNegativeOffsetMessage, platform::IDOK},
                 {kCreateBlank, platform::IDYES},
                 {kImproperContour, platform::IDOK}};
    for (const auto& c : cases) {
        // The answer must be queued before the prompt runs, since the call returns it.
        messages->QueueAnswer(c.answer);
        EXPECT_EQ(GeometryPromptBoxes()(c.prompt), c.answer);
        // Stops here if nothing was recorded, because the next lines dereference last().
        ASSERT_NE(messages->last(), nullptr);
        EXPECT_EQ(messages->last()->text, c.prompt.text);
        EXPECT_EQ(messages->last()->type, c.prompt.type);
    }
}

}  // namespace geometry_prompt_box_test
