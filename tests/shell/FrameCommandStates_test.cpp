// What the main frame's menu items show for the state of the document they
// are asked in, gathered by the frame itself.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/entities/CTavLine.h"
#include "geometry/objects/shapes/Clamp.h"
#include "platform/base/MessageService.h"
#include "shell/FrameWithView.h"
#include "shell/ShellTestFolders.h"

namespace framecommandstates_test {

constexpr unsigned kDeleteClamp = 20026;

// Edit/Delete clamp is there to pick while the drawing holds a clamp, in
// the Geometry mode.
TEST(FrameCommandStates, DeleteClampIsOfferedWhileTheDrawingHoldsAClamp)
{
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc doc;
    std::unique_ptr<CMainFrame> frame;
    CTAVOView* view = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFrameWithView(doc, frame, view));
    view->m_nWorkingMode = 0;
    CEntityList& drawing = doc.Job().Drawing();
    EXPECT_FALSE(frame->QueryCommandUI(kDeleteClamp).IsEnabled()) << "an empty drawing";
    drawing.AddLineOnLayer({0, 0, 0}, {10, 0, 0}, 0, 0, CEntityList::LAYER_CONSTRUCTION);
    EXPECT_FALSE(frame->QueryCommandUI(kDeleteClamp).IsEnabled()) << "no clamp to delete";
    drawing.AddEntityOnLayer(std::make_unique<CFixtureClamp>(50.0, 20.0, 10.0, -5.0, rxyzcoord_record{100, 100, 0}),
                             0, 0, 0, CEntityList::LAYER_FIXTURE);
    EXPECT_TRUE(frame->QueryCommandUI(kDeleteClamp).IsEnabled());
    view->m_nWorkingMode = 1;
    EXPECT_FALSE(frame->QueryCommandUI(kDeleteClamp).IsEnabled()) << "the Machining mode";
}

}  // namespace framecommandstates_test
