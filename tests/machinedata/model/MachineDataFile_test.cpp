// The machine data file: default bytes, read-back, older versions, damaged files.
#include "machinedata/model/MachineData.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include <sys/resource.h>

namespace detail_machinedatafile_test {

using Bytes = std::vector<unsigned char>;

// Reads the reference file again on each call, so a test that damages its copy cannot disturb
// another one.
Bytes Golden() { return tavotest::ReadBytes(tavotest::DataDir() / "machinedata" / "default.tfg"); }

// Puts four bytes together low byte first, so the result does not depend on the byte order of the
// machine running the test. Bytes 10 00 00 00 give 16. The at() calls throw on an offset past the
// end instead of reading stray memory.
int32_t I32At(const Bytes& b, std::size_t off)
{
    uint32_t v = 0;
    // The sum is built unsigned because a top byte of 0x80 or more would otherwise be shifted into
    // the sign bit.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(b.at(off + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

// Both bytes are widened to int before the shift and the sum is then narrowed, so FF FF reads as
// -1, not 65535.
int16_t I16At(const Bytes& b, std::size_t off)
{
    return static_cast<int16_t>(b.at(off) | (b.at(off + 1) << 8));
}

// Builds the 64-bit pattern low byte first, as I32At does for 32 bits, and then reinterprets it as
// a double.
double DoubleAt(const Bytes& b, std::size_t off)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(b.at(off + i)) << (8 * i);
    double d;
    // Copying the bytes keeps the bit pattern as it is; a cast from v to double would convert the
    // integer's value instead.
    std::memcpy(&d, &v, sizeof d);
    return d;
}

// Reads up to the first zero byte and knows nothing of the field's width. A text without a
// terminator would therefore run on into the next field, so callers that care about the width must
// check it themselves, as GoldenWalker::Text does.
std::string TextAt(const Bytes& b, std::size_t off) { return std::string(reinterpret_cast<const char*>(&b.at(off))); }

// The inverse of I32At. Negative values go through uint32_t, so -1 is stored as FF FF FF FF. It
// overwrites bytes in place and never changes the size of the buffer.
void PutI32(Bytes& b, std::size_t off, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        b.at(off + i) = static_cast<unsigned char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Fills the whole field: the text first, then zeros up to width. A text as long as the width
// leaves no terminating zero, which UnterminatedTextsReadNoLongerThanTheirFields uses on purpose;
// a longer one is cut.
void PutText(Bytes& b, std::size_t off, const std::string& text, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        b.at(off + i) = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// Offsets of the default file.
constexpr std::size_t kGCodes = 212, kMCodes = 1368, kWords = 1780, kDrills = 3784, kTurns = 10188;
// The multi-block records have no count before them; they start right after the six 288-byte
// turning records, at 10188 + 4 + 6 * 288 = 11920.
constexpr std::size_t kMulti = 11920;
// Skips the records 207, 208, 210 and 209, in that file order, and gives 14832. Each size is 48
// bytes of head and tail plus 80 for each word slot, so 688 means 8 slots and 928 means 11.
constexpr std::size_t kRadialGrooving = kMulti + 688 + 688 + 608 + 928;
constexpr std::size_t kFaceGrooving = kRadialGrooving + 528;
// Comes to 15888, which leaves 368 bytes up to the end of the 16256-byte file: 48 plus four slots.
constexpr std::size_t kFinishing = kFaceGrooving + 528;

// Files this process writes may grow to `limit` bytes only (a full disk that
// holds even for root); writes beyond fail with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Without this, crossing the limit would raise SIGXFSZ, whose default action ends the
        // process, and the test could not see the write fail. It must come before the limit is
        // lowered.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, while the signal is still ignored, so no moment exists with
        // the low limit and the default handler together.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the same saved state a second time when it is destroyed, perhaps in the
    // middle of another limit's scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace detail_machinedatafile_test

using namespace detail_machinedatafile_test;

// The golden file is laid out by hand from the record tables; these checks pin
// the fields it must hold where the layout puts them.
TEST(MachineDataFile, GoldenFileHoldsTheFieldsWhereTheLayoutPutsThem)
{
    const Bytes g = Golden();
    // Fatal on purpose: the offsets below mean nothing in a file of another size.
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
    EXPECT_EQ(I32At(g, peck + 56 + 3 * 80 + 76), 185);
    EXPECT_EQ(TextAt(g, peck + 56 + 3 * 80 + 4), "D");
    EXPECT_EQ(I32At(g, peck + 56 + 4 * 80 + 76), 184);
    EXPECT_EQ(I16At(g, peck + 624), 1);
    EXPECT_EQ(I32At(g, peck + 632), 152);
    // First multi-block record: rough turning.
    EXPECT_EQ(I32At(g, kMulti), 1);
    EXPECT_EQ(I32At(g, kMulti + 4), 1);
    EXPECT_EQ(TextAt(g, kMulti + 12), "G71");
    // The id is 8 bytes before the end of a multi-block record, since only the id itself and 4
    // reserved bytes remain from there. The finishing check below counts back from the file's end
    // in the same way.
    EXPECT_EQ(I32At(g, kMulti + 688 - 8), 207);
    // Finishing, the last record.
    EXPECT_EQ(TextAt(g, kFinishing + 8), "G70");
    EXPECT_EQ(I32At(g, 16256 - 8), 213);
}

TEST(MachineDataFile, DefaultDataWriteTheGoldenBytesTwice)
{
    tavotest::TempDir dir;
    const auto path = (dir / "default.tfg").string();
    CMachineData data;
    ASSERT_TRUE(data.WriteFile(path));
    EXPECT_EQ(tavotest::ReadBytes(path), Golden());
    // The second save meets an existing target, so it checks that the file is replaced rather than
    // refused or extended, and that the first save changed nothing in the data that would show in
    // the bytes.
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
    // One change of each sort: a header text, a header number that a double holds exactly, a list
    // record and a late slot of a multi-block record.
    written.SetMachineName("LATHE 7");
    written.m_dToolChangeY = -12.625;
    written.FindGCodeById(3)->SetCode("G2");
    written.m_RoughThreading.words[10].SetAddress("QQ");
    ASSERT_TRUE(written.WriteFile(path));

    CMachineData read;
    // Emptied so that the 48 G codes checked below can only have come from the file. The header
    // and the multi-block records survive Clear, and for those the changed values are the proof.
    read.Clear();
    ASSERT_TRUE(read.ReadFile(path));
    EXPECT_EQ(read.MachineName(), "LATHE 7");
    EXPECT_EQ(read.m_dToolChangeY, -12.625);
    EXPECT_EQ(read.FindGCodeById(3)->Code(), "G2");
    EXPECT_EQ(read.m_RoughThreading.words[10].Address(), "QQ");
    EXPECT_EQ(read.m_GCodeList.size(), 48u);
    // Covers all the stored fields that the single checks above do not name.
    EXPECT_EQ(read.ToBytes(), written.ToBytes());
}

TEST(MachineDataFile, DrillingDwellSlotIdIsForcedWhenRead)
{
    Bytes g = Golden();
    // Index 2 in the list, as the ids start at 151. Adding 56 + 3 * 80 + 76 leads to the id of the
    // fourth slot, which the reader sets back to 185 whatever the file holds.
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
    // Sets the kind alone and leaves the default tables as they are, so cycle 160 still has its
    // code and the emptying can be put down to WriteFile. SetDefaultsForKind would have emptied it
    // beforehand.
    lathe.m_nMachineKind = 1;
    ASSERT_EQ(lathe.FindDrillCycleById(160)->Code(), "G76");
    ASSERT_TRUE(lathe.WriteFile((dir / "l.tfg").string()));
    // A successful save changes the object in memory too, not only the bytes on disk.
    EXPECT_EQ(lathe.FindDrillCycleById(160)->Code(), "");
    const Bytes l = tavotest::ReadBytes(dir / "l.tfg");
    // Cycle 160 is the tenth record, so nine steps of 640 bytes, and its code starts 8 bytes into
    // the record.
    EXPECT_EQ(TextAt(l, kDrills + 4 + 9 * 640 + 8), "");

    CMachineData mill;
    ASSERT_TRUE(mill.WriteFile((dir / "m.tfg").string()));
    EXPECT_EQ(mill.FindDrillCycleById(160)->Code(), "G76");
}

TEST(MachineDataFile, WriteFailureLeavesTheDataAndReportsFalse)
{
    tavotest::TempDir dir;
    CMachineData data;
    data.m_nMachineKind = 1;
    data.m_nVersion = 2;
    // The parent folder does not exist, so the file cannot be created.
    EXPECT_FALSE(data.WriteFile((dir / "missing" / "x.tfg").string()));
    // The version moves to 3 even when the save fails, whereas the lathe's change to cycle 160
    // happens only on success. Code that retries after a failure can therefore still find the G76
    // text.
    EXPECT_EQ(data.m_nVersion, 3);
    EXPECT_EQ(data.FindDrillCycleById(160)->Code(), "G76");
}

TEST(MachineDataFile, AFailedWriteLeavesTheOldFileWhole)
{
    tavotest::TempDir dir;
    const auto path = (dir / "m.tfg").string();
    CMachineData old;
    old.SetMachineName("OLD");
    ASSERT_TRUE(old.WriteFile(path));
    const Bytes before = tavotest::ReadBytes(path);

    CMachineData changed;
    changed.SetMachineName("NEW");
    {
        // 4096 bytes is well below the 16256 the file needs, so the write starts and breaks off
        // partway. The braces end the limit before the later saves, which must work.
        const FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(changed.WriteFile(path));
    }
    EXPECT_EQ(tavotest::ReadBytes(path), before);
    // No half-written temporary file stays beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // A target that is a folder is refused and kept.
    const auto folder = dir / "folder.tfg";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(changed.WriteFile(folder.string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // The same object saves without trouble once the limit is gone, so the failed attempts left it
    // usable.
    ASSERT_TRUE(changed.WriteFile(path));
    EXPECT_EQ(tavotest::ReadBytes(path), changed.ToBytes());
}

// Text fields: cut to their width less one, zero after the text, whatever the
// bytes after the terminating zero held in memory.
TEST(MachineDataFile, FixedTextFieldsAreCutAndZeroFilled)
{
    CMachineData data;
    // Ten bytes with a zero in the middle: the text ends after AB, but GARBAGE stays in the
    // field's memory. Bytes 58 to 105 of the output must still be zero, which rules out a writer
    // that copies the whole array.
    std::memcpy(data.m_szControllerName, "AB\0GARBAGE", 10);
    data.SetMachineName(std::string(80, 'M'));
    // Fills the array to its last byte, so there is no terminator in memory and the writer has to
    // stop at the field width by itself. Nine characters and a zero must come out of the 10-byte
    // field.
    std::memset(data.FindGCodeById(1)->code, 'G', sizeof data.FindGCodeById(1)->code);
    std::memset(data.m_RoughTurning.code, 'C', sizeof data.m_RoughTurning.code);
    // Reserved fields are written as zero whatever they hold in memory; this one is at byte 74 of
    // the word record.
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

// A text that fills its whole field without a terminating zero is read as
// the writer would have stored it: one character short of the field.
TEST(MachineDataFile, UnterminatedTextsReadNoLongerThanTheirFields)
{
    Bytes g = Golden();
    PutText(g, kMulti + 12, std::string(20, 'C'), 20);     // rough turning code
    PutText(g, kGCodes + 8, std::string(10, 'G'), 10);     // G code 1
    // The controller name follows directly at byte 56, so a reader without a bound would return 50
    // M's followed by Fanuc.
    PutText(g, 6, std::string(50, 'M'), 50);               // machine name
    CMachineData data;
    ASSERT_TRUE(data.ReadFromBytes(g));
    EXPECT_EQ(data.m_RoughTurning.Code(), std::string(19, 'C'));
    EXPECT_EQ(data.FindGCodeById(1)->Code(), std::string(9, 'G'));
    EXPECT_EQ(data.MachineName(), std::string(49, 'M'));
    // The neighbouring record must be untouched by the overlong text before it.
    EXPECT_EQ(data.FindGCodeById(2)->Code(), "G01;G1");
}

TEST(MachineDataFile, Version2ReadsFiveGroovingWordsAndKeepsTheSixth)
{
    // Version 2: the grooving records lose their sixth slot (80 bytes before the tail).
    Bytes g = Golden();
    // The version number decides which record sizes the reader expects, so it has to agree with
    // the bytes cut out below.
    PutI32(g, 0, 2);
    PutText(g, kFaceGrooving + 32 + 4 * 80 + 4, "RF", 12);  // face grooving slot 5
    // Byte 432 is 32 of head plus five slots of 80, and 512 is where the 16-byte tail starts.
    // Leaving out 432 to 511 in both grooving records shortens each from 528 to 448 bytes, and the
    // file by 160.
    Bytes v2(g.begin(), g.begin() + kRadialGrooving + 432);
    v2.insert(v2.end(), g.begin() + kRadialGrooving + 512, g.begin() + kFaceGrooving + 432);
    v2.insert(v2.end(), g.begin() + kFaceGrooving + 512, g.end());
    ASSERT_EQ(v2.size(), 16256u - 160u);

    CMachineData data;
    // Two marks set before reading: slot index 5 is missing from the file and must keep its mark,
    // while index 4 is present and must lose it.
    data.m_FaceGrooving.words[5].SetAddress("KEEP");
    data.m_FaceGrooving.words[4].SetAddress("OLD");
    ASSERT_TRUE(data.ReadFromBytes(v2));
    EXPECT_EQ(data.m_nVersion, 2);
    EXPECT_EQ(data.m_FaceGrooving.words[4].Address(), "RF");
    EXPECT_EQ(data.m_FaceGrooving.words[5].Address(), "KEEP");
    // The id comes after the missing slot, so this and the finishing code below show that the
    // reader is still in step after the short records.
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
    // Version 1 is short in two places: both grooving records lack their sixth slot, and the
    // finishing record has two slots instead of four.
    PutI32(g, 0, 1);
    PutText(g, kFinishing + 8, "G70.1", 20);
    PutText(g, kFinishing + 32 + 4, "PP", 12);
    // Version 1 also has the short grooving records.
    Bytes v1(g.begin(), g.begin() + kRadialGrooving + 432);
    v1.insert(v1.end(), g.begin() + kRadialGrooving + 512, g.begin() + kFaceGrooving + 432);
    v1.insert(v1.end(), g.begin() + kFaceGrooving + 512, g.begin() + kFinishing);
    // 208-byte finishing record: head, two slots, then the 16-byte tail.
    v1.insert(v1.end(), g.begin() + kFinishing, g.begin() + kFinishing + 32 + 160);
    // The tail is taken from the file's end because the finishing record is last. Its slots at
    // index 2 and 3 are dropped: 368 - 160 = 208 bytes.
    v1.insert(v1.end(), g.end() - 16, g.end());
    ASSERT_EQ(v1.size(), 16256u - 160u - 160u);

    CMachineData data;
    // Marks in the two slots that version 1 does not store; they must outlive the read.
    data.m_Finishing.words[2].SetAddress("UU");
    data.m_Finishing.words[3].factor = 2.5;
    ASSERT_TRUE(data.ReadFromBytes(v1));
    EXPECT_EQ(data.m_Finishing.Code(), "G70.1");
    EXPECT_EQ(data.m_Finishing.words[0].Address(), "PP");
    EXPECT_EQ(data.m_Finishing.words[1].id, 255);
    EXPECT_EQ(data.m_Finishing.words[2].Address(), "UU");
    EXPECT_EQ(data.m_Finishing.words[3].factor, 2.5);
    EXPECT_EQ(data.m_Finishing.id, 213);
    // Saving goes back to the full layout, with the kept slots included.
    EXPECT_EQ(data.ToBytes().size(), 16256u);
}

TEST(MachineDataFile, DamagedFilesFailAndLeaveTheOldData)
{
    const Bytes g = Golden();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", Bytes()});
    // 212 bytes end exactly where the G code count should start.
    cases.push_back({"header only", Bytes(g.begin(), g.begin() + 212)});
    cases.push_back({"one byte short", Bytes(g.begin(), g.end() - 1)});
    // The drilling records start at 3788, so 5000 leaves one whole record and 572 bytes of the
    // second.
    cases.push_back({"cut inside the drilling cycles", Bytes(g.begin(), g.begin() + 5000)});
    Bytes longer = g;
    longer.push_back(0);
    cases.push_back({"one byte too many", longer});
    Bytes huge = g;
    // At 24 bytes a record this count asks for about 51 GB, and the product does not fit in 32
    // bits. It has to be refused without reserving that much memory.
    PutI32(huge, kGCodes, 0x7fffffff);
    cases.push_back({"absurd G code count", huge});
    Bytes negative = g;
    PutI32(negative, kDrills, -1);
    cases.push_back({"negative drilling count", negative});
    Bytes shifted = g;
    // A 26th word would take the first 80 bytes of the drilling section. The next count would then
    // be read at 3864, inside the first drilling record, where a digit count of 4 is stored. That
    // looks like a believable count, so a range check on it would not notice the shift.
    PutI32(shifted, kWords, 26);
    cases.push_back({"NC word count one too many", shifted});
    Bytes v0 = g;
    // Versions 0 and 4 are the nearest values outside the accepted 1 to 3; the rest of the bytes
    // is undamaged, so only the version can cause the refusal.
    PutI32(v0, 0, 0);
    cases.push_back({"version 0", v0});
    Bytes v4 = g;
    PutI32(v4, 0, 4);
    cases.push_back({"version 4", v4});

    for (const Case& c : cases) {
        CMachineData data;
        data.SetMachineName("BEFORE");
        // Makes the object differ from the defaults with 47 G codes, so a failed read that fell
        // back to default data would be noticed as well as one that kept half of the file.
        data.m_GCodeList.pop_back();
        const Bytes before = data.ToBytes();
        std::string why;
        EXPECT_FALSE(data.ReadFromBytes(c.bytes, &why)) << c.what;
        // A refusal must also say why through the optional second argument.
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
    // Here data still holds 48 G codes, so the read must replace the list with an empty one and
    // not add to it or skip it. The 17 M codes show that the reader goes on correctly after a zero
    // count.
    ASSERT_TRUE(data.ReadFile((dir / "e.tfg").string()));
    EXPECT_TRUE(data.m_GCodeList.empty());
    EXPECT_EQ(data.m_MCodeList.size(), 17u);
}

// ---------------------------------------------------------------------------
// A second, independent walk over every record of the default file: each list
// in turn, each record at its own size, every field compared with the tables
// of the default controller, and every reserved byte and every byte after a
// text's terminating zero checked to be 0.
// ---------------------------------------------------------------------------
namespace detail_machinedatafile_test {

// A cursor over the bytes: each read checks or returns one field and moves pos past it, so calls
// must follow the exact field order of the file. One missed field shifts all that follows, and the
// position checks between sections show where it happened.
class GoldenWalker {
public:
    explicit GoldenWalker(const Bytes& b) : b_(b) {}

    std::size_t pos = 0;

    // Moves on first and then reads at the old position, so that the value can be returned
    // directly.
    int32_t I32() { pos += 4; return I32At(b_, pos - 4); }
    int16_t I16() { pos += 2; return I16At(b_, pos - 2); }
    double Dbl() { pos += 8; return DoubleAt(b_, pos - 8); }
    // Compares each byte with zero and then steps over them. A wrong byte is reported without
    // ending the walk.
    void Zeros(std::size_t n, const std::string& what)
    {
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(b_.at(pos + i), 0) << what << " byte " << i;
        pos += n;
    }
    std::string Text(std::size_t width, const std::string& what)
    {
        const std::string text = TextAt(b_, pos);
        EXPECT_LT(text.size(), width) << what;
        // Moves to the terminator, so that Zeros checks it together with the padding. For G20 in a
        // 10-byte field, 3 bytes are text and 7 must be zero.
        pos += text.size();
        Zeros(width - text.size(), what + " after its text");
        return text;
    }

private:
    // Only a reference, so the buffer must outlive the walker.
    const Bytes& b_;
};

// Selects the digits, limits and format number ExpectWord asks for. Empty is a slot of zeros only,
// unlike a word that exists but has no address.
enum class Fmt { Dec, Int, Tool, Angle, Empty };

void ExpectWord(GoldenWalker& w, int supported, const std::string& address, Fmt fmt, int id,
                const std::string& what)
{
    // An unused slot has no id either, so the address and id passed by the caller are ignored
    // here.
    if (fmt == Fmt::Empty) {
        w.Zeros(80, what + " empty slot");
        return;
    }
    EXPECT_EQ(w.I32(), supported) << what;
    EXPECT_EQ(w.Text(12, what), address) << what;
    const int digits = fmt == Fmt::Tool ? 2 : 4;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.I32(), digits) << what << " digits " << i;
    const bool integer = fmt == Fmt::Int || fmt == Fmt::Tool;
    // The upper limit mirrors the lower one: -99999.999 gives 99999.999. An angle starts at 0 and
    // gets 360 added, so it runs from 0 to 360 in both units.
    const double minMm = integer ? -99999.0 : fmt == Fmt::Angle ? 0.0 : -99999.999;
    const double minIn = integer ? -99999.0 : fmt == Fmt::Angle ? 0.0 : -9999.9999;
    EXPECT_EQ(w.Dbl(), minMm) << what;
    EXPECT_EQ(w.Dbl(), minIn) << what;
    EXPECT_EQ(w.Dbl(), -minMm + (fmt == Fmt::Angle ? 360.0 : 0.0)) << what;
    EXPECT_EQ(w.Dbl(), -minIn + (fmt == Fmt::Angle ? 360.0 : 0.0)) << what;
    EXPECT_EQ(w.Dbl(), 1.0) << what << " factor";
    EXPECT_EQ(w.I16(), integer ? 1 : 0) << what << " format";
    w.Zeros(2, what + " reserved");
    EXPECT_EQ(w.I32(), id) << what;
}

// The cycle tail: modal 1 (not modal), 2 reserved bytes, group 0, id, reserved 0.
void ExpectCycleTail(GoldenWalker& w, int id, const std::string& what)
{
    EXPECT_EQ(w.I16(), 1) << what << " modal";
    w.Zeros(2, what + " reserved after modal");
    EXPECT_EQ(w.I32(), 0) << what << " group";
    EXPECT_EQ(w.I32(), id) << what;
    w.Zeros(4, what + " reserved tail");
}

void WalkHeader(GoldenWalker& w, const Bytes& bytes)
{
    EXPECT_EQ(w.I32(), 3);
    EXPECT_EQ(w.I16(), 0);
    EXPECT_EQ(w.Text(50, "machine name"), "Mach1");
    EXPECT_EQ(w.Text(50, "controller name"), "Fanuc");
    for (double v : {100.0, 100.0, 10.0, 0.0, 0.0})
        EXPECT_EQ(w.Dbl(), v);
    EXPECT_EQ(w.pos, 146u);
    // These are single bytes and not texts, so they are read straight from the buffer and pos is
    // moved by hand.
    for (char c : {'.', '(', ')'}) {
        EXPECT_EQ(static_cast<char>(bytes[w.pos]), c);
        w.pos += 1;
    }
    EXPECT_EQ(w.Text(30, "end of block"), "^13^^10^");
    EXPECT_EQ(w.pos, 179u);
    EXPECT_EQ(bytes[w.pos], '/');
    w.pos += 1;
    for (int v : {16, 5, 5, 1, 0, 0, 0, 0})
        EXPECT_EQ(w.I32(), v);
    EXPECT_EQ(w.pos, 212u);
}

}  // namespace detail_machinedatafile_test

TEST(MachineDataFile, GoldenFileWalkedRecordByRecordMatchesTheDefaultTables)
{
    const Bytes g = Golden();
    ASSERT_EQ(g.size(), 16256u);
    GoldenWalker w(g);
    WalkHeader(w, g);

    const char* gCodes[48] = {"G00;G0", "G01;G1", "G02;G2", "G03;G3", "G04;G4", "G20", "G21", "G90",
                              "G91", "G40", "G41", "G42", "G94", "G95", "G80", "G52", "G53", "G54",
                              "G55", "G56", "G57", "G58", "G59", "G96", "G97", "G50", "", "",
                              "G98", "G99", "G27", "G28", "G29", "G43", "G44", "G49", "G17", "G18",
                              "G19", "G50", "G51", "G33", "G65", "G66", "G67", "G68", "G69", "G92"};
    // Only the first 25 groups are listed; the language sets the other 23, for ids 26 to 48, to
    // zero, which is what the file must hold there.
    const int gGroups[48] = {1, 1, 1, 1, 0, 6, 6, 3, 3, 7, 7, 7, 5, 5, 0, 0, 14, 14, 14, 14, 14, 14, 14, 2, 2};
    ASSERT_EQ(w.I32(), 48);
    for (int id = 1; id <= 48; ++id) {
        const std::string what = "G code " + std::to_string(id);
        EXPECT_EQ(w.I32(), id == 16 ? 0 : 1) << what;
        EXPECT_EQ(w.Text(10, what), gCodes[id - 1]) << what;
        EXPECT_EQ(w.I16(), 0) << what << " modal";
        EXPECT_EQ(w.I32(), gGroups[id - 1]) << what;
        EXPECT_EQ(w.I32(), id) << what;
    }
    EXPECT_EQ(w.pos, 1368u);

    const char* mCodes[17] = {"M00;M0", "M01;M1", "M30", "M03;M3", "M04;M4", "M05;M5", "M06;M6", "M07;M7",
                              "M08;M8", "M09;M9", "M19", "M98", "M99", "M70", "M80", "M71", "M81"};
    ASSERT_EQ(w.I32(), 17);
    for (int id = 51; id <= 67; ++id) {
        const std::string what = "M code " + std::to_string(id);
        EXPECT_EQ(w.I32(), 1) << what;
        EXPECT_EQ(w.Text(10, what), mCodes[id - 51]) << what;
        EXPECT_EQ(w.I16(), id >= 54 && id <= 56 ? 0 : 1) << what << " modal";
        EXPECT_EQ(w.I32(), 0) << what;
        EXPECT_EQ(w.I32(), id) << what;
    }
    EXPECT_EQ(w.pos, 1780u);

    const char* addresses[25] = {"O", "N", "X", "Y", "Z", "U", "V", "W", "I", "J", "K", "R", "F",
                                 "F", "RT", "X", "S", "T", "O", "", "P", "L", "D", "T", "B"};
    ASSERT_EQ(w.I32(), 25);
    for (int id = 101; id <= 125; ++id) {
        Fmt fmt = Fmt::Dec;
        // Word 120 is among the integer words though its address is empty: its limits and id are
        // filled in, so it must not be treated as an empty slot.
        if (id == 101 || id == 102 || (id >= 119 && id <= 123))
            fmt = Fmt::Int;
        else if (id == 118 || id == 124)
            fmt = Fmt::Tool;
        else if (id == 125)
            fmt = Fmt::Angle;
        ExpectWord(w, 1, addresses[id - 101], fmt, id, "NC word " + std::to_string(id));
    }
    EXPECT_EQ(w.pos, 3784u);

    // Slots 181, 182, 183, 185, 184, 186, 187; '-' an all-zero slot.
    const char* drillCodes[10] = {"G81", "G73", "G83", "G85", "G82", "G74", "G84", "G87", "G86", "G76"};
    const char* drillSlots[10] = {"ZRF---K", "ZRFDQ-K", "ZRFDQ-K", "ZRFD--K", "ZRFD--K",
                                  "ZRFP--K", "ZRFP--K", "ZRFD-LK", "ZRF---K", "ZRFD-LK"};
    const int slotIds[7] = {181, 182, 183, 185, 184, 186, 187};
    ASSERT_EQ(w.I32(), 10);
    for (int id = 151; id <= 160; ++id) {
        const std::string what = "drilling cycle " + std::to_string(id);
        EXPECT_EQ(w.I32(), 1) << what;
        w.Zeros(4, what + " reserved");
        EXPECT_EQ(w.Text(48, what), drillCodes[id - 151]) << what;
        for (int s = 0; s < 7; ++s) {
            const char letter = drillSlots[id - 151][s];
            ExpectWord(w, 0, std::string(1, letter), letter == '-' ? Fmt::Empty : Fmt::Dec, slotIds[s],
                       what + " slot " + std::to_string(s));
        }
        EXPECT_EQ(w.I32(), 0) << what << " final depth";
        EXPECT_EQ(w.I32(), 0) << what << " current position";
        ExpectCycleTail(w, id, what);
    }
    EXPECT_EQ(w.pos, 10188u);

    const char* turnCodes[6] = {"G77", "G79", "G78", "G77", "G79", "G78"};
    ASSERT_EQ(w.I32(), 6);
    for (int id = 201; id <= 206; ++id) {
        const std::string what = "turning cycle " + std::to_string(id);
        EXPECT_EQ(w.I32(), 1) << what;
        w.Zeros(4, what + " reserved");
        EXPECT_EQ(w.Text(24, what), turnCodes[id - 201]) << what;
        ExpectWord(w, 0, "X", Fmt::Dec, 251, what);
        ExpectWord(w, 0, "Z", Fmt::Dec, 252, what);
        ExpectWord(w, 0, "I", id >= 204 ? Fmt::Dec : Fmt::Empty, 253, what);
        ExpectCycleTail(w, id, what);
    }
    EXPECT_EQ(w.pos, 11920u);

    struct Multi {
        int id;
        const char* code;
        const char* addresses;
        std::vector<int> words;
        std::size_t size;
    };
    // Listed in file order, which is not id order: 210 comes before 209. In 209 the last two slots
    // are also swapped, with 272 before 271.
    const std::vector<Multi> multis = {
        {207, "G71", "PQUWDIKR", {254, 255, 256, 257, 258, 260, 261, 277}, 688},
        {208, "G72", "PQUWDIKR", {254, 255, 256, 257, 258, 260, 261, 277}, 688},
        {210, "G73", "PQUWDIK", {254, 255, 256, 257, 259, 260, 261}, 608},
        {209, "G76", "XZIKDFPPPRQ", {262, 263, 264, 265, 266, 267, 268, 269, 270, 272, 271}, 928},
        {211, "G74", "XZIKRR", {273, 274, 275, 276, 277, 278}, 528},
        {212, "G75", "XZIKRR", {273, 274, 275, 276, 277, 278}, 528},
        {213, "G70", "PQUW", {254, 255, 256, 257}, 368},
    };
    for (const Multi& m : multis) {
        const std::string what = "multi-block cycle " + std::to_string(m.id);
        const std::size_t start = w.pos;
        EXPECT_EQ(w.I32(), 1) << what;
        // The finishing record has no multiple-blocks number and a text 4 bytes wider, so its
        // slots still start at 32: 4 + 4 + 24 against 4 + 4 + 4 + 20.
        if (m.id == 213) {
            w.Zeros(4, what + " reserved");
            EXPECT_EQ(w.Text(24, what), m.code) << what;
        } else {
            EXPECT_EQ(w.I32(), 1) << what << " multiple blocks";
            w.Zeros(4, what + " reserved");
            EXPECT_EQ(w.Text(20, what), m.code) << what;
        }
        for (std::size_t s = 0; s < m.words.size(); ++s) {
            const int id = m.words[s];
            ExpectWord(w, 0, std::string(1, m.addresses[s]), id == 254 || id == 255 ? Fmt::Int : Fmt::Dec, id,
                       what + " slot " + std::to_string(s));
        }
        ExpectCycleTail(w, m.id, what);
        EXPECT_EQ(w.pos - start, m.size) << what;
    }
    // Ending exactly at the file size shows that no bytes follow the last record.
    EXPECT_EQ(w.pos, g.size());
}
