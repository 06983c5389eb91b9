#pragma once
// Reads the records of a record source one by one from any offset, holding
// only a small window of it: a program of any size is read in the same
// memory. The records and statuses are those of CRecordReader.
#include <cstddef>
#include <memory>
#include <vector>

#include "ncrecords/CRecordReader.h"

namespace simrec {

class RecordSource;

class CRecordStream {
public:
    CRecordStream(std::shared_ptr<const RecordSource> source, CRecordReader::File file,
                  std::size_t offset = 0);
    ~CRecordStream();

    CRecordReader::Status Next(Record& record);
    // The byte of the source where the next record starts.
    std::size_t Offset() const { return m_base + m_at; }
    const std::shared_ptr<const RecordSource>& Source() const { return m_source; }

private:
    void Refill();

    std::shared_ptr<const RecordSource> m_source;
    CRecordReader::File m_file;
    std::vector<unsigned char> m_window;
    std::size_t m_base = 0;  // the source's byte at the window's start
    std::size_t m_used = 0;  // bytes of the window that hold the source's
    std::size_t m_at = 0;    // the next record's byte in the window
};

}  // namespace simrec
