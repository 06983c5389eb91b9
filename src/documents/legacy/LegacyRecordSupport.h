#pragma once
// What the old tool, operation and machining-face records of a version 7.1
// document share while one document is read: the read state of the single
// motions (document lists, tool-used flag, subprogram-list flag), the
// machining faces declared so far, and the rebuild that gives an old
// operation its tool, its toolpath and its place in the sequence.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machining/motions/LegacyMotionReader.h"

class CMachiningData;
class CToolData;
namespace platform {
class Archive;
}

namespace legacyrecords {

// The machining faces of one read: the current face name and the faces
// declared by face records (name, machining location id).
struct FaceState {
    std::string currentFace;
    std::vector<std::pair<std::string, int>> faces;
    // The location id of the first face of that name; 0 when none is declared.
    int FindFaceByName(const std::string& name) const;
};

// Installs a fresh face state for one read and removes it however the read ends.
class ScopedFaces {
public:
    ScopedFaces();
    ~ScopedFaces();
    ScopedFaces(const ScopedFaces&) = delete;
    ScopedFaces& operator=(const ScopedFaces&) = delete;

private:
    FaceState state_;
    FaceState* previous_;
};

FaceState* ActiveFaces();

// The read state of the running read; outside a read the archive is marked
// failed (an old record can only be read inside one) and null is returned.
legacymotions::ReadState* StateFor(platform::Archive& ar);
CToolData* LastTool(const legacymotions::ReadState& s);

// Reads an object list whose records convert themselves; their placeholders
// are deleted.
void ReadConvertingList(platform::Archive& ar);

// Computes the operation's toolpath with the tool (output mode 4) and the
// given tool-change flag, on the stock the operation before it left. On
// failure "Machining failed, in %s operation" is shown; on success the
// operation's remaining material is the stock of the next. Returns the
// generation's result.
int GenerateConverted(legacymotions::ReadState& s, CMachiningData& operation, CToolData* tool, int toolChange);
// The tool-change flag of a tool appended at the end of the sequence.
int ToolChangeAtEnd(const legacymotions::ReadState& s, const CToolData* tool);
// Gives the operation the tool's number and id text and appends it to the
// machining sequence.
void AppendConverted(legacymotions::ReadState& s, std::unique_ptr<CMachiningData> operation, const CToolData* tool);

// Makes sure the classes of the old tool, operation and face records are
// registered with the class registry.
void RegisterLegacyToolClasses();
void RegisterLegacyOperationClasses();
void RegisterLegacyHoleClasses();

}  // namespace legacyrecords
