// The constructions run in the main view: started from the command table,
// objects picked by clicks, values typed into the entry edit, candidates
// drawn over the view and gone once the command ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include <string>

#include "commands/CCoordinateEdit.h"
#include "common/FixedTextDC.h"
#include "geometry/entities/CTavArc.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "commands/ui/DrawCommandsUi.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandHost.h"

namespace constructionviewtest {

// Runs drawing constructions through the view by command number and checks the drawing, the
// messages and the preview afterwards. A test puts source entities straight into the document,
// starts a command, hands it world points as clicks, and gives values through the entry bar or as
// key events. The view's current command and step show how far the construction has come, and the
// live entities and undo count show what it left.
class ConstructionView : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.Job().Drawing().ResetLayers();
        view.SetDocument(&document);
        view.m_nWorkingMode = 0;
        view.m_bSnap = 0;
    }
    // Command and step are copied into the target when this is called, so call it only after the
    // clicks that lead to the value prompt.
    void Type(const std::string& text)
    {
        CCoordinateEdit edit(view.CommandHost().EntryBar());
        CCoordinateEdit::Target target;
        target.dispatch = [this](const rxyzcoord_record& p) { view.DispatchPickedPoint(p, nullptr, 1); };
        target.command = view.m_nCurrentCommand;
        target.step = view.m_nStep;
        edit.SetText(text);
        edit.Enter(target);
    }
    // Goes into the drawing without a command, and so does not add to the undo count the tests
    // check.
    CTavArc* Circle(double cx, double cy, double r)
    {
        arctype_record a;
        a.cx = cx;
        a.cy = cy;
        a.radius = r;
        a.start_angle = 0;
        a.end_angle = 360;
        return document.Job().Drawing().AddArcOnLayer(a, 0, 0, 0);
    }
    // Deleted entities stay in the list with a flag, so its size alone would count too many.
    int Live()
    {
        int n = 0;
        for (auto& e : document.Job().Drawing().Entities())
            n += !e->IsDeleted();
        return n;
    }
    // Looks only at the last live entity: an arc followed by a live line gives null.
    const CTavArc* LastArc()
    {
        const CTavEntity* last = nullptr;
        for (auto& e : document.Job().Drawing().Entities())
            if (!e->IsDeleted())
                last = e.get();
        return last && last->GetType() == ENTITY_ARC ? static_cast<const CTavArc*>(last) : nullptr;
    }

    // Members are destroyed in reverse order, so the view goes before the document it points to,
    // and both go before the message recorder and the folders.
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
};

TEST_F(ConstructionView, ParallelCircleByClicksAndTypedDistances)
{
    Circle(0, 0, 10);
    ASSERT_EQ(view.OnCommand(20169), 1);
    EXPECT_EQ(view.CommandHost().EntryBar().PromptId(), 50059u);
    EXPECT_FALSE(view.CommandHost().EntryBar().PointEntry());
    view.DispatchPickedPoint({10.01, 0, 0}, nullptr, 2);
    ASSERT_EQ(view.m_nStep, 1);
    view.DispatchPickedPoint({1, 0, 0}, nullptr, 2);
    EXPECT_TRUE(view.CommandHost().EntryBar().ValueMode());
    // The side point (1, 0) lies inside the circle, so a distance of 10 would leave radius 10 - 10
    // = 0. The value is refused and the command stays at step 2.
    Type("10");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{platform::LoadString(40080)});
    EXPECT_EQ(view.m_nStep, 2);
    view.OnDone();
    EXPECT_EQ(Live(), 1);

    ASSERT_EQ(view.OnCommand(20169), 1);
    view.DispatchPickedPoint({10.01, 0, 0}, nullptr, 2);
    view.DispatchPickedPoint({20, 0, 0}, nullptr, 2);
    // From outside the same circle the distance is added: 10 + 5 = 15.
    Type("5");
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    ASSERT_NE(LastArc(), nullptr);
    EXPECT_NEAR(LastArc()->GetRadius(), 15, 1e-9);
    EXPECT_EQ(document.Job().Drawing().GetUndoCount(), 1);
}

