#pragma once
// The accessor of ToolMaterialTbl: the tool materials of a library and tool type.
#include "tools/database/ToolDbAccessor.h"
#include "tools/database/ToolDbFields.h"

#include <string>

namespace tooldb {
class OldDbCopyContext;
class ToolDbListHost;
}  // namespace tooldb

class CToolMaterialTable : public tooldb::ToolDbAccessor {
public:
    explicit CToolMaterialTable(platform::Database* db = nullptr);

    int FillMaterialList(long libraryId, long toolTypeId, int controlId, int listMode, tooldb::ToolDbListHost* host,
                         long parentItem = 0);
    int GetMaterialName(long toolMaterialId, std::string& name);
    int AddToolMaterial(long libraryId, long toolTypeId, long& newId, const tooldb::ToolMaterialFields& fields);
    void ReadToolMaterial(long libraryId, long toolTypeId, long toolMaterialId, tooldb::ToolMaterialFields& fields);
    int ModifyToolMaterial(long libraryId, long toolTypeId, long& toolMaterialId,
                           const tooldb::ToolMaterialFields& fields);
    // Deletes the tool material with its cutting parameters, all or nothing.
    int DeleteToolMaterial(long libraryId, long toolTypeId, long toolMaterialId);
    int DeleteToolMaterialRows(long libraryId, long toolTypeId, long toolMaterialId);
    int DeleteLibraryMaterials(long libraryId);
    int DeleteToolTypeMaterials(long libraryId, long toolTypeId);
    // 0 when a tool material of the fields' library and tool type has the
    // name (without regard to case); the dialog accepts that only for an
    // unchanged name.
    int IsToolMaterialUnique(const tooldb::ToolMaterialFields* fields);
    int FindToolMaterialByName(const std::string& name, long libraryId, long toolTypeId, long& toolMaterialId);
    int AddDefaultToolMaterials(long libraryId, long toolTypeId);
    // Takes the tool materials of an old library over (tool types through
    // the context's map; fills its tool-material map). 1 done, 0 stopped.
    int CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                            long targetLibraryId);

private:
    bool FindMaterial(long libraryId, long toolTypeId, long toolMaterialId);
};
