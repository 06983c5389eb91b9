// Modify object driven step by step as the view drives it: the pick and its
// refusals, the hand-over by class, and the line, arc, contour, spline and
// text modifiers with their dialogs answered by a double.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>

#include "FakeHost.h"
#include "commands/ModifyObject.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/CTavSpline.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include <functional>
#include "platform/base/DrawingTarget.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace modify_object_test {

using namespace modifyobject;

// Shorthand for a point in the plane: z is fixed at 0, so another z found in a result must have
// come from the code under test.
rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

// Answers the dialogs from fields that a test fills in beforehand, and keeps what the command
// passed in so that the test can check it afterwards.
class Dialogs : public CModifyObjectDialogs {
public:
    // Records the question before deciding, so the asked values can be checked after a cancel too.
    // A negative choiceToGive cancels, and the value is overwritten only when the radius is to be
    // edited.
    int SelectProperty(int type, int full, int& choice, double& value) override
    {
        askedType = type;
        askedFull = full;
        askedValue = value;
        if (choiceToGive < 0)
            return platform::IDCANCEL;
        choice = choiceToGive;
        if (choice == kEditRadius)
            value = radiusToGive;
        return platform::IDOK;
    }
    // Hands out the queued colours one by one. An empty queue answers 0 like a cancelled dialog,
    // which ends a command that keeps asking for another colour.
    int ChooseColor(platform::COLORREF& colour) override
    {
        if (colours.empty())
            return 0;
        colour = colours.front();
        colours.pop_front();
        return 1;
    }
    // Runs onPopup before the answer is given, so a test can look at the drawing in the state the
    // user would see. Once the codes are used up the answer is kSplineDone, so an edit with too
    // few codes still ends.
    int SplinePointPopup() override
    {
        ++popups;
        if (onPopup)
            onPopup();
        if (codes.empty())
            return kSplineDone;
        const int code = codes.front();
        codes.pop_front();
        return code;
    }
    // Copies the settings before the test changes them: shown therefore holds what the command
    // read from the picked text, not the edited values. A cancel leaves the settings as they were.
    int EditText(CTextTTFSettings& settings) override
    {
        shown = settings;
        if (!textOk)
            return platform::IDCANCEL;
        if (editText)
            editText(settings);
        return platform::IDOK;
    }
    // Takes ownership of the text and returns a plain pointer to it, which is good only while the
    // text stays in placed.
    CTavEntity* PlaceText(std::unique_ptr<CTavEntity> text) override
    {
        placed = std::move(text);
        return placed.get();
    }
    // Moves the text out, which leaves placed empty, so a second call returns null.
    std::unique_ptr<CTavEntity> TakePlacedText() override { return std::move(placed); }

    int choiceToGive = kEditEndPoint;
    double radiusToGive = 0.0;
    // These starting values mean that the property dialog has not been shown: the tests read an
    // askedType of 0 as never asked.
    int askedType = 0, askedFull = -1;
    double askedValue = -1.0;
    std::deque<platform::COLORREF> colours;
    std::deque<int> codes;
    int popups = 0;
    // What the view does while the popup shows: it paints.
    std::function<void()> onPopup;
    bool textOk = true;
    std::function<void(CTextTTFSettings&)> editText;
    CTextTTFSettings shown;
    std::unique_ptr<CTavEntity> placed;
};

// Sets up the command as far as waiting for the pick, so that the first Dispatch in a test is
// already the click on an object.
class ModifyHost : public FakeHost {
public:
    ModifyHost()
    {
        // The modifiers are kept outside the host, so the list is emptied before it is filled and
        // each test starts from the same registrations.
        ClearModifiers();
        RegisterDrawingModifiers();
        // Only the address is handed over; the object remains a member of this host.
        SetDialogs(&dialogs);
        Start(kModifyObject, &ModifyObjectStep);
        Begin(*this);
        // A height other than 0, so a test can tell that new geometry takes its z from the drawing
        // and not from the clicked point.
        drawing.SetDrawingZ(2.5);
    }
    ~ModifyHost() override
    {
        // The dialogs are withdrawn while the member still exists; otherwise the pointer
        // registered in the constructor would outlive it.
        SetDialogs(nullptr);
        ClearModifiers();
    }
    // The clicks in these tests are chosen for this reach: (10, 0.1) hits an arc through (10, 0),
    // and (5.2, 4.9) lies about 0.22 from a control point at (5, 5).
    double Aperture() const override { return 0.5; }
    void ShowSelectObject(const std::vector<CTavEntity*>& candidates) override { offered = candidates; }
    CTavLine* Line(double x1, double y1, double x2, double y2)
    {
        return drawing.AddLineOnLayer(P(x1, y1), P(x2, y2), 0, 0, 0);
    }
    CTavArc* Arc(double cx, double cy, double r, double a, double b)
    {
        return drawing.AddArcOnLayer(arctype_record{cx, cy, 0, r, 1, a, b}, 0, 0, 0);
    }
    // The last live entity, which after a modification is the replacement, since the old object is
    // marked deleted and the new one is appended. Null if nothing is live.
    CTavEntity* Added() { return Live().empty() ? nullptr : Live().back(); }

