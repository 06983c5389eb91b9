/*
 * Copies the tables of an old tool database into a new one, row by row, in the order of the table
 * plan. For each table CopyTable matches the columns through OpenOld and then writes the rows. Its
 * result steers ConvertToolDatabase: 1 goes on, 0 reports the table and goes on with the next, and
 * -1 ends the conversion.
 */
#include "dbupgrade/CTableConverter.h"

#include "dbupgrade/TablePlan.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "platform/services/Recordset.h"

#include <vector>

namespace rembar {

namespace detail_converter {

// Opens the old table and finds each column of the old layout in it; a
// missing column means the table cannot be converted.
int OpenOld(platform::Recordset& old, const TablePlanRow& row, std::vector<int>& sourceIndex, std::string& reason)
{
    if (old.Open(row.table) != platform::DB_OK) {
        reason = old.LastError();
        return 0;
    }
    const platform::DbTableDef oldDef = TablePlan::OldTable(row);
    // Goes through the columns of the new layout, so that sourceIndex[i] belongs to column i when
    // CopyTable walks the same list.
    for (const auto& c : TablePlan::NewTable(row).columns) {
        // In the old layout the coolant column is not looked up; -1 marks it, and CopyTable writes
        // 0 there.
        if (row.oldLayout && c.name == kCoolantColumn) {
            sourceIndex.push_back(-1);
            continue;
        }
        const int index = old.FieldIndex(c.name);
        if (index < 0) {
            reason = "The table " + row.table + " has no column " + c.name + ".";
            return 0;
        }
        sourceIndex.push_back(index);
    }
    return 1;
}

}  // namespace detail_converter

int CTableConverter::CopyTable(platform::Database& newDb, platform::Database& oldDb, const TablePlanRow& row,
                               std::string& reason)
{
    platform::Recordset old(oldDb);
    std::vector<int> sourceIndex;
    // Both early returns of 0 come before the first row is written, so the target table is still
    // untouched.
    if (detail_converter::OpenOld(old, row, sourceIndex, reason) != 1)
        return 0;
    platform::Recordset target(newDb);
    if (target.Open(row.table) != platform::DB_OK) {
        reason = target.LastError();
        return 0;
    }
    const auto& columns = TablePlan::NewTable(row).columns;
    long rowNumber = 0;
    for (; !old.IsEOF(); old.MoveNext()) {
        ++rowNumber;
        int rc = target.AddNew();
        // The first column that fails ends the loop, and rc then also keeps Update from running.
        for (size_t i = 0; rc == platform::DB_OK && i < columns.size(); ++i) {
            const platform::DbValue value = sourceIndex[i] < 0 ? platform::DbValue(0) : old.GetField(sourceIndex[i]);
            rc = target.SetField(columns[i].name, value);
        }
        if (rc == platform::DB_OK)
            rc = target.Update();
        if (rc != platform::DB_OK) {
            // Drops only the row in progress; the rows before it have already been written and are
            // not taken back here. Rows are counted from 1 in the message.
            target.CancelUpdate();
            reason = "Table " + row.table + ", row " + std::to_string(rowNumber) + ": " + target.LastError();
            return -1;
        }
    }
    return 1;
}

int CTableConverter::ConvertToolDatabase(platform::Database* newDb, platform::Database* oldDb,
                                         const Progress& progress, std::string& reason)
{
    if (!newDb || !oldDb || !newDb->IsOpen() || !oldDb->IsOpen()) {
        reason = "No database is open.";
        return TablesFailed;
    }
    int result = Converted;
    int position = 0;
    for (const auto& row : TablePlan::Rows()) {
        ++position;
        std::string tableReason;
        const int copied = CopyTable(*newDb, *oldDb, row, tableReason);
        if (copied < 0) {
            // A failed row ends everything: later tables are not tried, and this reason replaces
            // one kept from an earlier table.
            reason = tableReason;
            return Stopped;
        }
        if (copied == 0) {
            platform::DoMessageBox(tableReason, platform::MB_OK);
            platform::DoMessageBox(platform::LoadString(row.failureMessage), platform::MB_OK);
            // Only the first failed table sets the reason; later ones are shown but do not
            // overwrite it.
            if (result == Converted)
                reason = platform::LoadString(row.failureMessage);
            result = TablesFailed;
        }
        // Position counts from 1 and is reported for tables that could not be copied too, so
        // progress still reaches the last table.
        if (progress)
            progress(position);
    }
    return result;
}

}  // namespace rembar
