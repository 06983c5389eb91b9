#pragma once
// The tool library editor's cutting-parameter dialogs and the accessors of
// the cutting-parameter tables: the dialog's fields are filled from and saved
// into the record of one key (library, tool type, work material, tool
// material). The editor makes a fresh accessor for every read and save.
#include "tools/database/CutParaTable.h"

namespace platform {
class Dialog;
}

// Fills the fields from the key's record (see CCutParaTable::FieldsToShow).
// 1, or 0 without a connection.
int ReadParametersToDialog(CCutParaTable& table, long libraryId, long toolTypeId, long workMaterialId,
                           long toolMaterialId, bool inch, platform::Dialog& dialog);
// Stores the fields under the key (see CCutParaTable::SaveParameters).
// 1 stored, 0 not.
int SaveParametersFromDialog(CCutParaTable& table, long libraryId, long toolTypeId, long workMaterialId,
                             long toolMaterialId, bool inch, platform::Dialog& dialog);
// The fields' numbers by column (empty or other text is 0).
void SetRecordFromDialog(CCutParaTable::Kind kind, platform::Dialog& dialog, tooldb::ToolDbRecord& values);
