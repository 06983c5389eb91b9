/*
 * Builds records in memory and writes them to the file in large pieces. Each record method appends
 * its fields to m_buffer and then lets FlushIfFull decide whether to write; without an open file
 * it does nothing. A failed write only sets m_failed, so the caller learns of it from Close, which
 * writes the rest and puts the finished file in place.
 */
#include "interpreter/CRecordWriter.h"

#include <algorithm>
#include <cstring>

namespace detail_recordwriter {
constexpr std::size_t kFlushSize = 1 << 16;
}

CRecordWriter::~CRecordWriter()
{
    // The result is lost here, so a caller that must know whether the file was written calls Close
    // itself.
    Close();
}

bool CRecordWriter::Create(const std::string& path)
{
    // A file still open is finished under its own name first, before m_target and m_temporary
    // change.
    Close();
    m_failed = false;
    m_buffer.clear();
    m_target = path;
    m_temporary = path + ".part";
    m_file = std::fopen(m_temporary.c_str(), "wb");
    return m_file != nullptr;
}

bool CRecordWriter::Close()
{
    // A repeated call returns the first one's result and touches no file.
    if (!m_file)
        return !m_failed;
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        m_failed = true;
    m_buffer.clear();
    // fclose writes out what stdio still holds, so a full disk may show only here; the rename must
    // wait for it.
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    if (!m_failed && std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        m_failed = true;
    if (m_failed)
        std::remove(m_temporary.c_str());
    return !m_failed;
}

void CRecordWriter::FlushIfFull()
{
    // Tested after whole records, so none is split between two writes: 65530 bytes plus an 8-byte
    // record go out as 65538.
    if (m_buffer.size() < detail_recordwriter::kFlushSize)
        return;
    if (m_file && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
        m_failed = true;
    // Emptied even after a failed write, which keeps memory bounded; Close then discards the file.
    m_buffer.clear();
}

void CRecordWriter::PutInt(int32_t v)
{
    // Shifts on the unsigned value give the low byte first on any host: -2 becomes FE FF FF FF.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        m_buffer.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void CRecordWriter::PutDouble(double v)
{
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i)
        m_buffer.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The field must be at least 1, or field - 1 wraps around. With a field of 8, ten characters are
// cut to 7 plus one zero.
void CRecordWriter::PutText(const std::string& text, std::size_t field)
{
    // Cut to the field less its terminator; a NUL inside the text ends it.
    std::size_t len = std::min(text.size(), field - 1);
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos && nul < len)
        len = nul;
    m_buffer.append(text.data(), len);
    PutZeros(field - len);
}

void CRecordWriter::PutZeros(std::size_t count)
{
    m_buffer.append(count, '\0');
}

void CRecordWriter::Code(int32_t code)
{
    if (!m_file)
        return;
    PutInt(code);
    FlushIfFull();
}

void CRecordWriter::Line(int32_t code, int32_t line)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(line);
    FlushIfFull();
}

void CRecordWriter::Flag(int32_t code, int32_t line, int32_t flag)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(line);
    PutInt(flag);
    FlushIfFull();
}

void CRecordWriter::Value(int32_t code, int32_t line, double value)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(line);
    // Reserved bytes; the value starts at byte 12 of the 20-byte record.
    PutZeros(4);
    PutDouble(value);
    FlushIfFull();
}

void CRecordWriter::Text(int32_t code, int32_t line, const std::string& text)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(line);
    PutText(text, simrec::kTextField);
    FlushIfFull();
}

void CRecordWriter::Count(int32_t code, int32_t count)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(count);
    FlushIfFull();
}

void CRecordWriter::Position(int32_t code, const simrec::Position& p)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(p.line);
    for (int32_t f : p.incremental)
        PutInt(f);
    for (double d : p.xyz)
        PutDouble(d);
    FlushIfFull();
}

void CRecordWriter::Arc(int32_t code, const simrec::Arc& a)
{
    if (!m_file)
        return;
    // Fields go out one by one, so this order is the file layout and struct padding never reaches
    // it.
    PutInt(code);
    PutInt(a.line);
    PutInt(a.direction);
    for (int32_t f : a.incremental)
        PutInt(f);
    PutInt(a.radiusProgrammed);
    PutInt(a.centreMode);
    PutInt(a.negativeRadiusRule);
    PutInt(a.centreSign);
    PutZeros(4);
    for (double d : a.xyz)
        PutDouble(d);
    for (double d : a.ijk)
        PutDouble(d);
    PutDouble(a.r);
    FlushIfFull();
}

void CRecordWriter::Drilling(int32_t code, int32_t line, int32_t depthReference, int32_t positionFlag)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(line);
    PutInt(0);
    PutInt(depthReference);
    PutInt(positionFlag);
    FlushIfFull();
}

void CRecordWriter::Comment(int32_t code, int32_t line, const std::string& text)
{
    if (!m_file)
        return;
    PutInt(code);
    PutInt(line);
    PutText(text, simrec::kCommentField);
    FlushIfFull();
}

void CRecordWriter::Error(int32_t line, int32_t kind, const std::string& text)
{
    if (!m_file)
        return;
    PutInt(simrec::kError);
    PutInt(line);
    PutInt(kind);
    PutText(text, simrec::kErrorTextField);
    FlushIfFull();
}
