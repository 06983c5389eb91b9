#pragma once
// The job file: application kind, layout number, work set-up, its
// machining locations, drawing, tools, subprograms, operation list, work
// offsets, local coordinates, table positions and the contour tolerance.
// The parts are given by reference so that a file can be read into fresh
// objects first and into the document only when it read cleanly.
#include <cstddef>

class CEntityList;
class COperationList;
class CWorkSetUp;

namespace platform {
class Archive;
}

struct JobFileParts {
    CWorkSetUp& setUp;
    CEntityList& entities;
    COperationList& operations;
};

class JobFile {
public:
    // Fields 3 to 12 in either direction. kindRead is field 1 as read (the
    // program's kind when writing), layout field 2 (-1 when absent).
    static void SerializeBody(platform::Archive& ar, JobFileParts parts, unsigned kindRead,
                              int layout);
    // True when the first bytes can start a job file of any application kind.
    static bool LooksLikeJobFile(const unsigned char* bytes, std::size_t size);
};