    Dialogs dialogs;
    std::vector<CTavEntity*> offered;
};

void ExpectPoint(const rxyzcoord_record& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

// ---- the pick and the hand-over -------------------------------------------------

TEST(ModifyObject, HandsEachClassToItsModifier)
{
    ClearModifiers();
    RegisterDrawingModifiers();
    CTavLine line(P(0, 0), P(1, 0));
    CTavArc arc(arctype_record{0, 0, 0, 1, 1, 0, 90});
    CTavText label("A", P(0, 0), P(1, 1));
    CTavTextTTF ttf;
    CContour contour;
    CContourUndercut declared;  // a contour declared an undercut: type 0x20, no parameters
    CTavSpline spline;
    CTavPoint point;
    // The undercut shares its modifier with the plain contour although its type number differs,
    // and both kinds of text share one as well. The point has none and must yield null.
    const struct {
        const CTavEntity* object;
        Modifier modifier;
    } rows[] = {
        {&line, &ModifyLine},       {&arc, &ModifyArc},         {&label, &ModifyText},
        {&ttf, &ModifyText},        {&contour, &ModifyContour}, {&declared, &ModifyContour},
        {&spline, &ModifySpline},   {&point, nullptr},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FindModifier(row.object), row.modifier) << "type " << row.object->GetType();
    EXPECT_EQ(declared.GetType(), 0x20);
    ClearModifiers();
}

TEST(ModifyObject, PickRefusals)
{
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    EXPECT_EQ(host.bar.PromptId(), 50152u);
    host.Dispatch(P(50, 50), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40032));
    EXPECT_EQ(host.step, 0);

    CTavLine* used = host.Line(0, 0, 10, 0);
    // An object with a reference count above 0 is in use and is refused, and the property dialog
    // is not reached: askedType stays 0.
    used->SetRefCount(1);
    host.Dispatch(P(5, 0), 2);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40605));
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(host.dialogs.askedType, 0);

    // Blank and Part objects are passed over without a word.
    const std::size_t said = messages->texts().size();
    // The last argument is 2 here, where the Line helper passes 0; that alone makes this line one
    // to be passed over.
    host.drawing.AddLineOnLayer(P(0, 20), P(10, 20), 0, 0, 2);
    host.Dispatch(P(5, 20), 2);
    EXPECT_EQ(messages->texts().size(), said);
    EXPECT_EQ(host.step, 0);

    // A point has no modifier: the click does nothing and the command waits.
    host.drawing.AddPointOnLayer(P(30, 30), 0);
    host.Dispatch(P(30, 30), 2);
    // The step moves on although no modifier was found, so the second click is not treated as a
    // new pick and the command does not end.
    EXPECT_EQ(host.step, 1);
    EXPECT_EQ(State().modifiedType, 0x1000);
    host.Dispatch(P(31, 31), 2);
    EXPECT_EQ(host.doneCount, 0);
}

TEST(ModifyObject, OverlappingObjectsAreChosenInSelectObject)
{
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    host.Line(0, 0, 10, 0);
    CTavLine* second = host.Line(0, 0, 10, 0);
    // The dialog will be cancelled, so the test can see that the chosen line reached it without
    // anything being modified.
    host.dialogs.choiceToGive = -1;
    host.Dispatch(P(5, 0), 2);
    EXPECT_EQ(host.offered.size(), 2u);
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(host.dialogs.askedType, 0);
    // The choice comes back as the same step, without a new hit test.
    host.m_pChosenEntity = second;
    // The point is far from both lines, so only the stored choice can explain that the dialog for
    // a line appears.
    host.Dispatch(P(50, 50), 2);
    EXPECT_EQ(host.dialogs.askedType, 1);
    EXPECT_EQ(host.m_idList, std::vector<unsigned>{static_cast<unsigned>(second->GetId())});
}

// ---- lines and arcs ------------------------------------------------------------------

