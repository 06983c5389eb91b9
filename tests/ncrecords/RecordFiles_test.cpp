// The record files NCProgram.sim and Error.sim: the writer's bytes, the
// reader's records, and the two files committed together or not at all.
#include "ncrecords/CRecordReader.h"
#include "ncrecords/CRecordStream.h"
#include "ncrecords/CRecordWriter.h"
#include "ncrecords/RecordSource.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstring>
#include <filesystem>

namespace detail_recordfiles_test {

// Puts the integer together byte by byte, lowest first, so the result does not depend on the byte
// order of the host. The top byte is widened to unsigned before the shift, because 0x80 or more
// shifted by 24 would not fit a signed int. The caller has to make sure that at + 3 is inside b.
int32_t IntAt(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

// True for a count of zero. The range is not checked against the size of b, so callers first
// assert the size.
bool ZerosAt(const std::vector<unsigned char>& b, std::size_t at, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (b[at + i] != 0)
            return false;
    return true;
}

// Each record is a 4-byte code followed by its payload with nothing between records. The offsets
// below are running sums of the sizes noted at the calls: 20, 60, 1092, 1156 and 1256, for 1276
// bytes in all.
TEST(RecordWriter, WritesPackedPayloadsWithZeroFilledFields)
{
    tavotest::TempDir dir;
    const std::string path = (dir / "r.sim").string();
    CRecordWriter w;
    ASSERT_TRUE(w.Create(path));
    w.Value(113, 7, 0.25);                          // 4 + 16
    w.Text(54, 8, std::string(40, 'M'));            // 4 + 36
    w.Comment(351, 9, std::string(2000, 'c'));      // 4 + 1028
    w.Error(10, 1, std::string(60, 'e'));           // 4 + 60
    simrec::Arc arc;
    arc.line = 11;
    w.Arc(3, arc);                                  // 4 + 96
    w.Drilling(151, 12, 1, 0);                      // 4 + 16
    ASSERT_TRUE(w.Close());
    const auto b = tavotest::ReadBytes(path);
    // An assertion rather than an expectation, since all the indexing below relies on this size.
    ASSERT_EQ(20u + 40u + 1032u + 64u + 100u + 20u, b.size());

    EXPECT_EQ(113, IntAt(b, 0));
    EXPECT_EQ(7, IntAt(b, 4));
    EXPECT_TRUE(ZerosAt(b, 8, 4));                  // reserved
    double v = 0;
    // The double starts at 12, after the code, the line and the reserved bytes. That is no
    // multiple of 8, so it is copied out instead of being read through a double pointer.
    std::memcpy(&v, &b[12], 8);
    EXPECT_EQ(0.25, v);

    // Skips the Value record and then the code and line of this one. The payload of 36 leaves 32
    // bytes for the text, so 40 letters are cut to 31 and a zero byte closes the field.
    const std::size_t text = 20 + 8;
    EXPECT_EQ(std::string(31, 'M'), std::string(reinterpret_cast<const char*>(&b[text]), 31));
    EXPECT_EQ(0, b[text + 31]);

    // Same rule with a wider field: 1028 - 4 leaves 1024 bytes, so of 2000 letters 1023 are kept,
    // the last at 1022, with the zero at 1023.
    const std::size_t comment = 60 + 8;
    EXPECT_EQ('c', b[comment + 1022]);
    EXPECT_EQ(0, b[comment + 1023]);

    // 60 + 1032. The code written is 0, followed by line and kind, which leaves 52 of the 60
    // payload bytes for the text: 51 letters and the zero.
    const std::size_t error = 1092;
    EXPECT_EQ(0, IntAt(b, error));
    EXPECT_EQ(10, IntAt(b, error + 4));
    EXPECT_EQ(1, IntAt(b, error + 8));
    EXPECT_EQ('e', b[error + 12 + 50]);
    EXPECT_EQ(0, b[error + 12 + 51]);

    // 1092 + 64. After the code come 36 bytes of fields and 4 reserved ones, which leaves 56 of
    // the 96 payload bytes for the doubles.
    const std::size_t arcAt = 1156;
    EXPECT_EQ(3, IntAt(b, arcAt));
    EXPECT_TRUE(ZerosAt(b, arcAt + 4 + 36, 4));     // reserved before the doubles

    // 1156 + 100. The last two arguments of Drilling are stored in reverse: the final 0 lies at
    // byte 8 and the 1 given before it at byte 12. Swapping them in the writer alone would
    // exchange the two flags for the reader.
    const std::size_t drill = 1256;
    EXPECT_EQ(151, IntAt(b, drill));
    EXPECT_EQ(0, IntAt(b, drill + 8));
    EXPECT_EQ(1, IntAt(b, drill + 12));
}

// One record of every payload layout, written and read back.
TEST(RecordReader, ReadsBackEveryLayoutTheWriterWrites)
{
    tavotest::TempDir dir;
    const std::string path = (dir / "NCProgram.sim").string();
    CRecordWriter w;
    ASSERT_TRUE(w.Create(path));
    w.Code(simrec::kStartOfFile);
    w.Line(8, 3);
    w.Flag(11, 4, 1);
    w.Value(113, 5, 0.25);
    w.Text(54, 6, "M03;M3");
    // Just one coordinate is set. The others keep the value the structure starts with, and the
    // check on xyz[1] below shows that kUndefined comes through the file unchanged.
    simrec::Position p;
    p.line = 7;
    p.incremental[2] = 1;
    p.xyz[0] = 12.5;
    w.Position(1, p);
    simrec::Arc a;
    a.line = 8;
    a.direction = 2;
    a.radiusProgrammed = 1;
    a.centreSign = 1;
    a.xyz[2] = -4;
    a.ijk[1] = 0.5;
    a.r = 3;
    w.Arc(4, a);
    w.Drilling(153, 9, 1, 0);
    w.Comment(351, 10, "ROUGH");
    w.Count(201, 0);
    w.Code(simrec::kEndOfFile);
    ASSERT_TRUE(w.Close());

    std::vector<unsigned char> bytes;
    ASSERT_TRUE(simrec::ReadRecordFile(path, bytes));
    // The file kind tells the reader which codes to accept; a code that is valid in one kind can
    // be unknown in the other.
    simrec::CRecordReader reader(bytes.data(), bytes.size(), simrec::CRecordReader::File::Program);
    std::vector<simrec::Record> records;
    simrec::Record r;
    // The loop ends at any status other than Record, an error included. That is why the number of
    // records and the bytes left are both checked afterwards: together they show that the whole
    // file was read.
    while (reader.Next(r) == simrec::CRecordReader::Status::Record)
        records.push_back(r);
    ASSERT_EQ(11u, records.size());
    EXPECT_EQ(0u, reader.Left());
    EXPECT_EQ(3, records[1].line);
    EXPECT_EQ(1, records[2].flag);
    EXPECT_EQ(0.25, records[3].value);
    EXPECT_EQ("M03;M3", records[4].text);
    EXPECT_EQ(7, records[5].position.line);
    EXPECT_EQ(1, records[5].position.incremental[2]);
    EXPECT_EQ(12.5, records[5].position.xyz[0]);
    EXPECT_EQ(simrec::kUndefined, records[5].position.xyz[1]);
    EXPECT_EQ(2, records[6].arc.direction);
    EXPECT_EQ(1, records[6].arc.radiusProgrammed);
    EXPECT_EQ(1, records[6].arc.centreSign);
    EXPECT_EQ(-4, records[6].arc.xyz[2]);
    EXPECT_EQ(0.5, records[6].arc.ijk[1]);
    EXPECT_EQ(3, records[6].arc.r);
    // Drilling was called with 1 and then 0: the first of the two is the depth reference, the
    // second the position flag.
    EXPECT_EQ(1, records[7].depthReference);
    EXPECT_EQ(0, records[7].positionFlag);
    EXPECT_EQ("ROUGH", records[8].text);
    // The payload member says which layout was read and so which of the record's fields carry a
    // value.
    EXPECT_EQ(simrec::Payload::Count, records[9].payload);
    EXPECT_EQ(simrec::kEndOfFile, records[10].code);
}

// The writer gathers records in a buffer that starts small, grows and is
// then written out whenever it is full: records on both sides of each step
// read back in order.
TEST(RecordWriter, RecordsAcrossTheBufferReadBackInOrder)
{
    tavotest::TempDir dir;
    const std::string path = (dir / "NCProgram.sim").string();
    CRecordWriter w;
    ASSERT_TRUE(w.Create(path));
    const int count = 600;   // about 330 KB
    // Mixes two sizes, 1032 bytes for a comment and 20 for a value, so records do not line up with
    // the ends of the buffer. 200 comments and 400 values make 214,400 bytes. The index goes in as
    // the line number and later proves the order.
    for (int i = 0; i < count; ++i) {
        if (i % 3 == 0)
            w.Comment(351, i, "C" + std::to_string(i));
        else
            w.Value(113, i, i * 0.5);
    }
    w.Code(simrec::kEndOfFile);
    ASSERT_TRUE(w.Close());
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(simrec::ReadRecordFile(path, bytes));
    simrec::CRecordReader reader(bytes.data(), bytes.size(), simrec::CRecordReader::File::Program);
    simrec::Record r;
    for (int i = 0; i < count; ++i) {
        // Stops at the first failure, because after a bad read the later records would say nothing
        // new; the index in the message tells where it happened.
        ASSERT_EQ(simrec::CRecordReader::Status::Record, reader.Next(r)) << i;
        EXPECT_EQ(i, r.line);
        if (i % 3 == 0)
            EXPECT_EQ("C" + std::to_string(i), r.text);
        else
            EXPECT_EQ(i * 0.5, r.value);
    }
    ASSERT_EQ(simrec::CRecordReader::Status::Record, reader.Next(r));
    EXPECT_EQ(simrec::kEndOfFile, r.code);
    EXPECT_EQ(0u, reader.Left());
}

// Covers the ways a read can end without a record. Fewer than four bytes hold no code and count as
// the end, not as a cut record. A known code with too little payload is cut short. Code 1 is
// unknown in an errors file, and code 0 there needs 64 bytes but finds 8.
TEST(RecordReader, StopsCleanlyAtWhatItCannotRead)
{
    const struct {
        std::vector<unsigned char> bytes;
        simrec::CRecordReader::File file;
        simrec::CRecordReader::Status status;
        int32_t code;
    } cases[] = {
        {{}, simrec::CRecordReader::File::Program, simrec::CRecordReader::Status::End, 0},
        {{1, 0}, simrec::CRecordReader::File::Program, simrec::CRecordReader::Status::End, 0},
        {{0x39, 0x05, 0, 0}, simrec::CRecordReader::File::Program, simrec::CRecordReader::Status::UnknownCode, 1337},
        {{2, 0, 0, 0, 7, 0}, simrec::CRecordReader::File::Program, simrec::CRecordReader::Status::CutShort, 2},
        {{1, 0, 0, 0}, simrec::CRecordReader::File::Errors, simrec::CRecordReader::Status::UnknownCode, 1},
        {{0, 0, 0, 0, 1, 0, 0, 0}, simrec::CRecordReader::File::Errors, simrec::CRecordReader::Status::CutShort, 0},
    };
    for (const auto& c : cases) {
        simrec::CRecordReader reader(c.bytes.data(), c.bytes.size(), c.file);
        simrec::Record r;
        EXPECT_EQ(c.status, reader.Next(r)) << c.bytes.size();
        // Where the end was reached no code was read, so the 0 in those rows is a filler and is
        // not compared.
        if (c.status != simrec::CRecordReader::Status::End) {
            EXPECT_EQ(c.code, r.code);
        }
        EXPECT_EQ(0u, reader.Offset());   // nothing is taken from a record it could not read
    }

    // An error record: line, kind and a text cut at its zero byte.
    std::vector<unsigned char> error(64, 0);
    // Line at byte 4, kind at 8, text from 12. The code and the rest of the text field stay zero
    // from the vector, and the zero after the sixth letter is what ends the text.
    error[4] = 12;
    error[8] = 4;
    std::memcpy(&error[12], "X1.2.3", 6);
    simrec::CRecordReader reader(error.data(), error.size(), simrec::CRecordReader::File::Errors);
    simrec::Record r;
    ASSERT_EQ(simrec::CRecordReader::Status::Record, reader.Next(r));
    EXPECT_EQ(12, r.line);
    EXPECT_EQ(4, r.kind);
    EXPECT_EQ("X1.2.3", r.text);
}

// Every record with the byte it starts at, up to the status that ends the
// reading.
template <class Reader>
std::vector<std::string> Walk(Reader& reader)
{
    std::vector<std::string> walked;
    simrec::Record r;
    for (;;) {
        // Taken before Next, which moves the offset on to the following record.
        const std::size_t at = reader.Offset();
        const auto status = reader.Next(r);
        // The offset is written first so that it can be read back from the front of the string
        // later. The entry of the ending status is kept too, which lets a comparison cover where
        // and why the reading stopped.
        walked.push_back(std::to_string(at) + " " + std::to_string(static_cast<int>(status)) + " " +
                         std::to_string(r.code) + " " + std::to_string(r.line) + " " + r.text);
        if (status != simrec::CRecordReader::Status::Record)
            return walked;
    }
}

// The reader over the whole file in memory gives the reference; the stream must deliver the same
// walk from a file and from bytes, from the start and from the middle, and over a cut file.
TEST(RecordStream, ReadsTheRecordsOfAFileMuchLongerThanItsWindowFromAnyRecord)
{
    tavotest::TempDir dir;
    const std::string path = (dir / "NCProgram.sim").string();
    CRecordWriter w;
    ASSERT_TRUE(w.Create(path));
    w.Code(300);
    for (int i = 0; i < 400; ++i) {
        simrec::Position p;
        p.line = i;
        p.xyz[0] = i * 0.5;
        w.Position(1, p);
        if (i % 3 == 0)
            w.Comment(351, i, "STEP " + std::to_string(i));
        simrec::Arc a;
        a.line = i;
        w.Arc(3, a);
    }
    w.Code(301);
    ASSERT_TRUE(w.Close());
    const auto bytes = tavotest::ReadBytes(path);
    // Guards the test itself: the data has to be longer than 131,072 bytes. The 134 comments of
    // 1032 bytes alone make 138,288, so fewer rounds or shorter records could let this fail.
    ASSERT_GT(bytes.size(), 2u * 65536u);
    simrec::CRecordReader whole(bytes.data(), bytes.size(), simrec::CRecordReader::File::Program);
    const std::vector<std::string> expected = Walk(whole);

    const auto file = simrec::RecordSource::OpenFile(path);
    ASSERT_NE(file, nullptr);
    // Two streams are opened on each source, so the second also shows that the first one's reading
    // does not disturb it.
    for (const auto& source : {file, simrec::RecordSource::FromBytes(bytes)}) {
        simrec::CRecordStream stream(source, simrec::CRecordReader::File::Program);
        EXPECT_EQ(expected, Walk(stream));
        // From a record deep in the file on: the same tail.
        const std::size_t from = expected.size() * 2 / 3;
        // stoul stops at the blank behind the offset that Walk puts first. A stream has to start
        // at the first byte of a record, and this value is one.
        const std::size_t offset = std::stoul(expected[from]);
        simrec::CRecordStream tail(source, simrec::CRecordReader::File::Program, offset);
        // The expected strings carry offsets counted from the start of the file, so a stream
        // opened in the middle must count that way as well.
        EXPECT_EQ(std::vector<std::string>(expected.begin() + static_cast<std::ptrdiff_t>(from), expected.end()),
                  Walk(tail));
    }

    // Cut inside its last arc: the same records, then cut short at the same byte.
    const std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 4 - 50);
    // The cut takes off the 4 bytes of the closing code and 50 of the last arc's 96 payload bytes,
    // leaving 46: the code is still there but the record is incomplete.
    simrec::CRecordReader cutWhole(cut.data(), cut.size(), simrec::CRecordReader::File::Program);
    simrec::CRecordStream cutStream(simrec::RecordSource::FromBytes(cut), simrec::CRecordReader::File::Program);
    EXPECT_EQ(Walk(cutWhole), Walk(cutStream));

    EXPECT_EQ(nullptr, simrec::RecordSource::OpenFile((dir / "none.sim").string()));
    // A folder exists under its name but is no source of records, and is refused like a missing
    // file.
    EXPECT_EQ(nullptr, simrec::RecordSource::OpenFile(dir.path().string()));
}

// Checks both outcomes of the common commit with the same two writers, which also shows that
// Create can start a writer afresh after its commit.
TEST(RecordWriter, BothFilesOrNeither)
{
    tavotest::TempDir dir;
    CRecordWriter program;
    CRecordWriter errors;
    ASSERT_TRUE(program.Create((dir / "NCProgram.sim").string()));
    ASSERT_TRUE(errors.Create((dir / "Error.sim").string()));
    program.Code(simrec::kStartOfFile);
    errors.Code(simrec::kStartOfFile);
    // Nothing shows under the target names before the commit.
    EXPECT_FALSE(std::filesystem::exists(dir / "NCProgram.sim"));
    EXPECT_TRUE(CommitRecordFiles(program, errors));
    // The file is complete at this point: a record made of a code alone takes 4 bytes.
    EXPECT_EQ(4u, std::filesystem::file_size(dir / "NCProgram.sim"));
    EXPECT_EQ(4u, std::filesystem::file_size(dir / "Error.sim"));

    // The second cannot take its place: the first is taken back.
    tavotest::TempDir blocked;
    // A folder that is not empty cannot be replaced by renaming a file onto it, which makes the
    // second step of the commit fail.
    std::filesystem::create_directories(blocked / "Error.sim" / "inside");
    ASSERT_TRUE(program.Create((blocked / "NCProgram.sim").string()));
    // Create still succeeds although a folder holds the target name; the conflict comes up at the
    // commit.
    ASSERT_TRUE(errors.Create((blocked / "Error.sim").string()));
    EXPECT_FALSE(CommitRecordFiles(program, errors));
    EXPECT_FALSE(std::filesystem::exists(blocked / "NCProgram.sim"));
    // No temporary file is left: only the folder that blocked the rename.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(blocked.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Error.sim"});
}

}  // namespace detail_recordfiles_test
