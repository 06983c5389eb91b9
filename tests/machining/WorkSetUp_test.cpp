// The work set-up record and its lists: archive bytes, old schemas, ids and
// the references between locations and the records they name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BytesTestSupport.h"
#include "common/ScriptedDecisions.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CMachiningLocationsList.h"
#include "machining/framework/setup/CTablePositionList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/setup/SetUpSheetValues.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_worksetup_test {

using machiningtest::DoubleAt;
using machiningtest::IntAt;

// Returns the archive bytes of a set-up. The check is an EXPECT, because an ASSERT cannot stand in
// a function that returns a value. As a side effect the geometry tolerance is set from the units
// of the set-up.
std::vector<unsigned char> StoreSetUp(CWorkSetUp& setUp)
{
    platform::Archive ar;
    setUp.SerializeWithVersion(ar, nullptr);
    EXPECT_TRUE(ar.Ok());
    return ar.GetBuffer();
}

// Appends the lowest byte first. The value is made unsigned before it is shifted, so -1 gives four
// bytes of FF.
void AppendInt(std::vector<unsigned char>& bytes, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}

// Class names have a length of two bytes and the strings inside a record one. Only the low byte of
// the size is written, so the text must be shorter than 256 characters.
void AppendText(std::vector<unsigned char>& bytes, const std::string& text, bool wideLength)
{
    if (wideLength) {
        bytes.push_back(static_cast<unsigned char>(text.size()));
        bytes.push_back(0);
    } else {
        bytes.push_back(static_cast<unsigned char>(text.size()));
    }
    bytes.insert(bytes.end(), text.begin(), text.end());
}


TEST(WorkSetUpArchive, RecordOfANewSetUpHasItsFieldsAtTheirOffsets)
{
    CWorkSetUp setUp;
    // Two different values, so that height and length stored in the wrong order would show.
    setUp.m_dJawHeight = 33.0;
    setUp.m_dJawLength = 44.0;
    setUp.m_strMaterial = "Steel";
    const auto bytes = StoreSetUp(setUp);
    // 5 bytes for the material name shift everything behind it.
    ASSERT_EQ(bytes.size(), 256u + 5u);
    EXPECT_EQ(bytes[8], 5);
    EXPECT_EQ(std::string(bytes.begin() + 9, bytes.begin() + 14), "Steel");
    // The offsets below are those of a record with an empty material name; each is moved by the
    // five letters. The last field begins at 252 and takes 4 bytes, which gives the 256.
    const std::size_t s = 5;
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 26 + s), kUndefinedCoordinate);  // jaw position
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 34 + s), 33.0);                 // jaw height first
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 42 + s), 44.0);                 // then jaw length
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 82 + s), -200.0);               // front turret X
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 106 + s), 3000.0);              // limiting speed
    EXPECT_EQ(IntAt(bytes, 126 + s), 1);                             // default turret
    EXPECT_EQ(bytes[134 + s], 4);
    EXPECT_EQ(std::string(bytes.begin() + 135 + s, bytes.begin() + 139 + s), "NONE");
    EXPECT_DOUBLE_EQ(DoubleAt(bytes, 164 + s), 0.85);  // reserved value 4
    EXPECT_EQ(IntAt(bytes, 172 + s), 1);               // material id
    EXPECT_EQ(IntAt(bytes, 208 + s), 1);               // standard blank state
    EXPECT_EQ(IntAt(bytes, 252 + s), 1);               // position through clearance Z
}

TEST(WorkSetUpArchive, ReadingBackGivesTheSameBytesAndResetsTheToolPosition)
{
    CWorkSetUp original;
    // Each of these values differs from a new set-up, so a field that is skipped on reading shows
    // in the byte comparison.
    original.m_nUnits = 1;
    original.m_nDefaultTurret = 0;
    original.m_strRemarks = "two\r\nlines";
    original.m_nPositionThroughClearanceZ = 0;
    const auto bytes = StoreSetUp(original);

    CWorkSetUp read;
    // Set to values that must disappear: reading places the tool at the start of the default
    // turret.
    read.SetCurrentToolPosition(1, 2, 3);
    platform::Archive in(bytes);
    const int version = 5;
    read.SerializeWithVersion(in, &version);
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    // Storing again compares all the archived fields at once; AtEnd above shows that nothing was
    // left unread.
    EXPECT_EQ(StoreSetUp(read), bytes);
    const rxyzcoord_record p = read.GetCurrentToolPosition();
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    // The default turret is 0, the front one, whose X of -200 is a diameter, so the position
    // becomes -100.
    EXPECT_DOUBLE_EQ(p.y, -100.0);
    EXPECT_DOUBLE_EQ(p.z, kUndefinedCoordinate);
}

