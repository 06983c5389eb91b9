#pragma once
// Single motions and subprograms of documents of the earlier version 7.1.
// While such a document is read (the drawing's old-version flag is set and
// a read state is installed), the Serialize of each single-motion class
// hands the archive to the routine of its class here, which reads the old
// layout, builds a current record, generates it and puts it into the
// machining sequence, or, while the subprogram list is read, into the
// pending subprogram motions. The old-only classes of single motions and
// subprogram calls are registered here as well.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machining/motions/CSingleMotion.h"

class CContour;
class CEntityList;
class COperationList;
class CWorkSetUp;
namespace platform {
class Archive;
}

namespace legacymotions {

// What the old records of one read share.
struct ReadState {
    COperationList* operations = nullptr;
    CWorkSetUp* workSetUp = nullptr;
    CEntityList* drawing = nullptr;
    // The stock behind the last operation converted; none: the drawing's
    // blank, where the sequence starts.
    std::shared_ptr<CContour> stock;
    // The code of the machine's miscellaneous function of that name
    // (letter case ignored); -1 when the machine has none.
    std::function<int(const std::string& name)> findMiscFunction;
    // 1 while the subprogram list is read.
    int inSubprogramList = 0;
    // 0 after an old tool record added a tool that no motion has taken yet.
    int toolUsed = 1;
    // The compensation that old motions take: none at the start of each read.
    int compensation = 2;
    // Motions read inside the subprogram list until their subprogram takes them.
    std::vector<std::unique_ptr<CSingleMotion>> pendingMotions;
};

// Installs the state for one read (also the handler of old subprogram calls)
// and removes it again, however the read ends.
class ScopedRead {
public:
    explicit ScopedRead(ReadState& state);
    ~ScopedRead();
    ScopedRead(const ScopedRead&) = delete;
    ScopedRead& operator=(const ScopedRead&) = delete;

private:
    ReadState* previous_;
};

ReadState* ActiveRead();

// Called first by the Serialize of the single-motion classes: true when the
// archive loads an old record, which the routine of the class has then read
// (the object itself stays empty and is thrown away by its container). With
// the old-version flag set and no state installed the archive fails.
bool ReadOldRecord(const char* className, platform::Archive& ar);
// The same for the subprogram classes.
bool ReadOldSubprogram(const char* className, platform::Archive& ar);

void RegisterLegacyMotionClasses();

}  // namespace legacymotions
