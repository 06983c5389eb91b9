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
    OldRecord(const char* name, std::function<void(platform::Archive&)> write)
        : info_{name, 1, nullptr}, write_(std::move(write))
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

inline void WorkSetUp(platform::Archive& ar, double clearanceOd, int inch)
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
    ar.WriteInt32(1);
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
                                const std::vector<std::array<double, 4>>& lines)
{
    platform::Archive out;
    ViewBlock(out, marker);
    WorkSetUp(out, clearanceOd, 0);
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

}  // namespace legacyfixture
