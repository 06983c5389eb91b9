#pragma once
// The accessor of ToolTypeTbl: the tool types of each library.
#include "tools/database/ToolDbAccessor.h"
#include "tools/database/ToolDbFields.h"

#include <string>

namespace tooldb {
class OldDbCopyContext;
class ToolDbList;
class ToolDbListHost;
}

class CToolTypeTable : public tooldb::ToolDbAccessor {
public:
    explicit CToolTypeTable(platform::Database* db = nullptr);
    // Only the tool types of one tool class and library (the rows that
    // IsToolTypeNameUnique looks at).
    CToolTypeTable(long toolClass, long libraryId, platform::Database* db = nullptr);

    int FillToolTypeList(long libraryId, long toolClass, tooldb::ToolDbListHost* host, int controlId, int listMode,
                         long parentItem = 0);
    int FillPointedDrillTypeTree(long libraryId, tooldb::ToolDbListHost* host, int controlId, long parentItem);
    int GetToolTypeName(long toolTypeId, std::string& name);
    int FillLibraryToolTypeList(long libraryId, int controlId, int listMode, tooldb::ToolDbListHost* host);
    int GetToolClassOfType(long libraryId, long toolTypeId, long& toolClass);
    int GetFeedRatio(long libraryId, long toolTypeId, double& ratio);
    int GetSafeHeight(long toolTypeId, bool inch, double& height);
    int AddToolType(long libraryId, long& newId, const tooldb::ToolTypeFields& fields);
    void ReadToolType(long libraryId, long toolTypeId, tooldb::ToolTypeFields& fields);
    int ModifyToolType(long libraryId, long toolTypeId, const tooldb::ToolTypeFields& fields);
    // Deletes the tool type with its tool materials, tools and cutting
    // parameters, all or nothing.
    int DeleteToolType(long libraryId, long toolTypeId);
    int DeleteToolTypeRows(long libraryId, long toolTypeId);
    int DeleteLibraryToolTypes(long libraryId);
    int IsToolTypeNameUnique(const tooldb::ToolTypeFields& fields);
    // The first tool type of the library with that name and tool class
    // (names are unique only within a class); 0 and -1 when none.
    int FindToolTypeByName(const std::string& name, long libraryId, long toolClass, long& toolTypeId);
    int AddDefaultToolTypes();
    // Takes the tool types of an old library over (filling the context's
    // tool-type map). 1 done, 0 stopped (reported).
    int CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                            long targetLibraryId);

private:
    bool FindType(long libraryId, long toolTypeId);
    void SetColumns(platform::Recordset& rs, long libraryId, const tooldb::ToolTypeFields& fields) const;
    int FillFromCurrent(long libraryId, long toolClass, tooldb::ToolDbList* list, int listMode, long parentItem);
};
