// The context of the item selected in the operation tree: the state the
// view's repaint reads, and the clearance lines on real pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EglTestContext.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavPoint.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/OperationContextDisplay.h"
#include "machining/motions/CSMRapidMotion.h"
#include "opengl/COpenGL.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_operationContextTest {

// Builds an open polyline: n points give n - 1 lines, and nothing joins the last point back to the
// first. Layer and id are set before Append, because the drawing takes the contour over and the
// local pointer is null afterwards.
void AppendContour(CEntityList& drawing, std::vector<rxyzcoord_record> points, int layer, int id)
{
    auto contour = std::make_unique<CContour>();
    // Written as i + 1 < size() because size() - 1 would wrap to a huge unsigned value for an
    // empty list; this way an empty list or a single point simply adds no line.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        contour->AppendLineFromPoints(points[i], points[i + 1]);
    contour->SetLayerId(layer);
    contour->SetId(id);
    drawing.Append(std::move(contour));
}

// The document holds raw pointers to the sibling members and a callback that captures this, so a
// Job has to stay where it was built: the document of a copy would still read and write the first
// Job.
struct Job {
    CEntityList drawing;
    COperationList operations;
    CWorkSetUp setUp;
    std::vector<unsigned> messages;
    OperationContextDocument document;

    Job()
    {
        // The blank reaches y 20 and the part y 15, both from x 0 to -50. The tests need a drawing
        // with something in it, since ShowOperationContext returns 0 for an empty one.
        AppendContour(drawing, {{0, 0, 0}, {0, 20, 0}, {-50, 20, 0}, {-50, 0, 0}},
                      CEntityList::LAYER_BLANK, 1);
        AppendContour(drawing, {{0, 0, 0}, {0, 15, 0}, {-50, 15, 0}, {-50, 0, 0}},
                      CEntityList::LAYER_PART, 2);
        setUp.m_nDefaultTurret = 1;
        // Z is taken over as the drawing's x, while X is a diameter and is halved to y: 30 and 120
        // give the marked point (30, 60).
        setUp.m_dRearToolChangeZ = 30.0;
        setUp.m_dRearToolChangeX = 120.0;
        // A diameter as well: 50 puts the clearance lines at y +25 and -25. The clearance Z of 5
        // below is used as x unchanged.
        setUp.m_dClearanceOd = 50.0;
        setUp.m_dClearanceId = 10.0;
        setUp.m_dClearanceZ = 5.0;
        document.drawing = &drawing;
        document.operations = &operations;
        document.workSetUp = &setUp;
        document.showMessage = [this](unsigned id) { messages.push_back(id); };
    }
};

// One world unit is one pixel of a 200 x 200 frame; y 0 is row 100.
bool StartPixelRenderer(COpenGL& renderer)
{
    // No window is passed, so the caller must have an OpenGL context current before this call; the
    // pixel tests create their SurfacelessGl first for that reason.
    if (renderer.InitializeOpenGL(nullptr) != 1)
        return false;
    renderer.SetWorldWindow(-100.0, -100.0, 100.0, 100.0);
    renderer.SetScaleRatio();
    return true;
}

}  // namespace detail_operationContextTest

