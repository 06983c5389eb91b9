/*
 * Checks that hole operations survive the archive and that their values are filled, passed on and
 * computed as expected. The archive test builds each listed operation with non-default values,
 * writes it, and reads it back three ways: whole, cut down to an older version's layout, and with
 * its end missing. The table in Cases drives that loop, and FillBase and CheckBase must agree on
 * the shared values. The remaining tests look at the byte layout, the ownership of entity lists,
 * the source of defaults, the variables sent to a post, and the finish bore's spindle speed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavPoint.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"
#include "machining/holes/RegisterHoleClasses.h"
#include "platform/base/Archive.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_holeArchiveTest {

// Every class, filled with values that differ from the constructor's.
struct ClassCase {
    // Must be the class name exactly as the archive writes it: AsOlderVersion uses its length to
    // find where the class record ends.
    const char* name;
    // Gives a new object at each call, held by the base type; the archive has to restore the
    // concrete class by itself.
    std::function<std::unique_ptr<CMachHoleMachining>()> make;
    // Bytes at the end of the archive that a file of the older version
    // lacks, and that version.
    std::size_t gatedBytes;
    // Also decides how much AsOlderVersion takes out of the common part: 16 bytes at version 1, 8
    // at versions 2 to 4, none from 5 on.
    unsigned oldVersion;
    // Checks a read object; old: it came from the older version.
    std::function<void(const CMachHoleMachining&, bool old)> check;
};

// Sets the values shared by all hole operations. CheckBase holds the same literals, so a change
// here needs the same change there, and the name must also match the one in CommonPartSize.
void FillBase(CMachHoleMachining& op)
{
    op.SetName("Hole op");
    op.m_dWorkSurfaceZ = -1.5;
    op.m_dReturnZ = 20.0;
    op.SetSpindleSpeedLimit(2500.0);
    op.SetNoCycle(1);
    op.SetCoordinateMode(1);
    op.m_dCuttingSpeed = 80.0;
    op.m_dFeedRate = 0.12;
    op.m_dHoleDepth = 14.0;
    op.m_dSafeApproach = 2.5;
    op.m_nApproachMode = 1;
    // Two selected entities, 7 and 9, of which only 7 has an omitted point, so the check can tell
    // an omitted point from the same point id on another entity.
    CSelectedEntityList selected;
    selected.push_back(std::make_unique<CSelectedEntity>(7, 0));
    selected.push_back(std::make_unique<CSelectedEntity>(9, 2));
    COmittedEntityList omitted;
    auto left = std::make_unique<COmittedEntity>(7, 0);
    left->AddOmittedId(12);
    omitted.push_back(std::move(left));
    // The lists are locals that end with this function; the operation keeps clones of them, so
    // nothing dangles.
    op.SetEntityLists(selected, omitted, nullptr);
}

// Compares a read operation with the values of FillBase. Doubles are compared exactly, with no
// tolerance, because the archive has to give back the same bits. An ASSERT in here leaves only
// this function, not the calling test.
void CheckBase(const CMachHoleMachining& op, bool old, unsigned oldVersion)
{
    EXPECT_EQ(op.GetName(), "Hole op");
    EXPECT_EQ(op.m_dWorkSurfaceZ, -1.5);
    EXPECT_EQ(op.m_dReturnZ, 20.0);
    // Only version 1 lacks the limit, so a version 1 CMachDrill reads 0.0 while a version 2
    // CMachPeckDrill still reads 2500.0.
    EXPECT_EQ(op.GetSpindleSpeedLimit(), old && oldVersion < 2 ? 0.0 : 2500.0);
    EXPECT_EQ(op.GetNoCycle(), 1);
    EXPECT_EQ(op.GetCoordinateMode(), 1);
    EXPECT_EQ(op.m_dCuttingSpeed, 80.0);
    EXPECT_EQ(op.m_dFeedRate, 0.12);
    EXPECT_EQ(op.m_dHoleDepth, 14.0);
    EXPECT_EQ(op.m_dSafeApproach, 2.5);
    EXPECT_EQ(op.m_nApproachMode, 1);
    // The size has to be asserted before the indexing below, which would otherwise run past the
    // end of a short list.
    ASSERT_EQ(op.GetSelectedEntities().size(), 2u);
    EXPECT_EQ(op.GetSelectedEntities()[1]->GetEntityId(), 9);
    EXPECT_EQ(op.GetSelectedEntities()[1]->GetSecondWord(), 2);
    ASSERT_EQ(op.GetOmittedEntities().size(), 1u);
    // Point 12 is omitted on entity 7 only: point 13 of the same entity and point 12 of entity 9
    // both stay included.
    EXPECT_EQ(op.IsPointIncluded(7, 12), 0);
    EXPECT_EQ(op.IsPointIncluded(7, 13), 1);
    EXPECT_EQ(op.IsPointIncluded(9, 12), 1);
    // Working state of a generation is not archived.
    EXPECT_EQ(op.m_ptFirstHole.x, CMachHoleMachining::kUnset);
}

// Builds a T with the shared values first and the class's own after them, so a fill may override a
// shared one. Callers name T explicitly, since it can't be deduced from a lambda passed for a
// std::function.
template <class T>
std::unique_ptr<CMachHoleMachining> Filled(const std::function<void(T&)>& fill)
{
    auto op = std::make_unique<T>();
    FillBase(*op);
    fill(*op);
    return op;
}

// Builds the table for the archive test. Each entry gives, in the order of the ClassCase fields,
// the name, the maker, the gated byte count, the older version and the check. The static_cast in a
// check is valid only because maker and check name the same class. A new archived field at the end
// of a class changes its gated byte count as well as its maker and check.
std::vector<ClassCase> Cases()
{
    std::vector<ClassCase> cases;
    // Nothing in this class's own part depends on the version, so its tip depth is expected from
    // the old file too; only the common part shrinks.
    cases.push_back({"CMachDrill",
                     [] { return Filled<CMachDrill>([](CMachDrill& o) { o.m_dToolTipDepth = 11.5; }); },
                     0, 1, [](const CMachHoleMachining& op, bool) {
                         EXPECT_EQ(static_cast<const CMachDrill&>(op).m_dToolTipDepth, 11.5);
                     }});
    cases.push_back({"CMachPeckDrill",
                     [] {
                         return Filled<CMachPeckDrill>([](CMachPeckDrill& o) {
                             o.m_dToolTipDepth = 10.0;
                             o.m_dPeckDepth = 3.0;
                             o.m_dPeckReduction = 0.2;
                             o.m_dDwellAtBottom = 0.5;
                             o.m_dRetractAfterPeck = 1.0;
                             o.m_nDwellUnit = 1;
                             // Set to a value other than 0 on purpose, so that the 0.0 expected
                             // after reading shows that this field is not archived.
                             o.m_dDwellSeconds = 9.0;
                         });
                     },
                     4, 2, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachPeckDrill&>(base);
                         EXPECT_EQ(o.m_dToolTipDepth, 10.0);
                         EXPECT_EQ(o.m_dPeckDepth, 3.0);
                         EXPECT_EQ(o.m_dPeckReduction, 0.2);
                         EXPECT_EQ(o.m_dDwellAtBottom, 0.5);
                         EXPECT_EQ(o.m_dRetractAfterPeck, 1.0);
                         // The unit is the 4 gated bytes at the end: a version 2 file ends before
                         // it, and the constructor's 0 remains.
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                         EXPECT_EQ(o.m_dDwellSeconds, 0.0);
                     }});
    cases.push_back({"CMachDeepDrill",
                     [] {
                         return Filled<CMachDeepDrill>([](CMachDeepDrill& o) {
                             o.m_dToolTipDepth = 30.0;
                             o.m_dPeckDepth = 5.0;
                             o.m_dPeckReduction = 0.1;
                             o.m_dDwellAtStart = 0.25;
                             o.m_dDwellAtBottom = 0.75;
                             o.m_nDwellUnit = 1;
                             o.m_nDwellAtStartUnit = 1;
                         });
                     },
                     8, 2, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachDeepDrill&>(base);
                         EXPECT_EQ(o.m_dToolTipDepth, 30.0);
                         EXPECT_EQ(o.m_dPeckDepth, 5.0);
                         EXPECT_EQ(o.m_dPeckReduction, 0.1);
                         EXPECT_EQ(o.m_dDwellAtStart, 0.25);
                         EXPECT_EQ(o.m_dDwellAtBottom, 0.75);
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                         EXPECT_EQ(o.m_nDwellAtStartUnit, old ? 0 : 1);
                     }});
    cases.push_back({"CMachBore",
                     [] {
                         return Filled<CMachBore>([](CMachBore& o) {
                             o.m_dDwellAtBottom = 1.25;
                             o.m_nDwellUnit = 1;
                         });
                     },
                     4, 1, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachBore&>(base);
                         EXPECT_EQ(o.m_dDwellAtBottom, 1.25);
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                     }});
    cases.push_back({"CMachCombinationHole",
                     [] {
                         return Filled<CMachCombinationHole>([](CMachCombinationHole& o) {
                             o.m_dChamferDiameter = 9.0;
                             o.m_dToolTipDepth = 12.0;
                             o.m_bSeparateStepSpeeds = 1;
                             // Eight different values, 10.0 to 17.0, let the check see from the
                             // value alone which slot an accessor reads.
                             for (int i = 0; i < 8; ++i)
                                 o.m_dStepValues[i] = 10.0 + i;
                             o.m_dDwellAtBottom = 2.0;
                             o.m_nDwellUnit = 1;
                         });
                     },
                     4, 1, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachCombinationHole&>(base);
                         EXPECT_EQ(o.m_dChamferDiameter, 9.0);
                         EXPECT_EQ(o.m_dToolTipDepth, 12.0);
                         EXPECT_EQ(o.m_bSeparateStepSpeeds, 1);
                         // Step 2's cutting speed comes from the first slot, 10.0, and step 5's
                         // feed rate from the last, 17.0, so the step number is not itself the
                         // index into the array.
                         EXPECT_EQ(o.GetStepCuttingSpeed(2), 10.0);
                         EXPECT_EQ(o.GetStepFeedRate(5), 17.0);
                         EXPECT_EQ(o.m_dDwellAtBottom, 2.0);
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                     }});
    cases.push_back({"CMachCounterBore",
                     [] {
                         return Filled<CMachCounterBore>([](CMachCounterBore& o) {
                             o.m_dToolTipDepth = 6.0;
                             o.m_dDwellAtBottom = 0.5;
                             o.m_nDwellUnit = 1;
                         });
                     },
                     4, 2, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachCounterBore&>(base);
                         EXPECT_EQ(o.m_dToolTipDepth, 6.0);
                         EXPECT_EQ(o.m_dDwellAtBottom, 0.5);
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                     }});
    cases.push_back({"CMachCounterSink",
                     [] {
                         return Filled<CMachCounterSink>([](CMachCounterSink& o) {
                             o.m_dToolTipDepth = 2.0;
                             o.m_dDwellAtBottom = 0.3;
                             o.m_nDwellUnit = 1;
                         });
                     },
                     4, 1, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachCounterSink&>(base);
                         EXPECT_EQ(o.m_dToolTipDepth, 2.0);
                         EXPECT_EQ(o.m_dDwellAtBottom, 0.3);
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                     }});
    cases.push_back({"CMachCenterDrill",
                     [] {
                         return Filled<CMachCenterDrill>([](CMachCenterDrill& o) {
                             o.m_dToolTipDepth = 2.5;
                             o.m_dDwellAtBottom = 0.4;
                             o.m_nDwellUnit = 1;
                         });
                     },
                     0, 1, [](const CMachHoleMachining& base, bool) {
                         const auto& o = static_cast<const CMachCenterDrill&>(base);
                         EXPECT_EQ(o.m_dToolTipDepth, 2.5);
                         EXPECT_EQ(o.m_dDwellAtBottom, 0.4);
                         // No version test: an old file still carries the unit.
                         EXPECT_EQ(o.m_nDwellUnit, 1);
                     }});
    cases.push_back({"CMachFinishBore",
                     [] {
                         return Filled<CMachFinishBore>([](CMachFinishBore& o) {
                             o.m_dLateralShift = 0.7;
                             o.m_dBoreDiameter = 24.0;
                             o.m_dRadialShift = 0.2;
                             o.m_nDwellUnit = 1;
                             o.m_dDwellAtBottom = 1.5;
                         });
                     },
                     12, 7, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachFinishBore&>(base);
                         // The maker sets 0.7, yet 0.0 is expected from the new file as well as
                         // the old one: the lateral shift is not archived.
                         EXPECT_EQ(o.m_dLateralShift, 0.0);
                         EXPECT_EQ(o.m_dBoreDiameter, 24.0);
                         EXPECT_EQ(o.m_dRadialShift, 0.2);
                         // The gated 12 bytes are the unit (4) and the dwell (8), so both are
                         // missing from a version 7 file. At that version nothing is taken from
                         // the common part.
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                         EXPECT_EQ(o.m_dDwellAtBottom, old ? 0.0 : 1.5);
                     }});
    cases.push_back({"CMachReam",
                     [] {
                         return Filled<CMachReam>([](CMachReam& o) {
                             o.m_dDwellAtBottom = 0.6;
                             o.m_dRetractFeedRate = 0.5;
                             o.m_nDwellUnit = 1;
                         });
                     },
                     4, 2, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachReam&>(base);
                         EXPECT_EQ(o.m_dDwellAtBottom, 0.6);
                         EXPECT_EQ(o.m_dRetractFeedRate, 0.5);
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                     }});
    cases.push_back({"CMachTap",
                     [] {
                         return Filled<CMachTap>([](CMachTap& o) {
                             o.m_nDwellUnit = 1;
                             o.m_dDwellAtBottom = 0.9;
                             o.m_bRigidTapping = 1;
                         });
                     },
                     16, 7, [](const CMachHoleMachining& base, bool old) {
                         const auto& o = static_cast<const CMachTap&>(base);
                         // The gated 16 bytes are the unit (4), the dwell (8) and the rigid
                         // tapping flag (4), so an old file leaves all three of the values set by
                         // the maker at 0.
                         EXPECT_EQ(o.m_nDwellUnit, old ? 0 : 1);
                         EXPECT_EQ(o.m_dDwellAtBottom, old ? 0.0 : 0.9);
                         EXPECT_EQ(o.m_bRigidTapping, old ? 0 : 1);
                     }});
    return cases;
}

// Measures the common part by writing a bare CMachiningData, so the size needn't be kept here as a
// number. The name is the one from FillBase, because the length of the text counts in the size.
std::size_t CommonPartSize()
{
    CMachiningData base;
    base.SetName("Hole op");
    platform::Archive ar;
    base.Serialize(ar);
    return ar.GetBuffer().size();
}

// The bytes of the object as a file of the given older version holds them:
// the schema of the class record, the common part without what that version
// lacks, and the class part without its gated tail.
std::vector<unsigned char> AsOlderVersion(std::vector<unsigned char> bytes, const char* name,
                                          unsigned version, std::size_t gatedBytes)
{
    // The class record takes 2 bytes of tag, 2 of schema and 2 of name length before the name
    // itself. For CMachDrill, with 10 letters, the object's data starts at byte 16.
    const std::size_t head = 6 + std::strlen(name);
    // The schema is stored low byte first. The older versions used here fit in one byte, so the
    // high byte is cleared.
    bytes[2] = static_cast<unsigned char>(version);
    bytes[3] = 0;
    // Cutting the tail first does no harm to the step below, since the end of the common part is
    // counted from the front.
    bytes.resize(bytes.size() - gatedBytes);
    const std::size_t commonEnd = head + CommonPartSize();
    std::size_t dropped = 0;
    // The losses add up going back: a version below 5 lacks the last 8 bytes of the common part,
    // and one below 2 lacks the 8 before them as well.
    if (version < 2)
        dropped = 16;  // surface speed and words K, L
    else if (version < 5)
        dropped = 8;  // words K, L
    // The missing values are the last ones of the common part, so the bytes go from just before
    // its end and the class's own part moves up. With nothing to drop the range is empty and erase
    // changes nothing.
    bytes.erase(bytes.begin() + static_cast<long>(commonEnd - dropped),
                bytes.begin() + static_cast<long>(commonEnd));
    return bytes;
}

}  // namespace detail_holeArchiveTest

TEST(HoleOperationArchive, EveryClassRoundTripsAndOlderVersionsLeaveGatedFields)
{
    using namespace detail_holeArchiveTest;
    // Has to come before the first read: the archive is asked only for a CMachHoleMachining and
    // must find the concrete class from the name in the bytes.
    EXPECT_EQ(RegisterHoleClasses(), 12);
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMachHoleMachining> op = c.make();
        platform::Archive out;
        out.WriteObject(op.get());
        // The ASSERTs in this loop end the whole test at the first failure, so the classes after
        // it are not tried; the trace tells which class it was.
        ASSERT_TRUE(out.Ok());

        platform::Archive in(out.GetBuffer());
        auto back = in.ReadOwnedObject<CMachHoleMachining>();
        ASSERT_TRUE(in.Ok());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetOperationType(), op->GetOperationType());
        // 16 is the schema that the writer puts in the record. The older copy below must report
        // its own patched number instead, which shows that the patch reached the reader.
        EXPECT_EQ(back->GetLoadedSchema(), 16);
        CheckBase(*back, false, 16);
        c.check(*back, false);

        platform::Archive old(AsOlderVersion(out.GetBuffer(), c.name, c.oldVersion, c.gatedBytes));
        auto oldBack = old.ReadOwnedObject<CMachHoleMachining>();
        ASSERT_TRUE(old.Ok());
        ASSERT_NE(oldBack, nullptr);
        EXPECT_EQ(static_cast<unsigned>(oldBack->GetLoadedSchema()), c.oldVersion);
        CheckBase(*oldBack, true, c.oldVersion);
        c.check(*oldBack, true);

        // Works on a copy of the bytes. Three bytes are fewer than the smallest 4-byte value, so
        // the data ends in the middle of a value, and the read must give no object rather than a
        // half-filled one.
        auto cut = out.GetBuffer();
        cut.resize(cut.size() - 3);
        platform::Archive damaged(cut);
        EXPECT_EQ(damaged.ReadOwnedObject<CMachHoleMachining>(), nullptr);
        EXPECT_FALSE(damaged.Ok());
    }
}

TEST(HoleOperationArchive, BaseLayoutAfterTheCommonPart)
{
    using namespace detail_holeArchiveTest;
    CMachDrill drill;
    FillBase(drill);
    drill.m_dToolTipDepth = 4.0;
    platform::Archive ar;
    // Called directly rather than through WriteObject, so the buffer holds no class record.
    drill.Serialize(ar);
    const auto& bytes = ar.GetBuffer();
    // The two entity lists come first, then the four doubles, the approach
    // mode and the class's tip depth.
    const std::size_t tail = bytes.size() - (4 * 8 + 4 + 8);
    auto at = [&](std::size_t offset) {
        double v = 0.0;
        // Copied out byte by byte, since a double in the buffer need not lie at an aligned
        // address.
        std::memcpy(&v, bytes.data() + offset, sizeof v);
        return v;
    };
    EXPECT_EQ(at(tail), 80.0);
    EXPECT_EQ(at(tail + 8), 0.12);
    EXPECT_EQ(at(tail + 16), 14.0);
    EXPECT_EQ(at(tail + 24), 2.5);
    EXPECT_EQ(at(tail + 36), 4.0);
}

TEST(HoleOperationEntities, SetEntityListsClonesAndPointInfoCollectsFirstPoints)
{
    CMachDrill drill;
    CSelectedEntityList selected;
    selected.push_back(std::make_unique<CSelectedEntity>(1, 0));
    COmittedEntityList omitted;
    // A stale point, put in so that the next call can be seen to clear the points belonging to the
    // former selection.
    drill.GetHolePoints().push_back(std::make_unique<CPointInfo>());
    drill.SetEntityLists(selected, omitted, nullptr);
    EXPECT_TRUE(drill.GetHolePoints().empty());
    // Changing the caller's list after the call must not reach the operation, which holds its own
    // clone and keeps id 1.
    selected[0]->SetEntityId(5);
    ASSERT_EQ(drill.GetSelectedEntities().size(), 1u);
    EXPECT_EQ(drill.GetSelectedEntities()[0]->GetEntityId(), 1);
    // No ids means no use, one match among several is enough, and id 5 is not found because it was
    // given only to the caller's entity.
    EXPECT_EQ(drill.UsesAnyEntity({}), 0);
    EXPECT_EQ(drill.UsesAnyEntity({3, 1}), 1);
    EXPECT_EQ(drill.UsesAnyEntity({5}), 0);

    CEntityList drawing;
    CTavEntity* point = drawing.Append(std::make_unique<CTavPoint>(0.0, 10.0, 0.0));
    // The id must equal that of the selected entity above, as this is what links the operation to
    // the point in the drawing.
    point->SetId(1);
    point->SetSelected(1);
    drill.RebuildPointInfo(drawing);
    ASSERT_EQ(drill.GetHolePoints().size(), 1u);
    EXPECT_EQ(drill.GetHolePoints()[0]->m_nEntityId, 1);
    EXPECT_EQ(drill.GetHolePoints()[0]->m_nState, 1);

    drill.ReferencePickedEntities(drawing, 1);
    EXPECT_EQ(point->IsSelected(), 0);
}

namespace detail_holeArchiveTest {

// Stands in for a post and keeps each variable with its value in the order of the calls, so a test
// can compare the sequence as well as the numbers.
class RecordingPost : public CMachineTimeData {
public:
    void SetSysVarValue(int id, double value) override { values.emplace_back(id, value); }
    std::vector<std::pair<int, double>> values;
};

}  // namespace detail_holeArchiveTest

TEST(HoleOperationValues, DefaultsFromPreviousOrRecordAndPostVariables)
{
    using namespace detail_holeArchiveTest;
    CToolDrill tool;
    tool.dCutSpeedRough = 90.0;
    tool.dFeedRateRough = 0.15;
    CWorkSetUp setUp;
    setUp.m_dLimitingSpindleSpeed = 1800.0;
    CTavPeckDrillDefaults defaults;
    defaults.m_dPeckReduction = 0.3;
    defaults.m_dRetractAfterPeck = 0.8;
    defaults.m_nDwellMode = 1;
    defaults.m_dSafeApproach = 3.0;

    CMachPeckDrill first;
    // With no previous operation, speed and feed come from the tool, the spindle limit from the
    // setup and the peck values from the defaults record. The return height stays unset.
    first.SetDefaults(nullptr, &defaults, &tool, &setUp);
    EXPECT_EQ(first.GetName(), "Peck drill");
    EXPECT_EQ(first.m_dCuttingSpeed, 90.0);
    EXPECT_EQ(first.m_dFeedRate, 0.15);
    EXPECT_EQ(first.GetSpindleSpeedLimit(), 1800.0);
    EXPECT_EQ(first.m_dReturnZ, CMachHoleMachining::kUnset);
    EXPECT_EQ(first.m_dPeckReduction, 0.3);
    EXPECT_EQ(first.m_dRetractAfterPeck, 0.8);
    EXPECT_EQ(first.m_nDwellUnit, 1);
    EXPECT_EQ(first.m_dSafeApproach, 3.0);

    first.m_dPeckDepth = 4.0;
    first.m_dToolTipDepth = 20.0;
    first.m_dWorkSurfaceZ = -2.0;
    // Differs from the 3.0 of the defaults record, so the check on the second operation shows
    // which source wins.
    first.m_dSafeApproach = 7.0;
    CMachPeckDrill second;
    second.SetDefaults(&first, &defaults, &tool, &setUp);
    EXPECT_EQ(second.m_dPeckDepth, 4.0);
    EXPECT_EQ(second.m_dToolTipDepth, 20.0);
    EXPECT_EQ(second.m_dWorkSurfaceZ, -2.0);
    // The safe approach comes with the previous operation: at 0 the tool
    // would come at rapid onto the work face.
    EXPECT_EQ(second.m_dSafeApproach, 7.0);

    RecordingPost post;
    second.m_dDwellSeconds = 1.5;
    second.SetPostVariables(post);
    // The order counts too. The values -2.0, 4.0, 0.3, 1.5 and 0.8 are fields as they stand; -22.0
    // equals the work surface less the tip depth, -2 - 20, and 5.0 equals the tip depth over the
    // peck depth, 20 / 4.
    const std::vector<std::pair<int, double>> expected = {
        {52092, -2.0}, {52065, 5.0}, {52045, 4.0}, {52018, 0.3},
        {52021, 1.5},  {52028, -22.0}, {52061, 0.8}};
    EXPECT_EQ(post.values, expected);

    CMachCenterDrill centre;
    // With neither a previous operation nor a record nothing is taken over, not even the tool's
    // cutting speed of 90. The later call with a record fills the same object.
    centre.SetDefaults(nullptr, nullptr, &tool, &setUp);
    EXPECT_EQ(centre.GetName(), "");
    EXPECT_EQ(centre.m_dCuttingSpeed, 0.0);
    CTavCenterDrillDefaults centreDefaults;
    centreDefaults.m_dSafeApproach = 1.25;
    centre.SetDefaults(nullptr, &centreDefaults, &tool, &setUp);
    EXPECT_EQ(centre.GetName(), "Center drill");
    EXPECT_EQ(centre.m_dSafeApproach, 1.25);

    CMachCombinationHole combination;
    double feed = 3.0;
    double speed = 4.0;
    combination.m_dFeedRate = 1.0;
    // Both variables are set beforehand to values found nowhere in the operation, so finding them
    // unchanged shows that the call leaves its arguments alone here, despite the feed rate of 1.0.
    combination.GetSpeedAndFeed(feed, speed);
    EXPECT_EQ(feed, 3.0);
    EXPECT_EQ(speed, 4.0);
}

// A new operation continues the own values of the last operation of its
// kind; the last one of another kind gives only the common values, and the
// kind's own come from its defaults record.
TEST(HoleOperationValues, OwnValuesContinueOnlyFromAnOperationOfTheSameKind)
{
    CToolDrill tool;
    CWorkSetUp setUp;
    CTavDrillDefaults defaults;
    defaults.m_dSafeApproach = 2.0;
    defaults.m_nDoNotOutputAsCycle = 1;

    CMachPeckDrill peck;
    peck.m_dToolTipDepth = 20.0;
    peck.m_dSafeApproach = 7.0;
    peck.SetNoCycle(0);
    CMachDrill afterPeck;
    // Starts at 5.0 so that the 0.0 expected below proves a reset, not just a field left
    // untouched.
    afterPeck.m_dToolTipDepth = 5.0;
    afterPeck.SetDefaults(&peck, &defaults, &tool, &setUp);
    EXPECT_EQ(afterPeck.m_dToolTipDepth, 0.0);
    // The peck drill has 0 and the record 1: across kinds the record decides. Between two drills,
    // further down, the previous operation's 0 wins over the same record.
    EXPECT_EQ(afterPeck.GetNoCycle(), 1);
    EXPECT_EQ(afterPeck.m_dSafeApproach, 2.0);

    CMachDrill drill;
    drill.m_dToolTipDepth = 12.0;
    drill.SetNoCycle(0);
    CMachDrill afterDrill;
    afterDrill.SetDefaults(&drill, &defaults, &tool, &setUp);
    EXPECT_EQ(afterDrill.m_dToolTipDepth, 12.0);
    EXPECT_EQ(afterDrill.GetNoCycle(), 0);

    CTavCenterDrillDefaults centreDefaults;
    centreDefaults.m_dSafeApproach = 1.25;
    CMachCenterDrill firstCentre;
    firstCentre.m_dSafeApproach = 4.0;
    firstCentre.m_dToolTipDepth = 3.0;
    CMachCenterDrill centre;
    centre.SetDefaults(&firstCentre, &centreDefaults, &tool, &setUp);
    // The previous centre drill's 4.0 is kept over the record's 1.25, the same rule as for the
    // drills above.
    EXPECT_EQ(centre.m_dSafeApproach, 4.0);
    EXPECT_EQ(centre.m_dToolTipDepth, 3.0);
}

TEST(HoleOperationValues, FinishBoreSpeedIsWholeAndSmallLimitMeansNone)
{
    CMachFinishBore bore;
    bore.m_dCuttingSpeed = 100.0;
    bore.m_dBoreDiameter = 30.0;
    // A limit of 0.4 must end up as 0, meaning no limit; taken literally it would hold the spindle
    // below one turn.
    bore.SetSpindleSpeedLimit(0.4);
    bore.ComputeSpindleSpeed();
    double first = 0.0;
    double second = 0.0;
    bore.GetSpindleSpeeds(first, second);
    EXPECT_EQ(first, 1061.0);  // 1000 x 100 / (30 x pi) = 1061.03
    EXPECT_EQ(bore.GetSpindleSpeedLimit(), 0.0);
    // Now the limit is a real one and lies below the computed 1061, so the result is capped at
    // 900.
    bore.SetSpindleSpeedLimit(900.0);
    bore.ComputeSpindleSpeed();
    bore.GetSpindleSpeeds(first, second);
    EXPECT_EQ(first, 900.0);
}
