/*
 * Describes the grids of each cutting-parameter dialog and checks what was typed into them.
 * GridsOf names the columns by prefix, GridColumn::Field turns a prefix and a row into a control
 * id, and CheckGrid reads the cells through the FieldSource before it compares them. The first
 * fault ends the whole check, so the user sees one message at a time.
 */
#include "tools/editor/CutParaGrid.h"

#include "platform/base/StringTable.h"

namespace detail_CutParaGrid {

constexpr double kLeast = 0.00001;
constexpr double kMax = 99999.999;
constexpr unsigned kBadRange = 40081;
constexpr unsigned kRowRange = 40084;

tooleditor::GridColumn Feed(const char* p) { return {p, 40082, 40086}; }
tooleditor::GridColumn Speed(const char* p) { return {p, 40085, 40087}; }

}  // namespace detail_CutParaGrid

namespace tooleditor {

// Prefix "dDiaRangeFeed" and row 3 look for the column "dDiaRangeFeed3" among the dialog's fields;
// 0 means the dialog has no such column.
int GridColumn::Field(CCutParaTable::Kind kind, int row) const
{
    const std::string name = prefix + std::to_string(row);
    for (const auto& [column, id] : CCutParaTable::DialogFields(kind))
        if (column == name)
            return id;
    return 0;
}

std::vector<ParameterGrid> GridsOf(CCutParaTable::Kind kind)
{
    namespace d = detail_CutParaGrid;
    // The range column needs no zero message, as the search for zeros looks at the value columns
    // only.
    auto range = [](const char* p) { return GridColumn{p, d::kBadRange, 0}; };
    switch (kind) {
    case CCutParaTable::Drill:
        return {{range("dDiaRangeFeed"), {d::Feed("dCuttingFeed")}},
                {range("dDiaRangeSpeed"), {d::Speed("dCuttingSpeed")}}};
    case CCutParaTable::EndFace:
        return {{range("dDiaRangeFeed"), {d::Feed("dRoughCuttingFeed"), d::Feed("dFinishCuttingFeed")}},
                {range("dDiaRangeSpeed"), {d::Speed("dRoughCuttingSpeed"), d::Speed("dFinishCuttingSpeed")}},
                {range("dDiaRangeCut"), {GridColumn{"dDepthCut", 40331, 40331}}}};
    case CCutParaTable::SlotDove:
        return {{range("dDiaRangeFeed"), {d::Feed("dRoughCuttingFeed"), d::Feed("dFinishCuttingFeed")}},
                {range("dDiaRangeSpeed"), {d::Speed("dRoughCuttingSpeed"), d::Speed("dFinishCuttingSpeed")}}};
    case CCutParaTable::TapThread:
        return {{range("dDiaRangeSpeed"), {d::Speed("dCuttingSpeed")}}};
    default:
        return {};
    }
}

// `kind` is left as it was when the result is false.
bool CutParaKindForClass(int toolClass, CCutParaTable::Kind& kind)
{
    switch (toolClass) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10:
        kind = CCutParaTable::Drill;
        return true;
    case 11: case 13: case 14: case 15: case 18:
        kind = CCutParaTable::EndFace;
        return true;
    case 12: case 16: case 17: case 19:
        kind = CCutParaTable::SlotDove;
        return true;
    case 4:
        kind = CCutParaTable::TapThread;
        return true;
    default:
        return false;
    }
}

int CheckGrid(FieldSource& fields, CCutParaTable::Kind kind, const ParameterGrid& grid)
{
    namespace d = detail_CutParaGrid;
    const size_t columns = 1 + grid.values.size();
    // Eleven places let the index equal the row number, with place 0 unused. A 0.0 stands for a
    // blank cell, which no typed value can be mistaken for because kLeast is above 0.
    std::vector<std::vector<double>> v(columns, std::vector<double>(11, 0.0));
    auto column = [&](size_t c) -> const GridColumn& { return c == 0 ? grid.range : grid.values[c - 1]; };
    for (size_t c = 0; c < columns; ++c) {
        const GridColumn& col = column(c);
        const std::string message = platform::LoadString(col.readMessage);
        for (int r = 1; r <= 10; ++r) {
            const int field = col.Field(kind, r);
            // Row 1 may not be blank: it goes to the reader even when empty and is refused there.
            if (r > 1 && fields.IsEmpty(field))
                continue;
            if (!fields.ReadDouble(field, v[c][r], d::kLeast, d::kMax, message))
                return 0;
        }
    }
    // The last filled range row, with gaps still possible. Ranges 5, blank, 10 give 3, and the
    // comparison of rows 1 and 2 below finds the gap, as 5 >= 0.
    int last = 0;
    for (int r = 1; r <= 10; ++r)
        if (v[0][r] != 0.0)
            last = r;
    auto fail = [&](size_t c, int r, const std::string& message) {
        fields.ShowFieldError(column(c).Field(kind, r), message);
        return 0;
    };
    // Values may not reach below the last range: with ranges to row 2 and a value in row 4, range
    // row 3 is faulted. Row last + 1 exists, since lastValue is at most 10. The loop stops at
    // column 1, so the unsigned index does not wrap.
    for (size_t c = columns - 1; c >= 1; --c) {
        int lastValue = 0;
        for (int r = 1; r <= 10; ++r)
            if (v[c][r] != 0.0)
                lastValue = r;
        if (lastValue > last)
            return fail(0, last + 1, platform::LoadString(d::kBadRange));
    }
    // True when a blank value was found and shown; the comma drops the 0 that fail returns.
    auto zeroInRow = [&](int r) {
        for (size_t c = 1; c < columns; ++c)
            if (v[c][r] == 0.0)
                return fail(c, r, platform::LoadString(column(c).zeroMessage)), true;
        return false;
    };
    // A single row has no next range to compare with.
    if (last == 1)
        return zeroInRow(1) ? 0 : 1;
    for (int r = 1; r <= last - 1; ++r) {
        if (zeroInRow(r))
            return 0;
        if (v[0][r] >= v[0][r + 1])
            return fail(0, r + 1, MessageWith(d::kRowRange, r + 1));
        // The last row has no pass of its own, so its values are checked once its range has proved
        // larger than the one before.
        if (r == last - 1 && zeroInRow(last))
            return 0;
    }
    return 1;
}

int CheckGrids(FieldSource& fields, CCutParaTable::Kind kind)
{
    for (const ParameterGrid& grid : GridsOf(kind))
        if (!CheckGrid(fields, kind, grid))
            return 0;
    return 1;
}

}  // namespace tooleditor