// Saving a job must leave the tool where the last toolpath left it.
TEST(WorkSetUpArchive, StoringKeepsTheCurrentToolPosition)
{
    CWorkSetUp setUp;
    setUp.SetCurrentToolPosition(1, 2, 3);
    StoreSetUp(setUp);
    const rxyzcoord_record p = setUp.GetCurrentToolPosition();
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);
    EXPECT_DOUBLE_EQ(p.z, 3.0);
}

TEST(WorkSetUpArchive, OlderDocumentsLackTheClearancePositioningFlag)
{
    CWorkSetUp original;
    original.m_nPositionThroughClearanceZ = 0;
    auto bytes = StoreSetUp(original);
    // Cuts off the flag, which is the last field of the record and 4 bytes long.
    bytes.resize(bytes.size() - 4);
    // Both versions must do without the flag. The original stored 0, so the 1 can only be the
    // default; a reader that still asked for the field would run past the end and fail Ok.
    for (int version : {4, -1}) {
        CWorkSetUp read;
        platform::Archive in(bytes);
        read.SerializeWithVersion(in, &version);
        EXPECT_TRUE(in.Ok());
        EXPECT_EQ(read.m_nPositionThroughClearanceZ, 1);
    }
}

TEST(WorkSetUpArchive, EveryArchiveOperationSetsTheGeometryTolerance)
{
    CWorkSetUp inch;
    inch.m_nUnits = 1;
    StoreSetUp(inch);
    // Storing is enough to set the tolerance: 0.00005 for inches, and 0.001 for millimetres below.
    EXPECT_DOUBLE_EQ(GetGeometryTolerance(), 0.00005);
    CWorkSetUp metric;
    const auto bytes = StoreSetUp(metric);
    // Storing the metric set-up has already left 0.001. Another value is set here so that only the
    // reading can bring it back.
    SetGeometryTolerance(1e-05);
    platform::Archive in(bytes);
    metric.SerializeWithVersion(in, nullptr);
    EXPECT_DOUBLE_EQ(GetGeometryTolerance(), 0.001);
}

TEST(WorkSetUp, NewSetUpAndTurningSheetRoundTrip)
{
    CWorkSetUp setUp;
    EXPECT_EQ(setUp.m_strPartName, platform::LoadString(25091));
    EXPECT_EQ(setUp.m_strPartNumber, "NONE");
    EXPECT_EQ(setUp.m_nMaterialId, 1);
    EXPECT_TRUE(setUp.m_strMaterial.empty());
    // The default turret of a new set-up is the rear one, so Y is positive.
    EXPECT_DOUBLE_EQ(setUp.GetCurrentToolPosition().y, 100.0);

    setUp.m_strRemarks = "kept";
    SetUpZezaValues sheet;
    setUp.CopyToZezaSheet(sheet);
    // The remarks reach the sheet only when existingJob is set; the second copy below brings them
    // over.
    EXPECT_TRUE(sheet.documentation.remarks.empty());  // a new job starts blank
    sheet.existingJob = 1;
    setUp.CopyToZezaSheet(sheet);
    EXPECT_EQ(sheet.documentation.remarks, "kept");
    sheet.defaultTurret = 1;
    sheet.rearX = 200.0;
    sheet.rearZ = 10.0;
    // Moved away from the start, so the position checked below can only come from the sheet.
    setUp.SetCurrentToolPosition(0, 0, 0);
    setUp.CopyFromZezaSheet(sheet);
    EXPECT_EQ(setUp.m_nDefined, 1);
    // The sheet's Z becomes the position's x, and its X of 200, a diameter, becomes a y of 100.
    EXPECT_DOUBLE_EQ(setUp.GetCurrentToolPosition().x, 10.0);
    EXPECT_DOUBLE_EQ(setUp.GetCurrentToolPosition().y, 100.0);
}

