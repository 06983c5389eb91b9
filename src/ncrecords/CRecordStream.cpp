/*
 * Feeds a CRecordReader from a sliding window over the source. Next tops the window up when less
 * than the longest record is left in it, sets a fresh reader on the unread bytes and moves on by
 * what that reader consumed, so a record that straddles the window's end is still read whole.
 */
#include "ncrecords/CRecordStream.h"

#include <cstring>

#include "ncrecords/RecordSource.h"
#include "ncrecords/SimRecord.h"

namespace detail_CRecordStream {
// Room for many records; the longest (a comment) is 4 + 1028 bytes.
constexpr std::size_t kWindow = 1 << 16;
constexpr std::size_t kLongestRecord = 4 + simrec::kCommentPayload;
}  // namespace detail_CRecordStream

namespace simrec {

CRecordStream::CRecordStream(std::shared_ptr<const RecordSource> source, CRecordReader::File file,
                             std::size_t offset)
    : m_source(std::move(source)), m_file(file), m_window(detail_CRecordStream::kWindow), m_base(offset)
{
}

CRecordStream::~CRecordStream() = default;

void CRecordStream::Refill()
{
    // With m_at 65000 and m_used 65536, the 536 unread bytes move to the front, m_base grows by
    // 65000 and reading resumes at window byte 536.
    const std::size_t left = m_used - m_at;
    if (left > 0 && m_at > 0)
        std::memmove(m_window.data(), m_window.data() + m_at, left);
    m_base += m_at;
    m_at = 0;
    m_used = left;
    if (m_source)
        m_used += m_source->Read(m_base + m_used, m_window.data() + m_used, m_window.size() - m_used);
}

CRecordReader::Status CRecordStream::Next(Record& record)
{
    if (m_used - m_at < detail_CRecordStream::kLongestRecord && m_source &&
        m_base + m_used < m_source->Size())
        Refill();
    CRecordReader reader(m_window.data() + m_at, m_used - m_at, m_file);
    const CRecordReader::Status status = reader.Next(record);
    m_at += reader.Offset();
    return status;
}

}  // namespace simrec
