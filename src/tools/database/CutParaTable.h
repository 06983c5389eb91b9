#pragma once
// The accessors of the five cutting-parameter tables: lookups by key
// (library, tool type, tool material, work material) and tool diameter,
// deletions by key, and reading and saving the values of one key.
#include "tools/database/ToolDbAccessor.h"
#include "tools/database/ToolDbRecord.h"

#include <string>
#include <utility>
#include <vector>

namespace tooldb {
class OldDbCopyContext;
}

// Results of GetCuttingParameters.
enum : int {
    CUTPARA_NOT_FOUND = 0,     // no record of the key (outputs as the table's rule says)
    CUTPARA_FOUND = 1,         // every output written
    CUTPARA_OUT_OF_RANGE = 2,  // record found, but a diameter lies in no range of its block:
                               // that block's outputs keep the caller's values
};

class CCutParaTable : public tooldb::ToolDbAccessor {
public:
    enum Kind { Drill, SlotDove, EndFace, TapThread, Zeza };

    explicit CCutParaTable(Kind kind, platform::Database* db = nullptr);
    Kind kind() const { return kind_; }
    static const char* TableName(Kind kind);
    // The value columns of a table, in table order.
    static std::vector<std::string> ValueColumns(Kind kind);

    // 1 when done (also when nothing matched); 0 after a reported fault.
    int DeleteLibraryRecords(long libraryId);
    int DeleteToolTypeRecords(long libraryId, long toolTypeId);
    int DeleteToolMaterialRecords(long libraryId, long toolTypeId, long toolMaterialId);
    int DeleteWorkMaterialRecords(long workMaterialId);

    // The value columns of the first record of the key; 1 found, 0 not.
    int ReadParameters(long libraryId, long toolTypeId, long workMaterialId, long toolMaterialId,
                       tooldb::ToolDbRecord& values);
    // What the editor shows in row 1 for a key without a record.
    static void DefaultParameters(Kind kind, bool inch, tooldb::ToolDbRecord& values);
    // Stores the values under the key: rewrites the first record of the key
    // (every record of the key in the turning table) or adds one with the
    // units flag. Value columns the record leaves out are stored as 0.
    // 1 stored, 0 not (no connection, read-only store, or a reported fault).
    int SaveParameters(long libraryId, long toolTypeId, long workMaterialId, long toolMaterialId, bool inch,
                       const tooldb::ToolDbRecord& values);

    // The editor's cutting-parameter dialogs: the field (control id) of each
    // value column.
    static std::vector<std::pair<std::string, int>> DialogFields(Kind kind);
    // The fields the editor's dialog shows for the key, as (control id,
    // value): values above 0 (any value in the turning table), or row 1's
    // defaults when there is no record. 1, or 0 without a connection.
    int FieldsToShow(long libraryId, long toolTypeId, long workMaterialId, long toolMaterialId, bool inch,
                     std::vector<std::pair<int, double>>& fields);

    // Takes the drilling or turn cutting parameters of an old library over
    // into the target library, their ids translated through the context's
    // maps (drilling and turning tables only). 1 done, 0 stopped (reported).
    int CopyFromOldDatabase(tooldb::OldDbCopyContext& context, int copyMode, long oldLibraryId,
                            long targetLibraryId);
    int SnapshotParameterKeys(tooldb::OldDbCopyContext& context);
    static int ParameterKeyExists(const tooldb::OldDbCopyContext& context, long workMaterialId,
                                  long toolMaterialId, long toolTypeId, long libraryId);

protected:
    struct Block {
        std::string range;                                  // "dDiaRangeFeed" ...
        double diameter = 0.0;
        std::vector<std::pair<std::string, double*>> outputs;  // value column prefix, output
    };
    // The shared lookup: finds the key's first record and fills each block.
    int LookUp(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
               const std::vector<Block>& blocks, bool emptyTableIsSilent);

private:
    bool KeyMatches(long libraryId, long toolTypeId, long toolMaterialId, long workMaterialId);
    bool ApplyBlock(const Block& block);

    Kind kind_;
};

class CDrillParaTable : public CCutParaTable {
public:
    explicit CDrillParaTable(platform::Database* db = nullptr) : CCutParaTable(Drill, db) {}
    int GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                             double feedDiameter, double speedDiameter, double* speed, double* feed);
};

class CEndFaceParaTable : public CCutParaTable {
public:
    explicit CEndFaceParaTable(platform::Database* db = nullptr) : CCutParaTable(EndFace, db) {}
    int GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                             double feedDiameter, double speedDiameter, double depthDiameter, double* speedRough,
                             double* speedFinish, double* feedRough, double* feedFinish, double* depthOfCut);
};

class CSlotDoveTable : public CCutParaTable {
public:
    explicit CSlotDoveTable(platform::Database* db = nullptr) : CCutParaTable(SlotDove, db) {}
    int GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                             double feedDiameter, double speedDiameter, double* speedRough, double* speedFinish,
                             double* feedRough, double* feedFinish);
};

class CTapTrdTable : public CCutParaTable {
public:
    explicit CTapTrdTable(platform::Database* db = nullptr) : CCutParaTable(TapThread, db) {}
    int GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                             double diameter, double* speed);
};

class CZezaParaTable : public CCutParaTable {
public:
    explicit CZezaParaTable(platform::Database* db = nullptr) : CCutParaTable(Zeza, db) {}
    int GetCuttingParameters(long toolTypeId, long toolMaterialId, long workMaterialId, long libraryId,
                             double* speed, double* feedRate);
};
