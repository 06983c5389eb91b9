#pragma once
// The roughness tables of the tool database (SurfaceFinishMMTbl,
// SurfaceFinishINCHTbl): arithmetic mean roughness Ra with its peak-to-
// valley height Rmax, looked up by the nearest row.
#include <string>
#include <vector>

namespace platform {
class Database;
}

struct RoughnessRow {
    double ra = 0.0;
    double rmax = 0.0;
};

// The nearest row by Ra (byRa) or by Rmax gives the other value; the last of
// equally near rows (within 1e-05) wins. 0 for no rows, out untouched.
int FindNearestRoughness(const std::vector<RoughnessRow>& rows, double key, bool byRa,
                         double& out);

class CSurfaceFinishTable {
public:
    // Reads the table of the tool database; without a database it has no rows.
    explicit CSurfaceFinishTable(const std::string& table);
    int FindRmax(double ra, double& rmax) const
    {
        return FindNearestRoughness(rows_, ra, true, rmax);
    }
    int FindRa(double rmax, double& ra) const
    {
        return FindNearestRoughness(rows_, rmax, false, ra);
    }
    const std::vector<RoughnessRow>& Rows() const { return rows_; }

private:
    std::vector<RoughnessRow> rows_;
};

// Replaces the rows of the target database's roughness table by every row
// of an old database's table (columns Ra and Rmax by name, else its first
// two), all rows or none; 1 on success, 0 when the old table cannot be read
// or the target not written (the target then keeps its rows).
int ImportOldRoughnessTable(platform::Database& target, const std::string& table,
                            platform::Database& source, const std::string& oldTable,
                            unsigned selectId);

class CSurfaceFinishMMTable : public CSurfaceFinishTable {
public:
    CSurfaceFinishMMTable() : CSurfaceFinishTable("SurfaceFinishMMTbl") {}
    // 0 is reported by the caller with 40534.
    static int ImportOldTable(platform::Database& target, platform::Database& source)
    {
        return ImportOldRoughnessTable(target, "SurfaceFinishMMTbl", source, "SurfaceFinishMM", 25500);
    }
};

class CSurfaceFinishINCHTable : public CSurfaceFinishTable {
public:
    CSurfaceFinishINCHTable() : CSurfaceFinishTable("SurfaceFinishINCHTbl") {}
    // 0 is reported by the caller with 40535.
    static int ImportOldTable(platform::Database& target, platform::Database& source)
    {
        return ImportOldRoughnessTable(target, "SurfaceFinishINCHTbl", source, "SurfaceFinishInch", 25502);
    }
};
