#pragma once
// Reads the records of NCProgram.sim or Error.sim one by one, decoding each
// payload by the layout its code fixes. Nothing is read past the end: a code
// the file cannot hold and a payload cut short stop the reading with their
// own status.
#include "ncrecords/SimRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace simrec {

// One record, decoded. Only the fields of its payload are set; the others
// keep their initial values.
struct Record {
    int32_t code = 0;
    Payload payload = Payload::None;
    int32_t line = 0;        // every payload with a line, and the error payload
    int32_t flag = 0;        // flag payload
    double value = 0.0;      // value payload
    std::string text;        // text, comment and error payloads, up to the first zero byte
    Position position;       // position payload
    Arc arc;                 // arc payload
    int32_t depthReference = 0;   // drilling payload
    int32_t positionFlag = 0;     // drilling payload
    int32_t count = 0;       // count payload
    int32_t kind = 0;        // error payload
};

class CRecordReader {
public:
    enum class File { Program, Errors };
    enum class Status { Record, End, UnknownCode, CutShort };

    CRecordReader(const unsigned char* data, std::size_t size, File file);

    // Reads the next record into `record`. End: no bytes are left, or fewer
    // than a code. UnknownCode: `record.code` holds a code the file cannot
    // hold; its payload size is unknown, so reading cannot go on. CutShort:
    // the payload of `record.code` runs past the end.
    Status Next(Record& record);
    // Bytes read so far, and bytes left.
    std::size_t Offset() const { return m_at; }
    std::size_t Left() const { return m_size - m_at; }

private:
    int32_t Int(std::size_t at) const;
    double Double(std::size_t at) const;
    std::string Text(std::size_t at, std::size_t field) const;
    void Decode(Record& record, std::size_t at) const;

    const unsigned char* m_data;
    std::size_t m_size;
    File m_file;
    std::size_t m_at = 0;
};

// The whole of a record file; false when it cannot be read.
bool ReadRecordFile(const std::string& path, std::vector<unsigned char>& bytes);

}  // namespace simrec
