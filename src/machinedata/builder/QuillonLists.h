#pragma once
// What the builder lists: the entries of its pages, the cycles of its tree
// and the words each cycle shows, with the string ids of their names.
#include <vector>

namespace quillon {

// Section ids of the tree (also the string ids of their names).
enum SectionId : int {
    kSectionGeneral = 2001,
    kSectionGCodes = 2002,
    kSectionMCodes = 2003,
    kSectionNCWords = 2004,
    kSectionDrillCycles = 2005,
    kSectionZezaCycles = 2006
};

// String ids of the names of records, by record id.
inline unsigned GCodeNameId(int id) { return static_cast<unsigned>(id + 2100); }
inline unsigned MCodeNameId(int id) { return static_cast<unsigned>(id + 2150); }
inline unsigned NCWordNameId(int id) { return static_cast<unsigned>(id + 2200); }
inline unsigned DrillCycleNameId(int id) { return static_cast<unsigned>(id + 2250); }
inline unsigned DrillWordNameId(int id) { return static_cast<unsigned>(id + 2320); }
inline unsigned ZezaCycleNameId(int id) { return static_cast<unsigned>(id + 2400); }
inline unsigned ZezaWordNameId(int id) { return static_cast<unsigned>(id + 2450); }

// Functions listed on the G code page (27) and the M code page (51-63).
std::vector<int> GCodePageIds();
std::vector<int> MCodePageIds();
// Words listed on the NC words page (19).
std::vector<int> NCWordPageIds();
// Cycles under "Drilling cycles" (151-157: back spot facing, boring and
// finish boring have no item, their records stay as they are) and under
// "Turning cycles" (201-213).
std::vector<int> DrillCycleTreeIds();
std::vector<int> ZezaCycleTreeIds();
// Words a drilling cycle lists (the feedrate 183 never).
std::vector<int> DrillCycleWordIds(int cycleId);
// Words a turning cycle lists; for rough turning and rough facing the list
// depends on the multiple-block box (checked: retract amount; clear: reliefs).
std::vector<int> ZezaCycleWordIds(int cycleId, bool multipleBlocks = true);

}  // namespace quillon
