#pragma once
// The accessor of one tool table (chosen by tool class code 1 to 28): fills
// tool lists, checks tool names, reads and writes tools, deletes them, reads
// the cutting factors and adds the default tools of a new database.
//
// Tools pass to the library editor as records of column values
// (ToolDbRecord) and to the tool selection as its sheet's fields
// (ToolSheetFields); building tool objects from them is the tool
// selection's business.
#include "tools/database/ToolDbAccessor.h"
#include "tools/database/ToolDbRecord.h"

#include <string>
#include <vector>

namespace tooldb {
struct ToolTableInfo;
struct ToolSheetFields;
class ToolDbListHost;
class OldDbCopyContext;
}  // namespace tooldb

class CToolTable : public tooldb::ToolDbAccessor {
public:
    // db: work on this connection instead of opening TAVO.mdb.
    explicit CToolTable(int toolClass, platform::Database* db = nullptr);

    const tooldb::ToolTableInfo& Info() const { return *info_; }
    int OpenSorted() { return OpenRecordset(); }

    // List modes: 1 combo box, 2 list box, 3 list view, 4 tree (only where
    // the table has it). 0 when host is null or has no such control.
    int FillToolList(long libraryId, long toolTypeId, tooldb::ToolDbListHost* host, int controlId, int listMode,
                     long parentItem = 0);
    int FillFormToolList(long libraryId, long toolTypeId, tooldb::ToolDbListHost* host, int controlId,
                         int listMode, const std::vector<unsigned>& toolClasses);
    // Note the order: tool type before library.
    int IsToolIdUnique(const std::string& newName, const std::string& oldName, long toolTypeId, long libraryId);
    // 1 when the tool is gone (or never was); 0 after a reported fault.
    int DeleteTool(long libraryId, long toolTypeId, long toolId);
    int DeleteLibraryTools(long libraryId);
    int DeleteToolTypeTools(long libraryId, long toolTypeId);
    int GetCuttingFactors(long toolId, double& speedRough, double& speedFinish, double& feedRough,
                          double& feedFinish);
    int GetToolName(long toolId, std::string& name);
    int HasPointedDrill(long libraryId, long toolTypeId);

    // Appends a tool from the record's columns (nToolId is the store's);
    // cutting factors the record leaves out are 1.0. 1 stored, 0 not.
    int AddTool(const tooldb::ToolDbRecord& tool, long& newToolId);
    // Finds (library, tool type, tool id) and copies every column into the
    // record; 1 found, 0 not (record unchanged).
    int ReadTool(long libraryId, long toolTypeId, long toolId, tooldb::ToolDbRecord& tool);
    // Finds (library, tool type, tool id) and copies each column into the
    // sheet field of its tool parameter (not the name, the ids, the units or
    // the cutting factors); the turning, grooving, threading and form tables
    // also set the sheet's edit caption. 1 found, 0 not (sheet unchanged).
    int ReadToolToSheet(tooldb::ToolSheetFields& sheet, long libraryId, long toolTypeId, long toolId);
    // The sheet field of one column of the table of a tool class: 1 set,
    // 0 when the column has none.
    static int ColumnToSheet(int toolClass, const std::string& column, const platform::DbValue& value,
                             tooldb::ToolSheetFields& sheet);
    // Rewrites the row that ReadTool found with the record's columns.
    // 1 stored, 0 not (no row found before, or a reported fault).
    int ModifyTool(const tooldb::ToolDbRecord& tool, long& toolId);
    // The default tools of a new database: metric ones for library 1, inch
    // ones for library 2, none for others. 0 after a reported fault.
    int AddDefaultTools(long libraryId, long toolTypeId);

    // Takes the tools of one old library over into the target library
    // (copy mode 0 overwrite, 1 append, 2 new library). Only the tables an
    // update takes over have a copy. 1 done, 0 stopped (reported).
    int CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                            long targetLibraryId);
    int FindExistingTool(const std::string& toolName, long libraryId, long toolTypeId, long& toolId);

private:
    bool Matches(long libraryId, long toolTypeId);
    void SetColumns(platform::Recordset& rs, const tooldb::ToolDbRecord& tool) const;
    int AddDefaultEntry(const std::string& entry, long libraryId, long toolTypeId);

    const tooldb::ToolTableInfo* info_;
    bool haveRead_ = false;
};
