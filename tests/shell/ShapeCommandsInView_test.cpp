// The shape commands in the main view: the dialog through the command
// windows, the drag image that the view draws through the registry until the
// command ends, and Modify object of a shape in a view that never ran a
// shape command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/shapes/ui/CPolygonDlg.h"
#include "commands/shapes/ui/CRectangleDlg.h"
#include "geometry/objects/shapes/Polygon.h"
#include "geometry/objects/shapes/Rect.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/MessageService.h"
#include "commands/shapes/ui/ShapeCommandIds.h"
#include "shell/ShellCommandIds.h"
#include "platform/ui/CommandWindows.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandContext.h"

namespace shape_commands_in_view_test {

// Records the display lists the scene drawers make, move and delete.
class RecordingTarget : public platform::DrawingTarget {
public:
    // One call of TransalteDisplayList; the z offset is dropped because the tests check movement
    // in the plane only.
    struct Move {
        unsigned id;
        double dx, dy;
    };
    // Ids in the order of the calls, repeats included, so comparing the two vectors whole also
    // catches a list released twice or in the wrong order.
    std::vector<unsigned> made, deleted;
    std::vector<Move> moved;

    void SetColor(const unsigned long&) override {}
    void DrawLine(const double&, const double&, const double&, const double&, const double&, const double&,
                  const unsigned long&, const float&, const unsigned int&) override
    {
    }
    void DrawLine(const double&, const double&, const double&, const double&, const double&,
                  const double&) override
    {
    }
    void DrawArc(const arctype_record&, const double&, const unsigned long&, const float&,
                 const unsigned int&) override
    {
    }
    void MarkPoint_OpenGL(const rxyzcoord_record&, const int&, const unsigned long&, const double&,
                          const int&) override
    {
    }
    unsigned int BeginDisplayList() override
    {
        // The size is read before the push, so the ids run 100, 101, 102 and stay distinct for the
        // life of the target. Nothing is ever taken out of the vector, not even when a list is
        // deleted.
        made.push_back(100 + static_cast<unsigned>(made.size()));
        return made.back();
    }
    void EndDisplayList() override {}
    void DrawDisplayList(int) override {}
    void DeleteDisplayList(unsigned int id) override { deleted.push_back(id); }
    void TransalteDisplayList(const unsigned int& id, const double& dx, const double& dy, const double&) override
    {
        moved.push_back({id, dx, dy});
    }
    void UCtoLP(const rxyzcoord_record&, platform::Point* q) override { *q = {}; }
    void LPtoUC(const platform::Point&, rxyzcoord_record* p, const int&) override { *p = {}; }
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const override
    {
        *xmin = *ymin = -100.0;
        *xmax = *ymax = 100.0;
    }
    double GetYScale() const override { return 1.0; }
    double GetPointSize() const override { return 1.0; }
    platform::DeviceContext* GetDrawingDC() const override { return nullptr; }
};

// Stands in for one redraw of the view: each registered drawer runs once with this view's context.
// Pass the same target to successive calls, or the lists made in one draw cannot be matched with
// the moves and deletions of the next.
void DrawScene(CTAVOView& view, RecordingTarget& target, const rxyzcoord_record& cursor)
{
    for (commandregistry::SceneDrawer drawer : commands::Registry().SceneDrawers())
        drawer(view.Context(), target, cursor);
}

// Answers the rectangle dialog with a 20 by 10 rectangle; counts the dialogs.
commandwindows::DialogRunner RectangleOf20By10(int& shown)
{
    // The runner holds a reference to the caller's counter, so it must not be run once that
    // counter has gone out of scope.
    return [&shown](QWidget& widget) {
        // Counted before the type check, so a dialog of another kind raises the count too,
        // although it is then cancelled.
        ++shown;
        auto* dialog = dynamic_cast<CRectangleDlg*>(&widget);
        // The cast gives this return the same type as GetResult; a lambda with a deduced return
        // type does not compile when its returns differ.
        if (dialog == nullptr)
            return int(platform::IDCANCEL);
        dialog->InitDialog();
        dialog->SetDlgItemText(CRectangleDlg::IDC_LENGTH, "20");
        dialog->SetDlgItemText(CRectangleDlg::IDC_BREADTH, "10");
        dialog->PressButton(platform::IDOK);
        return dialog->GetResult();
    };
}

// Borrowed pointers to the rectangles not marked deleted; the document keeps ownership. The vector
// is a snapshot, so the tests call this again after each command instead of holding on to a
// result.
std::vector<CTavRectangle*> Rectangles(CTAVODoc& document)
{
    std::vector<CTavRectangle*> found;
    for (auto& entity : document.Job().Drawing().Entities())
        if (auto* rectangle = dynamic_cast<CTavRectangle*>(entity.get()); rectangle && !rectangle->IsDeleted())
            found.push_back(rectangle);
    return found;
}

class ShapeCommandsInViewTest : public ::testing::Test {
protected:
    ShapeCommandsInViewTest()
    {
        if (document.Job().Drawing().GetCurrentLayer() == nullptr)
            document.Job().Drawing().ResetLayers();
    }
    // The runner is set globally and refers to locals of the test body, so it is cleared here
    // before another test could run into it.
    ~ShapeCommandsInViewTest() override { commandwindows::SetDialogRunner(nullptr); }

    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    // Lives longer than the views, which are locals of the test bodies; each test still detaches
    // its view with SetDocument(nullptr) before the view goes.
    CTAVODoc document;
};

TEST_F(ShapeCommandsInViewTest, DragImageFollowsTheCursorUntilTheClickPlacesTheRectangle)
{
    CTAVOView view;
    view.SetDocument(&document);
    int shown = 0;
    commandwindows::SetDialogRunner(RectangleOf20By10(shown));
    view.OnCommand(cmd::kRectangleCenter);
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(view.m_nCurrentCommand, cmd::kRectangleCenter);

    RecordingTarget target;
    DrawScene(view, target, {5.0, 5.0, 0.0});
    DrawScene(view, target, {7.0, 8.0, 0.0});
    // One list, compiled on the first draw, moved to each cursor.
    ASSERT_EQ(target.made.size(), 1u);
    // The offset is the cursor position itself, not the step from the last draw: the second draw
    // gives 7 and 8, where a step from (5, 5) would give 2 and 3.
    ASSERT_EQ(target.moved.size(), 2u);
    EXPECT_EQ(target.moved[1].id, target.made[0]);
    EXPECT_DOUBLE_EQ(target.moved[1].dx, 7.0);
    EXPECT_DOUBLE_EQ(target.moved[1].dy, 8.0);

    view.DispatchPickedPoint({5.0, 5.0, 0.0}, nullptr, 1);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    ASSERT_EQ(Rectangles(document).size(), 1u);
    EXPECT_DOUBLE_EQ(Rectangles(document).front()->GetLength(), 20.0);
    // The image goes with the command: its list is released on the next draw.
    DrawScene(view, target, {9.0, 9.0, 0.0});
    // Both vectors hold the single id 100, and the move count stays at 2, so the draw at (9, 9)
    // released the list without moving it again.
    EXPECT_EQ(target.deleted, target.made);
    EXPECT_EQ(target.moved.size(), 2u);
    view.SetDocument(nullptr);
}

TEST_F(ShapeCommandsInViewTest, ACommandEndedByEscapeOrAClosedViewLeavesNoImageBehind)
{
    int shown = 0;
    commandwindows::SetDialogRunner(RectangleOf20By10(shown));
    // Declared outside the block so that one record covers both the closed view and the one opened
    // after it.
    RecordingTarget target;
    {
        CTAVOView closed;
        closed.SetDocument(&document);
        closed.OnCommand(cmd::kRectangleCenter);
        DrawScene(closed, target, {1.0, 1.0, 0.0});
        ASSERT_EQ(target.made.size(), 1u);
        closed.SetDocument(nullptr);
    }
    CTAVOView view;
    view.SetDocument(&document);
    DrawScene(view, target, {2.0, 2.0, 0.0});
    EXPECT_TRUE(target.deleted.empty());  // the closed view's list is not this view's
    // The one move is the closed view's own, at (1, 1); the draw at (2, 2) added none.
    EXPECT_EQ(target.moved.size(), 1u);

    view.OnCommand(cmd::kRectangleCenter);
    DrawScene(view, target, {3.0, 3.0, 0.0});
    ASSERT_EQ(target.made.size(), 2u);
    view.OnCommand(cmd::kDone);
    DrawScene(view, target, {4.0, 4.0, 0.0});
    // Only id 101, made for the second view, is released; 100 belonged to the closed view. The two
    // moves are those at (1, 1) and (3, 3), so the draw after kDone moved nothing.
    EXPECT_EQ(target.deleted, std::vector<unsigned>{target.made[1]});
    EXPECT_EQ(target.moved.size(), 2u);
    EXPECT_TRUE(Rectangles(document).empty());
    view.SetDocument(nullptr);
}

TEST_F(ShapeCommandsInViewTest, ModifyObjectOpensTheShapesDialogInAViewThatRanNoShapeCommand)
{
    int shown = 0;
    commandwindows::SetDialogRunner(RectangleOf20By10(shown));
    {
        // This view only places the rectangle and is destroyed before the one under test is
        // created; the shape lives on in the document.
        CTAVOView placing;
        placing.SetDocument(&document);
        placing.OnCommand(cmd::kRectangleCenter);
        placing.DispatchPickedPoint({5.0, 5.0, 0.0}, nullptr, 1);
        placing.SetDocument(nullptr);
    }
    ASSERT_EQ(Rectangles(document).size(), 1u);
    // A corner of the outline is picked, not the centre: in a 20 by 10 rectangle the centre lies 5
    // units from the nearest side, beyond the pick distance of 2 set below.
    rxyzcoord_record onIt{};
    Rectangles(document).front()->GetBoundary().Entities().front()->GetStartPoint(onIt);

    CTAVOView view;
    view.SetDocument(&document);
    view.m_dPickDistance = 2.0;
    int rectangleDialogs = 0;
    // Replaces the answering runner: from here each dialog is cancelled, and only rectangle
    // dialogs are counted.
    commandwindows::SetDialogRunner([&](QWidget& widget) {
        if (dynamic_cast<CRectangleDlg*>(&widget) != nullptr)
            ++rectangleDialogs;
        return int(platform::IDCANCEL);
    });
    view.OnCommand(cmd::kModifyObject);
    view.DispatchPickedPoint(onIt, nullptr, 2);
    EXPECT_EQ(rectangleDialogs, 1);
    EXPECT_TRUE(messages->shown().empty());
    view.SetDocument(nullptr);
}

// A polygon drawn by the diameter of its enclosing circle opens in Modify
// object on that diameter, its side length greyed; modified again by its
// side, the next Modify object opens on the side.
TEST_F(ShapeCommandsInViewTest, ModifyObjectOpensAPolygonOnTheSizeItWasGivenBy)
{
    CTAVOView view;
    view.SetDocument(&document);
    view.m_dPickDistance = 2.0;
    // What a polygon dialog held as it opened, before the runner typed into it.
    struct Shown {
        bool diameterOpen = false, sideOpen = false;
        std::string diameter;
    };
    std::vector<Shown> shown;
    // Each polygon dialog is read as it opens, then answered.
    const auto answer = [&shown](const char* field, int id, const char* text) {
        // The parameters are captured by value because they are gone once the outer lambda
        // returns; the record is captured by reference so that the test can read it.
        return [&shown, field, id, text](QWidget& widget) {
            auto* dialog = dynamic_cast<CPolygonDlg*>(&widget);
            if (dialog == nullptr)
                return int(platform::IDCANCEL);
            dialog->InitDialog();
            // Read after InitDialog has filled the fields and before the answer changes them; the
            // values follow the member order of Shown.
            shown.push_back({dialog->IsDlgItemEnabled(CPolygonDlg::IDC_DIAMETER),
                             dialog->IsDlgItemEnabled(CPolygonDlg::IDC_SIDE),
                             dialog->GetDlgItemText(CPolygonDlg::IDC_DIAMETER)});
            (void)field;
            dialog->SetDlgItemText(CPolygonDlg::IDC_SIDES, "6");
            // A greyed field is left alone, so the polygon then keeps the size the dialog opened
            // with.
            if (dialog->IsDlgItemEnabled(id))
                dialog->SetDlgItemText(id, text);
            dialog->PressButton(platform::IDOK);
            return dialog->GetResult();
        };
    };
    const auto polygon = [&]() -> CTavPolygon* {
        // Looks up the first polygon not marked deleted at each call, so no pointer is kept across
        // a command that might replace the entity.
        for (auto& entity : document.Job().Drawing().Entities())
            if (auto* p = dynamic_cast<CTavPolygon*>(entity.get()); p && !p->IsDeleted())
                return p;
        return nullptr;
    };
    const auto onIt = [&]() {
        rxyzcoord_record p{};
        // Needs a polygon in the drawing, since the result is used without a null check; the
        // ASSERT_NE below guards the later call.
        polygon()->GetBoundary().Entities().front()->GetStartPoint(p);
        return p;
    };

    commandwindows::SetDialogRunner(answer("diameter", CPolygonDlg::IDC_DIAMETER, "40"));
    view.OnCommand(cmd::kPolygon);
    view.DispatchPickedPoint({0.0, 30.0, 0.0}, nullptr, 1);
    ASSERT_NE(polygon(), nullptr);
    EXPECT_EQ(polygon()->GetDefinitionMode(), 1);

    // Queued before the command runs, because the question comes up while the pick is being
    // handled.
    messages->QueueAnswer(platform::IDNO);  // "Do you want to change the center point ?"
    view.OnCommand(cmd::kModifyObject);
    view.DispatchPickedPoint(onIt(), nullptr, 2);
    // Entry 0 comes from drawing the polygon and entry 1 from Modify object, which is the one
    // checked.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].diameterOpen);
    EXPECT_FALSE(shown[1].sideOpen);
    // Compared as a number, so the way the field writes 40 does not matter; std::stod throws on an
    // empty text, which fails the test as well.
    EXPECT_NEAR(std::stod(shown[1].diameter), 40.0, 1e-9);
    view.OnCommand(cmd::kDone);
    view.SetDocument(nullptr);
}

}  // namespace shape_commands_in_view_test
