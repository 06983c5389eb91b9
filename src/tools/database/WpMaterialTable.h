#pragma once
// The accessor of WorkPieceTbl: the work materials, shared by all libraries.
#include "tools/database/ToolDbAccessor.h"
#include "tools/database/ToolDbFields.h"

#include <string>

namespace tooldb {
class OldDbCopyContext;
class ToolDbListHost;
}  // namespace tooldb

class CWpMaterialTable : public tooldb::ToolDbAccessor {
public:
    explicit CWpMaterialTable(platform::Database* db = nullptr);

    int FillWorkPieceList(int controlId, int listMode, tooldb::ToolDbListHost* host);
    int GetWorkPieceName(long workMaterialId, std::string& name);
    void GetWorkPiece(long workMaterialId, tooldb::WorkPieceRecord& record);
    int AddWorkPiece(long& newId, const tooldb::WorkMaterialFields& fields);
    void ReadWorkPiece(long workMaterialId, tooldb::WorkMaterialFields& fields);
    int ModifyWorkPiece(long& workMaterialId, const tooldb::WorkMaterialFields& fields);
    // Deletes the work material with its cutting parameters in every
    // library, all or nothing.
    int DeleteWorkPiece(long workMaterialId);
    int DeleteWorkPieceRows(long workMaterialId);
    int IsWorkPieceNameUnique(const std::string& newName, const std::string& oldName);
    int FindWorkPieceByName(const std::string& name, long& workMaterialId);
    int AddDefaultWorkPieces();
    // Adds the old database's work materials that are not here yet (by
    // name) and maps every old one. 1 done, 0 stopped (reported).
    int CopyFromOldDatabase(tooldb::OldDbCopyContext& context);

private:
    bool FindWorkPiece(long workMaterialId);
};
