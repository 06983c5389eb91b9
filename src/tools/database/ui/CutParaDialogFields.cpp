/*
 * Moves numbers between a dialog's controls and one cutting-parameter record. The column and
 * control pairs come from CCutParaTable, so the functions here know no control ids of their own.
 * Reading and saving must use the same key and unit flag to meet the same record.
 */
#include "tools/database/ui/CutParaDialogFields.h"

#include <utility>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/database/ToolDbText.h"

int ReadParametersToDialog(CCutParaTable& table, long libraryId, long toolTypeId, long workMaterialId,
                           long toolMaterialId, bool inch, platform::Dialog& dialog)
{
    std::vector<std::pair<int, double>> fields;
    // The controls are written only once the whole list is there, so a failed read leaves the
    // dialog as it was.
    if (table.FieldsToShow(libraryId, toolTypeId, workMaterialId, toolMaterialId, inch, fields) != 1)
        return 0;
    for (const auto& [id, value] : fields)
        platform::SetDlgItemDouble(dialog, id, "%.5f", value);
    return 1;
}

void SetRecordFromDialog(CCutParaTable::Kind kind, platform::Dialog& dialog, tooldb::ToolDbRecord& values)
{
    // The accessor's kind decides which columns are gathered.
    for (const auto& [column, id] : CCutParaTable::DialogFields(kind))
        values.Set(column, tooldb::ReadLeadingDouble(dialog.GetDlgItemText(id)));
}

int SaveParametersFromDialog(CCutParaTable& table, long libraryId, long toolTypeId, long workMaterialId,
                             long toolMaterialId, bool inch, platform::Dialog& dialog)
{
    tooldb::ToolDbRecord values;
    SetRecordFromDialog(table.kind(), dialog, values);
    return table.SaveParameters(libraryId, toolTypeId, workMaterialId, toolMaterialId, inch, values);
}
