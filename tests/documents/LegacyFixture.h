#pragma once
// Version 7.1 documents made field by field: records under the old class
// names, the view block, the work set-up and one layer of lines.
#include "platform/base/Archive.h"
#include "platform/base/Object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace legacyfixture {

// A record under an old class name, written field by field.
class OldRecord : public platform::Object {
public:
    OldRecord(const char* name, std::function<void(platform::Archive&)> write, unsigned schema = 1)
        : info_{name, schema, nullptr}, write_(std::move(write))
    {
    }
    const platform::ClassInfo& GetClassInfo() const override { return info_; }
    void Serialize(platform::Archive& ar) override { write_(ar); }

private:
    platform::ClassInfo info_;
    std::function<void(platform::Archive&)> write_;
};

inline void ViewBlock(platform::Archive& ar, std::uint32_t marker)
{
    ar.WriteUInt32(marker);
    ar.WriteUInt32(0);
    for (int i = 0; i < 4; ++i)
        ar.WriteDouble(0);
    for (int i = 0; i < 4; ++i)
        ar.WriteInt32(1);
    ar.WriteDouble(5);
    ar.WriteDouble(0);
    ar.WriteDouble(0);
    ar.WriteInt32(32);
    ar.WriteInt32(0);
    ar.WriteInt32(0);
    ar.WriteDouble(-10);
    ar.WriteDouble(-20);
    ar.WriteDouble(110);
    ar.WriteDouble(60);
    for (int i = 0; i < 5; ++i)
        ar.WriteInt32(i & 1);
}

inline void WorkSetUp(platform::Archive& ar, double clearanceOd, int inch, int programMode = 1)
{
    ar.WriteInt32(1);
    ar.WriteString("C45");
    ar.WriteString("");
    ar.WriteInt32(0);
    ar.WriteDouble(30);                       // load and unload
    ar.WriteInt32(0);
    for (double v : {0.0, 20.0, 20.0})
        ar.WriteDouble(v);
    ar.WriteDouble(clearanceOd);
    ar.WriteDouble(3);                        // clearance ID
    ar.WriteDouble(5);                        // clearance Z
    for (double v : {10.0, -100.0, 12.0, 150.0})  // tool change front Z, X, rear Z, X
        ar.WriteDouble(v);
    ar.WriteDouble(2500);
    ar.WriteInt32(inch);
    ar.WriteInt32(programMode);
    ar.WriteInt32(0);
    ar.WriteInt32(1);
    ar.WriteInt32(0);
    for (const char* s : {"Shaft", "S-1", "2", "Chuck", "Me", ""})
        ar.WriteString(s);
    for (double v : {0.0, 1.0, 0.85})
        ar.WriteDouble(v);
    ar.WriteInt32(1);
}

inline OldRecord Line(int id, double x1, double y1, double x2, double y2)
{
    return OldRecord("CTavLine", [=](platform::Archive& ar) {
        ar.WriteInt32(id);
        for (double v : {x1, y1, x2, y2})
            ar.WriteDouble(v);
        ar.WriteInt32(3);
    });
}

// A file: view block, set-up, one layer with its lines, empty lists.
inline std::vector<unsigned char> File(std::uint32_t marker, double clearanceOd, int layerNumber,
                                const std::vector<std::array<double, 4>>& lines, int inch = 0,
                                int programMode = 1)
{
    platform::Archive out;
    ViewBlock(out, marker);
    WorkSetUp(out, clearanceOd, inch, programMode);
    std::vector<OldRecord> records;
    for (size_t i = 0; i < lines.size(); ++i)
        records.push_back(Line(static_cast<int>(i + 40), lines[i][0], lines[i][1], lines[i][2], lines[i][3]));
    OldRecord layer("CLayer", [&](platform::Archive& ar) {
        ar.WriteString("Old");
        ar.WriteInt32(layerNumber);
        ar.WriteInt32(1);
        ar.WriteUInt32(0x00ff00);
        ar.WriteInt32(0);
        ar.WriteCount(static_cast<std::uint32_t>(records.size()));
        for (const auto& r : records)
            ar.WriteObject(&r);
    });
    out.WriteCount(1);
    out.WriteObject(&layer);
    out.WriteCount(0);
    out.WriteCount(0);
    return out.GetBuffer();
}

inline OldRecord Marker(const char* name, double x, double y, int id)
{
    return OldRecord(name, [=](platform::Archive& ar) {
        ar.WriteDouble(x);
        ar.WriteDouble(y);
        ar.WriteInt32(0);
        ar.WriteInt32(id);
    });
}

// A file with one layer holding the given records.
inline std::vector<unsigned char> FileWith(int layerNumber, const std::vector<OldRecord>& records)
{
    platform::Archive out;
    ViewBlock(out, 10);
    WorkSetUp(out, 25, 0);
    OldRecord layer("CLayer", [&](platform::Archive& ar) {
        ar.WriteString("Old");
        ar.WriteInt32(layerNumber);
        ar.WriteInt32(1);
        ar.WriteUInt32(0x00ff00);
        ar.WriteInt32(0);
        ar.WriteCount(static_cast<std::uint32_t>(records.size()));
        for (const auto& r : records)
            ar.WriteObject(&r);
    });
    out.WriteCount(1);
    out.WriteObject(&layer);
    out.WriteCount(0);
    out.WriteCount(0);
    return out.GetBuffer();
}

