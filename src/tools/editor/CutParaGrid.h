#pragma once
// The grids of the cutting-parameter dialogs by diameter range: which
// columns each dialog shows, and the check that keeps a grid's ranges
// strictly increasing with a value in every row up to the last range.
#include "tools/database/CutParaTable.h"
#include "tools/editor/FieldSource.h"

#include <string>
#include <vector>

namespace tooleditor {

struct GridColumn {
    std::string prefix;     // column name without the row number
    unsigned readMessage = 0;
    unsigned zeroMessage = 0;
    int Field(CCutParaTable::Kind kind, int row) const;  // control id of row 1 to 10
};

struct ParameterGrid {
    GridColumn range;
    std::vector<GridColumn> values;  // left to right
};

// The grids of a dialog in the order they are checked.
std::vector<ParameterGrid> GridsOf(CCutParaTable::Kind kind);
// The dialog of a tool class code 1 to 19 (codes 20 to 28 use the
// work-material dialog): false for any other code.
bool CutParaKindForClass(int toolClass, CCutParaTable::Kind& kind);

// 1 passed; 0 after the fault was shown on its field.
int CheckGrid(FieldSource& fields, CCutParaTable::Kind kind, const ParameterGrid& grid);
// Every grid of the dialog; 1 when all pass.
int CheckGrids(FieldSource& fields, CCutParaTable::Kind kind);

}  // namespace tooleditor
