/*
 * Writes and reads post-processor files and checks that their bytes survive, that older layouts
 * land in the present fields and that bad files are refused without touching the post in use.
 * FillFixture supplies the contents and machine13.gpt holds the same contents as bytes, so a test
 * can alter bytes at known offsets and still know what a right read gives. Written turns a post
 * back into bytes, which lets a whole post be compared before and after a read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PostFixture.h"
#include "common/TestSupport.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"

using namespace ncgen;
using tavotest::ReadBytes;
using tavotest::TempDir;
using tavotest::WriteBytes;

namespace {

// Each call writes over the same out.gpt, so only the returned bytes last. EXPECT reports a failed
// write but lets the caller go on.
std::vector<unsigned char> Written(const CPostProcessor& pp, const TempDir& dir) {
    const auto path = dir / "out.gpt";
    EXPECT_EQ(pp.WritePostFile(path.string()), 1);
    return ReadBytes(path);
}

// The same post data in an older layout.
std::vector<unsigned char> OlderLayout(std::vector<unsigned char> bytes, int version) {
    PutI32(bytes.data(), version);
    // Up to version 12 four bytes stand where the two arc characters are now, so all that follows
    // sits 2 bytes further on. The values are filler that must not turn up in the post.
    const std::vector<unsigned char> radiusShorts = {0x11, 0x22, 0x33, 0x44};
    bytes.erase(bytes.begin() + gpt::kArcCharSmall, bytes.begin() + gpt::kArcCharSmall + 2);
    bytes.insert(bytes.begin() + gpt::kArcCharSmall, radiusShorts.begin(), radiusShorts.end());
    if (version <= 11) {
        // The + 2 makes up for the longer field put in above. Up to version 11 eight bytes stand
        // in place of the 400 of the speed table, so later fields end up 2 - 392 = -390 bytes from
        // their present offsets.
        const int table = gpt::kSpeedTable + 2;
        bytes.erase(bytes.begin() + table, bytes.begin() + table + 400);
        bytes.insert(bytes.begin() + table, 8, 0xEE);
    }
    return bytes;
}

}  // namespace

// gtest makes a new object for each test, so the recorded messages and the folder start out empty.
class PostFileTest : public ::testing::Test {
protected:
    platform::ScopedRecordingMessages messages;
    TempDir dir;
};

// With empty lists only the fixed fields and the list counts are written, so this number changes
// when a fixed field is added, removed or resized.
TEST_F(PostFileTest, EmptyListsGiveTheFixedSize) {
    CPostProcessor pp;
    pp.m_post.SetI32(gpt::kVersion, 13);
    EXPECT_EQ(Written(pp, dir).size(), 108753u);
}

TEST_F(PostFileTest, FixtureMatchesGoldenAndFieldsSitAtTheirOffsets) {
    CPostProcessor pp;
    ncgentest::FillFixture(pp);
    const auto bytes = Written(pp, dir);
    EXPECT_EQ(bytes, ReadBytes(tavotest::DataDir() / "ncgen" / "machine13.gpt"));
    EXPECT_EQ(GetI32(&bytes[0]), 13);
    EXPECT_EQ(GetF64(&bytes[gpt::kMaxSpindle]), 3000.0);  // a double at an odd offset
    EXPECT_EQ(bytes[gpt::kArcCharLarge], 'B');
    EXPECT_EQ(GetI32(&bytes[gpt::kSectionASize]), 5);  // miscellaneous-function count
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[gpt::kFmtXAbs])), "X");
    EXPECT_EQ(GetI32(&bytes[bytes.size() - 4]), 7);
}

TEST_F(PostFileTest, ReadThenWriteGivesTheSameBytesEvenAfterATextsEnd) {
    auto golden = ReadBytes(tavotest::DataDir() / "ncgen" / "machine13.gpt");
    golden[gpt::kProgramStartText + 5] = 'q';  // after the text's end mark
    // The count and the first function take 4 + 4 + 8 + 4 + 4 + 10 + 4 + 3 = 41 bytes, the 10 and
    // 3 being "Coolant on" and "M08". The second function's kind, time, number and name length add
    // 20, so 61 is the C of "Chuck" and + 1 its h.
    golden[gpt::kSectionASize + 61 + 1] = 0x81;  // inside a counted name: a byte with no character
    WriteBytes(dir / "in.gpt", golden);
    CPostProcessor pp;
    ASSERT_EQ(pp.ReadPostFile((dir / "in.gpt").string()), 1);
    EXPECT_EQ(Written(pp, dir), golden);
    EXPECT_TRUE(messages->shown().empty());
}

// The variables must start with the file's first block 10 and first subprogram number 100.
// Function 7 gets its default name in place of the altered one, while "Chuck" keeps the name from
// the file.
TEST_F(PostFileTest, AfterAReadTheVariablesAndDefaultNamesAreBuilt) {
    auto bytes = ReadBytes(tavotest::DataDir() / "ncgen" / "machine13.gpt");
    bytes[gpt::kSectionASize + 24] = 'X';  // the file names function 7 "Xoolant on"
    WriteBytes(dir / "in.gpt", bytes);
    CPostProcessor pp;
    ASSERT_EQ(pp.ReadPostFile((dir / "in.gpt").string()), 1);
    double x = 0;
    pp.GetSysVarValue(var::X_COORD, x);
    EXPECT_EQ(x, -999999.999);
    std::string end;
    pp.GetSysVarText(var::PROGRAM_END_CODE, end);
    EXPECT_EQ(end, "M30");
    double block = 0;
    pp.GetSysVarValue(var::BLOCK_NUM, block);
    EXPECT_EQ(block, 10.0);
    int sub = 0;
    pp.GetSysVarInteger(var::SUB_CALL_NUM, sub);
    EXPECT_EQ(sub, 100);
    ASSERT_EQ(pp.m_miscFunctions.size(), 5u);
    EXPECT_EQ(pp.m_miscFunctions[0]->m_strName, "Coolant on");
    EXPECT_EQ(pp.m_miscFunctions[1]->m_strName, "Chuck");
    EXPECT_EQ(pp.FindMiscFunctionId("coolant ON"), 7);
    double minutes = 0;
    EXPECT_EQ(pp.GetMiscFunctionTime(53007, minutes, 2), 1);
    EXPECT_DOUBLE_EQ(minutes, 0.5);
    EXPECT_EQ(pp.GetMiscFunctionTime(53007, minutes, 1), 0);
    EXPECT_EQ(pp.SysVars().size(), 202u);
}

TEST_F(PostFileTest, OlderLayoutsAreReadAtTheirOffsets) {
    const auto golden = ReadBytes(tavotest::DataDir() / "ncgen" / "machine13.gpt");
    // A count and two entries of number, text length and three characters make 26 bytes. Counting
    // back from the end, past these and the closing 4-byte integer, finds section C without
    // knowing how long section A is.
    const std::size_t workCoordsSection = 4 + 2 * (4 + 4 + 3);
    const std::size_t sectionC = golden.size() - 4 - workCoordsSection - gpt::kSectionCSize;
    for (int version : {12, 11, 10}) {
        SCOPED_TRACE(version);
        auto bytes = OlderLayout(golden, version);
        if (version == 10) {
            // The edits so far lie ahead of section C, so it has moved by the change in size, here
            // -390. In size_t that difference wraps round, and adding it wraps back to the right
            // offset.
            const std::size_t boringEnd = sectionC + (bytes.size() - golden.size()) +
                                          gpt::kCycleSetOffset[gpt::kSetBoring] + gpt::kBoringShortSize;
            bytes.erase(bytes.begin() + boringEnd, bytes.begin() + boringEnd + 64);
        }
        CPostProcessor pp;
        // Marks for fields that older files cannot supply. 'p' has to outlast all three reads and
        // 42.0 those of versions 11 and 10; version 12 carries the table and brings 500.0.
        pp.m_post.SetChar(gpt::kArcCharSmall, 'p');
        pp.m_post.SetF64(gpt::kSpeedTable, 42.0);
        WriteBytes(dir / "old.gpt", bytes);
        ASSERT_EQ(pp.ReadPostFile((dir / "old.gpt").string()), 1);
        EXPECT_EQ(pp.m_post.Char(gpt::kArcCharSmall), 'p');
        EXPECT_EQ(pp.m_post.F64(gpt::kMaxSpindle), 3000.0);
        EXPECT_EQ(pp.m_post.Format(gpt::kFmtXAbs).address[0], "X");
        EXPECT_EQ(pp.m_post.Code(gpt::kCodeLinear).text, "G01");
        EXPECT_EQ(pp.m_post.SpeedTable(0), version == 12 ? 500.0 : 42.0);
        EXPECT_EQ(pp.m_post.CycleText(gpt::kSetDrilling, gpt::kCycleCode, 10), "G81");
        EXPECT_EQ(pp.m_post.CycleText(gpt::kSetCountersink, gpt::kCycleCode, 10), "G82");
        // This format begins where the short boring set ends, which is where 64 bytes were cut out
        // for version 10. There the reader has to supply R3; later versions bring the fixture's Q.
        const wordformat_record closing = pp.m_post.CycleFormat(gpt::kSetBoring, gpt::kBoringShortSize);
        EXPECT_EQ(closing.address[0], version == 10 ? "R3" : "Q");
        EXPECT_EQ(pp.m_post.sectionE, 7);
        ASSERT_EQ(pp.m_workCoords.size(), 2u);
        EXPECT_EQ(pp.m_workCoords[1]->m_strText, "G55");
    }
}

TEST_F(PostFileTest, DamagedFilesFailAndChangeNothing) {
    const auto golden = ReadBytes(tavotest::DataDir() / "ncgen" / "machine13.gpt");
    CPostProcessor pp;
    ncgentest::FillFixture(pp);
    // Fixture and golden file hold the same data, so a half-done read could pass unseen. OLD and
    // Kept are in this post alone and would be lost.
    pp.m_post.SetText(gpt::kExtension, 5, "OLD");
    pp.SetSysVarText(var::PART_NAME, "Kept");
    const auto before = Written(pp, dir);
    std::vector<std::vector<unsigned char>> damaged;
    // The cuts run from an empty file, and one with 3 of the 4 version bytes, to one byte short.
    // Minus 30 cuts just where the work coordinates begin: 26 bytes of them and 4 of the last
    // integer.
    for (std::size_t size : {std::size_t(0), std::size_t(3), std::size_t(100), std::size_t(gpt::kSectionASize),
                             std::size_t(gpt::kSectionASize + 10), golden.size() - 30, golden.size() - 1})
        damaged.emplace_back(golden.begin(), golden.begin() + static_cast<long>(size));
    auto hugeCount = golden;
    PutI32(&hugeCount[gpt::kSectionASize], 0x7fffffff);
    damaged.push_back(hugeCount);
    auto negativeLength = golden;
    // 4 + 4 + 8 + 4 passes the count and the first function's kind, time and number, and lands on
    // the length of its name.
    PutI32(&negativeLength[gpt::kSectionASize + 4 + 4 + 8 + 4], -5);
    damaged.push_back(negativeLength);
    auto hugeLength = golden;
    PutI32(&hugeLength[gpt::kSectionASize + 4 + 4 + 8 + 4], 0x40000000);
    damaged.push_back(hugeLength);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        messages->clear();
        const auto path = dir / "bad.gpt";
        WriteBytes(path, damaged[i]);
        EXPECT_EQ(pp.ReadPostFile(path.string()), 0);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_NE(messages->shown()[0].text.find("bad.gpt"), std::string::npos);
        EXPECT_EQ(Written(pp, dir), before);
        std::string part;
        pp.GetSysVarText(var::PART_NAME, part);
        EXPECT_EQ(part, "Kept");
    }
}

// Bytes that are no post-processor file (zeros, a version no layout has,
// anything left over, a field without its end, a kind no function has)
// are refused with one message; the post-processor in use stays.
TEST_F(PostFileTest, GarbageIsRefusedAndThePostInUseKept)
{
    const auto golden = ReadBytes(tavotest::DataDir() / "ncgen" / "machine13.gpt");
    CPostProcessor pp;
    ncgentest::FillFixture(pp);
    const auto before = Written(pp, dir);
    std::vector<std::vector<unsigned char>> garbage;
    garbage.emplace_back(110000, 0);
    garbage.emplace_back(golden.size(), 0);
    for (int version : {0, -13, 100, 0x7fffffff}) {
        auto bytes = golden;
        PutI32(bytes.data(), version);
        garbage.push_back(bytes);
    }
    auto trailing = golden;
    trailing.push_back(0);
    garbage.push_back(trailing);
    auto unended = golden;
    const std::size_t sectionC = golden.size() - 4 - (4 + 2 * (4 + 4 + 3)) - gpt::kSectionCSize;
    // With no zero among these 1024 bytes, the text at the start of section C has lost its end
    // mark.
    std::fill(unended.begin() + static_cast<long>(sectionC), unended.begin() + static_cast<long>(sectionC + 1024), 'G');
    garbage.push_back(unended);
    auto kind = golden;
    // Offset 4 is the first function's kind; the fixture uses only 0 and 1.
    PutI32(&kind[gpt::kSectionASize + 4], 7);
    garbage.push_back(kind);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        SCOPED_TRACE(i);
        messages->clear();
        const auto path = dir / "bad.gpt";
        WriteBytes(path, garbage[i]);
        EXPECT_EQ(pp.ReadPostFile(path.string()), 0);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text,
                  path.string() + " is not a post-processor file, or it is damaged. The post-processor in use is kept.");
        EXPECT_EQ(Written(pp, dir), before);
    }
    // The golden file itself is one.
    WriteBytes(dir / "good.gpt", golden);
    EXPECT_EQ(pp.ReadPostFile((dir / "good.gpt").string()), 1);
}

// A folder and an empty file are named for what they are.
TEST_F(PostFileTest, FoldersAndEmptyFilesSayWhatTheyAre)
{
    CPostProcessor pp;
    const std::string folder = (dir / "folder.gpt").string();
    std::filesystem::create_directory(folder);
    EXPECT_EQ(pp.ReadPostFile(folder), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "Unable to open file." + folder + ".\n" + folder + " is a folder, not a file.");
    const std::string empty = (dir / "empty.gpt").string();
    WriteBytes(empty, {});
    EXPECT_EQ(pp.ReadPostFile(empty), 0);
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[1].text, "The file " + empty + " is empty.");
}

TEST_F(PostFileTest, AMissingFileIsReportedWithItsPath) {
    CPostProcessor pp;
    const std::string path = (dir / "nowhere.gpt").string();
    EXPECT_EQ(pp.ReadPostFile(path), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "File not found at specified location " + path + ".");
}

// A field of 80 holds 79 characters and the end mark. What does not fit is refused whole instead
// of being cut short: the earlier text stays, and the address of the refused format stays empty.
TEST_F(PostFileTest, TextsTooLongForTheirFieldsAreRefused) {
    CPostProcessor pp;
    ASSERT_TRUE(pp.m_post.SetText(gpt::kProgramStartText, 80, std::string(79, 'a')));
    EXPECT_FALSE(pp.m_post.SetText(gpt::kProgramStartText, 80, std::string(80, 'b')));
    EXPECT_EQ(pp.m_post.Text(gpt::kProgramStartText, 80), std::string(79, 'a'));
    wordformat_record f = ncgentest::Fmt("ABCDEFGHIJ", 0, 0, 1, 0, 0);
    EXPECT_FALSE(pp.m_post.SetFormat(gpt::kFmtXAbs, f));
    EXPECT_EQ(pp.m_post.Format(gpt::kFmtXAbs).address[0], "");
}
