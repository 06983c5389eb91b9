#pragma once
// Appends records to one record file (NCProgram.sim or Error.sim): little-
// endian, packed, fixed text fields cut and zero-filled, reserved bytes zero,
// so that the same run always gives the same bytes. The file is written under
// a temporary name beside the target and appears under its own name only
// when it is whole.
#include "ncrecords/SimRecord.h"
#include "platform/base/AtomicFileStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CRecordWriter {
public:
    CRecordWriter() = default;
    ~CRecordWriter();
    CRecordWriter(const CRecordWriter&) = delete;
    CRecordWriter& operator=(const CRecordWriter&) = delete;

    // Starts the file under a temporary name beside `path`. False when it
    // cannot be created.
    bool Create(const std::string& path);
    // Flushes and closes the temporary file; false when anything could not be
    // written. The target is not touched yet.
    bool Finish();
    // Renames the finished temporary file over the target; false when that fails.
    bool Commit();
    // Removes the temporary file (and nothing else).
    void Discard();
    // Finish and Commit; on failure the temporary file is removed.
    bool Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& Target() const { return m_file.Target(); }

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
    void Error(int32_t line, int32_t kind, std::string_view text);
    // While on, records are dropped: a reader finds the file ending where
    // they would have begun.
    void LeaveOut(bool on) { m_leftOut = on; }

private:
    // Records gather up to this before they are written; room for the
    // largest record (a comment) many times over.
    static constexpr std::size_t kBufferSize = 1 << 16;
    // The buffer starts this large and grows to kBufferSize: a short check
    // writes a few records.
    static constexpr std::size_t kFirstBufferSize = 1 << 12;

    char* Reserve(std::size_t bytes);
    static char* PutInt(char* at, int32_t v);
    static char* PutDouble(char* at, double v);
    static char* PutText(char* at, std::string_view text, std::size_t field);
    static char* PutZeros(char* at, std::size_t count);
    void FlushBuffer();

    platform::AtomicFileStream m_file;
    // Left uninitialised: a short check writes a few records of it.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    bool m_leftOut = false;
    // Where a record left out is put together, the largest one included.
    char m_scratch[4 + simrec::kCommentPayload];
};

// Finishes both record files of one run and puts both in place, or neither:
// when either cannot be written or renamed, both temporary files are removed
// and a target already renamed is removed again. True when both are in place.
bool CommitRecordFiles(CRecordWriter& first, CRecordWriter& second);
