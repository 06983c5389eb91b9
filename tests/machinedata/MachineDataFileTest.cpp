// The machine data file: default bytes, read-back, older versions, damaged files.
#include "machinedata/MachineData.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Golden() { return tavotest::ReadBytes(tavotest::DataDir() / "machinedata" / "default.tfg"); }

// Puts the value together byte by byte, least significant first, so the host's byte order plays no
// part: 03 00 00 00 gives 3. b.at() throws on an offset past the end, which fails the test at
// once.
int32_t I32At(const Bytes& b, std::size_t off)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(b.at(off + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

int16_t I16At(const Bytes& b, std::size_t off)
{
    // Both bytes are promoted to int before the shift; the cast back to 16 bits restores the sign,
    // so FF FF reads as -1.
    return static_cast<int16_t>(b.at(off) | (b.at(off + 1) << 8));
}

double DoubleAt(const Bytes& b, std::size_t off)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(b.at(off + i)) << (8 * i);
    double d;
    // The eight bytes are taken over as a bit pattern: 0x4059000000000000 becomes 100.0. They are
    // gathered and copied because a field such as the one at offset 106 is not aligned for a
    // double.
    std::memcpy(&d, &v, sizeof d);
    return d;
}

// Stops at the first zero byte, so whatever follows the terminator in a fixed-width field goes
// unseen; a check of the zero fill has to look at the bytes themselves.
std::string TextAt(const Bytes& b, std::size_t off) { return std::string(reinterpret_cast<const char*>(&b.at(off))); }

void PutI32(Bytes& b, std::size_t off, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        b.at(off + i) = static_cast<unsigned char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Writes the whole width: "RF" in 12 bytes becomes two letters and ten zeros, so nothing of the
// old text is left behind.
void PutText(Bytes& b, std::size_t off, const std::string& text, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        b.at(off + i) = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// Offsets of the default file.
constexpr std::size_t kGCodes = 212, kMCodes = 1368, kWords = 1780, kDrills = 3784, kTurns = 10188;
// The turning table before it is a count and six records of 288 bytes: 10188 + 4 + 6 * 288 =
// 11920. From here the records differ in size and follow each other directly, so each offset is
// the sum of the sizes before it.
constexpr std::size_t kMulti = 11920;
constexpr std::size_t kRadialGrooving = kMulti + 688 + 688 + 608 + 928;
// A grooving record is a 32-byte head, six word slots of 80 bytes and a 16-byte tail, 528 in all.
// The tests of older versions cut slots out by this arithmetic.
constexpr std::size_t kFaceGrooving = kRadialGrooving + 528;
// Comes to 15888; the record takes 32 + 4 * 80 + 16 = 368 bytes and so ends exactly at the file
// size of 16256.
constexpr std::size_t kFinishing = kFaceGrooving + 528;

}  // namespace

// The golden file is laid out by hand from the record tables; these checks pin
// the fields it must hold where the layout puts them.
TEST(MachineDataFile, GoldenFileHoldsTheFieldsWhereTheLayoutPutsThem)
{
    const Bytes g = Golden();
    // Stops the test on a wrong size, since the fixed offsets below would then point at unrelated
    // fields.
    ASSERT_EQ(g.size(), 16256u);
    // Header.
    EXPECT_EQ(I32At(g, 0), 3);
    EXPECT_EQ(I16At(g, 4), 0);
    EXPECT_EQ(TextAt(g, 6), "Mach1");
    EXPECT_EQ(TextAt(g, 56), "Fanuc");
    EXPECT_EQ(DoubleAt(g, 106), 100.0);
    EXPECT_EQ(DoubleAt(g, 114), 100.0);
    EXPECT_EQ(DoubleAt(g, 122), 10.0);
    EXPECT_EQ(DoubleAt(g, 130), 0.0);
    EXPECT_EQ(g[146], '.');
    EXPECT_EQ(g[147], '(');
    EXPECT_EQ(g[148], ')');
    EXPECT_EQ(TextAt(g, 149), "^13^^10^");
    EXPECT_EQ(g[179], '/');
    EXPECT_EQ(I32At(g, 180), 16);
    EXPECT_EQ(I32At(g, 184), 5);
    EXPECT_EQ(I32At(g, 188), 5);
    EXPECT_EQ(I32At(g, 192), 1);
    // Counts.
    EXPECT_EQ(I32At(g, kGCodes), 48);
    EXPECT_EQ(I32At(g, kMCodes), 17);
    EXPECT_EQ(I32At(g, kWords), 25);
    EXPECT_EQ(I32At(g, kDrills), 10);
    EXPECT_EQ(I32At(g, kTurns), 6);
    // G code 1 and the unsupported G code 16.
    EXPECT_EQ(I32At(g, kGCodes + 4), 1);
    EXPECT_EQ(TextAt(g, kGCodes + 8), "G00;G0");
    EXPECT_EQ(I32At(g, kGCodes + 4 + 20), 1);
    // Records are 24 bytes and the sixteenth has index 15. Its first field is 0, yet its id is
    // still there 20 bytes in: an unsupported code keeps its place in the table.
    EXPECT_EQ(I32At(g, kGCodes + 4 + 15 * 24), 0);
    EXPECT_EQ(I32At(g, kGCodes + 4 + 15 * 24 + 20), 16);
    // M code 54 is modal (0), 51 is not (1).
    EXPECT_EQ(I16At(g, kMCodes + 4 + 14), 1);
    EXPECT_EQ(I16At(g, kMCodes + 4 + 3 * 24 + 14), 0);
    // NC word 118 "T": integer, 2 digits.
    const std::size_t t = kWords + 4 + 17 * 80;
    EXPECT_EQ(TextAt(g, t + 4), "T");
    EXPECT_EQ(I32At(g, t + 16), 2);
    EXPECT_EQ(I16At(g, t + 72), 1);
    EXPECT_EQ(I32At(g, t + 76), 118);
    // Peck drilling (152): dwell 185 in the fourth slot, peck depth 184 in the fifth.
    const std::size_t peck = kDrills + 4 + 640;
    EXPECT_EQ(TextAt(g, peck + 8), "G73");
    // Slot n of a drilling record begins at 56 + n * 80 and has its id in its last four bytes, at
    // 76, just as an entry of the NC word table has.
    EXPECT_EQ(I32At(g, peck + 56 + 3 * 80 + 76), 185);
    EXPECT_EQ(TextAt(g, peck + 56 + 3 * 80 + 4), "D");
    EXPECT_EQ(I32At(g, peck + 56 + 4 * 80 + 76), 184);
    EXPECT_EQ(I16At(g, peck + 624), 1);
    EXPECT_EQ(I32At(g, peck + 632), 152);
    // First multi-block record: rough turning.
    EXPECT_EQ(I32At(g, kMulti), 1);
    EXPECT_EQ(I32At(g, kMulti + 4), 1);
    EXPECT_EQ(TextAt(g, kMulti + 12), "G71");
    EXPECT_EQ(I32At(g, kMulti + 688 - 8), 207);
    // Finishing, the last record.
    EXPECT_EQ(TextAt(g, kFinishing + 8), "G70");
    EXPECT_EQ(I32At(g, 16256 - 8), 213);
}

// The second write goes over an existing target, and it also shows that the first one left the
// default data unchanged.
TEST(MachineDataFile, DefaultDataWriteTheGoldenBytesTwice)
{
    tavotest::TempDir dir;
    const auto path = (dir / "default.tfg").string();
    CMachineData data;
    ASSERT_TRUE(data.WriteFile(path));
    EXPECT_EQ(tavotest::ReadBytes(path), Golden());
    ASSERT_TRUE(data.WriteFile(path));
    EXPECT_EQ(tavotest::ReadBytes(path), Golden());
    // Only the target is left in the folder: the temporary file was renamed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(MachineDataFile, ReadBackGivesEqualData)
{
    tavotest::TempDir dir;
    const auto path = (dir / "m.tfg").string();
    CMachineData written;
    written.SetMachineName("LATHE 7");
    written.m_dToolChangeY = -12.625;
    written.FindGCodeById(3)->SetCode("G2");
    written.m_RoughThreading.words[10].SetAddress("QQ");
    ASSERT_TRUE(written.WriteFile(path));

    CMachineData read;
    // A newly constructed object already holds the defaults, so it is cleared before the read;
    // otherwise a field the reader skipped could still compare equal.
    read.Clear();
    ASSERT_TRUE(read.ReadFile(path));
    EXPECT_EQ(read.MachineName(), "LATHE 7");
    EXPECT_EQ(read.m_dToolChangeY, -12.625);
    EXPECT_EQ(read.FindGCodeById(3)->Code(), "G2");
    EXPECT_EQ(read.m_RoughThreading.words[10].Address(), "QQ");
    EXPECT_EQ(read.m_GCodeList.size(), 48u);
    // Comparing the serialized forms covers the written fields that are not checked one by one
    // above.
    EXPECT_EQ(read.ToBytes(), written.ToBytes());
}

// Plants a wrong id in the fourth slot of two cycles. For 153 the reader puts 185 in place of 999,
// while 151 keeps its 777, so the correction depends on the cycle and is not made for the whole
// table.
TEST(MachineDataFile, DrillingDwellSlotIdIsForcedWhenRead)
{
    Bytes g = Golden();
    const std::size_t deep = kDrills + 4 + 2 * 640;  // 153
    PutI32(g, deep + 56 + 3 * 80 + 76, 999);
    const std::size_t plain = kDrills + 4;  // 151: left as the file says
    PutI32(g, plain + 56 + 3 * 80 + 76, 777);
    CMachineData data;
    ASSERT_TRUE(data.ReadFromBytes(g));
    EXPECT_EQ(data.FindDrillCycleById(153)->words[3].id, 185);
    EXPECT_EQ(data.FindDrillCycleById(151)->words[3].id, 777);
}

TEST(MachineDataFile, LatheEmptiesTheFinishBoringCodeMillKeepsIt)
{
    tavotest::TempDir dir;
    CMachineData lathe;
    lathe.m_nMachineKind = 1;
    ASSERT_EQ(lathe.FindDrillCycleById(160)->Code(), "G76");
    ASSERT_TRUE(lathe.WriteFile((dir / "l.tfg").string()));
    // Writing a lathe changes the object too, not just the file: after a successful write the code
    // is gone from memory as well. Cycle 160 is the tenth record, hence 9 * 640 below.
    EXPECT_EQ(lathe.FindDrillCycleById(160)->Code(), "");
    const Bytes l = tavotest::ReadBytes(dir / "l.tfg");
    EXPECT_EQ(TextAt(l, kDrills + 4 + 9 * 640 + 8), "");

    CMachineData mill;
    ASSERT_TRUE(mill.WriteFile((dir / "m.tfg").string()));
    EXPECT_EQ(mill.FindDrillCycleById(160)->Code(), "G76");
}

// The folder "missing" is not there, so the file cannot be created. The failed call still raises
// m_nVersion from 2 to 3, but the G76 that a successful lathe write empties has to be in place
// afterwards.
TEST(MachineDataFile, WriteFailureLeavesTheDataAndReportsFalse)
{
    tavotest::TempDir dir;
    CMachineData data;
    data.m_nMachineKind = 1;
    data.m_nVersion = 2;
    EXPECT_FALSE(data.WriteFile((dir / "missing" / "x.tfg").string()));
    EXPECT_EQ(data.m_nVersion, 3);
    EXPECT_EQ(data.FindDrillCycleById(160)->Code(), "G76");
}

// Text fields: cut to their width less one, zero after the text, whatever the
// bytes after the terminating zero held in memory.
TEST(MachineDataFile, FixedTextFieldsAreCutAndZeroFilled)
{
    CMachineData data;
    // The ten bytes are "AB", a zero and "GARBAGE". TextAt would stop at the zero, so the loop
    // below goes through bytes 58 to 105, the rest of the 50-byte field.
    std::memcpy(data.m_szControllerName, "AB\0GARBAGE", 10);
    data.SetMachineName(std::string(80, 'M'));
    // Filled to the last byte with no terminator, so the cut has to come from the writing: 9 of 10
    // characters here, 19 of 20 for the rough turning code.
    std::memset(data.FindGCodeById(1)->code, 'G', sizeof data.FindGCodeById(1)->code);
    std::memset(data.m_RoughTurning.code, 'C', sizeof data.m_RoughTurning.code);
    data.m_NCWordList[0].reserved = 0x5555;
    const Bytes b = data.ToBytes();
    ASSERT_EQ(b.size(), 16256u);
    EXPECT_EQ(TextAt(b, 56), "AB");
    for (std::size_t i = 58; i < 106; ++i)
        EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(TextAt(b, 6), std::string(49, 'M'));
    EXPECT_EQ(TextAt(b, kGCodes + 8), std::string(9, 'G'));
    EXPECT_EQ(TextAt(b, kMulti + 12), std::string(19, 'C'));
    EXPECT_EQ(I16At(b, kWords + 4 + 74), 0);
}

TEST(MachineDataFile, Version2ReadsFiveGroovingWordsAndKeepsTheSixth)
{
    // Version 2: the grooving records lose their sixth slot (80 bytes before the tail).
    Bytes g = Golden();
    PutI32(g, 0, 2);
    // Marks the last slot that version 2 still has, to prove that it is read from the file and
    // replaces "OLD".
    PutText(g, kFaceGrooving + 32 + 4 * 80 + 4, "RF", 12);  // face grooving slot 5
    // Copies up to 32 + 5 * 80 = 432 bytes into the radial record, then goes on at 512 with its
    // tail; the face record is cut the same way. Two slots of 80 bytes make the 160 checked below.
    Bytes v2(g.begin(), g.begin() + kRadialGrooving + 432);
    v2.insert(v2.end(), g.begin() + kRadialGrooving + 512, g.begin() + kFaceGrooving + 432);
    v2.insert(v2.end(), g.begin() + kFaceGrooving + 512, g.end());
    ASSERT_EQ(v2.size(), 16256u - 160u);

    CMachineData data;
    // Set before the read, because a slot the file does not hold has to keep what the object had.
    data.m_FaceGrooving.words[5].SetAddress("KEEP");
    data.m_FaceGrooving.words[4].SetAddress("OLD");
    ASSERT_TRUE(data.ReadFromBytes(v2));
    EXPECT_EQ(data.m_nVersion, 2);
    EXPECT_EQ(data.m_FaceGrooving.words[4].Address(), "RF");
    EXPECT_EQ(data.m_FaceGrooving.words[5].Address(), "KEEP");
    // The id lies in the tail behind the dropped slot, and finishing follows it; both come out
    // right only if the reader moves on by the shorter record size.
    EXPECT_EQ(data.m_FaceGrooving.id, 212);
    EXPECT_EQ(data.m_Finishing.Code(), "G70");

    // Written again it is a version 3 file with 528-byte grooving records.
    const Bytes again = data.ToBytes();
    EXPECT_EQ(again.size(), 16256u);
    EXPECT_EQ(I32At(again, 0), 3);
    EXPECT_EQ(TextAt(again, kFaceGrooving + 32 + 5 * 80 + 4), "KEEP");
}

TEST(MachineDataFile, Version1ReadsTwoFinishingWordsAndKeepsTheAllowances)
{
    Bytes g = Golden();
    PutI32(g, 0, 1);
    PutText(g, kFinishing + 8, "G70.1", 20);
    PutText(g, kFinishing + 32 + 4, "PP", 12);
    // Version 1 also has the short grooving records.
    Bytes v1(g.begin(), g.begin() + kRadialGrooving + 432);
    v1.insert(v1.end(), g.begin() + kRadialGrooving + 512, g.begin() + kFaceGrooving + 432);
    v1.insert(v1.end(), g.begin() + kFaceGrooving + 512, g.begin() + kFinishing);
    // 208-byte finishing record: head, two slots, then the 16-byte tail.
    v1.insert(v1.end(), g.begin() + kFinishing, g.begin() + kFinishing + 32 + 160);
    // The tail is taken from the end of the file, so the record's id, 8 bytes before the end,
    // follows straight after the second slot: 32 + 2 * 80 + 16 = 208.
    v1.insert(v1.end(), g.end() - 16, g.end());
    ASSERT_EQ(v1.size(), 16256u - 160u - 160u);

    CMachineData data;
    // Slots 3 and 4 are not in a version 1 file, so the values set here have to survive the read.
    data.m_Finishing.words[2].SetAddress("UU");
    data.m_Finishing.words[3].factor = 2.5;
    ASSERT_TRUE(data.ReadFromBytes(v1));
    EXPECT_EQ(data.m_Finishing.Code(), "G70.1");
    EXPECT_EQ(data.m_Finishing.words[0].Address(), "PP");
    EXPECT_EQ(data.m_Finishing.words[1].id, 255);
    EXPECT_EQ(data.m_Finishing.words[2].Address(), "UU");
    EXPECT_EQ(data.m_Finishing.words[3].factor, 2.5);
    EXPECT_EQ(data.m_Finishing.id, 213);
    EXPECT_EQ(data.ToBytes().size(), 16256u);
}

// A read is all or nothing: each case has to return false, give a reason and leave the object as
// it was.
TEST(MachineDataFile, DamagedFilesFailAndLeaveTheOldData)
{
    const Bytes g = Golden();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", Bytes()});
    cases.push_back({"header only", Bytes(g.begin(), g.begin() + 212)});
    cases.push_back({"one byte short", Bytes(g.begin(), g.end() - 1)});
    // Byte 5000 lies in the second drilling record, which spans 4428 to 5067, so the count is
    // readable but the records run out.
    cases.push_back({"cut inside the drilling cycles", Bytes(g.begin(), g.begin() + 5000)});
    Bytes longer = g;
    longer.push_back(0);
    cases.push_back({"one byte too many", longer});
    Bytes huge = g;
    // At 24 bytes a record this count asks for about 51 GB, so it has to be refused against the
    // size of the data.
    PutI32(huge, kGCodes, 0x7fffffff);
    cases.push_back({"absurd G code count", huge});
    Bytes negative = g;
    PutI32(negative, kDrills, -1);
    cases.push_back({"negative drilling count", negative});
    Bytes shifted = g;
    // The extra word would swallow the first 80 bytes of the drilling table, count included, and
    // put everything after it out of step.
    PutI32(shifted, kWords, 26);
    cases.push_back({"NC word count one too many", shifted});
    Bytes v0 = g;
    PutI32(v0, 0, 0);
    cases.push_back({"version 0", v0});
    Bytes v4 = g;
    PutI32(v4, 0, 4);
    cases.push_back({"version 4", v4});

    for (const Case& c : cases) {
        CMachineData data;
        data.SetMachineName("BEFORE");
        // With 47 G codes the object differs from the defaults, so a reader that fell back to
        // default data on failure would be noticed.
        data.m_GCodeList.pop_back();
        const Bytes before = data.ToBytes();
        std::string why;
        EXPECT_FALSE(data.ReadFromBytes(c.bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(data.ToBytes(), before) << c.what;
        EXPECT_EQ(data.MachineName(), "BEFORE") << c.what;
    }
}

TEST(MachineDataFile, MissingFileFailsAndZeroCountsReadEmpty)
{
    tavotest::TempDir dir;
    CMachineData data;
    EXPECT_FALSE(data.ReadFile((dir / "none.tfg").string()));
    EXPECT_EQ(data.m_GCodeList.size(), 48u);

    CMachineData empty;
    empty.m_GCodeList.clear();
    ASSERT_TRUE(empty.WriteFile((dir / "e.tfg").string()));
    // A count of 0 is valid and replaces the 48 codes that data held; the 17 M codes show that the
    // next table is still found right behind the count.
    ASSERT_TRUE(data.ReadFile((dir / "e.tfg").string()));
    EXPECT_TRUE(data.m_GCodeList.empty());
    EXPECT_EQ(data.m_MCodeList.size(), 17u);
}
