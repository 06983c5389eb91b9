#pragma once
// The roughness tables of the tool database (SurfaceFinishMMTbl,
// SurfaceFinishINCHTbl): arithmetic mean roughness Ra with its peak-to-
// valley height Rmax, looked up by the nearest row.
#include <string>
#include <vector>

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

class CSurfaceFinishMMTable : public CSurfaceFinishTable {
public:
    CSurfaceFinishMMTable() : CSurfaceFinishTable("SurfaceFinishMMTbl") {}
};

class CSurfaceFinishINCHTable : public CSurfaceFinishTable {
public:
    CSurfaceFinishINCHTable() : CSurfaceFinishTable("SurfaceFinishINCHTbl") {}
};
