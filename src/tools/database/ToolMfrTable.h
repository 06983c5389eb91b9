#pragma once
// The accessor of ToolManufacturerTbl: the tool libraries.
#include "tools/database/ToolDbAccessor.h"
#include "tools/database/ToolDbFields.h"

#include <string>

namespace tooldb {
class ToolDbListHost;
}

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

private:
    bool FindLibrary(long libraryId);
};
