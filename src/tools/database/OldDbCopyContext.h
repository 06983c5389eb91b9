#pragma once
// The state of an update from an old-layout tool database ("Duze.mdb"): the
// open old database, the program's id maps that translate its tool types,
// tool materials and work materials and the key list of the parameter
// copies, the old manufacturers already taken over, and where progress is
// shown.
#include <string>
#include <vector>

#include "platform/services/DbTypes.h"
#include "tools/database/CopyIdMaps.h"

namespace platform {
class Database;
}

namespace tooldb {

// The copy progress window: the table being copied, the old row being read,
// and one list row per finished table.
class ToolDbProgress {
public:
    virtual ~ToolDbProgress() = default;
    virtual void SetCopyProgressTable(const std::string& caption) = 0;
    virtual void SetCopyProgressCount(long row) = 0;
    virtual void AddCopyProgressRow(const std::string& caption, long read, long added) = 0;
};

struct OldManufacturerEntry {
    long id = 0;
    std::string name;
    int copied = 0;
};

class OldDbCopyContext {
public:
    // Empties the program's id maps: pairs left by an earlier copy would
    // answer before the new ones.
    explicit OldDbCopyContext(platform::Database& oldDatabase, ToolDbProgress* progress = nullptr);

    platform::Database& oldDb;
    CopyIdMap& toolTypes = ProgramCopyIdMaps().toolTypes;
    CopyIdMap& toolMaterials = ProgramCopyIdMaps().toolMaterials;
    CopyIdMap& workMaterials = ProgramCopyIdMaps().workMaterials;
    std::vector<ParameterKey>& parameterKeys = ProgramCopyIdMaps().parameterKeys;
    std::vector<OldManufacturerEntry> oldManufacturers;
    bool readListFlag = true;  // the old manufacturers are read at the next choice

    // Opens the old file for an update: read-only (an update only reads it,
    // and the user's old file must come out of it unchanged) and without a
    // password. 1 opened, 0 not (the store's text in db.LastError()).
    static int OpenOldDatabase(const std::string& path, platform::Database& db);

    // Empties the tool-type and tool-material maps and the parameter keys
    // (each library copy starts with them empty).
    void FreeCopyIdMaps() { tooldb::FreeCopyIdMaps(); }
    // Reads the old manufacturers (once per update).
    int ReadOldManufacturers();
    int MarkOldManufacturerCopied(long oldId);

    // The rows of an old table, of one old library when byLibrary. A table
    // the old file does not have gives no rows. 1, or 0 after a reported fault.
    int ReadOldRows(const std::string& table, bool byLibrary, long oldLibraryId,
                    std::vector<std::vector<platform::DbValue>>& rows) const;

    void SetTable(unsigned captionId) const;
    void SetCount(long row) const;
    void AddRow(unsigned captionId, long read, long added) const;

private:
    ToolDbProgress* progress_;
};

}  // namespace tooldb
