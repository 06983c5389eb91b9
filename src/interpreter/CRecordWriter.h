#pragma once
// Appends records to one record file (NCProgram.sim or Error.sim): little-
// endian, packed, fixed text fields cut and zero-filled, reserved bytes zero,
// so that the same run always gives the same bytes.
#include "interpreter/SimRecord.h"

#include <cstdint>
#include <cstdio>
#include <string>

class CRecordWriter {
public:
    CRecordWriter() = default;
    ~CRecordWriter();
    CRecordWriter(const CRecordWriter&) = delete;
    CRecordWriter& operator=(const CRecordWriter&) = delete;

    // Starts the file under a temporary name beside `path`. False when it
    // cannot be created.
    bool Create(const std::string& path);
    // Flushes, closes and renames the file over `path`; false when anything
    // could not be written (the temporary file is then removed).
    bool Close();
    bool IsOpen() const { return m_file != nullptr; }

    void Code(int32_t code);
    void Line(int32_t code, int32_t line);
    void Flag(int32_t code, int32_t line, int32_t flag);
    void Value(int32_t code, int32_t line, double value);
    void Text(int32_t code, int32_t line, const std::string& text);
    void Count(int32_t code, int32_t count);
    void Position(int32_t code, const simrec::Position& p);
    void Arc(int32_t code, const simrec::Arc& a);
    void Drilling(int32_t code, int32_t line, int32_t depthReference, int32_t positionFlag);
    void Comment(int32_t code, int32_t line, const std::string& text);
    // Error.sim: code 0, line, kind, text[52].
    void Error(int32_t line, int32_t kind, const std::string& text);

private:
    void PutInt(int32_t v);
    void PutDouble(double v);
    void PutText(const std::string& text, std::size_t field);
    void PutZeros(std::size_t count);
    void FlushIfFull();

    std::FILE* m_file = nullptr;
    std::string m_target;
    std::string m_temporary;
    std::string m_buffer;
    bool m_failed = false;
};
