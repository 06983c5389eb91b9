// Single motions and subprograms of version 7.1 documents: archives written
// here in the old layouts, read with the old-version flag set.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "geometry/entities/CLegacyEntityReader.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/motions/CSMFeedMotion.h"
#include "machining/motions/CSMRapidMotion.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "machining/motions/CSubProgramHoles.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/CSubprogramCall.h"
#include "machining/motions/LegacyMotionReader.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_LegacyMotions_test {

// A record under an old class name, written field by field.
class OldRecord : public platform::Object {
public:
    // WriteObject files a record under the name in its class info, so passing an old class name
    // here makes the archive look as if that class had written it.
    OldRecord(const char* name, std::function<void(platform::Archive&)> write)
        : info_{name, 1, nullptr}, write_(std::move(write)) {}
    const platform::ClassInfo& GetClassInfo() const override { return info_; }
    // Only ever called for writing. On the way back in, the reader picks its own code by the
    // stored name, so no OldRecord is created from an archive.
    void Serialize(platform::Archive& ar) override { write_(ar); }

private:
    platform::ClassInfo info_;
    std::function<void(platform::Archive&)> write_;
};

// The fixed record of CSMotionData: type, text, unused, K1..K7, X1..X9.
void MotionData(platform::Archive& ar, int type, const std::string& text, std::array<int, 7> k,
                std::array<double, 9> x) {
    // The order and widths are the layout itself: one value too few or too many shifts everything
    // after it. Callers may pass short or empty lists for K and X, because std::array fills the
    // rest with zeros.
    ar.WriteInt32(type);
    ar.WriteString(text);
    ar.WriteInt32(0);
    for (int v : k) ar.WriteInt32(v);
    for (double v : x) ar.WriteDouble(v);
}

// The read state lives as long as the fixture, not as long as one Read. A test can therefore read
// several archives in a row and have the later ones build on what the earlier ones left.
class LegacyMotions : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs again for each test in the same process, so registering the classes must stand
        // being repeated.
        RegisterMotionClasses();
        state.operations = &operations;
        state.workSetUp = &setUp;
        // Stands in for the table of misc functions. The name is lowered first, so "COOLANT ON"
        // gives 7, and an unknown name gives -1. The cast to unsigned char is needed because
        // tolower is undefined for negative char values.
        state.findMiscFunction = [](const std::string& name) {
            std::string lower;
            for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return lower == "coolant on" ? 7 : -1;
        };
    }
    // Writes the records as a list of objects and reads them back in an old read.
    void Read(std::vector<std::unique_ptr<OldRecord>> records) {
        platform::Archive out;
        out.WriteCount(static_cast<std::uint32_t>(records.size()));
        for (const auto& r : records) out.WriteObject(r.get());
        bytes = out.GetBuffer();
        platform::Archive in(bytes);
        // Both scopes have to be open while the objects are read: the first sets the old-version
        // flag, the second makes the fixture's state the active read. They close when Read
        // returns.
        COldVersionReadScope old;
        legacymotions::ScopedRead read(state);
        // The returned objects are not looked at, since the tests check what the read left in the
        // operation list. A failed archive ends the loop early, and ok then reports it.
        for (std::uint32_t n = in.ReadCount(); n > 0 && in.Ok(); --n) in.ReadObject();
        ok = in.Ok();
    }
    // A wrong index throws from at(), and the reference casts in the tests throw on a wrong type,
    // so a misplaced record fails the test instead of reading bad memory.
    const CMachiningBase& Item(std::size_t i) const { return *operations.GetSequence().at(i); }

    platform::ScopedRecordingMessages messages;
    COperationList operations;
    CWorkSetUp setUp;
    legacymotions::ReadState state;
    std::vector<unsigned char> bytes;
    bool ok = false;
};

std::unique_ptr<OldRecord> Record(const char* name, std::function<void(platform::Archive&)> write) {
    return std::make_unique<OldRecord>(name, std::move(write));
}

}  // namespace detail_LegacyMotions_test

using namespace detail_LegacyMotions_test;

