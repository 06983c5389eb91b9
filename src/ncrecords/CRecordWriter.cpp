/*
 * Assembles records in a memory buffer and hands the gathered bytes to an atomic file stream. A
 * record method takes its exact size from Reserve and fills it through the Put helpers, which
 * return the position after what they wrote. Create comes first, because a record method called
 * with no file open does nothing. Finish then writes the remainder and Commit renames; Close and
 * CommitRecordFiles run both steps and clean up on failure.
 */
#include "ncrecords/CRecordWriter.h"

#include <algorithm>
#include <cstring>

CRecordWriter::~CRecordWriter() = default;  // the stream discards an unfinished file

bool CRecordWriter::Create(const std::string& path)
{
    // Bytes still gathered for an earlier file are dropped, while a buffer that has already grown
    // is kept for the new one.
    m_used = 0;
    if (!m_buffer) {
        m_buffer.reset(new char[kFirstBufferSize]);
        m_capacity = kFirstBufferSize;
    }
    // Every check remakes the record files, so they are renamed into place
    // whole but not synced: a sync would take longer than the check itself.
    return m_file.Open(path, platform::AtomicFileStream::Sync::Never);
}

void CRecordWriter::FlushBuffer()
{
    if (m_used > 0)
        m_file.Write(m_buffer.get(), m_used);
    m_used = 0;
}

bool CRecordWriter::Finish()
{
    if (m_file.IsOpen())
        FlushBuffer();
    return m_file.Finish();
}

bool CRecordWriter::Commit() { return m_file.Commit(); }

void CRecordWriter::Discard()
{
    m_used = 0;
    m_file.Discard();
}

bool CRecordWriter::Close()
{
    if (Finish() && Commit())
        return true;
    Discard();
    return false;
}

bool CommitRecordFiles(CRecordWriter& first, CRecordWriter& second)
{
    // Both are finished before either is renamed, and in separate statements, so a failure of the
    // first does not skip the second and a failed write in either comes to light while no target
    // has been touched.
    const bool firstFinished = first.Finish();
    const bool secondFinished = second.Finish();
    if (!firstFinished || !secondFinished) {
        first.Discard();
        second.Discard();
        return false;
    }
    if (!first.Commit()) {
        first.Discard();
        second.Discard();
        return false;
    }
    if (!second.Commit()) {
        second.Discard();
        // The first rename has already taken effect, so undoing it means deleting the file under
        // its final name; Discard deals only with the temporary one.
        std::remove(first.Target().c_str());
        return false;
    }
    return true;
}

// The returned pointer is good only until the next Reserve, which may move the buffer or reuse the
// scratch space. For the buffer, m_used advances at once, so the caller must fill every byte it
// asked for: the memory is uninitialised and a gap would reach the file as stray bytes.
char* CRecordWriter::Reserve(std::size_t bytes)
{
    // The record is still put together in full, but m_used stays put, so nothing of it is written.
    if (m_leftOut && bytes <= sizeof m_scratch)
        return m_scratch;
    if (m_used + bytes > m_capacity) {
        if (m_capacity < kBufferSize) {
            // With 4096 bytes of room and 4000 used, a 1032-byte comment needs 5032, so the room
            // doubles to 8192. Growth ends at 65536; from then on a full buffer is flushed and the
            // record starts at its front.
            const std::size_t capacity = std::min(kBufferSize, std::max(m_capacity * 2, m_used + bytes));
            std::unique_ptr<char[]> grown(new char[capacity]);
            std::memcpy(grown.get(), m_buffer.get(), m_used);
            m_buffer = std::move(grown);
            m_capacity = capacity;
        } else {
            FlushBuffer();
        }
    }
    char* at = m_buffer.get() + m_used;
    m_used += bytes;
    return at;
}

char* CRecordWriter::PutInt(char* at, int32_t v)
{
    // Shifting an unsigned copy gives the same byte order on any host, negative values included:
    // 351 (0x15F) becomes 5F 01 00 00 and -1 becomes four FF bytes.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return at + 4;
}

