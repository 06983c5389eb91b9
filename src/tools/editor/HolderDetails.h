#pragma once
// One tool of a library as the holder details dialog carries it between
// its table and the geometry dialog: the checks its OK makes and storing
// the row. Rows are addressed by their key (nToolId); a tool is stored only
// when its name and geometry pass.
#include "tools/database/ToolDbRecord.h"

#include <string>

namespace platform {
class Database;
}

namespace tooleditor {

struct HolderDetailsData {
    int toolClass = 0;
    long toolTypeId = -1;
    long manufacturerId = -1;
    int inch = 0;
    long toolId = -1;  // the row being changed; -1 for a new tool
    std::string identification;
    std::string previousIdentification;
    int coolant = 0;  // 0 flood, 1 through tool, 2 mist, 3 off
    // Roughing and finishing cutting speed factor, roughing and finishing
    // feed rate factor.
    double factors[4] = {};
    // The tool's geometry by the column names of its table.
    tooldb::ToolDbRecord geometry;
};

// What the checks need of the dialog.
class HolderDetailsHost {
public:
    virtual ~HolderDetailsHost() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void FocusIdentification() = 0;
    // Opens the geometry dialog again on data.geometry: true after OK with
    // the values it returns taken over, false after Cancel.
    virtual bool EditGeometry(HolderDetailsData& data) = 0;
    // Takes the factors from their fields into data.factors; false when a
    // field cannot be read (already reported).
    virtual bool ReadCuttingFactors(HolderDetailsData& data) = 0;
    // Focuses and selects the factor field 0 to 3.
    virtual void FocusFactor(int index) = 0;
};

// The presets of a new tool of the class.
void PresetNewTool(HolderDetailsData& data);
// Whether the geometry of the class passes the checks the holder details
// make on OK (the form tool's shape file name included).
bool GeometryPasses(int toolClass, const tooldb::ToolDbRecord& geometry);
// The widest name the class's table keeps.
int IdentificationWidth(int toolClass);
// The first factor outside (0, 99999.999], or -1.
int FirstBadFactor(const double factors[4]);
// "Invalid input" with the factor's name and the range it must lie in.
std::string FactorRangeMessage(int index);
// The checks of OK: true when the dialog may close and the tool be stored.
// `db`: the connection to check names on (null: TAVO.mdb).
bool ValidateTool(HolderDetailsHost& host, HolderDetailsData& data, platform::Database* db = nullptr);

// The row's columns from the data.
tooldb::ToolDbRecord ToolRow(const HolderDetailsData& data);
// Reads the row of (library, tool type, tool id) into data; 1 found.
int ReadStoredTool(HolderDetailsData& data, platform::Database* db = nullptr);
// Adds the tool as a new row; 1 with its new key, 0 after a reported
// fault (nothing added, newToolId unchanged).
int StoreNewTool(const HolderDetailsData& data, long& newToolId, platform::Database* db = nullptr);
// Rewrites the row of data.toolId; 0 and nothing changed when that row is
// gone (reported) or the store fails.
int StoreChangedTool(const HolderDetailsData& data, platform::Database* db = nullptr);

}  // namespace tooleditor
