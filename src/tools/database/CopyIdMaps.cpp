/*
 * Translates ids through program-wide lists that a copy fills as it goes, and old tool type
 * numbers through two fixed tables.
 */
#include "tools/database/CopyIdMaps.h"

namespace tooldb {

long CopyIdMap::Map(long oldId) const
{
    for (const CIdPair& pair : entries_)
        if (pair.oldId == oldId)
            return pair.newId;
    // The cutting parameter copy takes -1 as "not copied" and leaves out the row that names this
    // id.
    return -1;
}

CopyIdMaps& ProgramCopyIdMaps()
{
    static CopyIdMaps maps;
    return maps;
}

long MapToolTypeId(long oldId) { return ProgramCopyIdMaps().toolTypes.Map(oldId); }

long MapToolMaterialId(long oldId) { return ProgramCopyIdMaps().toolMaterials.Map(oldId); }

long MapWorkMaterialId(long oldId) { return ProgramCopyIdMaps().workMaterials.Map(oldId); }

void FreeCopyIdMaps()
{
    CopyIdMaps& maps = ProgramCopyIdMaps();
    maps.toolTypes.Clear();
    maps.toolMaterials.Clear();
    maps.parameterKeys.clear();
}

int ToolTypeToToolClass(int machineKind, int oldNumber)
{
    // Kind 11 the milling types, kind 12 the lathe types.
    static const int milling[] = {7, 1, 8, 2, 19, 14, 13, 15, 11, 5, 3, 12, 16, 4, 17, 6, 9, 18, 10};
    static const int lathe[] = {20, 21, 23, 24, 25, 26, 27, 2, 1, 3, 6, 5, 4, 28, 22};
    if (machineKind == 11 && oldNumber >= 1 && oldNumber <= 19)
        return milling[oldNumber - 1];
    if (machineKind == 12 && oldNumber >= 1 && oldNumber <= 15)
        return lathe[oldNumber - 1];
    return 0;
}

}  // namespace tooldb
