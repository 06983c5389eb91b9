#pragma once
// The id translations of the tool library copies, kept program-wide: every
// copied row of the tool type, tool material and work material tables adds
// one pair (old id, new id), and the later tables of the same copy read them
// to point their rows at the new numbering. Only one copy or take-over runs
// at a time (the editor's ExclusiveLibraryWork), so nothing locks them; each
// copy empties the lists it fills before it starts.
#include <cstddef>
#include <vector>

namespace tooldb {

struct CIdPair {
    long oldId = 0;
    long newId = 0;
};

// Old id to new id; the first entry of an old id wins.
class CopyIdMap {
public:
    long Map(long oldId) const;  // -1 when there is none
    void Add(long oldId, long newId) { entries_.push_back({oldId, newId}); }
    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<CIdPair> entries_;
};

// The key of a cutting parameter row already copied.
struct ParameterKey {
    long library = -1;
    long toolType = -1;
    long toolMaterial = -1;
    long workMaterial = -1;
};

struct CopyIdMaps {
    CopyIdMap toolTypes;
    CopyIdMap toolMaterials;
    CopyIdMap workMaterials;
    std::vector<ParameterKey> parameterKeys;
};

// The program's one set of lists, emptied when the program ends.
CopyIdMaps& ProgramCopyIdMaps();

long MapToolTypeId(long oldId);
long MapToolMaterialId(long oldId);
long MapWorkMaterialId(long oldId);
// Empties the tool type and tool material maps and the parameter keys; the
// work material map belongs to the old-database take-over, which empties it.
void FreeCopyIdMaps();

// The tool class of an old tool type number (machine kind 11 milling, 12
// lathe); 0 when the pair has none.
int ToolTypeToToolClass(int machineKind, int oldNumber);

}  // namespace tooldb