TEST(ModifyObject, LineEndPointMovesTheNearerEndWithOneUndoRecord)
{
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    CTavLine* old = host.Line(0, 0, 10, 0);
    old->SetColor(0x00FF00);
    old->SetLineStyle(2);
    // The first click picks the line, the second names the end to move and the third input gives
    // its new place.
    host.Dispatch(P(1, 0), 2);
    EXPECT_EQ(host.dialogs.askedType, 1);
    EXPECT_EQ(host.bar.PromptId(), 50150u);
    // (1, 0) is 1 away from the start and 9 from the end, so the start is the one that moves.
    host.Dispatch(P(1, 0), 2);
    EXPECT_EQ(host.rubber, 1);
    EXPECT_EQ(old->IsSelected(), 1);
    EXPECT_EQ(host.bar.PromptId(), 50153u);
    host.Dispatch(P(5, 5), 1);
    EXPECT_EQ(host.doneCount, 1);
    ASSERT_EQ(host.Live().size(), 1u);
    CTavEntity* made = host.Added();
    // The new line runs from the kept end (10, 0) to the new point, so its direction is turned
    // round when the start is moved.
    ExpectPoint(StartOf(made), 10, 0);
    ExpectPoint(EndOf(made), 5, 5);
    // The line is replaced and not changed in place: the new one has its own id, and colour, line
    // style and layer are carried over.
    EXPECT_NE(made->GetId(), old->GetId());
    EXPECT_EQ(made->GetColor(), 0x00FF00u);
    EXPECT_EQ(made->GetLineStyle(), 2);
    EXPECT_EQ(made->GetLayerId(), old->GetLayerId());
    EXPECT_DOUBLE_EQ(StartOf(made).z, 2.5);
    EXPECT_EQ(old->IsSelected(), 0);

    EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    // Deleting the old line and adding the new one form one record, so undo and redo swap the two
    // together.
    host.drawing.Undo(nullptr);
    EXPECT_EQ(old->IsDeleted(), 0);
    EXPECT_EQ(made->IsDeleted(), 1);
    host.drawing.Redo(nullptr);
    EXPECT_EQ(old->IsDeleted(), 1);
    EXPECT_EQ(made->IsDeleted(), 0);
}