TEST(OperationContextDisplay, ItemsSetTheShownStateAndTheFirstMotionStartsAtTheToolChange)
{
    using namespace detail_operationContextTest;
    Job job;
    auto motion = std::make_unique<CSMRapidMotion>();
    // The plain address is kept for the comparisons below, because the unique_ptr is null once it
    // has been moved into the list.
    CMachiningBase* first = motion.get();
    const int motionId = job.operations.InsertOperation(std::move(motion), 9999);
    auto* tool = new CToolDrill;
    const int toolNumber = job.operations.AddTool(tool);
    auto drill = std::make_unique<CMachDrill>();
    // The drill refers to its tool by number, not by pointer; FindShownItem finds the tool object
    // through the operation list.
    drill->AssignToolNumber(toolNumber);
    CMachDrill* drillPtr = drill.get();
    const int drillId = job.operations.InsertOperation(std::move(drill), 9999);

    OperationContextState state;
    // With a null renderer the call only updates the state, so this test needs no OpenGL context.
    EXPECT_EQ(ShowOperationContext(state, job.document, motionId, 0, nullptr), 1);
    EXPECT_EQ(state.shownItem, motionId);
    // The state keeps an item id, and the lookup sorts it by type: a motion fills motion and
    // leaves operation null, the drill below does the opposite.
    EXPECT_EQ(FindShownItem(state, &job.operations).motion, first);
    EXPECT_EQ(FindShownItem(state, &job.operations).operation, nullptr);
    EXPECT_EQ(state.shownKind, 3);
    EXPECT_EQ(state.markedPoint.x, 30.0);
    EXPECT_EQ(state.markedPoint.y, 60.0);
    // Comparing the whole vector also proves that the message came exactly once.
    EXPECT_EQ(job.messages, std::vector<unsigned>{40765});

    // The same state is passed again, so the drill has to replace what the motion left in it.
    EXPECT_EQ(ShowOperationContext(state, job.document, drillId, 0, nullptr), 1);
    EXPECT_EQ(FindShownItem(state, &job.operations).operation, drillPtr);
    EXPECT_EQ(FindShownItem(state, &job.operations).tool, tool);
    EXPECT_EQ(state.shownKind, 2);
    // Without an operation before it, the blank is the reserved one (none here).
    EXPECT_EQ(state.shownBlank.GetMemberList().GetCount(), 0);

    // The same drill with 1 as the fourth argument is not shown: the call returns 0 and clears the
    // item to -1, after which the lookup finds nothing.
    EXPECT_EQ(ShowOperationContext(state, job.document, drillId, 1, nullptr), 0);
    EXPECT_EQ(state.shownItem, -1);
    EXPECT_EQ(FindShownItem(state, &job.operations).operation, nullptr);

    CEntityList empty;
    // Only the copy gets the empty drawing; its other pointers and its callback still lead to the
    // members of job.
    OperationContextDocument none = job.document;
    none.drawing = &empty;
    // Set to 0 first because the previous call already left -1, and the check below would
    // otherwise pass even if nothing were reset.
    state.shownItem = 0;
    EXPECT_EQ(ShowOperationContext(state, none, 0, 0, nullptr), 0);
    EXPECT_EQ(state.shownItem, -1);
}

// The job replaces a tool when the user changes it and deletes operations
// at the user's word (or all of them, reading a file or undoing): the shown
// item is always what the list holds now, and nothing once it holds none.
TEST(OperationContextDisplay, TheShownItemIsTheOneTheListHoldsNow)
{
    using namespace detail_operationContextTest;
    Job job;
    const int toolNumber = job.operations.AddTool(new CToolDrill);
    auto drill = std::make_unique<CMachDrill>();
    drill->AssignToolNumber(toolNumber);
    CMachDrill* drillPtr = drill.get();
    const int drillId = job.operations.InsertOperation(std::move(drill), 9999);
    OperationContextState state;
    // This is the only call that fills the state. The later checks look the item up again from
    // what was stored here, without showing it anew.
    ASSERT_EQ(ShowOperationContext(state, job.document, drillId, 0, nullptr), 1);

    auto replacement = std::make_unique<CToolDrill>();
    // The replacement carries the old number, so the drill's reference still leads to a tool, now
    // the new object.
    replacement->nToolNumber = toolNumber;
    CToolData* newTool = replacement.get();
    job.operations.ReplaceTool(std::move(replacement));
    EXPECT_EQ(FindShownItem(state, &job.operations).operation, drillPtr);
    EXPECT_EQ(FindShownItem(state, &job.operations).tool, newTool);

    // The first pass deletes the shown drill by its id. The second adds another drill, so that
    // DeleteAll has something to remove, and both must leave the old state without an item.
    for (bool all : {false, true}) {
        if (all) {
            job.operations.InsertOperation(std::make_unique<CMachDrill>(), 9999);
            job.operations.DeleteAll();
        } else {
            job.operations.DeleteOperation(drillId);
        }
        const ShownItem gone = FindShownItem(state, &job.operations);
        EXPECT_EQ(gone.operation, nullptr) << all;
        EXPECT_EQ(gone.motion, nullptr) << all;
        EXPECT_EQ(gone.tool, nullptr) << all;
    }
    // A null list is allowed and gives an empty result.
    EXPECT_EQ(FindShownItem(state, nullptr).operation, nullptr);
}

