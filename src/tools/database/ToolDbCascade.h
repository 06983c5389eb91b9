#pragma once
// The dependent rows of a library, tool type, tool material or work
// material, deleted table by table on one connection. Callers run them in
// the same transaction as the row they belong to.
namespace platform {
class Database;
}

namespace tooldb {

class ToolDbCascade {
public:
    // Each returns 1 when every table was cleared, 0 after a reported fault.
    static int DeleteLibraryRows(platform::Database& db, long libraryId);
    static int DeleteToolTypeRows(platform::Database& db, long libraryId, long toolTypeId);
    static int DeleteToolMaterialRows(platform::Database& db, long libraryId, long toolTypeId, long toolMaterialId);
    static int DeleteWorkPieceRows(platform::Database& db, long workMaterialId);
};

}  // namespace tooldb