TEST(ModifyObject, ArcModifications)
{
    platform::ScopedRecordingMessages messages;
    struct Row {
        const char* name;
        int choice;
        double radius;  // for Edit radius
        std::vector<rxyzcoord_record> points;
        double cx, cy, r, start, end;
    };
    const double r125 = std::sqrt(125.0);
    // Moving the centre to (0, 5) keeps the start (10, 0), which gives radius sqrt(100 + 25) =
    // 11.18 and start angle atan2(-5, 10) = -26.565, written as 333.435. The old end (0, 10) lies
    // straight above the new centre, so the end angle stays 90.
    const double a = std::atan2(-5.0, 10.0) * 180.0 / 3.141592653589793 + 360.0;
    // A new end point counts only by its direction from the centre: (0, -3) gives 270 degrees and
    // the radius stays 10. (20, 0) lies in the direction of the kept start at 0, and the end
    // becomes 360, a full circle, and not an empty arc.
    const Row rows[] = {
        // Quarter arc about (0, 0), radius 10, 0 to 90.
        {"end moved", kEditEndPoint, 0, {P(1, 10), P(-5, 0)}, 0, 0, 10, 0, 180},
        {"start moved", kEditEndPoint, 0, {P(9, 1), P(0, -3)}, 0, 0, 10, 270, 90},
        {"end onto the kept start", kEditEndPoint, 0, {P(1, 10), P(20, 0)}, 0, 0, 10, 0, 360},
        {"centre", kEditCenterPoint, 0, {P(0, 5)}, 0, 5, r125, a, 90},
        {"radius", kEditRadius, 4, {}, 0, 0, 4, 0, 90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new host for each row, so every change starts from the same quarter arc and the undo
        // check sees only its own edit.
        ModifyHost host;
        CTavArc* old = host.Arc(0, 0, 10, 0, 90);
        host.dialogs.choiceToGive = row.choice;
        host.dialogs.radiusToGive = row.radius;
        host.Dispatch(P(10, 0.1), 2);
        EXPECT_EQ(host.dialogs.askedType, 2);
        EXPECT_EQ(host.dialogs.askedFull, 0);
        // The dialog is offered the present radius, 10, as the value to edit.
        EXPECT_DOUBLE_EQ(host.dialogs.askedValue, 10.0);
        // The radius row has no points: there the command is complete as soon as the dialog has
        // been answered.
        for (const auto& p : row.points)
            host.Dispatch(p, 1);
        EXPECT_EQ(host.doneCount, 1);
        ASSERT_EQ(old->IsDeleted(), 1);
        const arctype_record& arc = static_cast<CTavArc*>(host.Added())->GetArcData();
        EXPECT_NEAR(arc.cx, row.cx, 1e-6);
        EXPECT_NEAR(arc.cy, row.cy, 1e-6);
        EXPECT_NEAR(arc.radius, row.r, 1e-6);
        EXPECT_NEAR(arc.start_angle, row.start, 1e-6);
        EXPECT_NEAR(arc.end_angle, row.end, 1e-6);
        // The mode lives in the shared command state, so it must be back at 0 or the next command
        // would begin as if an end were being moved.
        EXPECT_EQ(State().arcEditMode, 0);
        host.drawing.Undo(nullptr);
        EXPECT_EQ(old->IsDeleted(), 0);
        EXPECT_EQ(host.Live().size(), 1u);
    }
}

TEST(ModifyObject, ArcNewEndAtTheKeptEndOrTheCentreIsAskedAgain)
{
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    host.Arc(0, 0, 10, 0, 90);
    host.Dispatch(P(10, 0.1), 2);
    // (0, 10) is the end of the arc at 90 degrees, so this click chooses the end and leaves the
    // start fixed.
    host.Dispatch(P(0, 10), 2);
    EXPECT_EQ(State().arcEditMode, 2);
    EXPECT_EQ(State().modifyFeedback, 2);
    arctype_record preview;
    // The preview follows the same rule as the final arc: the point (-3, 0) gives the angle 180
    // whatever its distance from the centre.
    ASSERT_EQ(PreviewArc(host, P(-3, 0), preview), 1);
    EXPECT_NEAR(preview.end_angle, 180.0, 1e-9);
    // This is exactly the kept start point and is refused, while a point further out in the same
    // direction, such as (20, 0), is accepted and closes the circle.
    host.Dispatch(P(10, 0), 1);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40541));
    EXPECT_EQ(host.step, 2);
    // The centre has no direction from itself, so no angle can be taken from it. Both refusals
    // stay at step 2 and wait for another point.
    host.Dispatch(P(0, 0), 1);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40542));
    EXPECT_EQ(host.step, 2);
    EXPECT_EQ(host.doneCount, 0);
}

TEST(ModifyObject, FullCircleRadiusAndCancel)
{
    platform::ScopedRecordingMessages messages;
    {
        ModifyHost host;
        // A span of 360 degrees is reported to the dialog as a full circle, where the quarter arc
        // was reported as 0.
        host.Arc(0, 0, 10, 0, 360);
        host.dialogs.choiceToGive = kEditRadius;
        host.dialogs.radiusToGive = 2.5;
        host.Dispatch(P(10, 0), 2);
        EXPECT_EQ(host.dialogs.askedFull, 1);
        const arctype_record& arc = static_cast<CTavArc*>(host.Added())->GetArcData();
        EXPECT_DOUBLE_EQ(arc.radius, 2.5);
        // Compares the span and not the two angles, since any start angle describes the same full
        // circle.
        EXPECT_DOUBLE_EQ(arc.end_angle - arc.start_angle, 360.0);
    }
    {
        ModifyHost host;
        CTavLine* line = host.Line(0, 0, 10, 0);
        host.dialogs.choiceToGive = -1;
        host.Dispatch(P(5, 0), 2);
        // Cancelling the dialog ends the command instead of asking for another object, and the
        // line is neither deleted nor recorded for undo.
        EXPECT_EQ(host.doneCount, 1);
        EXPECT_EQ(line->IsDeleted(), 0);
        EXPECT_EQ(host.drawing.GetUndoCount(), 0);
    }
}

// ---- colour ---------------------------------------------------------------------------