TEST_F(LegacyMotions, CurrentClassRecordsReadTheirOldLayout) {
    auto* tool = new CToolData;
    // Two different offsets, so that a swap would show in the tool change's name. The number T = 1
    // expected below is not set by this test.
    tool->nLengthOffset = 3;
    tool->nDiameterOffset = 13;
    operations.AddTool(tool);
    state.toolUsed = 0;  // an old tool record has just added it
    std::vector<std::unique_ptr<OldRecord>> records;
    records.push_back(Record("CSMFeedMotion", [](platform::Archive& ar) {
        ar.WriteDouble(10.0);
        ar.WriteDouble(5.0);
        ar.WriteDouble(kUnsetCoordinate);
        ar.WriteDouble(0.2);
        // The old layout stores the misc function by name. The reader has to look it up through
        // findMiscFunction, which turns this one into 7.
        ar.WriteString("COOLANT ON");
        ar.WriteInt32(0);
    }));
    records.push_back(Record("CSMCircularMotion", [](platform::Archive& ar) {
        // The angle comes first and the radius last. Of the four integers below, the last one, 21,
        // is the arc input type.
        for (double v : {90.0, 0.0, 0.0, 1.0, 2.0, 0.1, 4.0}) ar.WriteDouble(v);
        for (int v : {0, 0, 1, 21}) ar.WriteInt32(v);
        ar.WriteString("unknown");
    }));
    // An empty body: the record is accepted but adds no operation.
    records.push_back(Record("CSubprogramCall", [](platform::Archive&) {}));
    Read(std::move(records));
    ASSERT_TRUE(ok);
    // Three records went in and three operations came out, but not one for one: the tool change
    // was added in front and the empty call left nothing.
    ASSERT_EQ(operations.GetSequence().size(), 3u);
    // The tool that no motion had taken comes first.
    const auto& toolRecord = dynamic_cast<const CSMToolOffSetNum&>(Item(0));
    EXPECT_EQ(toolRecord.GetName(), "Tool change ( T = 1, L = 3, D = 13 )");
    const auto& feed = dynamic_cast<const CSMFeedMotion&>(Item(1));
    EXPECT_EQ(feed.GetEndPoint().x, 10.0);
    EXPECT_EQ(feed.GetMotionFeedRate(), 0.2);
    EXPECT_EQ(feed.GetMiscFunction(), 7);
    // No record here sets a compensation, so the motion takes the value the read starts with.
    EXPECT_EQ(feed.GetCompensation(), 2);
    EXPECT_EQ(feed.GetMainList().GetCount(), 4u);  // generated
    const auto& arc = dynamic_cast<const CSMCircularMotion&>(Item(2));
    EXPECT_EQ(arc.GetArcInputType(), 21);
    EXPECT_EQ(arc.GetAngle(), 90.0);
    EXPECT_EQ(arc.GetRadius(), 4.0);
    EXPECT_EQ(arc.GetMiscFunction(), 0);  // no function of that name
    EXPECT_EQ(state.toolUsed, 1);
}