// An object list of records.
inline void List(platform::Archive& ar, const std::vector<OldRecord>& records)
{
    ar.WriteCount(static_cast<std::uint32_t>(records.size()));
    for (const auto& r : records)
        ar.WriteObject(&r);
}

inline OldRecord Layer(int number, std::vector<OldRecord> records)
{
    return OldRecord("CLayer", [number, records](platform::Archive& ar) {
        ar.WriteString("Old");
        ar.WriteInt32(number);
        ar.WriteInt32(1);
        ar.WriteUInt32(0x00ff00);
        ar.WriteInt32(0);
        List(ar, records);
    });
}

// A whole file: view block, a millimetre set-up, the layers, the sequence
// and the subprogram list.
inline std::vector<unsigned char> Document(const std::vector<OldRecord>& layers, const std::vector<OldRecord>& sequence,
                                           const std::vector<OldRecord>& subprograms = {})
{
    platform::Archive out;
    ViewBlock(out, 10);
    WorkSetUp(out, 25, 0);
    List(out, layers);
    List(out, sequence);
    List(out, subprograms);
    return out.GetBuffer();
}

// The part (0, 10) to (20, 10) down to (20, 0) on old layer 2, the blank
// (0, 15) to (30, 15) down to (30, 0) on old layer 3.
inline std::vector<OldRecord> PartAndBlank()
{
    return {Layer(2, {Line(1, 0, 10, 20, 10), Line(2, 20, 10, 20, 0)}),
            Layer(3, {Line(3, 0, 15, 30, 15), Line(4, 30, 15, 30, 0)})};
}

// The common header of an old tool record.
struct ToolHeader {
    std::string id = "T-OLD";
    int spindle = 1, coolant = 2, toolNumber = 7, turret = 1, lengthOffset = 4, field12 = 3, typeId = 5,
        material = 6, index = 9, mounting = 0;
    void Write(platform::Archive& ar) const
    {
        for (const char* text : {"a", "b", "c"})
            ar.WriteString(text);
        ar.WriteString(id);
        ar.WriteString("d");
        ar.WriteString("e");
        for (int v : {spindle, coolant, toolNumber, turret, lengthOffset, field12, typeId, material, index, mounting})
            ar.WriteInt32(v);
    }
};

// An external turning tool: nose radius 0.8, nose angle 80, the given hand.
inline OldRecord ExternalTurningTool(ToolHeader header, int hand)
{
    return OldRecord("CExternalTurningTool", [header, hand](platform::Archive& ar) {
        header.Write(ar);
        for (double v : {0.8, 80.0, 12.0, 95.0, 25.0, 150.0, 0.0})
            ar.WriteDouble(v);
        ar.WriteUInt8('P');
        ar.WriteInt32(hand);
        ar.WriteDouble(0.0);
        ar.WriteInt32(3);
    });
}

// The operation header: name, integer, three doubles, three empty lists
// (or the given records in the first).
inline void OperationHeader(platform::Archive& ar, const std::string& name,
                            const std::vector<OldRecord>& first = {})
{
    ar.WriteString(name);
    ar.WriteInt32(0);
    for (double v : {2500.0, 0.0, 0.0})
        ar.WriteDouble(v);
    List(ar, first);
    List(ar, {});
    List(ar, {});
}

// The contour-turn block with the operation type, start and end points.
inline void ContourTurnBlock(platform::Archive& ar, int type, double sx, double sy, double ex, double ey)
{
    ar.WriteInt32(type);
    for (double v : {sx, sy, ex, ey, 2.0, 2.0, 0.2, 0.1, 1.5})
        ar.WriteDouble(v);
    ar.WriteInt32(2);
    for (double v : {200.0, 180.0, 0.25, 0.1})
        ar.WriteDouble(v);
    ar.WriteInt32(2);  // process: both
    for (double v : {0.0, 0.0, 0.5, 0.5})
        ar.WriteDouble(v);
    for (int i = 0; i < 9; ++i)
        ar.WriteInt32(0);
    ar.WriteDouble(0.0);
    ar.WriteDouble(0.0);
    ar.WriteInt32(0);
    ar.WriteDouble(-999999.999);
    ar.WriteDouble(-999999.999);
    ar.WriteInt32(-1);
    ar.WriteInt32(-1);
    ar.WriteInt32(0);
}

inline OldRecord ContourTurn(const std::string& name, int type, double sx, double sy, double ex, double ey)
{
    return OldRecord("CContourZeza", [=](platform::Archive& ar) {
        OperationHeader(ar, name);
        ContourTurnBlock(ar, type, sx, sy, ex, ey);
    });
}

}  // namespace legacyfixture