TEST(ModifyObject, ContourColourGoesToItsMembersInPlaceAndBlackIsAskedAgain)
{
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    auto owned = std::make_unique<CContourUndercut>();
    owned->AppendLineFromPoints(P(0, 0), P(10, 0));
    owned->AppendLineFromPoints(P(10, 0), P(10, 10));
    // Taken before the contour is moved into the drawing, because owned is empty afterwards.
    CContour* contour = owned.get();
    host.drawing.AddEntityWithUndo(std::move(owned), 0xFFFFFF, 0);
    const int id = contour->GetId();
    host.dialogs.choiceToGive = kChangeColor;
    // Black comes first and is refused with a message; the dialog is then shown again in the same
    // click and takes the second colour.
    host.dialogs.colours = {0x000000, 0x00FF00};
    host.Dispatch(P(5, 0), 2);
    EXPECT_EQ(host.dialogs.askedType, 0x400);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(40029));
    EXPECT_EQ(contour->GetColor(), 0x00FF00u);
    // The members carry their own colour, so changing the contour alone would not be enough.
    for (auto& member : contour->GetMemberList().Entities())
        EXPECT_EQ(member->GetColor(), 0x00FF00u);
    // Unlike a change of geometry, a change of colour keeps the object: the id stays the same and
    // no undo record is made.
    EXPECT_EQ(contour->GetId(), id);
    EXPECT_EQ(host.drawing.GetUndoCount(), 0);
    EXPECT_EQ(host.doneCount, 1);
}

// ---- splines ---------------------------------------------------------------------------

class EchoFitting : public CTavSpline::Fitting {
public:
    // Keeps the first n points, since the count is passed separately from the vectors. n must not
    // be larger than either vector.
    bool SetFitData(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>&,
                    std::uint32_t n, std::uint32_t) override
    {
        x_.assign(x.begin(), x.begin() + n);
        y_.assign(y.begin(), y.begin() + n);
        return true;
    }
    bool SetFairingParameters(const double*, const double*) override { return true; }
    // Returns the control points themselves as the curve, so the expected curve is known without
    // any real fitting: its points are exactly the given ones, at z = 0.
    bool Fit(int, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
             std::uint32_t* count) override
    {
        x = x_;
        y = y_;
        z.assign(x_.size(), 0.0);
        *count = static_cast<std::uint32_t>(x_.size());
        return true;
    }

private:
    std::vector<double> x_, y_;
};

// Puts a spline through (0, 0), (5, 5) and (10, 0) into the drawing. The tests pick it at (2.5,
// 2.5), which lies on its first piece because the fitting double returns the points unchanged.
class SplineEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the spline is built, since FitThroughContour works with the fitting
        // set here.
        SetSplineFitting(&fitting_);
        CContour chain;
        chain.AppendLineFromPoints(P(0, 0), P(5, 5));
        chain.AppendLineFromPoints(P(5, 5), P(10, 0));
        auto spline = std::make_unique<CTavSpline>();
        ASSERT_EQ(spline->FitThroughContour(chain, CTavSpline::KIND_CUBIC), 1);
        // The drawing owns the spline from the next line on; this pointer stays usable after an
        // edit because a replaced spline is only marked deleted.
        picked_ = spline.get();
        host_.drawing.AddEntityWithUndo(std::move(spline), 0xFF, 0);
    }
    // Withdraws the fitting before the fixture destroys it.
    void TearDown() override { SetSplineFitting(nullptr); }
    // Lists the y values of the control points in order. The untouched spline gives 0, 5, 0, so a
    // moved or removed point shows at once.
    std::vector<double> FitYs(const CTavSpline& s)
    {
        std::vector<double> ys;
        for (const auto& r : s.GetFitPoints())
            ys.push_back(r->m_firstPoint.y);
        return ys;
    }

    platform::ScopedRecordingMessages messages_;
    EchoFitting fitting_;
    ModifyHost host_;
    CTavSpline* picked_ = nullptr;
};

TEST_F(SplineEdit, RelocateOnACopyThenDoneKeepsTheCopyUnderOneUndoRecord)
{
    host_.dialogs.codes = {kSplineRelocate, kSplineDone};
    host_.Dispatch(P(2.5, 2.5), 2);
    // The picked spline is marked deleted as soon as editing starts; from then on the work is done
    // on a copy.
    EXPECT_EQ(picked_->IsDeleted(), 1);
    ASSERT_EQ(host_.m_idList.size(), 2u);
    // The first id in the list is that of the copy, which is the object all later steps change.
    auto* copy = static_cast<CTavSpline*>(host_.drawing.FindById(static_cast<int>(host_.m_idList[0])));
    EXPECT_EQ(host_.step, 1);
    EXPECT_EQ(host_.bar.PromptText(), "Select a control point to move");
    // A click away from every control point is refused.
    host_.Dispatch(P(3, 0), 2);
    EXPECT_EQ(messages_->texts().back(), "Selected point is not a valid control point");
    EXPECT_EQ(host_.step, 1);
    // The first click takes hold of the control point at (5, 5), and the typed point is its new
    // place.
    host_.Dispatch(P(5.2, 4.9), 2);
    host_.Dispatch(P(5, 8), 1);
    EXPECT_EQ(FitYs(*copy), (std::vector<double>{0, 8, 0}));
    // One popup after the pick, which chose the relocation, and one after the move, which ended
    // the edit.
    EXPECT_EQ(host_.dialogs.popups, 2);
    EXPECT_EQ(host_.doneCount, 1);
    EXPECT_EQ(copy->IsDeleted(), 0);
    // However many steps the edit took, they count as one record, and undoing it exchanges the
    // copy for the picked spline.
    EXPECT_EQ(host_.drawing.GetUndoCount(), 1);
    host_.drawing.Undo(nullptr);
    EXPECT_EQ(picked_->IsDeleted(), 0);
    EXPECT_EQ(copy->IsDeleted(), 1);
}

