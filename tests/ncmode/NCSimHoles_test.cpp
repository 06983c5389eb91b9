// The drilling cycle records of an interpreted program.
#include <gtest/gtest.h>

#include "geometry/objects/patterns/RegisterPatterns.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/motions/CSMRapidMotion.h"
#include "ncmode/NCCycleOperations.h"
#include "platform/base/MessageService.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "NCModeTestSupport.h"

namespace detail_NCSimHoles_test {

using ncmodetest::Document;
using ncmodetest::RecordFile;

// Shared ground for tests that write records into a RecordFile, let doc read the bytes and then
// inspect the machining items that come out. SetUp puts a drill under tool number 7 and a turning
// tool under number 1, so the records can call either. Drill writes the records of one cycle but
// does not end it: each test that uses it adds the record that does. LivePatterns then tells what
// the reading left in the drawing.
class NCSimHoles : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPatternClasses();
        doc.Assign(7, std::make_unique<CToolDrill>());
        doc.Assign(1, std::make_unique<CToolExtZeza>());
    }
    // A drilling cycle at Z 2, X 0 with its words.
    void Drill(RecordFile& f, int depthReference, double finalDepth, double safeHeight)
    {
        f->Value(118, 2, 7.0);
        f.Motion(1, 3, 0.0, 2.0);
        f->Value(113, 4, 0.25);
        f->Drilling(151, 5, depthReference, 0);
        f->Value(181, 5, finalDepth);
        f->Value(182, 5, safeHeight);
        f->Value(183, 5, 0.1);
    }
    int LivePatterns() const
    {
        // An entity can be marked deleted and still be listed by the drawing, so only those whose
        // IsDeleted() is 0 are counted.
        int n = 0;
        for (const auto& entity : doc.drawing.Entities())
            n += entity->IsDeleted() == 0 ? 1 : 0;
        return n;
    }

    // Declared before doc, so it is constructed first and destroyed last and covers the document's
    // whole life.
    platform::ScopedRecordingMessages messages;
    Document doc;
};

TEST_F(NCSimHoles, ARapidCompletesTheHoleBeforeItsOwnMotion)
{
    RecordFile f;
    f.Header({7});
    Drill(f, 1, -25.0, 2.0);
    f.Motion(1, 6, 50.0, 10.0);
    f->Code(301);
    ASSERT_EQ(1, doc.Read(f.Bytes()));
    const auto items = doc.Items();
    // Guards the index below: size() is unsigned, so size() - 2 on a shorter list would wrap to a
    // huge value.
    ASSERT_GE(items.size(), 2u);
    const auto* drill = dynamic_cast<const CMachDrill*>(items[items.size() - 2]);
    ASSERT_NE(nullptr, drill);
    EXPECT_NE(nullptr, dynamic_cast<const CSMRapidMotion*>(items.back()));
    // With depth reference 1 the final depth stands alone: -25 gives 25, and the height of 2 is
    // not added. The feed is the cycle's own 0.1, not the 0.25 written ahead of it.
    EXPECT_DOUBLE_EQ(25.0, drill->m_dHoleDepth);
    EXPECT_DOUBLE_EQ(0.1, drill->m_dFeedRate);
    EXPECT_EQ(1u, drill->GetSelectedEntities().size());
    EXPECT_EQ(5, drill->GetNCLine());
}

TEST_F(NCSimHoles, DepthFromTheSafeHeightWithoutIncrementalDepth)
{
    RecordFile f;
    f.Header({7});
    Drill(f, 0, -25.0, 2.0);
    f->Line(15, 6);
    f->Code(301);
    ASSERT_EQ(1, doc.Read(f.Bytes()));
    const auto* drill = dynamic_cast<const CMachDrill*>(doc.Items().back());
    ASSERT_NE(nullptr, drill);
    // With depth reference 0 the safe height counts as well: 2 - (-25) = 27, where the same words
    // with reference 1 give 25.
    EXPECT_DOUBLE_EQ(27.0, drill->m_dHoleDepth);
}

TEST_F(NCSimHoles, LaterCyclesKeepTheProgrammedFeed)
{
    RecordFile f;
    f.Header({7, 1});
    Drill(f, 1, -25.0, 2.0);
    f->Line(15, 6);
    f->Value(118, 7, 1.0);
    f.Motion(1, 8, 50.0, 2.0);
    f->Count(201, 0);
    f->Value(251, 9, 40.0);
    f->Value(252, 9, -30.0);
    f->Line(355, 9);
    f->Code(301);
    ASSERT_EQ(1, doc.Read(f.Bytes()));
    const auto* pass = dynamic_cast<const CNCMachSinglePass*>(doc.Items().back());
    ASSERT_NE(nullptr, pass);
    // The 0.1 belongs to the drilling cycle alone. The turning pass after it must fall back to the
    // 0.25 written before the cycle.
    EXPECT_DOUBLE_EQ(0.25, pass->m_dRoughFeedRate);
}

