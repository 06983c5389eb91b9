/*
 * Holds the fixed list of tables to convert and derives from it the column layouts of both sides.
 * Rows supplies the list, NewTable looks a row up in the tool database schema, and OldTable starts
 * from that result and takes away the coolant column where the row asks for it. The old layout is
 * thus never written down separately: a column added to the schema is expected in old files too.
 */
#include "dbupgrade/TablePlan.h"

#include "tools/database/ToolDbSchema.h"

#include <algorithm>
#include <stdexcept>

namespace rembar {

const std::vector<TablePlanRow>& TablePlan::Rows()
{
    // Built once, on the first call, and kept until the program ends, so references to rows stay
    // valid. The message ids do not follow the row order, so each must move with its table.
    static const std::vector<TablePlanRow> rows = {
        {"BackBoringTbl", true, 40394},
        {"BallEndTbl", true, 40388},
        {"CentreDrillTbl", true, 40370},
        {"ChamferMillTbl", true, 40384},
        {"CombinationToolTbl", true, 40378},
        {"CounterBoreTbl", true, 40376},
        {"CounterSinkTbl", true, 40374},
        {"DefaultTools", false, 40405},
        {"DoveTailCutterTbl", true, 40389},
        {"DrillCutParaTbl", false, 40379},
        {"DrillTbl", true, 40369},
        {"EndFaceCutParaTbl", false, 40391},
        {"EndMillTbl", true, 40381},
        {"ExtGrooveTbl", true, 40396},
        {"ExtThreadTbl", true, 40398},
        {"ExtZezaTbl", true, 40392},
        {"FaceGrooveTbl", true, 40395},
        {"FaceMillTbl", true, 40382},
        {"FormToolTbl", true, 40400},
        {"HoleMillTbl", true, 40375},
        {"IntGrooveTbl", true, 40397},
        {"IntThreadTbl", true, 40399},
        {"IntZezaTbl", true, 40393},
        {"MachineTbl", false, 40368},
        {"MillBoreTbl", true, 40373},
        {"ReamerTbl", true, 40371},
        {"RoundedEndMillTbl", true, 40387},
        {"SideAndFaceMillTbl", true, 40383},
        {"SlotSideDoveCutParaTbl", false, 40390},
        {"SurfaceFinishINCHTbl", false, 40406},
        {"SurfaceFinishMMTbl", false, 40407},
        {"TapTbl", true, 40372},
        {"TapThreadCutParaTbl", false, 40380},
        {"ThreadMillTbl", true, 40386},
        {"ToolMaterialTbl", false, 40366},
        {"ToolManufacturerTbl", false, 40364},
        {"ToolTypeTbl", false, 40365},
        {"TrepanningCutterTbl", true, 40377},
        {"TSlotTbl", true, 40385},
        {"ZezaCutParamTbl", false, 40401},
        {"WorkPieceTbl", false, 40367},
    };
    return rows;
}

const platform::DbTableDef& TablePlan::NewTable(const TablePlanRow& row)
{
    // A missing definition means that plan and schema disagree, which is a programming error and
    // not a fault of the user's file, hence the exception.
    const platform::DbTableDef* def = tooldb::ToolDbSchema::FindToolDbTable(row.table);
    if (!def)
        throw std::logic_error("table plan names an unknown table " + row.table);
    return *def;
}

platform::DbTableDef TablePlan::OldTable(const TablePlanRow& row)
{
    // A copy, since the schema's own definition must keep the column.
    platform::DbTableDef def = NewTable(row);
    if (row.oldLayout)
        def.columns.erase(std::remove_if(def.columns.begin(), def.columns.end(),
                                         [](const platform::DbColumnDef& c) { return c.name == kCoolantColumn; }),
                          def.columns.end());
    return def;
}

}  // namespace rembar