// Paints the drawing as the view does, through its display list, and keeps
// the ends of the lines that the painting draws.
class LineRecordingTarget : public platform::DrawingTarget {
public:
    std::vector<std::pair<rxyzcoord_record, rxyzcoord_record>> lines;

    // Forgets the lines of the previous painting first, so DrewCurveTo speaks only of the latest
    // one.
    void Paint(CEntityList& drawing)
    {
        lines.clear();
        drawing.Draw(*this, 0, 0);
    }
    // A member of the curve from the origin to the point.
    bool DrewCurveTo(double x, double y) const
    {
        // Looks for a line from the origin straight to the point, in that direction. This works
        // because the fitting double makes the first piece of the curve run from (0, 0) to the
        // middle control point.
        for (const auto& [a, b] : lines)
            if (std::hypot(a.x, a.y) < 1e-9 && std::hypot(b.x - x, b.y - y) < 1e-9)
                return true;
        return false;
    }
    void SetColor(const unsigned long&) override {}
    void DrawLine(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, const unsigned long&, const float&, const unsigned int&) override
    {
        // Both forms of DrawLine record the ends in the same way, so it does not matter which one
        // an entity uses.
        lines.push_back({{x1, y1, z1}, {x2, y2, z2}});
    }
    void DrawLine(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2) override
    {
        lines.push_back({{x1, y1, z1}, {x2, y2, z2}});
    }
    void DrawArc(const arctype_record&, const double&, const unsigned long&, const float&, const unsigned int&) override
    {
    }
    void MarkPoint_OpenGL(const rxyzcoord_record&, const int&, const unsigned long&, const double&,
                          const int&) override
    {
    }
    // Gives each list a new number, starting at 1, so 0 is not handed out.
    unsigned int BeginDisplayList() override { return ++lists_; }
    void EndDisplayList() override {}
    // Replaying a list adds nothing to the record; a line counts as painted only when an entity
    // draws it again through DrawLine.
    void DrawDisplayList(int) override {}
    void DeleteDisplayList(unsigned int) override {}
    void TransalteDisplayList(const unsigned int&, const double&, const double&, const double&) override {}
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

private:
    unsigned lists_ = 0;
};

// The view paints while the popup shows after the relocation: the curve
// through the moved control point is what it paints, not the curve cached
// before the move.
TEST_F(SplineEdit, TheRelocatedCurveIsWhatTheViewPaints)
{
    LineRecordingTarget view;
    // The curve is painted once before the edit so that anything cached while drawing is in place;
    // without it a stale cache could not show up later.
    view.Paint(host_.drawing);
    ASSERT_TRUE(view.DrewCurveTo(5, 5));
    // Both start with the value that fails the test, so the checks cannot pass if the popup never
    // runs.
    bool movedShown = false, oldShown = true;
    host_.dialogs.codes = {kSplineRelocate, kSplineDone};
    // Runs at both popups. The second run, after the move, overwrites the values of the first, so
    // the checks below see the state after the relocation.
    host_.dialogs.onPopup = [&] {
        view.Paint(host_.drawing);
        movedShown = view.DrewCurveTo(5, 8);
        oldShown = view.DrewCurveTo(5, 5);
    };
    host_.Dispatch(P(2.5, 2.5), 2);
    host_.Dispatch(P(5.2, 4.9), 2);
    host_.Dispatch(P(5, 8), 1);
    EXPECT_EQ(host_.dialogs.popups, 2);
    EXPECT_TRUE(movedShown) << "the moved control point's curve is not painted";
    EXPECT_FALSE(oldShown) << "the curve before the move is still painted";
    // The command has ended: the view paints the edited copy.
    view.Paint(host_.drawing);
    EXPECT_TRUE(view.DrewCurveTo(5, 8));
    EXPECT_FALSE(view.DrewCurveTo(5, 5));
}

