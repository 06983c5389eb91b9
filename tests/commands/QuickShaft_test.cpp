// Quick shaft: the arrows, the pick of a direction and the alternating
// lines, each one undo step.
#include <gtest/gtest.h>

#include <vector>

#include "FakeHost.h"
#include "commands/CCoordinateEdit.h"
#include "commands/QuickShaftCommand.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"

namespace quick_shaft_test {

rxyzcoord_record P(double x, double y) { return {x, y, 0.0}; }

TEST(QuickShaft, ArrowPickUsesTheMainLinesOnlyAndTiesKeepTheEarlierArrow)
{
    FakeHost host;
    CEntityList shown;
    ASSERT_EQ(1, quickshaft::QuickShaft(host.drawing, shown, P(0, 0), P(0, 0), 20267, 1.0, 1));
    EXPECT_EQ(12, shown.GetCount());
    struct Case {
        rxyzcoord_record click;
        int code;
    } cases[] = {
        {P(30, 1.9), quickshaft::DIR_PLUS_X},
        {P(30, 2.0), quickshaft::NO_ARROW},     // exactly twice the aperture away
        {P(1, 1), quickshaft::DIR_PLUS_X},      // as near the +y arrow: the earlier one
        {P(-1.5, -30), quickshaft::DIR_MINUS_Y},
        {P(45, 8), quickshaft::NO_ARROW},       // on a head stroke only
    };
    for (const Case& c : cases) {
        FakeHost fresh;
        CEntityList arrows;
        quickshaft::QuickShaft(fresh.drawing, arrows, P(0, 0), P(0, 0), 20267, 1.0, 1);
        EXPECT_EQ(c.code, quickshaft::QuickShaft(fresh.drawing, arrows, c.click, c.click, 20267, 1.0, 2));
        const bool picked = c.code != quickshaft::NO_ARROW;
        EXPECT_EQ(picked ? 0 : 12, arrows.GetCount()) << "a picked direction takes the arrows away";
    }
}

// The arrows are shown while the direction is asked, never drawn: the
// drawing (its entities and its numbering) is as it was until the first
// line, whether the direction is picked or the command ends before.
TEST(QuickShaft, TheDirectionArrowsAreNeverPartOfTheDrawing)
{
    FakeHost host;
    host.snaps.aperture = 1.0;
    host.drawing.AddLineOnLayer(P(0, 40), P(10, 40), 20041, 1, 0);
    const unsigned nextId = host.drawing.GetNextId();
    const int undo = host.drawing.GetUndoCount();
    host.Start(quickshaft::kQuickShaft, quickshaft::QuickShaftStep);
    host.Dispatch(P(0, 0), 2);
    EXPECT_EQ(12, host.m_tempEntities.GetCount());
    EXPECT_EQ(1, host.drawing.GetCount());
    EXPECT_EQ(0, host.drawing.GetPickCount());
    EXPECT_EQ(nextId, host.drawing.GetNextId());
    host.Dispatch(P(30, 0.5), 2);
    EXPECT_EQ(0, host.m_tempEntities.GetCount());
    EXPECT_EQ(1, host.drawing.GetCount());
    EXPECT_EQ(nextId, host.drawing.GetNextId());
    EXPECT_EQ(undo, host.drawing.GetUndoCount());
    host.Dispatch(P(-50, 0), 1);
    EXPECT_EQ(2, host.drawing.GetCount()) << "the first line, and nothing else";
    EXPECT_EQ(undo + 1, host.drawing.GetUndoCount());
}

TEST(QuickShaft, LinesAlternateAndUndoTakesTheLastOneBack)
{
    FakeHost host;
    host.snaps.aperture = 1.0;
    host.Start(quickshaft::kQuickShaft, quickshaft::QuickShaftStep);
    host.Dispatch(P(0, 0), 2);
    host.Dispatch(P(60, 3), 2);  // beside the arrows: asked again
    EXPECT_EQ(1, host.step);
    host.Dispatch(P(30, 0.5), 2);
    EXPECT_EQ(50064u, host.bar.PromptId());
    host.Dispatch(P(-50, 0), 1);  // Z -50
    EXPECT_EQ(50065u, host.bar.PromptId());
    host.Dispatch(P(0, 20), 1);   // X 20
    std::vector<CTavEntity*> lines = host.Live();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(-50.0, EndOf(lines[0]).x);
    EXPECT_EQ(0.0, EndOf(lines[0]).y);
    EXPECT_EQ(-50.0, EndOf(lines[1]).x);
    EXPECT_EQ(20.0, EndOf(lines[1]).y);

    ASSERT_EQ(1, quickshaft::UndoQuickShaftLine(host));
    EXPECT_EQ(1u, host.Live().size());
    EXPECT_EQ(50065u, host.bar.PromptId());  // the same coordinate asked again
    EXPECT_EQ(-50.0, host.m_thirdPoint.x);
    host.Dispatch(P(0, 30), 1);
    ASSERT_EQ(2u, host.Live().size());
    EXPECT_EQ(30.0, EndOf(host.Live()[1]).y);
}

// The direction is clicked on an arrow: a pair typed while it is asked is
// refused (it would otherwise pick whatever arrow lies at that place), and
// the next click still picks the direction.
TEST(QuickShaft, ATypedPairIsNoDirection)
{
    platform::ScopedRecordingMessages messages;
    FakeHost host;
    host.snaps.aperture = 1.0;
    CCoordinateEdit edit(host.bar);
    CCoordinateEdit::Target target;
    target.command = quickshaft::kQuickShaft;
    target.dispatch = [&](const rxyzcoord_record& p) { host.Dispatch(p, 1); };
    host.Start(quickshaft::kQuickShaft, quickshaft::QuickShaftStep);
    edit.SetText("0,0");
    ASSERT_EQ(1, edit.OnEnterKey(target));
    EXPECT_EQ(50141u, host.bar.PromptId());
    EXPECT_FALSE(host.bar.PointEntry());
    EXPECT_TRUE(host.bar.SideEntry());
    edit.SetText("0,30");  // on the +Z arrow
    edit.OnEnterKey(target);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Invalid keyboard input"});
    EXPECT_EQ(1, host.step);
    EXPECT_EQ(12, host.m_tempEntities.GetCount()) << "the arrows stay";
    EXPECT_EQ(50141u, host.bar.PromptId());
    host.Dispatch(P(0.5, 30), 2);  // a click on the +X arrow
    EXPECT_EQ(50065u, host.bar.PromptId());
    EXPECT_EQ(host.bar.CoordinateAxis(), 'X');
    EXPECT_EQ(0, host.drawing.GetCount());
}

// Each line asks for one coordinate: the entry takes a single typed value
// for it (absolute, or added to the last end in relative mode), labelled
// with its axis.
TEST(QuickShaft, EachLineTakesOneTypedCoordinate)
{
    platform::ScopedRecordingMessages messages;
    FakeHost host;
    host.snaps.aperture = 1.0;
    CCoordinateEdit edit(host.bar);
    CCoordinateEdit::Target target;
    target.command = quickshaft::kQuickShaft;
    target.dispatch = [&](const rxyzcoord_record& p) { host.Dispatch(p, 1); };
    auto type = [&](const char* text) {
        edit.SetText(text);
        return edit.OnEnterKey(target);
    };
    host.Start(quickshaft::kQuickShaft, quickshaft::QuickShaftStep);
    host.Dispatch(P(0, 0), 2);
    host.Dispatch(P(30, 0.5), 2);
    EXPECT_TRUE(host.bar.ValueMode());
    EXPECT_EQ(host.bar.CoordinateAxis(), 'Z');
    EXPECT_EQ(host.bar.FieldLabelText(), "Z");
    EXPECT_EQ(1, type("-50"));
    EXPECT_EQ(host.bar.CoordinateAxis(), 'X');
    EXPECT_EQ(1, type("20"));
    host.bar.PressMode(CEntryBar::kRelative);
    EXPECT_EQ(host.bar.Mode(), CEntryBar::kRelative);
    EXPECT_EQ(host.bar.FieldLabelText(), "Z") << "Abs and Rel keep the axis label";
    EXPECT_EQ(1, type("-10"));
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();
    const std::vector<CTavEntity*> lines = host.Live();
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(-50.0, EndOf(lines[0]).x);
    EXPECT_EQ(20.0, EndOf(lines[1]).y);
    EXPECT_EQ(-60.0, EndOf(lines[2]).x) << "relative: 10 further along -Z";
    EXPECT_EQ(0, host.bar.PressMode(CEntryBar::kPolar)) << "no polar entry for one coordinate";
}

}  // namespace quick_shaft_test
