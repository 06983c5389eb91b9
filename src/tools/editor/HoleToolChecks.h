#pragma once
// The checks of the hole tool dialogs (drill, reamer, tap, bore,
// countersink, back spotface): each field read in the dialog's order with
// its bounds and message, then the rules between fields.
#include "tools/database/ToolDbRecord.h"
#include "tools/editor/FieldSource.h"

#include <string>
#include <vector>

class CToolData;

namespace tooleditor {

struct HoleToolField {
    std::string column;  // of the class's tool table
    std::string label;
    int field = 0;
};

// The fields of a hole tool class (2, 3, 4, 7, 8, 9); empty for others.
const std::vector<HoleToolField>& HoleToolFields(int toolClass);
// The values a hole tool of the document shows in its dialog, by column;
// false for a tool of another class.
bool HoleToolValues(const CToolData& tool, tooldb::ToolDbRecord& values);
// Reads and checks the fields; true with every value in `values`.
bool ValidateHoleTool(int toolClass, FieldSource& fields, tooldb::ToolDbRecord& values);

}  // namespace tooleditor