char* CRecordWriter::PutDouble(char* at, double v)
{
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return at + 8;
}

char* CRecordWriter::PutText(char* at, std::string_view text, std::size_t field)
{
    // Cut to the field less its terminator; a NUL inside the text ends it.
    std::size_t len = std::min(text.size(), field - 1);
    // In a field of 32, a text of 40 characters keeps 31 and gets one zero; "AB" keeps 2 and gets
    // 30 zeros.
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos && nul < len)
        len = nul;
    std::memcpy(at, text.data(), len);
    return PutZeros(at + len, field - len);
}

char* CRecordWriter::PutZeros(char* at, std::size_t count)
{
    std::memset(at, 0, count);
    return at + count;
}

void CRecordWriter::Code(int32_t code)
{
    if (!m_file.IsOpen())
        return;
    PutInt(Reserve(4), code);
}

void CRecordWriter::Line(int32_t code, int32_t line)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kLinePayload), code);
    PutInt(at, line);
}

void CRecordWriter::Flag(int32_t code, int32_t line, int32_t flag)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kFlagPayload), code);
    at = PutInt(at, line);
    PutInt(at, flag);
}

void CRecordWriter::Value(int32_t code, int32_t line, double value)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kValuePayload), code);
    at = PutInt(at, line);
    // These four zero bytes put the value at payload byte 8: 4 + 4 + 8 makes the 16 of
    // kValuePayload.
    at = PutZeros(at, 4);
    PutDouble(at, value);
}

void CRecordWriter::Text(int32_t code, int32_t line, const std::string& text)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kTextPayload), code);
    at = PutInt(at, line);
    PutText(at, text, simrec::kTextField);
}

void CRecordWriter::Count(int32_t code, int32_t count)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kCountPayload), code);
    PutInt(at, count);
}

void CRecordWriter::Position(int32_t code, const simrec::Position& p)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kPositionPayload), code);
    at = PutInt(at, p.line);
    for (int32_t f : p.incremental)
        at = PutInt(at, f);
    for (double d : p.xyz)
        at = PutDouble(at, d);
}

void CRecordWriter::Arc(int32_t code, const simrec::Arc& a)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kArcPayload), code);
    at = PutInt(at, a.line);
    at = PutInt(at, a.direction);
    for (int32_t f : a.incremental)
        at = PutInt(at, f);
    at = PutInt(at, a.radiusProgrammed);
    at = PutInt(at, a.centreMode);
    at = PutInt(at, a.negativeRadiusRule);
    at = PutInt(at, a.centreSign);
    // Nine ints take 36 bytes; four zeros bring the doubles to payload byte 40, and seven doubles
    // of 8 bytes complete the 96 of kArcPayload.
    at = PutZeros(at, 4);
    for (double d : a.xyz)
        at = PutDouble(at, d);
    for (double d : a.ijk)
        at = PutDouble(at, d);
    PutDouble(at, a.r);
}

void CRecordWriter::Drilling(int32_t code, int32_t line, int32_t depthReference, int32_t positionFlag)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kDrillingPayload), code);
    at = PutInt(at, line);
    // A zero int holds the second place, so the depth reference starts at payload byte 8.
    at = PutInt(at, 0);
    at = PutInt(at, depthReference);
    PutInt(at, positionFlag);
}

void CRecordWriter::Comment(int32_t code, int32_t line, const std::string& text)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kCommentPayload), code);
    at = PutInt(at, line);
    PutText(at, text, simrec::kCommentField);
}

void CRecordWriter::Error(int32_t line, int32_t kind, std::string_view text)
{
    if (!m_file.IsOpen())
        return;
    char* at = PutInt(Reserve(4 + simrec::kErrorPayload), simrec::kError);
    at = PutInt(at, line);
    at = PutInt(at, kind);
    PutText(at, text, simrec::kErrorTextField);
}