// The jaws a set-up proposes hold the blank behind the part, with room for
// the parting blade, and never off the blank's end; the shaft on a 100 long
// bar whose collar ends at Z-88 is held from Z-93, not from Z-79 over the
// collar, and a tube drawn from Z1 to Z-50 for a part ending at Z-46 from
// Z-48, not from Z-30 on the part. Jaws over the part are told apart from
// jaws behind it.
TEST(WorkSetUp, ProposedJawsHoldTheBlankBehindThePart)
{
    // The blank runs from its second value up to its third; the fourth tells whether there is a
    // part and the fifth where the part ends. With L as the length left behind the part, the rows
    // fit a grip of L - 5, at least the smaller of 2 and L / 2, and at most the jaw length of 20.
    // For L = 11 the grip is 6, and -99 + 6 = -93. With L = 0 the full 20 is taken.
    struct Case {
        const char* what;
        BlankExtent blank;
        double jaw;
    } cases[] = {
        {"no part: one jaw length from the held end", {23.0, -99.0, 1.0}, -79.0},
        {"a short part: the jaw length", {23.0, -99.0, 1.0, true, -40.0}, -79.0},
        {"the shaft: behind its collar", {23.0, -99.0, 1.0, true, -88.0}, -93.0},
        {"a tube cut 4 longer than its part: halfway into what it leaves", {30.0, -50.0, 1.0, true, -46.0}, -48.0},
        {"2 left behind the part: halfway into it", {23.0, -99.0, 1.0, true, -97.0}, -98.0},
        {"5 left behind the part: the least grip of 2, the rest for the blade", {23.0, -99.0, 1.0, true, -94.0},
         -97.0},
        {"7 left behind the part: the blade's room and the least grip", {23.0, -99.0, 1.0, true, -92.0}, -97.0},
        {"the part reaches the blank's end: one jaw length, over it", {23.0, -99.0, 1.0, true, -99.0}, -79.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each row, because a jaw position that is already set is kept and not proposed
        // again.
        CWorkSetUp setUp;
        ASSERT_TRUE(setUp.ProposeClearancesFromBlank(c.blank));
        EXPECT_DOUBLE_EQ(setUp.m_dJawPosition, c.jaw);
        // Without a part there is nothing to reach over, whatever partMinZ holds, so hasPart has
        // to be asked as well.
        EXPECT_EQ(setUp.JawsReachOverPart(c.blank), c.jaw > c.blank.partMinZ && c.blank.hasPart);
    }
    // A jaw position the user gave stays, and is told when it stands over the part.
    CWorkSetUp given;
    given.m_dJawPosition = -79.0;
    const BlankExtent shaft{23.0, -99.0, 1.0, true, -88.0};
    // The proposal for this blank would be -93, so -79 shows that the given value won.
    given.ProposeClearancesFromBlank(shaft);
    EXPECT_DOUBLE_EQ(given.m_dJawPosition, -79.0);
    EXPECT_TRUE(given.JawsReachOverPart(shaft));
}

TEST(SetUpLists, TablePositionListBytesAndIds)
{
    CTablePositionList list;
    // Ids count upwards and are not given again after a deletion: the second record gets 2
    // although the list was empty. Only RemoveAll starts again at 1.
    EXPECT_EQ(list.Add(45.0, 7.0), 1);
    EXPECT_EQ(list.Delete(1), 1);
    EXPECT_EQ(list.Add(90.0, 5.0), 2);
    platform::Archive ar;
    list.Serialize(ar);
    std::vector<unsigned char> expected;
    // The next id, 3, is stored ahead of the records here; the list of machining locations stores
    // it behind them.
    AppendInt(expected, 3);
    // One record, then the mark of a class named for the first time, then schema 1. The class name
    // follows, with its length.
    expected.insert(expected.end(), {0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00});
    AppendText(expected, "CTablePosition", true);
    AppendInt(expected, 2);
    const double values[] = {90.0, 5.0};
    // Copies the doubles as they lie in memory, so the comparison holds on a machine whose byte
    // order is that of the archive.
    const auto* raw = reinterpret_cast<const unsigned char*>(values);
    expected.insert(expected.end(), raw, raw + sizeof values);
    EXPECT_EQ(ar.GetBuffer(), expected);
    list.RemoveAll();
    EXPECT_EQ(list.Add(0.0, 0.0), 1);
}

TEST(SetUpLists, LocationOfSchemaTwoReadsWithoutUseCountAndFlag)
{
    std::vector<unsigned char> bytes{0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00};
    AppendText(bytes, "CMachiningLocations", true);
    AppendInt(bytes, 7);
    AppendText(bytes, "XY-T1", false);
    // The second value is the work offset, the third the local system, where -1 stands for none,
    // and the fourth the table position.
    for (std::int32_t v : {0, 3, -1, 2})
        AppendInt(bytes, v);
    // A reader that expected the use count and the flag of newer schemas would take this 9 for one
    // of them; AtEnd and the next id below would then fail.
    AppendInt(bytes, 9);  // next id, behind the list
    platform::Archive ar(bytes);
    CMachiningLocationsList list;
    list.Serialize(ar);
    ASSERT_TRUE(ar.Ok());
    EXPECT_TRUE(ar.AtEnd());
    ASSERT_EQ(list.GetRecords().size(), 1u);
    const CMachiningLocations& loc = *list.GetRecords().front();
    EXPECT_EQ(loc.m_nId, 7);
    EXPECT_EQ(loc.m_nWorkOffset, 3);
    EXPECT_EQ(loc.m_nLocalCoordinateId, -1);
    EXPECT_EQ(loc.m_nTablePositionId, 2);
    EXPECT_EQ(loc.m_nUseCount, 0);
    EXPECT_EQ(loc.m_nAddToNewOperations, 0);
    EXPECT_EQ(list.GetNextId(), 9);
}

TEST(SetUpLists, LocationNamesAndDeletionOfUsedLocations)
{
    platform::ScopedRecordingMessages messages;
    CMachiningLocationsList list;
    auto loc = std::make_unique<CMachiningLocations>();
    loc->m_strName = "XY-T1";
    loc->m_nUseCount = 2;
    const int id = list.Add(std::move(loc));
    // Case does not count when names are compared. The second argument is the id of the record
    // being edited, which may keep its own name; 0 leaves no record out here.
    EXPECT_EQ(list.IsNameUnique("xy-T1", 0), 0);
    EXPECT_EQ(messages->last()->text, platform::LoadString(50168));
    EXPECT_EQ(list.IsNameUnique("xy-T1", id), 1);
    messages->clear();

    // A location in use goes only on Yes to 40747; nobody to ask keeps it.
    tavotest::ScriptedDecisions user{false, true};
    // Without a decision the location stays and nothing is asked, which is why only one question
    // is counted after the next call.
    EXPECT_EQ(list.Delete(id), 0);
    EXPECT_EQ(list.Delete(id, user.Decision()), 0);
    EXPECT_NE(list.Find(id), nullptr);
    ASSERT_EQ(user.Asked().size(), 1u);
    EXPECT_EQ(user.Asked()[0].stringId, 40747u);
    EXPECT_EQ(user.Asked()[0].text, platform::LoadString(40747));
    EXPECT_EQ(user.Asked()[0].type, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(list.Delete(id, user.Decision()), 1);
    EXPECT_EQ(list.Find(id), nullptr);

    // One nobody uses goes without a question.
    const int unused = list.Add(std::make_unique<CMachiningLocations>());
    EXPECT_EQ(list.Delete(unused, user.Decision()), 1);
    // Still the two questions from before. The questions go through the decision and not through
    // the message service, so no message was shown either.
    EXPECT_EQ(user.Asked().size(), 2u);
    EXPECT_TRUE(messages->shown().empty());
}

TEST(SetUpLists, WorkOffsetNumbers)
{
    platform::ScopedRecordingMessages messages;
    CWorkCoordinatesList offsets;
    EXPECT_EQ(offsets.NextFreeNumber(), 0);
    offsets.CreateDefaults();
    offsets.Add(10, 1, 2, 3);
    // The next number is one above the highest, 10, even though 8 is free, as the next check
    // shows.
    EXPECT_EQ(offsets.NextFreeNumber(), 11);
    EXPECT_EQ(offsets.FindByNumber(8), nullptr);
    double x = 0, y = 0, z = 0;
    // A lookup by FindByNumber just gives null, while asking for coordinates of an absent offset
    // returns 0 and leaves a message for the user.
    EXPECT_EQ(offsets.GetCoordinates(8, x, y, z), 0);
    EXPECT_EQ(messages->last()->text, platform::LoadString(40664));
}

// A location must not be left naming a record that is gone: its NC output
// would fail later, far from the cause.
TEST(SetUpLists, RecordsNamedByALocationAreNotDeletedAndRenumberingFollows)
{
    platform::ScopedRecordingMessages messages;
    CWorkSetUp setUp;
    setUp.m_workOffsets.CreateDefaults();
    setUp.m_workOffsets.Add(7, 0, 0, 0);
    const int table = setUp.m_tablePositions.Add(90.0, 50.0);
    const int local = setUp.m_localCoordinates.Add(1, 2, 3, 0);
    // One location names all three records, so each of the deletions below is refused because of
    // it.
    auto loc = std::make_unique<CMachiningLocations>();
    loc->m_strName = "  XY-T90-W7-L1";
    loc->m_nWorkOffset = 7;
    loc->m_nTablePositionId = table;
    loc->m_nLocalCoordinateId = local;
    const int id = setUp.m_machiningLocations.Add(std::move(loc));

    EXPECT_EQ(setUp.DeleteTablePosition(table), 0);
    EXPECT_EQ(setUp.DeleteWorkOffset(7), 0);
    EXPECT_EQ(setUp.DeleteLocalSystem(local), 0);
    // One message for each refusal; the text names the location, so the user knows which one to
    // change.
    ASSERT_EQ(messages->shown().size(), 3u);
    EXPECT_NE(messages->last()->text.find("XY-T90-W7-L1"), std::string::npos);
    EXPECT_NE(setUp.m_tablePositions.Find(table), nullptr);

    // Renumbering is allowed while the offset is in use, because the location is changed along
    // with it; otherwise it would go on naming 7.
    EXPECT_EQ(setUp.RenumberWorkOffset(7, 8, 1, 1, 1), 1);
    EXPECT_EQ(setUp.m_machiningLocations.Find(id)->m_nWorkOffset, 8);

    // Once no location names them, the same three deletions succeed, the offset now under its new
    // number 8.
    setUp.m_machiningLocations.DeleteAll();
    EXPECT_EQ(setUp.DeleteTablePosition(table), 1);
    EXPECT_EQ(setUp.DeleteWorkOffset(8), 1);
    EXPECT_EQ(setUp.DeleteLocalSystem(local), 1);
}

}  // namespace detail_worksetup_test

#include "machining/framework/setup/SetUpLocationOutput.h"

namespace detail_worksetup_output_test {

TEST(SetUpLocationOutputs, RecordsOfALocationForTheNcOutput)
{
    platform::ScopedRecordingMessages messages;
    CWorkSetUp setUp;
    setUp.m_workOffsets.CreateDefaults();
    setUp.m_workOffsets.SetValues(2, 2, 10, 20, 30);
    const int table = setUp.m_tablePositions.Add(90.0, 150.0);
    // The last argument decides where the values go: with 0 they are output as a local system,
    // with 1 they are added as an offset, as the third location shows.
    const int local = setUp.m_localCoordinates.Add(1, 2, 3, 0);
    const int absolute = setUp.m_localCoordinates.Add(4, 5, 6, 1);
    // Adds a location made of the three ids and returns its own id; -1 stands for no record of
    // that kind.
    auto make = [&](int tableId, int offset, int localId) {
        auto loc = std::make_unique<CMachiningLocations>();
        loc->m_strName = "L";
        loc->m_nTablePositionId = tableId;
        loc->m_nWorkOffset = offset;
        loc->m_nLocalCoordinateId = localId;
        return setUp.m_machiningLocations.Add(std::move(loc));
    };
    // Used again for each call, so a result has to clear what the one before it left: localX must
    // fall from 1 to 0 below.
    SetUpLocationOutput out;
    ASSERT_EQ(setUp.ResolveLocationOutput(make(table, 2, local), out), 1);
    EXPECT_TRUE(out.hasTablePosition);
    EXPECT_DOUBLE_EQ(out.retractZ, 150.0);
    EXPECT_DOUBLE_EQ(out.workY, 20.0);
    EXPECT_TRUE(out.hasLocalRecord);
    EXPECT_DOUBLE_EQ(out.localZ, 3.0);
    EXPECT_DOUBLE_EQ(out.offsetX, 0.0);

    ASSERT_EQ(setUp.ResolveLocationOutput(make(-1, 2, -1), out), 1);
    EXPECT_TRUE(out.hasLocalRecord);  // cancels a local system with (0, 0, 0)
    EXPECT_DOUBLE_EQ(out.localX, 0.0);

    // The absolute system (4, 5, 6) appears in the offset, and the local values stay zero, so it
    // is not applied twice.
    ASSERT_EQ(setUp.ResolveLocationOutput(make(-1, -1, absolute), out), 1);
    EXPECT_DOUBLE_EQ(out.offsetY, 5.0);
    EXPECT_DOUBLE_EQ(out.localY, 0.0);

    // Work offset 42, table position 7 and location 99 do not exist. Each makes the whole call
    // return 0, so the caller must look at the result before it uses the output.
    EXPECT_EQ(setUp.ResolveLocationOutput(make(-1, 42, -1), out), 0);
    EXPECT_EQ(messages->last()->text, platform::LoadString(40664));
    EXPECT_EQ(setUp.ResolveLocationOutput(make(7, -1, -1), out), 0);
    EXPECT_EQ(setUp.ResolveLocationOutput(99, out), 0);
}

}  // namespace detail_worksetup_output_test
