#pragma once
// Helpers of the tool model tests: archive bytes built by hand, the
// parameter rows a tool lists, and the outline as plain segments.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "tools/model/CToolData.h"

namespace toolmodeltest {

// Little-endian archive bytes, written field by field.
struct Bytes {
    std::vector<unsigned char> b;
    Bytes& i32(int v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    Bytes& u16(unsigned v)
    {
        b.push_back(static_cast<unsigned char>(v & 0xFF));
        b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& f64(double v)
    {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            b.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    Bytes& str(const std::string& s)
    {
        b.push_back(static_cast<unsigned char>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The class record before a new object: tag, schema, name.
    Bytes& classRecord(const std::string& name, unsigned schema)
    {
        u16(0xFFFF).u16(schema).u16(static_cast<unsigned>(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        return *this;
    }
    Bytes& append(const Bytes& other)
    {
        b.insert(b.end(), other.b.begin(), other.b.end());
        return *this;
    }
};

// Fills the base part with values that differ field by field.
inline void FillBase(CToolData& t)
{
    t.nToolIndex = 7;
    t.nToolMaterialId = 11;
    t.nManufacturerId = 12;
    t.nToolNumber = 13;
    t.nSpindleDirection = 1;
    t.nCoolantType = 2;
    t.nLengthOffset = 14;
    t.nDiameterOffset = 15;
    t.nToolTypeId = 16;
    t.nToolMounting = 1;
    t.nTurretPosition = 0;
    t.strToolId = "T 01";
    t.dSafeHeight = 2.5;
    t.dFeedRatio = 0.25;
    t.dCutSpeedRough = 180.0;
    t.dCutSpeedFinish = 220.0;
    t.dFeedRateRough = 0.3;
    t.dFeedRateFinish = 0.1;
    t.dZFeedRateRough = 0.075;
    t.dZFeedRateFinish = 0.025;
    t.nReserved = 99;
    t.dDepthOfCut = 1.75;
    t.dCutSpeed = 60.0;
    t.dFeedRate = 0.2;
    t.bStopSpindle = 1;
    t.bStopCoolant = 0;
    t.bGoToToolChange = 1;
    t.iToolHand = 1;
    t.dToolChangeZ = 400.0;
    t.dToolChangeX = 120.0;
    t.dToolChangeY = 0.0;
}

// The base part of FillBase as a record of the given schema stores it.
inline Bytes BaseBytes(int schema = 4)
{
    Bytes b;
    b.i32(7).i32(11).i32(12).i32(13).i32(1).i32(2).i32(14).i32(15).i32(16).i32(1).i32(0);
    b.str("T 01");
    b.f64(2.5).f64(0.25).f64(180.0).f64(220.0).f64(0.3).f64(0.1).f64(0.075).f64(0.025);
    b.i32(99).f64(1.75).f64(60.0).f64(0.2);
    b.i32(1).i32(0).i32(1);
    if (schema > 1)
        b.i32(1);
    if (schema > 3)
        b.f64(400.0).f64(120.0).f64(0.0);
    return b;
}

// The rows of a parameter list.
class RecordingParameterList : public CToolParameterList {
public:
    struct Row {
        std::string label;
        std::string value;
    };
    int InsertItem(int row, const std::string& label) override
    {
        rows.insert(rows.begin() + row, Row{label, ""});
        return row;
    }
    void SetItemText(int row, int column, const std::string& text) override
    {
        if (column == 1)
            rows[static_cast<std::size_t>(row)].value = text;
    }
    std::vector<Row> rows;
};

struct Segment {
    double x1, y1, x2, y2;
};

// The outline's lines, in list order.
inline std::vector<Segment> Lines(const CToolData& tool)
{
    std::vector<Segment> lines;
    for (const auto& e : tool.GetOutline().Entities()) {
        if (e->GetType() != ENTITY_LINE)
            continue;
        const auto& line = static_cast<const CTavLine&>(*e);
        lines.push_back({line.StartPoint().x, line.StartPoint().y, line.EndPoint().x,
                         line.EndPoint().y});
    }
    return lines;
}

inline int CountOfType(const CToolData& tool, int type)
{
    int n = 0;
    for (const auto& e : tool.GetOutline().Entities())
        if (e->GetType() == type)
            ++n;
    return n;
}

// The circles of a wireframe: (radius, height) in list order.
inline std::vector<std::pair<double, double>> Circles(const CToolData& tool)
{
    std::vector<std::pair<double, double>> circles;
    for (const auto& e : tool.GetOutline().Entities()) {
        if (e->GetType() != ENTITY_ARC)
            continue;
        const arctype_record& a = static_cast<const CTavArc&>(*e).GetArcData();
        circles.emplace_back(a.radius, a.cz);
    }
    return circles;
}

}  // namespace toolmodeltest