TEST_F(SplineEdit, RemoveAnsweredNoThenYesAndCancelRestoresThePickedSpline)
{
    // The popup is answered with remove after the pick and with cancel after the removal, so the
    // edit is given up only once a point has really been taken out.
    host_.dialogs.codes = {kSplineRemove, kSplineCancel};
    host_.Dispatch(P(2.5, 2.5), 2);
    auto* copy = static_cast<CTavSpline*>(host_.drawing.FindById(static_cast<int>(host_.m_idList[0])));
    // Answering no keeps all three control points and leaves the step waiting for another click,
    // so the same point can be clicked again.
    messages_->QueueAnswer(platform::IDNO);
    host_.Dispatch(P(5, 5), 2);
    EXPECT_EQ(host_.step, 1);
    EXPECT_EQ(copy->GetFitPoints().size(), 3u);
    messages_->QueueAnswer(platform::IDYES);
    host_.Dispatch(P(5, 5), 2);
    EXPECT_EQ(copy->GetFitPoints().size(), 2u);
    EXPECT_EQ(host_.doneCount, 1);
    // Cancel reverses the exchange made at the pick: the original is live again, the copy is
    // deleted, and there is nothing to undo.
    EXPECT_EQ(picked_->IsDeleted(), 0);
    EXPECT_EQ(copy->IsDeleted(), 1);
    EXPECT_EQ(host_.drawing.GetUndoCount(), 0);
}

// ---- texts -----------------------------------------------------------------------------

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Adds a label whose extent runs 10 to the right from (10, 10). It is turned about its own
// insertion point, so that point stays at (10, 10) for every angle.
CTavText* AddLabel(ModifyHost& host, double angle)
{
    auto label = std::make_unique<CTavText>("AB", P(10, 10), P(20, 10));
    label->SetSize(12);
    label->Rotate(10, 10, 0, angle);
    CTavText* kept = label.get();
    host.drawing.AddEntityWithUndo(std::move(label), 0xFF, 0);
    return kept;
}

TEST(ModifyText, LabelAtTheSamePlaceTurnsItsExtentByTheNewAngleOnly)
{
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    CTavText* old = AddLabel(host, 30);
    host.dialogs.editText = [](CTextTTFSettings& s) {
        s.m_strText = "CD";
        s.m_dRotation = 45;
    };
    // The question is whether the text goes to a new place; no keeps the old one, and the command
    // ends within this single click.
    messages->QueueAnswer(platform::IDNO);
    host.Dispatch(P(10, 10), 2);
    // The dialog opened with the text and angle of the picked label, as they were before editText
    // changed them.
    EXPECT_EQ(host.dialogs.shown.m_strText, "AB");
    EXPECT_DOUBLE_EQ(host.dialogs.shown.m_dRotation, 30.0);
    EXPECT_EQ(messages->texts().back(), platform::LoadString(50267));
    EXPECT_EQ(host.doneCount, 1);
    auto* made = dynamic_cast<CTavText*>(host.Added());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetText(), "CD");
    EXPECT_DOUBLE_EQ(made->GetAngle(), 45.0);
    ExpectPoint(made->GetInsertionPoint(), 10, 10);
    // The extent of 10 is laid out at 45 degrees, giving 7.071 in x and in y. Adding the new angle
    // to the old one would put it at 75 degrees instead.
    const double d = 10.0 / std::sqrt(2.0);
    ExpectPoint(made->GetUpperRight(), 10 + d, 10 + d);
    host.drawing.Undo(nullptr);
    EXPECT_EQ(old->IsDeleted(), 0);
    EXPECT_EQ(made->IsDeleted(), 1);
}

