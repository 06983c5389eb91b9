// The operation kind descriptors: every kind is found by its stored number,
// the stored values the subsystems read (defaults kind, pictures, post
// codes and names) keep theirs, and the turning traits and cuts the
// toolpaths ask for follow the kind.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/kinds/TurningCut.h"
#include "tools/model/OperationToolRules.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace operationkinds_test {

TEST(OperationKinds, EveryKindIsFoundByItsNumberAndNothingElse)
{
    std::set<int> seen;
    // Starting at 0 demands that the first kind is positive, and the strict comparison also
    // rejects a number that occurs twice.
    int previous = 0;
    for (const opkind::Descriptor& d : opkind::All()) {
        EXPECT_GT(d.kind, previous) << "kinds in order, each once";
        previous = d.kind;
        seen.insert(d.kind);
        // Addresses are compared, so Find must return the entry inside the table that All exposes
        // and not a copy. The loop variable has to stay a reference for the same reason.
        ASSERT_EQ(opkind::Find(d.kind), &d) << d.kind;
        EXPECT_GT(std::strlen(d.name), 0u) << d.kind;
    }
    // Adding or removing a kind means changing this count. As the kinds rise strictly, the size of
    // the set is also the number of entries in the table.
    EXPECT_EQ(seen.size(), 36u);
    // Command ids that make no operation, and numbers near the kinds.
    for (int number : {0, -1, 20191, 20234, 20210, 20170, 20179, 20438})
        EXPECT_EQ(opkind::Find(number), nullptr) << number;
}

TEST(OperationKinds, StoredValuesKeepTheirNumbers)
{
    // The expected values are written as plain numbers and not taken from the descriptors, so a
    // changed table entry shows up as a failure. Tree icon and simulation index need separate
    // columns because they can differ: kDrill has 90 and 0, kCentreDrill 97 and 5.
    struct Row {
        int kind;
        opkind::Family family;
        int defaultsKind, treeIcon, simulationIndex, postCode;
        const char* postName;
    };
    using F = opkind::Family;
    // Only 21 of the 36 kinds are listed, so a change to the stored values of another kind does
    // not fail here.
    const Row rows[] = {
        {opkind::kContourTurn, F::Turning, 73, 24, 24, 20208, ""},
        {opkind::kContourFace, F::Turning, 74, 25, 25, 20209, ""},
        {opkind::kContourTurnAlongPart, F::Turning, 77, 26, 26, 20207, ""},
        {opkind::kContourFaceAlongPart, F::Turning, 75, 27, 27, 20173, ""},
        {opkind::kPlainTurn, F::Turning, 80, 22, 22, 20171, ""},
        {opkind::kPlainFace, F::Turning, 79, 23, 23, 20172, ""},
        {opkind::kFinishTurn, F::Turning, 78, 28, 28, 20174, ""},
        {opkind::kFinishFace, F::Turning, 76, 29, 29, 20175, ""},
        {opkind::kGrooveRadial, F::Turning, 83, 30, 30, 20176, ""},
        {opkind::kGrooveFace, F::Turning, 81, 31, 31, 20177, ""},
        {opkind::kThread, F::Turning, 85, 33, 33, 20178, ""},
        {opkind::kParting, F::Turning, 84, 32, 32, 0, ""},
        {opkind::kDrill, F::Hole, 62, 90, 0, 20082, "ID_HOLE_DRILL"},
        {opkind::kPeckDrill, F::Hole, 63, 91, 1, 20083, "ID_HOLE_PECKDRILL"},
        {opkind::kCentreDrill, F::Hole, 96, 97, 5, 20436, ""},
        {opkind::kCountersink, F::Hole, 65, 5, 5, 20068, "ID_HOLE_COUNTERSINK"},
        {opkind::kCombinationHole, F::Hole, 68, 4, 4, 0, "ID_COMBINATION_HOLE"},
        {opkind::kBackSpotface, F::Hole, -1, 7, 7, 20067, ""},
        {opkind::kHelicalBore, F::Hole, -1, -1, 6, 0, ""},
        {opkind::kPocket, F::Milling, -1, 13, 13, 0, "ID_POCKET"},
        {opkind::kEngrave, F::Milling, -1, -1, -1, 0, "ID_MILLING_ENGRAVE"},
    };
    for (const Row& r : rows) {
        const opkind::Descriptor* d = opkind::Find(r.kind);
        // Stops before the pointer is used if a kind has gone from the table.
        ASSERT_NE(d, nullptr) << r.kind;
        EXPECT_EQ(d->family, r.family) << r.kind;
        EXPECT_EQ(d->defaultsKind, r.defaultsKind) << r.kind;
        EXPECT_EQ(d->treeIcon, r.treeIcon) << r.kind;
        EXPECT_EQ(d->simulationIndex, r.simulationIndex) << r.kind;
        EXPECT_EQ(d->postOperationCode, r.postCode) << r.kind;
        // Converting to std::string compares the text; two character pointers would be compared by
        // address.
        EXPECT_EQ(std::string(d->postName), r.postName) << r.kind;
    }
}