TEST_F(NCSimHoles, EveryReadingReplacesTheHolePointsOfTheLastOne)
{
    RecordFile f;
    f.Header({7});
    Drill(f, 1, -25.0, 2.0);
    f->Line(15, 6);
    f->Code(301);
    const auto bytes = f.Bytes();
    ASSERT_EQ(1, doc.Read(bytes));
    EXPECT_EQ(1, LivePatterns());
    // The same bytes go into the same document again. A reading that kept the earlier points would
    // leave two live patterns and two ids.
    ASSERT_EQ(1, doc.Read(bytes));
    EXPECT_EQ(1, LivePatterns());
    EXPECT_EQ(1u, doc.patternIds.size());
}

TEST_F(NCSimHoles, FaceGrooveWithoutWidthBecomesAPeckDrill)
{
    RecordFile f;
    f.Header({7});
    f->Value(118, 2, 7.0);
    f.Motion(1, 3, 0.0, 3.0);
    f->Line(212, 4);
    simrec::Position z;
    z.line = 5;
    z.xyz[2] = -40.0;
    f->Position(274, z);
    f->Value(276, 5, 6.0);
    f->Line(355, 5);
    f->Code(301);
    ASSERT_EQ(1, doc.Read(f.Bytes()));
    const auto* peck = dynamic_cast<const CMachPeckDrill*>(doc.Items().back());
    ASSERT_NE(nullptr, peck);
    EXPECT_DOUBLE_EQ(6.0, peck->m_dPeckDepth);
    // Measured from the Z where the tool stands: 3 - (-40) = 43.
    EXPECT_DOUBLE_EQ(43.0, peck->m_dHoleDepth);
}

// A grooving cycle that only moves along the axis pecks a hole; one that
// moves in X, or a grooving tool off the axis, cuts a groove.
TEST_F(NCSimHoles, GroovingCyclesAlongTheAxisArePeckDrillings)
{
    // The drill pecks both on and off the axis, while the grooving tool at X 60 cuts a groove with
    // or without an end X.
    const struct {
        const char* name;
        int cycle;          // 211 or 212
        int toolNumber;     // 7 drill, 9 face grooving tool
        double startX;      // diameter
        double endX;        // programmed end X, or undefined
        bool pecks;
    } cases[] = {
        {"G74 on the axis without X", 211, 7, 0.0, simrec::kUndefined, true},
        {"G74 on the axis with X0", 211, 7, 0.0, 0.0, true},
        {"face grooving cycle on the axis", 212, 7, 0.0, simrec::kUndefined, true},
        {"a drill off the axis without X", 211, 7, 20.0, simrec::kUndefined, true},
        {"a grooving tool off the axis without X", 211, 9, 60.0, simrec::kUndefined, false},
        {"a grooving tool moving in X", 211, 9, 60.0, 40.0, false},
    };
    doc.Assign(9, std::make_unique<CToolFaceGroove>());
    for (const auto& c : cases) {
        RecordFile f;
        f.Header({7, 9});
        f->Value(118, 2, c.toolNumber);
        f.Motion(1, 3, c.startX, 3.0);
        f->Line(c.cycle, 4);
        simrec::Position end;
        end.line = 5;
        end.xyz[2] = -40.0;
        // A case without an end X gets no 273 record at all, which is how a cycle without an X
        // word looks to the reader.
        if (c.endX != simrec::kUndefined) {
            simrec::Position x;
            x.line = 5;
            x.xyz[0] = c.endX;
            f->Position(273, x);
        }
        f->Position(274, end);
        f->Value(275, 5, 2.0);
        f->Value(276, 5, 6.0);
        f->Line(355, 5);
        f->Code(301);
        // The recorder outlives the cases, so without this an "Invalid tool" message from one
        // would be blamed on the next.
        messages->clear();
        doc.Read(f.Bytes());
        const auto items = doc.Items();
        // Ends the test before back() is called on an empty list.
        ASSERT_FALSE(items.empty()) << c.name;
        const auto* peck = dynamic_cast<const CMachPeckDrill*>(items.back());
        EXPECT_EQ(c.pecks, peck != nullptr) << c.name;
        if (peck != nullptr) {
            EXPECT_DOUBLE_EQ(43.0, peck->m_dHoleDepth) << c.name;
        }
        for (const std::string& text : messages->texts()) {
            EXPECT_EQ(text.find("Invalid tool"), std::string::npos) << c.name << ": " << text;
        }
    }
}

}  // namespace detail_NCSimHoles_test
