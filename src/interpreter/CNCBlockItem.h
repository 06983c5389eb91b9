#pragma once
// One interpreted word of a block, kept until the block's records are written.
#include <string>
#include <vector>

struct CNCBlockItem {
    // Taken: consumed by a record and about to leave the list.
    enum Kind { Taken = 0, GCode = 1, MCode = 2, Word = 3, DrillCycle = 4, MultiBlockCycle = 5, Comment = 351 };

    int code = 0;          // machine data id, or 351 (comment), 355 (end of cycle)
    int kind = Word;
    std::string text;      // code text of the matched record; the word as written; the comment
    // A word's address as the machine data has it: the record's own text,
    // which lives as long as the run's machine data.
    const char* address = "";
    double value = 0.0;
    int line = 0;
};

using CNCItemList = std::vector<CNCBlockItem>;