TEST(OperationKinds, TurningTraitsAndCutsFollowTheKind)
{
    using Cut = CContour::TurningCut;
    // The four flags do not settle the cut alone: kContourTurn and kGrooveRadial both have none of
    // them set, yet one gives Turn and the other Other. Where flags are set they combine, as in
    // facing with along giving FaceAlong.
    struct Row {
        int kind;
        bool facing, along, finishing, plain;
        Cut cut;
    };
    // The last row, 20191, is a number Find does not know. Has must answer false and TurningCutOf
    // must answer Other for it, so callers can pass any operation number without looking it up
    // first.
    const Row rows[] = {
        {opkind::kContourTurn, false, false, false, false, Cut::Turn},
        {opkind::kContourFace, true, false, false, false, Cut::Face},
        {opkind::kContourTurnAlongPart, false, true, false, false, Cut::TurnAlong},
        {opkind::kContourFaceAlongPart, true, true, false, false, Cut::FaceAlong},
        {opkind::kFinishTurn, false, false, true, false, Cut::FinishTurn},
        {opkind::kFinishFace, true, false, true, false, Cut::FinishFace},
        {opkind::kPlainTurn, false, false, false, true, Cut::PlainTurn},
        {opkind::kPlainFace, true, false, false, true, Cut::PlainFace},
        {opkind::kGrooveRadial, false, false, false, false, Cut::Other},
        {opkind::kThread, false, false, false, false, Cut::Other},
        {opkind::kDrill, false, false, false, false, Cut::Other},
        {20191, false, false, false, false, Cut::Other},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(opkind::Has(r.kind, opkind::kFacing), r.facing) << r.kind;
        EXPECT_EQ(opkind::Has(r.kind, opkind::kAlongPart), r.along) << r.kind;
        EXPECT_EQ(opkind::Has(r.kind, opkind::kFinishing), r.finishing) << r.kind;
        EXPECT_EQ(opkind::Has(r.kind, opkind::kPlain), r.plain) << r.kind;
        EXPECT_EQ(opkind::TurningCutOf(r.kind), r.cut) << r.kind;
    }
}

TEST(OperationKinds, EachKindTakesItsToolFamily)
{
    // The tools stay as constructed, with no dimensions set, so acceptance has to follow from the
    // type of tool.
    CToolExtZeza external;
    CToolIntZeza internal;
    CToolExtGroove groove;
    CToolExtThread thread;
    CToolDrill drill;
    struct Row {
        int kind;
        bool external, internal, groove, thread, drill;
    };
    const Row rows[] = {
        {opkind::kContourTurn, true, true, false, false, false},
        {opkind::kPlainFace, true, true, false, false, false},
        {opkind::kGrooveRadial, false, false, true, false, false},
        {opkind::kParting, false, false, true, false, false},
        {opkind::kThread, false, false, false, true, false},
        {opkind::kDrill, false, false, false, false, true},
    };
    // Every tool is tried against every row, so refusals are checked as well as matches. The
    // contour and plain turning kinds here take both the external and the internal tool, the
    // others exactly one of the five.
    for (const Row& r : rows) {
        // A row must name a kind from the table, because Find answers null for other numbers and
        // the result is dereferenced at once.
        const opkind::Descriptor& d = *opkind::Find(r.kind);
        EXPECT_EQ(d.AcceptsTool(external), r.external) << r.kind;
        EXPECT_EQ(d.AcceptsTool(internal), r.internal) << r.kind;
        EXPECT_EQ(d.AcceptsTool(groove), r.groove) << r.kind;
        EXPECT_EQ(d.AcceptsTool(thread), r.thread) << r.kind;
        EXPECT_EQ(d.AcceptsTool(drill), r.drill) << r.kind;
    }
    // The order of the classes counts, as vectors are compared element by element. The outer
    // parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(opkind::Find(opkind::kThread)->SheetToolClasses(), (std::vector<int>{26, 27, 28}));
}

// The tool selection keeps the defaults kind of its default tools beside
// the classes; it must be the kind's own.
TEST(OperationKinds, TheToolSelectionRowAgreesWithTheKind)
{
    // Going through the whole table means that a new kind also needs a row in the tool selection.
    for (const opkind::Descriptor& d : opkind::All()) {
        const toolselection::OperationToolRule* rule = d.ToolRule();
        ASSERT_NE(rule, nullptr) << d.kind;
        EXPECT_EQ(rule->kind, d.kind);
        EXPECT_EQ(rule->defaultsKind, d.defaultsKind) << d.kind;
        // Comparing with the condition itself checks both directions: the flag must be set for
        // these three kinds and clear for the rest, so kContourFace, for example, must have it
        // off.
        EXPECT_EQ(rule->uprightExternalOnly,
                  d.kind == opkind::kContourTurn || d.kind == opkind::kContourTurnAlongPart ||
                      d.kind == opkind::kFinishTurn)
            << d.kind;
    }
}

}  // namespace operationkinds_test