TEST_F(ConstructionView, EscapeWhileArcsAreOfferedLeavesNothingInTheShownView)
{
    view.resize(400, 300);
    view.show();
    // Gives up after 50 rounds without failing, so a missing context shows only in what follows.
    for (int i = 0; i < 50 && !view.HasContext(); ++i)
        QApplication::processEvents();
    view.OnInitialUpdate();
    view.m_nFocusState = 1;
    document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {20, 0, 0}, 0, 0, 0);
    document.Job().Drawing().AddLineOnLayer({0, 0, 0}, {0, 20, 0}, 0, 0, 0);
    ASSERT_EQ(view.OnCommand(20149), 1);
    view.DispatchPickedPoint({15, 0, 0}, nullptr, 2);
    view.DispatchPickedPoint({0, 15, 0}, nullptr, 2);
    ASSERT_EQ(view.m_nStep, 2);
    // The digit travels as the event's text; its key code is 0.
    for (QChar c : QString("5")) {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&view, &event);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(QChar(13)));
    QApplication::sendEvent(&view, &enter);
    ASSERT_EQ(view.m_nStep, 3);
    EXPECT_EQ(view.CommandHost().m_tempEntities.GetCount(), 2);
    EXPECT_EQ(view.m_nMarkCount, 2) << "the two tangent points";
    // Paints the offered arcs once, so that Escape has to clear candidates already drawn.
    view.repaint();
    QApplication::processEvents();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &escape);
    EXPECT_EQ(view.m_nCurrentCommand, -1);
    EXPECT_EQ(view.CommandHost().m_tempEntities.GetCount(), 0);
    EXPECT_EQ(Live(), 2);
    EXPECT_EQ(document.Job().Drawing().GetUndoCount(), 0);
    EXPECT_TRUE(messages->shown().empty());
}

// Counts segments by their LineTo calls.
class CountingDC : public tavotest::FixedTextDC {
public:
    void LineTo(int, int) override { ++lines; }
    int lines = 0;
};

TEST_F(ConstructionView, ThePreviewDrawsTheArcOfTheRuleWithItsLineAndTheTwoPointCircleAlone)
{
    const auto drawArcPreview = [this](platform::DeviceContext* dc, const rxyzcoord_record& to) {
        commands::Registry().FindRubberBand(drawcommandsui::kArcPreviewBand)(view.Context(), dc, to);
    };
    // The lambda calls what it finds without a check, so this must come before its first use.
    ASSERT_NE(commands::Registry().FindRubberBand(drawcommandsui::kArcPreviewBand), nullptr);
    view.m_nArcResolution = 24;
    ASSERT_EQ(view.OnCommand(20144), 1);
    view.DispatchPickedPoint({10, 0, 0}, nullptr, 2);
    EXPECT_EQ(view.m_nRubberBand, 1);
    view.DispatchPickedPoint({0, 10, 0}, nullptr, 2);
    EXPECT_EQ(view.m_nRubberBand, 2);
    CountingDC arc;
    // (10, 0), (0, 10) and (-10, 0) lie on the circle of radius 10 about the origin: 24 segments
    // plus one line.
    drawArcPreview(&arc, {-10, 0, 0});
    EXPECT_EQ(arc.lines, 1 + 24);
    CountingDC collinear;
    // All three points satisfy x + y = 10, so only the line remains.
    drawArcPreview(&collinear, {20, -10, 0});
    EXPECT_EQ(collinear.lines, 1) << "no circle through three points on a line";
    view.OnDone();

    ASSERT_EQ(view.OnCommand(20052), 1);
    view.DispatchPickedPoint({0, 0, 0}, nullptr, 2);
    // One pick is enough here, where the arc needed two to reach this value.
    EXPECT_EQ(view.m_nRubberBand, 2);
    CountingDC circle;
    drawArcPreview(&circle, {10, 0, 0});
    EXPECT_EQ(circle.lines, 24);
}

}  // namespace constructionviewtest