TEST(ModifyText, NewPlaceByATypedPointAndCancel)
{
    platform::ScopedRecordingMessages messages;
    {
        ModifyHost host;
        CTavText* old = AddLabel(host, 0);
        // Yes asks for a new place, so the command does not end with the dialog but waits for a
        // point.
        messages->QueueAnswer(platform::IDYES);
        host.Dispatch(P(12, 10), 2);
        EXPECT_EQ(host.bar.PromptId(), 50042u);
        // The new text is held by the dialogs during placing, and the old label stays live until
        // the point is given, so both exist for a while.
        ASSERT_NE(host.dialogs.placed, nullptr);
        EXPECT_EQ(old->IsDeleted(), 0);
        host.Dispatch(P(40, 50), 1);
        auto* made = dynamic_cast<CTavText*>(host.Added());
        ASSERT_NE(made, nullptr);
        ExpectPoint(made->GetInsertionPoint(), 40, 50);
        EXPECT_EQ(old->IsDeleted(), 1);
        // The removal of the old label and the insertion of the new one are one undo step here
        // too.
        EXPECT_EQ(host.drawing.GetUndoCount(), 1);
    }
    {
        ModifyHost host;
        CTavText* old = AddLabel(host, 0);
        // Cancelling the text dialog ends the command before anything has been built, so the old
        // label is the only live entity.
        host.dialogs.textOk = false;
        host.Dispatch(P(12, 10), 2);
        EXPECT_EQ(host.doneCount, 1);
        EXPECT_EQ(old->IsDeleted(), 0);
        EXPECT_EQ(host.Live().size(), 1u);
    }
}

TEST(ModifyText, AFontFileThatDoesNotOpenBuildsNothing)
{
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    CTavText* old = AddLabel(host, 0);
    host.dialogs.editText = [](CTextTTFSettings& s) {
        // Turning this on asks for outlines instead of a label, and those need the font file.
        s.m_nMachinable = 1;
        s.m_strFontPath = "/nonexistent/font.ttf";
    };
    messages->QueueAnswer(platform::IDNO);
    host.Dispatch(P(12, 10), 2);
    EXPECT_EQ(messages->texts().back(), "Unable to open the file");
    EXPECT_EQ(host.doneCount, 1);
    // The label survives the failure, and no undo step remains that would do nothing.
    EXPECT_EQ(old->IsDeleted(), 0);
    EXPECT_EQ(host.Live().size(), 1u);
    EXPECT_EQ(host.drawing.GetUndoCount(), 0);
}

TEST(ModifyText, LabelToTrueTypeAndBack)
{
    // The outlines need a real font, so the test is skipped where this file is not installed.
    if (!std::filesystem::exists(kDejaVu))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    platform::ScopedRecordingMessages messages;
    ModifyHost host;
    AddLabel(host, 0);
    host.dialogs.editText = [](CTextTTFSettings& s) {
        s.m_nMachinable = 1;
        s.m_strFontPath = kDejaVu;
        s.m_strText = "I I";
        s.m_dHeight = 5.0;
        s.m_dRotation = 30.7;
    };
    messages->QueueAnswer(platform::IDNO);
    host.Dispatch(P(12, 10), 2);
    auto* ttf = dynamic_cast<CTavTextTTF*>(host.Added());
    ASSERT_NE(ttf, nullptr);
    // The angle of an outline text is a whole number and the fraction is cut off: 30.7 becomes 30,
    // where rounding would give 31.
    EXPECT_EQ(ttf->m_nRotation, 30);
    // The letters stay where the label's stood: on its insertion point.
    ExpectPoint(ttf->m_start, 10, 10);
    // The space between the two letters need not have a glyph of its own, so two is the least that
    // is accepted.
    ASSERT_GE(ttf->m_glyphs.size(), 2u);
    // The second I stands to the right of the first.
    rxyzcoord_record a{}, b{};
    ttf->m_glyphs.front()->GetMinCorner(a);
    ttf->m_glyphs.back()->GetMinCorner(b);
    EXPECT_GT(b.x - a.x, 0.1);

    // And back to a label, standing where the outlines stood.
    ModifyHost again;
    auto copy = ttf->Clone();
    // A count above 0 would make the pick refuse the text as being in use, so it is set to 0
    // whatever the clone brought along.
    copy->SetRefCount(0);
    CTavEntity* kept = copy.get();
    again.drawing.AddEntityWithUndo(std::move(copy), 0xFF, 0);
    again.dialogs.editText = [](CTextTTFSettings& s) {
        s.m_nMachinable = 0;
        s.m_dRotation = 0;
    };
    messages->QueueAnswer(platform::IDNO);
    rxyzcoord_record on{};
    kept->GetMinCorner(on);
    // Set in advance so that the step takes the text itself, without depending on whether the
    // corner point hits one of its outlines.
    again.m_pChosenEntity = kept;
    again.Dispatch(on, 2);
    auto* label = dynamic_cast<CTavText*>(again.Added());
    ASSERT_NE(label, nullptr);
    // Only the height of the insertion point is compared with that of the outlines.
    EXPECT_NEAR(label->GetInsertionPoint().y, ttf->m_start.y, 1e-9);
}

}  // namespace modify_object_test