TEST(OperationContextDisplay, ClearanceLinesReachBeyondTheViewOnRealPixels)
{
    using namespace detail_operationContextTest;
    constexpr int kSize = 200;
    // Declared before the renderer, so the context exists when the renderer starts and is
    // destroyed after it.
    tavotest::SurfacelessGl gl(kSize, kSize);
    if (!gl.IsValid())
        GTEST_SKIP() << "no surfaceless EGL context on this machine";
    COpenGL renderer;
    ASSERT_TRUE(StartPixelRenderer(renderer));
    Job job;
    OperationContextState state;
    renderer.PrepareForDrawing();
    // Item 0 is accepted here although the job has no operations, because the drawing is not
    // empty; with an empty drawing the same item returns 0.
    EXPECT_EQ(ShowOperationContext(state, job.document, 0, 0, &renderer), 1);
    renderer.PostDrawing();
    EXPECT_EQ(state.shownItem, 0);
    const std::vector<unsigned char> pixels = gl.Pixels();
    // Accepts a neutral grey with equal channels from 151 to 229, which leaves out black and
    // white. Each pixel takes four bytes, so (0, 125) starts at byte (125 * 200 + 0) * 4 = 100000.
    // There is no range check: callers keep x and y inside the frame.
    auto greyAt = [&](int x, int y) {
        const unsigned char* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
        return p[0] > 150 && p[0] < 230 && p[0] == p[1] && p[1] == p[2];
    };
    // The outer clearance line at +25 runs dashed from the left to the right edge.
    auto rowHas = [&](int y, int x0, int x1) {
        // A dash gap may fall on any one pixel, so one grey pixel in the span is enough; the rows
        // above and below allow for rounding of the line's position.
        for (int x = x0; x < x1; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                if (greyAt(x, y + dy))
                    return true;
        return false;
    };
    // Row 125 is 100 + 50 / 2; row 75 below is its mirror image at y -25.
    EXPECT_TRUE(rowHas(125, 0, 12));
    EXPECT_TRUE(rowHas(125, kSize - 12, kSize));
    EXPECT_TRUE(rowHas(75, 0, 12));
    // The clearance Z line at x 5 runs from the bottom to the top.
    auto columnHas = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (greyAt(x + dx, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(columnHas(105, 0, 12));
    EXPECT_TRUE(columnHas(105, kSize - 12, kSize));
}

TEST(OperationContextDisplay, HoleOperationDrawsItsHolesAndTheirBodiesOnRealPixels)
{
    using namespace detail_operationContextTest;
    constexpr int kSize = 200;
    tavotest::SurfacelessGl gl(kSize, kSize);
    if (!gl.IsValid())
        GTEST_SKIP() << "no surfaceless EGL context on this machine";
    COpenGL renderer;
    ASSERT_TRUE(StartPixelRenderer(renderer));
    Job job;
    auto point = std::make_unique<CTavPoint>();
    point->SetPoint({-40.0, 30.0, 0.0});
    // The id is what ties the point to the drill: the selection below names entity 9.
    point->SetId(9);
    point->SetLayerId(CEntityList::LAYER_CONSTRUCTION);
    job.drawing.Append(std::move(point));
    CMachDrill drill;
    CSelectedEntityList selected;
    selected.push_back(std::make_unique<CSelectedEntity>(9, 0));
    drill.SetEntityLists(selected, {}, nullptr);
    OperationContextState state;
    ShownItem shown;
    // The drill lives on the stack and is handed over directly, without an operation list, so it
    // must outlive shown.
    shown.operation = &drill;

    renderer.PrepareForDrawing();
    DrawShownHoleOperation(renderer, state, shown, job.drawing);
    renderer.PostDrawing();
    const std::vector<unsigned char> pixels = gl.Pixels();
    // Searches a block of 5 x 5 pixels for strong green, so a centre must lie at least two pixels
    // inside the frame.
    auto greenNear = [&](int cx, int cy) {
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const unsigned char* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 4)];
                if (p[1] > 200 && p[0] < 60 && p[2] < 60)
                    return true;
            }
        return false;
    };
    // The hole at (-40, 30) lands on pixel (60, 130). The mirrored spot at x +40 must stay free of
    // green, so a frame that is green all over would fail.
    EXPECT_TRUE(greenNear(60, 130));
    EXPECT_FALSE(greenNear(140, 130));

    // The search for a motion starts above the first hole.
    drill.m_ptFirstHole = {-40.0, 30.0, 0.0};
    drill.m_dToolSafeHeight = 3.0;
    drill.m_dWorkSurfaceZ = 2.0;
    CLPickContext context;
    drill.FindMotionNearPoint(context);
    EXPECT_EQ(context.currentPosition.x, -40.0);
    EXPECT_EQ(context.currentPosition.y, 30.0);
    // 5 is the work surface at 2 plus the safe height of 3; x and y are those of the first hole.
    EXPECT_EQ(context.currentPosition.z, 5.0);
}
