#pragma once
// Copies every row of every table of an old tool database into a new one of
// the current layout, table by table in the plan's order. Every column of a
// new row takes the value of the same-named column of its old row (the ids
// included); nCoolantType, which the old layout lacks, becomes 0.
#include <functional>
#include <string>

namespace platform {
class Database;
}

namespace rembar {

struct TablePlanRow;

class CTableConverter {
public:
    enum Result : int {
        Converted = 1,      // every table converted
        TablesFailed = 0,   // some table could not be opened (each reported); the others converted
        Stopped = -1,       // a row could not be written: the conversion ended at that table
    };
    // Called with the plan position (1 to 41) after each table.
    using Progress = std::function<void(int)>;

    // Both connections must be open; the new one takes the rows. reason gets
    // the text of what stopped or failed the conversion.
    int ConvertToolDatabase(platform::Database* newDb, platform::Database* oldDb, const Progress& progress,
                            std::string& reason);

    // One table: 1 converted, 0 not opened (the store's text in reason),
    // -1 a row could not be written (reason says which).
    int CopyTable(platform::Database& newDb, platform::Database& oldDb, const TablePlanRow& row, std::string& reason);
};

}  // namespace rembar
