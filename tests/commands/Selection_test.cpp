// The shared object pick, Select all and Deselect.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "commands/Selection.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"

namespace selectiontest {

class SelectionHost : public FakeHost {
public:
    // Keeps the candidates instead of opening a dialog, so a test can count what an ambiguous pick
    // offered.
    void ShowSelectObject(const std::vector<CTavEntity*>& c) override { shownCandidates = c; }
    std::vector<CTavEntity*> shownCandidates;
};

class SelectionTest : public ::testing::Test {
protected:
    CTavEntity* Line(double x1, double y1, double x2, double y2, int layer = 0)
    {
        return host.drawing.AddLineOnLayer({x1, y1, 0}, {x2, y2, 0}, 20041, 0, layer);
    }
    SelectionHost host;
    platform::ScopedRecordingMessages messages;
};

TEST_F(SelectionTest, SelectAllSkipsBlankPartHiddenAndSelectedObjects)
{
    CTavEntity* free = Line(0, 0, 10, 0);
    Line(0, 1, 10, 1, CEntityList::LAYER_BLANK);
    Line(0, 2, 10, 2, CEntityList::LAYER_PART);
    CTavEntity* fixture = Line(0, 3, 10, 3, CEntityList::LAYER_FIXTURE);
    host.drawing.GetLayer(CEntityList::LAYER_FIXTURE)->SetVisible(0);
    CTavEntity* already = Line(0, 4, 10, 4);
    host.drawing.AddToSelection(already, 255, nullptr);
    // The result counts newly selected objects. Of the five lines, those on the blank, part and
    // hidden fixture layers and the one selected earlier drop out, leaving 1. The pick count is 2
    // because the earlier selection stays.
    EXPECT_EQ(selection::SelectAll(host.drawing, 255), 1);
    EXPECT_TRUE(free->IsSelected());
    EXPECT_FALSE(fixture->IsSelected());
    EXPECT_EQ(host.drawing.GetPickCount(), 2);
}

TEST_F(SelectionTest, PickTakesOneObjectOrAsksAmongSeveral)
{
    // With this reach a pick at y 0.1 finds the line at y 0, while one at y 9 finds nothing.
    host.snaps.aperture = 1.0;
    CTavEntity* a = Line(0, 0, 10, 0);
    host.step = 1;
    selection::PickRule lines;
    lines.typeMask = 1;
    EXPECT_EQ(selection::PickOne(host, {5, 0.1, 0}, lines), a);
    EXPECT_EQ(host.step, 1);
    // Nothing near: the step is asked again.
    EXPECT_EQ(selection::PickOne(host, {5, 9, 0}, lines), nullptr);
    // A pick without a result takes the step back by one, which is why step is set to 1 again
    // before the later picks.
    EXPECT_EQ(host.step, 0);
    // Two overlapping objects: the dialog gets both; its choice is taken next time.
    CTavEntity* b = Line(0, 0, 10, 0);
    host.step = 1;
    EXPECT_EQ(selection::PickOne(host, {5, 0.1, 0}, lines), nullptr);
    EXPECT_EQ(host.shownCandidates.size(), 2u);
    host.step = 1;
    host.m_pChosenEntity = b;
    // The point lies on both lines, so b can only come from m_pChosenEntity. The pick also clears
    // that field, so one choice does not answer a second pick.
    EXPECT_EQ(selection::PickOne(host, {0, 0, 0}, lines), b);
    EXPECT_EQ(host.m_pChosenEntity, nullptr);
    // A wrong type gives the command's message.
    lines.typeMask = 2;
    lines.typeMessage = 40097;
    host.step = 1;
    // No line is at y 10 yet, so this is a plain miss. The same point after the next line is added
    // is a hit of the wrong type. The single message expected at the end shows that misses and
    // overlaps stay silent.
    EXPECT_EQ(selection::PickOne(host, {5, 9.9, 0}, lines), nullptr);
    host.drawing.AddLineOnLayer({0, 10, 0}, {10, 10, 0}, 20041, 0, 0);
    host.step = 1;
    EXPECT_EQ(selection::PickOne(host, {5, 9.9, 0}, lines), nullptr);
    ASSERT_EQ(messages->shown().size(), 1u);
}

TEST_F(SelectionTest, DeselectTakesAnObjectOutAndRefusesUnselectedOnes)
{
    host.snaps.aperture = 1.0;
    CTavEntity* a = Line(0, 0, 10, 0);
    CTavEntity* b = Line(0, 5, 10, 5);
    host.drawing.AddToSelection(a, 255, nullptr);
    host.Start(selection::kDeselect, &selection::DeselectStep);
    host.Dispatch({5, 0.1, 0}, 2);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(host.drawing.GetPickCount(), 0);
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(host.bar.PromptId(), 50020u);
    EXPECT_EQ(host.command, selection::kDeselect);  // it runs until Done
    // The line b is within reach but was never selected, so it counts as nothing found. The step
    // stays at 0 for another pick.
    host.Dispatch({5, 5.1, 0}, 2);
    EXPECT_FALSE(b->IsSelected());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last()->text, "No object found");
    EXPECT_EQ(host.step, 0);
}

}  // namespace selectiontest