TEST_F(LegacyMotions, MotionDataRecordsFollowTheirTypeCode) {
    std::vector<std::unique_ptr<OldRecord>> records;
    // The writer runs later, inside Read, when this call's parameters are gone. That is why the
    // inner lambda copies them, while records is captured by reference.
    auto data = [&](int type, const char* text, std::array<int, 7> k, std::array<double, 9> x) {
        records.push_back(Record("CSMotionData", [=](platform::Archive& ar) { MotionData(ar, type, text, k, x); }));
    };
    data(21302, "", {0, 0, 0, 0, 0, 0, 0}, {5, 20, 0, 0, 0, 0, 0.3, 0, 0});  // compensation of the read: none
    data(21371, "", {0, 1, 0, 0, 0, 0, 0}, {});                                 // right from here on
    // K6 = 1 comes back as input mode 1. The compensation is not in this record: it is carried
    // over from the 21371 record before it.
    data(21301, "", {0, 0, 0, 0, 0, 1, 0}, {2, 3, 0, 0, 0, 0, 0, 0, 0});
    data(21307, "", {9, 0, 0, 0, 0, 0, 0}, {});                                 // no such tool
    data(21399, "", {}, {});                                                    // read and dropped
    data(21373, "coolant on", {0, 0, 0, 0, 0, 0, 0}, {1, 2, 0, 6.5, 0, 0, 0.1, 0, 0});
    // Written with its full set of fields, yet it produces no operation. Reading it must not fail
    // the archive either.
    records.push_back(Record("CSMHelicalMotion", [](platform::Archive& ar) {
        for (int i = 0; i < 7; ++i) ar.WriteDouble(1.0);
        for (int i = 0; i < 4; ++i) ar.WriteInt32(1);
        ar.WriteString("x");
        ar.WriteDouble(1.0);
    }));
    Read(std::move(records));
    ASSERT_TRUE(ok);
    // Seven records give four operations: the missing tool, the unknown type and the helical
    // motion add nothing, and the order of the others is kept.
    ASSERT_EQ(operations.GetSequence().size(), 4u);
    const auto& feed = dynamic_cast<const CSMFeedMotion&>(Item(0));
    EXPECT_EQ(feed.GetEndPoint().x, 20.0);  // x = X2, y = X1
    EXPECT_EQ(feed.GetEndPoint().y, 5.0);
    EXPECT_EQ(feed.GetCompensation(), 2);
    EXPECT_EQ(dynamic_cast<const CSMCompensationType&>(Item(1)).GetCompensationType(), 1);
    const auto& rapid = dynamic_cast<const CSMRapidMotion&>(Item(2));
    // The feed read before the compensation change has 2 and this rapid has 1, so the read applies
    // the change from its place in the sequence onwards and not backwards.
    EXPECT_EQ(rapid.GetCompensation(), 1);
    EXPECT_EQ(rapid.GetInputMode(), 1);
    const auto& arc = dynamic_cast<const CSMCircularMotion&>(Item(3));
    // The value 26 is nowhere in the record; it follows from the type code 21373. The current
    // class's old record in the test above stores its input type instead.
    EXPECT_EQ(arc.GetArcInputType(), 26);
    EXPECT_EQ(arc.GetDirection(), 2);
    EXPECT_EQ(arc.GetRadius(), 6.5);
    EXPECT_EQ(arc.GetMiscFunction(), 7);
    // Asserted first, because front() on an empty list of texts would be undefined.
    ASSERT_NE(messages->last(), nullptr);
    EXPECT_EQ(messages->texts().front(), "Unable to read the Tool form the old version");
}

TEST_F(LegacyMotions, OldSubprogramsTakeTheirMotionsAndTheirCalls) {
    std::vector<std::unique_ptr<OldRecord>> sequence;
    // The calls are read before their subprogram exists, so they can only keep its name for now.
    // Reading the subprogram later, with the same state, has to resolve them.
    for (int i = 0; i < 2; ++i)
        sequence.push_back(Record("CSubProgData", [](platform::Archive& ar) {
            ar.WriteString("Pocket");
            ar.WriteInt32(2);
        }));
    Read(std::move(sequence));
    ASSERT_TRUE(ok);
    ASSERT_EQ(operations.GetSequence().size(), 2u);

    // Tells the read that what follows belongs to the list of subprograms, so motions go to a
    // subprogram and not to the sequence.
    state.inSubprogramList = 1;
    std::vector<std::unique_ptr<OldRecord>> subprograms;
    subprograms.push_back(Record("CSubProgram", [](platform::Archive& ar) {
        // Spelt in capitals while the calls say "Pocket": the match by name has to ignore case.
        ar.WriteString("POCKET");
        ar.WriteUInt32(3);
        // The motions follow their count as bare field records, without the object header that
        // WriteObject puts before a CSMotionData elsewhere. The values 1, 2 and 3 land in X2.
        for (double z : {1.0, 2.0, 3.0}) MotionData(ar, 21302, "", {}, {0, z, 0, 0, 0, 0, 0.1, 0, 0});
    }));
    Read(std::move(subprograms));
    ASSERT_TRUE(ok);
    ASSERT_EQ(operations.GetSubPrograms().size(), 1u);
    auto& sub = dynamic_cast<CSubProgramMotions&>(*operations.GetSubPrograms()[0]);
    ASSERT_EQ(sub.GetMotions().size(), 3u);
    // Item numbers start at 1 in the order of the record; 0 is what a motion outside a subprogram
    // has.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sub.GetMotions()[static_cast<std::size_t>(i)]->GetSubprogramItemNumber(), i + 1);
    EXPECT_TRUE(state.pendingMotions.empty());
    EXPECT_EQ(operations.GetSequence().size(), 2u);  // the motions stay in the subprogram
    // Both calls of that name call it, and count as its uses.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& call = dynamic_cast<const CSubprogramCall&>(Item(i));
        EXPECT_EQ(call.GetSubProgramId(), sub.GetSubProgramId());
        // This 2 is the repeat count stored in each call. The use count of 2 checked below is
        // something else: the number of call records.
        EXPECT_EQ(call.GetNumberOfCalls(), 2);
    }
    EXPECT_EQ(sub.GetUseCount(), 2);

    // An old call stored as a CL call record names its subprogram by id.
    state.inSubprogramList = 0;
    // Taken from the subprogram just read, since the id is given during the read. The call record
    // below can only be resolved while that subprogram is in the list.
    const int id = sub.GetSubProgramId();
    std::vector<std::unique_ptr<OldRecord>> calls;
    calls.push_back(Record("CSubProgCall", [id](platform::Archive& ar) {
        ar.WriteInt32(id);
        ar.WriteInt32(4);
    }));
    Read(std::move(calls));
    ASSERT_TRUE(ok);
    ASSERT_EQ(operations.GetSequence().size(), 3u);
    const auto& byId = dynamic_cast<const CSubprogramCall&>(Item(2));
    EXPECT_EQ(byId.GetSubProgramId(), id);
    EXPECT_EQ(byId.GetNumberOfCalls(), 4);
    // One more call record raises the use count from 2 to 3; its repeat count of 4 does not
    // matter.
    EXPECT_EQ(sub.GetUseCount(), 3);
}

