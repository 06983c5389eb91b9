/*
 * Decodes a byte buffer into records, each a four-byte code followed by a payload whose size
 * depends on the code. ReadRecordFile loads the bytes, and Next is then called until it returns
 * something other than Record. Next checks that the whole payload is there before Decode reads it,
 * because Int, Double and Text check no bounds against the buffer themselves.
 */
#include "ncrecords/CRecordReader.h"

#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace simrec {

// A null pointer counts as an empty buffer whatever size is given.
CRecordReader::CRecordReader(const unsigned char* data, std::size_t size, File file)
    : m_data(data), m_size(data ? size : 0), m_file(file)
{
}

// Lowest byte first, whatever the host's byte order or the alignment: 2C 01 00 00 gives 300, and
// FF FF FF FF gives -1.
int32_t CRecordReader::Int(std::size_t at) const
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(m_data[at + i]) << (8 * i);
    return static_cast<int32_t>(u);
}

double CRecordReader::Double(std::size_t at) const
{
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<uint64_t>(m_data[at + i]) << (8 * i);
    double d = 0.0;
    // Copying the bits keeps the stored pattern; a cast would convert the integer's value instead.
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// Stops at the first zero byte or the field's end, so a completely filled field needs no
// terminator.
std::string CRecordReader::Text(std::size_t at, std::size_t field) const
{
    std::size_t len = 0;
    while (len < field && m_data[at + len] != 0)
        ++len;
    return std::string(reinterpret_cast<const char*>(m_data + at), len);
}

CRecordReader::Status CRecordReader::Next(Record& record)
{
    // One to three leftover bytes also count as the end, not as a cut record.
    if (m_size - m_at < 4)
        return Status::End;
    record = Record();
    record.code = Int(m_at);
    const bool known = m_file == File::Program ? ProgramPayloadOf(record.code, record.payload)
                                               : ErrorPayloadOf(record.code, record.payload);
    // Without a known payload the size is unknown too, so the record cannot be skipped; the
    // position stays put and another call gives the same status.
    if (!known)
        return Status::UnknownCode;
    const std::size_t size = PayloadSize(record.payload);
    // With 20 bytes and the position at 10, 6 remain after the code, so an 8-byte payload is cut
    // short. The check above keeps this subtraction from wrapping.
    if (m_size - m_at - 4 < size)
        return Status::CutShort;
    Decode(record, m_at + 4);
    m_at += 4 + size;
    return Status::Record;
}

// Offsets count from the payload's start, after the code.
void CRecordReader::Decode(Record& r, std::size_t at) const
{
    switch (r.payload) {
    case Payload::None: break;
    case Payload::Line: r.line = Int(at); break;
    case Payload::Flag:
        r.line = Int(at);
        r.flag = Int(at + 4);
        break;
    case Payload::Value:
        r.line = Int(at);
        // Bytes 4 to 7 are passed over; the double starts at 8.
        r.value = Double(at + 8);
        break;
    case Payload::Text:
        r.line = Int(at);
        r.text = Text(at + 4, kTextField);
        break;
    case Payload::Position:
        r.line = r.position.line = Int(at);
        for (int i = 0; i < 3; ++i) {
            r.position.incremental[i] = Int(at + 4 + 4 * i);
            r.position.xyz[i] = Double(at + 16 + 8 * i);
        }
        break;
    case Payload::Arc:
        r.line = r.arc.line = Int(at);
        r.arc.direction = Int(at + 4);
        // The three flags lie at 8, 12 and 16, xyz at 40 to 63 and ijk at 64 to 87, just before
        // the radius at 88.
        for (int i = 0; i < 3; ++i) {
            r.arc.incremental[i] = Int(at + 8 + 4 * i);
            r.arc.xyz[i] = Double(at + 40 + 8 * i);
            r.arc.ijk[i] = Double(at + 64 + 8 * i);
        }
        r.arc.radiusProgrammed = Int(at + 20);
        r.arc.centreMode = Int(at + 24);
        r.arc.negativeRadiusRule = Int(at + 28);
        r.arc.centreSign = Int(at + 32);
        r.arc.r = Double(at + 88);
        break;
    case Payload::Drilling:
        r.line = Int(at);
        r.depthReference = Int(at + 8);
        r.positionFlag = Int(at + 12);
        break;
    case Payload::Comment:
        r.line = Int(at);
        r.text = Text(at + 4, kCommentField);
        break;
    case Payload::Count: r.count = Int(at); break;
    case Payload::Error:
        r.line = Int(at);
        r.kind = Int(at + 4);
        r.text = Text(at + 8, kErrorTextField);
        break;
    }
}

bool ReadRecordFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // Read straight into room of the file's size: a large program's records
    // are not copied again and again while the buffer grows.
    struct stat info {};
    if (::fstat(::fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.resize(static_cast<std::size_t>(info.st_size));
    const std::size_t used = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // Drops the unfilled tail if the file gave fewer bytes than its reported size.
    bytes.resize(used);
    // A file that grew meanwhile, or one whose size is not known: the rest
    // in chunks.
    unsigned char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 at the end and on an error alike, so the stream is asked before it is
    // closed; an empty file is a success with no bytes.
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

}  // namespace simrec
