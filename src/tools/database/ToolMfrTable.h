#pragma once
// The accessor of ToolManufacturerTbl: the tool libraries.
#include "tools/database/ToolDbAccessor.h"
#include "tools/database/ToolDbFields.h"

#include <string>
#include <vector>

namespace tooldb {
class OldDbCopyContext;
class OldLibraryChooser;
class ToolDbListHost;
}  // namespace tooldb

class CToolMfrTable : public tooldb::ToolDbAccessor {
public:
    explicit CToolMfrTable(platform::Database* db = nullptr);

    // Units filter: 2 metric only, 3 inch only, anything else all.
    // 0 when the table has no row (the control is left as it is).
    int FillManufacturerList(int controlId, int listMode, tooldb::ToolDbListHost* host, int unitsFilter);
    int GetUnitsInInch(long libraryId, bool& inch);
    int GetManufacturerName(long libraryId, std::string& name);
    int AddManufacturer(long& newId, const tooldb::ManufacturerFields& fields);
    void ReadManufacturer(long libraryId, tooldb::ManufacturerFields& fields);
    int ModifyManufacturer(long libraryId, const tooldb::ManufacturerFields& fields);
    // Deletes the library with every row that belongs to it, all or nothing.
    int DeleteManufacturer(long libraryId);
    int DeleteLibraryRows(long libraryId);
    int FindLibraryIdByName(const std::string& name, long& libraryId);
    int AddDefaultManufacturers();

    // Taking one library over from an old database (copy mode 0 overwrite
    // the target library, 1 append to it, 2 add it as a new library named
    // targetName). CopyOldLibrary runs the three groups below in one
    // transaction: when any table fails, the database stays as it was and
    // the target id is unchanged. Mode 0 empties the target library and
    // gives its row the old manufacturer's name, units and remarks under its
    // own id; mode 2 makes the target id the new library's. 1 done, 0 not
    // (reported).
    // The next old manufacturer to take over (the list is read once per
    // update; manufacturers already copied are not offered). 1 chosen; 0
    // when the user is done: the update's lists and maps are emptied and
    // the old database is closed.
    int SelectOldManufacturer(tooldb::OldDbCopyContext& context, tooldb::OldLibraryChooser& chooser,
                              std::string& oldName, long& oldId);
    // Where the old manufacturer goes: an existing library (copy mode 0 or
    // 1) or a new library (mode 2) under a name that no library has, without
    // regard to case. 1 chosen, 0 when the user cancels.
    int SelectTargetLibrary(const std::string& oldName, tooldb::OldLibraryChooser& chooser, std::string& targetName,
                            long& targetId, int& copyMode);
    int CopyOldLibrary(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId, long& targetLibraryId,
                       const std::string& targetName);
    int CopyOldLibraryTables(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                             long& targetLibraryId, const std::string& targetName);
    int CopyOldHoleTools(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId, long targetLibraryId);
    int CopyOldZezaTools(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId, long targetLibraryId);
    int CopyOldManufacturerRow(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                               long& targetLibraryId, const std::string& targetName);

private:
    bool FindLibrary(long libraryId);
    int OverwriteLibraryRow(const std::vector<platform::DbValue>& oldRow, long libraryId);
};