TEST_F(LegacyMotions, AnOldRecordWithoutAReadFailsTheArchive) {
    platform::Archive out;
    OldRecord record("CSMFeedRate", [](platform::Archive& ar) { ar.WriteDouble(0.2); });
    out.WriteObject(&record);
    // Read directly and not through Read(), which would open a ScopedRead. With the old-version
    // flag set but no active read, the record has no state to go to and the archive must fail.
    platform::Archive in(out.GetBuffer());
    COldVersionReadScope old;
    in.ReadObject();
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(legacymotions::ActiveRead(), nullptr);
}

TEST_F(LegacyMotions, EndOfOperationRecordsAndHolePositionSubprograms) {
    auto* tool = new CToolData;
    operations.AddTool(tool);
    std::vector<std::unique_ptr<OldRecord>> sequence;
    sequence.push_back(Record("CEndOfOperation", [](platform::Archive& ar) {
        // The record names no tool, so the flags go to the one in the list. They are stored as 1,
        // 2, 0 and come back as 1, 1, 0: a nonzero value counts as set.
        for (int v : {1, 2, 0}) ar.WriteInt32(v);
        ar.WriteCount(1);
        // The inner object lives only while this lambda runs, which is enough because WriteObject
        // writes it at once.
        OldRecord inner("CSMotionData", [](platform::Archive& a) { MotionData(a, 21376, "", {}, {0, 0, 0, 0, 0, 0, 0.4, 0, 0}); });
        ar.WriteObject(&inner);
    }));
    Read(std::move(sequence));
    ASSERT_TRUE(ok);
    EXPECT_EQ(tool->bGoToToolChange, 1);
    EXPECT_EQ(tool->bStopSpindle, 1);
    EXPECT_EQ(tool->bStopCoolant, 0);
    // Outside the subprogram list the motions of its list are dropped.
    EXPECT_TRUE(operations.GetSequence().empty());
    // A motion left pending here would still be in the state when the subprogram below is read.
    EXPECT_TRUE(state.pendingMotions.empty());

    state.inSubprogramList = 1;
    std::vector<std::unique_ptr<OldRecord>> subprograms;
    subprograms.push_back(Record("CSubProgramHoles", [](platform::Archive& ar) {
        ar.WriteString("Holes");
        // No motions. The picked entities follow as a counted list of objects, then an empty list
        // and a last integer.
        ar.WriteUInt32(0);
        ar.WriteCount(1);
        OldRecord picked("CSelectedEntity", [](platform::Archive& a) {
            a.WriteInt32(-1);
            a.WriteInt32(42);
        });
        ar.WriteObject(&picked);
        ar.WriteCount(0);
        ar.WriteInt32(5);
    }));
    Read(std::move(subprograms));
    ASSERT_TRUE(ok);
    ASSERT_EQ(operations.GetSubPrograms().size(), 1u);
    auto& holes = dynamic_cast<CSubProgramHoles&>(*operations.GetSubPrograms()[0]);
    EXPECT_EQ(holes.GetName(), "Holes");
    ASSERT_EQ(holes.GetSelected().size(), 1u);
    EXPECT_EQ(holes.GetSelected()[0]->GetEntityId(), 42);
}
