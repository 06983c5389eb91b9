// Writes the generated seeds of the fuzz targets with the program's own
// writers: jobs, defaults files, object lists, tools, machine data and small
// TrueType fonts. Usage: tavo_fuzz_make_seeds <seeds>
// (the folder holding one folder a reader). Existing files of the same name
// are replaced; copied fixtures and hand-written seeds are left alone.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machinedata/model/MachineData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/defaults/DefaultsFile.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "shell/CTAVODoc.h"
#include "shell/model/JobFile.h"
#include "shell/ProgramClasses.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"

namespace detail_makeseeds {

namespace fs = std::filesystem;

fs::path g_root;

void Write(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes)
{
    fs::create_directories(g_root / folder);
    std::ofstream out(g_root / folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s/%s (%zu bytes)\n", folder.c_str(), name.c_str(), bytes.size());
}

rxyzcoord_record P(double x, double y)
{
    return rxyzcoord_record{x, y, 0.0};
}

arctype_record Arc(double cx, double cy, double r, double a, double b)
{
    arctype_record arc;
    arc.cx = cx;
    arc.cy = cy;
    arc.radius = r;
    arc.start_angle = a;
    arc.end_angle = b;
    return arc;
}

// A turned part's half outline: face, chamfer, diameters, a fillet.
void FillDrawing(CEntityList& list)
{
    list.ResetLayers();
    list.AddLine(P(0, 0), P(0, 20));
    list.AddLine(P(0, 20), P(-2, 22));
    list.AddLine(P(-2, 22), P(-30, 22));
    list.AddArc(Arc(-30, 27, 5, 180, 270));
    list.AddLine(P(-35, 27), P(-60, 27));
    list.AddLine(P(-60, 27), P(-60, 0));
}

std::vector<unsigned char> Job(bool full)
{
    CWorkSetUp setUp;
    CEntityList entities;
    COperationList operations;
    entities.ResetLayers();
    if (full) {
        setUp.m_strPartName = "Shaft";
        setUp.m_dBlankDiameter = 60.0;
        setUp.m_workOffsets.CreateDefaults();
        setUp.m_workOffsets.Add(54, 1.0, 2.0, 3.0);
        setUp.m_localCoordinates.Add(1.0, 2.0, 3.0, 0);
        setUp.m_tablePositions.Add(90.0, 50.0);
        FillDrawing(entities);
        for (int code : {1, 2, 14, 18}) {
            std::unique_ptr<CToolData> tool = CreateToolOfClass(code);
            tool->strToolId = "T" + std::to_string(code);
            operations.AddTool(tool.release());
        }
    }
    platform::Archive ar;
    ar.WriteUInt32(CTAVODoc::KIND_TURN);
    ar.WriteInt32(CTAVODoc::JOB_LAYOUT);
    JobFile::SerializeBody(ar, JobFileParts{setUp, entities, operations}, CTAVODoc::KIND_TURN,
                           CTAVODoc::JOB_LAYOUT);
    return ar.GetBuffer();
}

void Jobs()
{
    Write("job", "empty.tav", Job(false));
    Write("job", "shaft.tav", Job(true));
}

void Defaults()
{
    CTAVGeometryDefaults geometry;
    CTavDefaultsList metric;
    metric.CreateFactoryDefaults(0);
    Write("defaults", "factory_metric.dft", DefaultsFile::Store(metric, geometry));
    CTavDefaultsList inch;
    inch.CreateFactoryDefaults(1);
    Write("defaults", "factory_inch.dft", DefaultsFile::Store(inch, geometry));
    CTavDefaultsList empty;
    Write("defaults", "empty.dft", DefaultsFile::Store(empty, geometry));
}

// One list a family of classes, each object as made by its class.
void ObjectLists()
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> families = {
        {"entities", {"CTavLine", "CTavArc", "CTavPoint", "CTavText", "CTavSpline", "CTavTextTTF", "CLayer",
                      "CEntityNumber", "CSelectedEntity", "COmittedEntity", "CPointList"}},
        {"contours", {"CContour", "CContourUndercut", "CSideFinishInfo"}},
        {"setup", {"CWorkSetUp", "CMachiningLocations", "CMachiningLocationsList", "CMachiningLocationId",
                   "CMachiningFaceList", "CWorkCoordinates", "CWorkCoordinatesList", "CWorkCoordSystem",
                   "CLocalCoordinates", "CLocalCoordinatesList", "CTablePosition", "CTablePositionList"}},
        {"machining", {"CMachiningData", "COperationList", "CPointInfo", "CRelativePointInfo", "CSubProgCall"}},
        {"defaults", {"CTavDefaultsList", "CTAVGeometryDefaults", "CTavWorkSetUpDefaults", "CTavDrillDefaults",
                      "CTavContourZezaDefaults", "CTavZezaPartingDefaults", "CTavZezaExternalThreadingDefaults",
                      "CTavDrillToolDefaults", "CTavGrooveDefaults"}},
        {"ncassign", {"CConfigureTool", "CConfigureToolList", "CConfigureOffset", "CConfigureOffsetList",
                      "CConfigureWorkOffset", "CConfigureWorkOffsetList"}},
    };
    for (const auto& family : families) {
        std::vector<std::unique_ptr<platform::Object>> objects;
        for (const std::string& name : family.second)
            if (auto object = platform::ClassRegistry::Global().Create(name))
                objects.push_back(std::move(object));
        platform::Archive ar;
        platform::WriteObjectList(ar, objects);
        Write("objects", family.first + ".bin", ar.GetBuffer());
    }
    // A drawing as objects: the lines and arcs of a part, each its own object.
    CEntityList list;
    FillDrawing(list);
    platform::Archive ar;
    ar.WriteCount(1);
    ar.WriteObject(&list);
    Write("objects", "drawing.bin", ar.GetBuffer());
}

void Tools()
{
    for (int code = 1; code <= 28; ++code) {
        std::unique_ptr<CToolData> tool = CreateToolOfClass(code);
        tool->strToolId = GetToolClassName(code);
        tool->SetDiameter(10.0);
        tool->SetNoseRadius(0.4);
        if (auto* form = dynamic_cast<CToolForm*>(tool.get())) {
            form->strShapeFileName = "profile";
            form->lFormToolClass = 1;
            form->CreateBaseTool();
        }
        platform::Archive ar;
        ar.WriteObject(tool.get());
        Write("tool", GetToolClassName(code) + ".bin", ar.GetBuffer());
    }
}

void MachineData()
{
    for (const int kind : {mdid::kMachineLathe, mdid::kMachineMill}) {
        CMachineData machine;
        machine.SetDefaultsForKind(kind);
        machine.PrepareForWrite();
        Write("machinedata", kind == mdid::kMachineLathe ? "lathe.tfg" : "mill.mfg", machine.ToBytes());
    }
}

// A TrueType font of a few simple glyphs with just the tables the reader
// needs (cmap format 4, head, maxp, loca, glyf), big-endian as the format is.
class FontBytes {
public:
    void U8(unsigned v) { b.push_back(static_cast<unsigned char>(v)); }
    void U16(unsigned v) { U8(v >> 8); U8(v); }
    void S16(int v) { U16(static_cast<unsigned>(v) & 0xFFFF); }
    void U32(std::uint32_t v) { U16(v >> 16); U16(v & 0xFFFF); }
    void Pad() { while (b.size() % 4) U8(0); }
    std::vector<unsigned char> b;
};

struct Glyph {
    std::vector<int> endPoints;
    std::vector<int> x, y;
    std::vector<int> onCurve;
};

std::vector<unsigned char> GlyphBytes(const Glyph& g)
{
    FontBytes o;
    if (g.endPoints.empty())
        return o.b;
    o.S16(static_cast<int>(g.endPoints.size()));
    o.S16(0); o.S16(0); o.S16(1000); o.S16(1000);
    for (int e : g.endPoints)
        o.U16(static_cast<unsigned>(e));
    o.U16(0);  // no instructions
    for (int on : g.onCurve)
        o.U8(on ? 1 : 0);  // every coordinate as a 16-bit delta
    int last = 0;
    for (int v : g.x) { o.S16(v - last); last = v; }
    last = 0;
    for (int v : g.y) { o.S16(v - last); last = v; }
    o.Pad();
    return o.b;
}

std::vector<unsigned char> Font(const std::vector<Glyph>& glyphs, int longLoca)
{
    std::vector<unsigned char> glyf;
    std::vector<std::uint32_t> offsets;
    for (const Glyph& g : glyphs) {
        offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
        const auto bytes = GlyphBytes(g);
        glyf.insert(glyf.end(), bytes.begin(), bytes.end());
    }
    offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
    FontBytes loca;
    for (std::uint32_t off : offsets) {
        if (longLoca) loca.U32(off); else loca.U16(off / 2);
    }
    loca.Pad();
    // cmap: 'A'.. one glyph a character, then the closing segment.
    const unsigned count = static_cast<unsigned>(glyphs.size()) - 1;
    FontBytes cmap;
    cmap.U16(0); cmap.U16(1);
    cmap.U16(3); cmap.U16(1); cmap.U32(12);
    cmap.U16(4); cmap.U16(16 + 2 * 8); cmap.U16(0);
    cmap.U16(4); cmap.U16(4); cmap.U16(1); cmap.U16(0);
    cmap.U16(0x41 + count - 1); cmap.U16(0xFFFF);
    cmap.U16(0);
    cmap.U16(0x41); cmap.U16(0xFFFF);
    cmap.S16(1 - 0x41); cmap.U16(1);
    cmap.U16(0); cmap.U16(0);
    cmap.Pad();
    FontBytes head;
    head.U32(0x00010000); head.U32(0x00010000); head.U32(0); head.U32(0x5F0F3CF5);
    head.U16(0); head.U16(1000);
    for (int i = 0; i < 4; ++i) head.U32(0);  // created, modified
    head.S16(0); head.S16(-200); head.S16(1000); head.S16(1000);
    head.U16(0); head.U16(8); head.S16(2);
    head.S16(longLoca); head.S16(0);
    head.Pad();
    unsigned maxPoints = 0, maxContours = 0;
    for (const Glyph& g : glyphs) {
        maxPoints = std::max<unsigned>(maxPoints, static_cast<unsigned>(g.x.size()));
        maxContours = std::max<unsigned>(maxContours, static_cast<unsigned>(g.endPoints.size()));
    }
    FontBytes maxp;
    maxp.U32(0x00010000); maxp.U16(static_cast<unsigned>(glyphs.size()));
    maxp.U16(maxPoints); maxp.U16(maxContours); maxp.U16(0); maxp.U16(0); maxp.U16(2);
    for (int i = 0; i < 8; ++i) maxp.U16(0);
    maxp.Pad();
    const std::vector<std::pair<const char*, std::vector<unsigned char>*>> tables = {
        {"cmap", &cmap.b}, {"glyf", &glyf}, {"head", &head.b}, {"loca", &loca.b}, {"maxp", &maxp.b}};
    FontBytes out;
    out.U32(0x00010000); out.U16(5); out.U16(64); out.U16(2); out.U16(16);
    std::uint32_t offset = 12 + 16 * 5;
    for (const auto& t : tables) {
        for (int i = 0; i < 4; ++i) out.U8(static_cast<unsigned char>(t.first[i]));
        out.U32(0); out.U32(offset); out.U32(static_cast<std::uint32_t>(t.second->size()));
        offset += static_cast<std::uint32_t>(t.second->size());
    }
    for (const auto& t : tables)
        out.b.insert(out.b.end(), t.second->begin(), t.second->end());
    return out.b;
}

void Fonts()
{
    const Glyph none;
    const Glyph square{{3}, {100, 100, 900, 900}, {0, 800, 800, 0}, {1, 1, 1, 1}};
    const Glyph round{{7},
                      {500, 900, 900, 900, 500, 100, 100, 100},
                      {0, 0, 400, 800, 800, 800, 400, 0},
                      {1, 0, 1, 0, 1, 0, 1, 0}};
    const Glyph ring{{3, 7},
                     {100, 100, 900, 900, 300, 700, 700, 300},
                     {0, 800, 800, 0, 200, 200, 600, 600},
                     {1, 1, 1, 1, 1, 0, 0, 1}};
    Write("truetype", "square.ttf", Font({none, square}, 0));
    Write("truetype", "glyphs_short_loca.ttf", Font({none, square, round, ring}, 0));
    Write("truetype", "glyphs_long_loca.ttf", Font({none, ring, round}, 1));
}

}  // namespace detail_makeseeds

int main(int argc, char** argv)
{
    using namespace detail_makeseeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seeds folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    RegisterProgramClasses();
    Jobs();
    Defaults();
    ObjectLists();
    Tools();
    MachineData();
    Fonts();
    return 0;
}
