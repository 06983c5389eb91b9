// Writes the generated seeds of the fuzz targets with the program's own
// writers: jobs, defaults files, object lists, tools, machine data, small
// TrueType fonts, version 7.1 documents, the record files of interpreted
// programs, post-processor files, tool list files, bitmaps and AVI clips; and
// the regression seeds of faults found in readers (regression-<n>-<what>,
// n the number of the fault in the list they were reported in).
// Usage: tavo_fuzz_make_seeds <seeds>
// (the folder holding one folder a reader). Existing files of the same name
// are replaced; copied fixtures and hand-written seeds are left alone.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "documents/LegacyFixture.h"
#include "fuzz/FuzzSupport.h"
#include "geometry/drawing/CEntityList.h"
#include "interpreter/CFanucDllApp.h"
#include "interpreter/CFanucInterpreter.h"
#include "ncgen/engine/FanucLathePost.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncrecords/CRecordWriter.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Folders.h"
#include "platform/ui/AviTestFile.h"
#include "shell/CDib.h"
#include "machinedata/model/MachineData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/defaults/DefaultsFile.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"
#include "shell/CTAVODoc.h"
#include "job/CJob.h"
#include "job/JobFile.h"
#include "job/NCAssignLists.h"
#include "shell/ProgramClasses.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolThreadMill.h"

namespace detail_makeseeds {

namespace fs = std::filesystem;

// Set once in main before a writer runs. Write resolves seed paths under it, and the functions
// that copy fixtures climb two levels from it to reach data, so the data folder must sit beside
// the seeds folder's parent.
fs::path g_root;

// Creates the reader's folder on demand. Truncating matters when a seed shrinks between runs: the
// tail of the longer old file would otherwise stay behind the new bytes.
void Write(const std::string& folder, const std::string& name, const std::vector<unsigned char>& bytes)
{
    fs::create_directories(g_root / folder);
    std::ofstream out(g_root / folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s/%s (%zu bytes)\n", folder.c_str(), name.c_str(), bytes.size());
}

// A point of a flat drawing: z is always 0.
rxyzcoord_record P(double x, double y)
{
    return rxyzcoord_record{x, y, 0.0};
}

// Angles are in degrees, measured from the centre; the arc starts at angle a and ends at b.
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
    // Layers are reset before the first entity is added. Job has then done this twice for a full
    // job, and once for an empty one, whose drawing gets its layers too.
    list.ResetLayers();
    list.AddLine(P(0, 0), P(0, 20));
    list.AddLine(P(0, 20), P(-2, 22));
    list.AddLine(P(-2, 22), P(-30, 22));
    // Centre (-30, 27) and radius 5: 180 degrees lies at (-35, 27) and 270 at (-30, 22). These are
    // the start of the next line and the end of the previous one, so the outline stays closed up
    // if all three change together.
    list.AddArc(Arc(-30, 27, 5, 180, 270));
    list.AddLine(P(-35, 27), P(-60, 27));
    list.AddLine(P(-60, 27), P(-60, 0));
}

// Builds a job in the form the job target reads: kind word, layout word, then the body. Without
// full, the three parts keep their fresh state apart from the reset layers, which gives a very
// small seed to mutate.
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
            // The id is set while the unique_ptr still holds the tool; release then gives up
            // ownership, and the operation list is left with the one pointer to it.
            tool->strToolId = "T" + std::to_string(code);
            operations.AddTool(tool.release());
        }
    }
    platform::Archive ar;
    ar.WriteUInt32(CJob::KIND_TURN);
    ar.WriteInt32(CJob::JOB_LAYOUT);
    // SerializeBody both reads and writes, depending on the archive: one made without bytes, as
    // here, collects output. Kind and layout passed here must match the two words written before,
    // since a reader picks its way through the body by those.
    JobFile::SerializeBody(ar, JobFileParts{setUp, entities, operations}, CJob::KIND_TURN,
                           CJob::JOB_LAYOUT);
    return ar.GetBuffer();
}

void Jobs()
{
    Write("job", "empty.tav", Job(false));
    Write("job", "shaft.tav", Job(true));
}

void Defaults()
{
    // One geometry object, never changed, goes into each of the stored files, so they differ by
    // their defaults list alone.
    CTAVGeometryDefaults geometry;
    CTavDefaultsList metric;
    metric.CreateFactoryDefaults(0);
    Write("defaults", "factory_metric.dft", DefaultsFile::Store(metric, geometry));
    CTavDefaultsList inch;
    inch.CreateFactoryDefaults(1);
    Write("defaults", "factory_inch.dft", DefaultsFile::Store(inch, geometry));
    // Never filled with factory defaults: this is the file of a list without entries.
    CTavDefaultsList empty;
    Write("defaults", "empty.dft", DefaultsFile::Store(empty, geometry));
    // No defaults files, which once loaded as ones: zero bytes, and a valid
    // file with text after it.
    Write("defaults", "regression-zeros.dft", std::vector<unsigned char>(70, 0));
    // The valid file stays whole at the front, so a reader can tell this seed from a good one only
    // by noticing the 1080 bytes left over.
    std::vector<unsigned char> withText = DefaultsFile::Store(metric, geometry);
    const std::string text(1080, 't');
    withText.insert(withText.end(), text.begin(), text.end());
    Write("defaults", "regression-trailing-text.dft", withText);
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
        // Classes are made by name from the registry, so RegisterProgramClasses must have run. A
        // name the registry gives no object for is passed over, and the seed then holds a shorter
        // list without a message.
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
    // The count of one is written by hand because the list lives on the stack here, while
    // WriteObjectList is given a vector of owned objects.
    ar.WriteCount(1);
    ar.WriteObject(&list);
    Write("objects", "drawing.bin", ar.GetBuffer());
}

void Tools()
{
    // One seed for each class code from 1 to 28, named after the class. A new tool class needs
    // this upper bound raised to get a seed.
    for (int code = 1; code <= 28; ++code) {
        std::unique_ptr<CToolData> tool = CreateToolOfClass(code);
        tool->strToolId = GetToolClassName(code);
        tool->SetDiameter(10.0);
        tool->SetNoseRadius(0.4);
        // Form tools need more than the common fields. Shape name and tool class are set before
        // CreateBaseTool, and that runs before the tool is written, so the seed holds the
        // completed tool.
        if (auto* form = dynamic_cast<CToolForm*>(tool.get())) {
            form->strShapeFileName = "profile";
            form->lFormToolClass = 1;
            form->CreateBaseTool();
        }
        platform::Archive ar;
        ar.WriteObject(tool.get());
        Write("tool", GetToolClassName(code) + ".bin", ar.GetBuffer());
        // This changes the same object after its ordinary seed has been written; moved further up,
        // it would put the extreme length into the ordinary seed too.
        if (auto* mill = dynamic_cast<CToolThreadMill*>(tool.get())) {
            // Several teeth over a threaded length far below zero: the count
            // of teeth was no integer.
            mill->dThreadPitch = 2.0;
            // Divided by the pitch of 2.0 this gives -1.96e40, beyond the range of a 64-bit
            // integer. Converting such a double to an integer is undefined in C++, so a reader has
            // to check the range first.
            mill->dThreadLength = -3.92e40;
            mill->dThreadAngle = 60.0;
            mill->dLengthFromHolderFace = 50.0;
            mill->nSingleOrMultiple = 1;
            platform::Archive regression;
            regression.WriteObject(mill);
            Write("tool", "regression-thread-mill-negative-length", regression.GetBuffer());
        }
    }
}

// A fixture that can't be read ends the program with status 1 instead of leaving an empty seed.
// std::exit skips the callers' clean-up, which is one reason RecordFiles and ToolLists clear their
// work folders before use.
std::vector<unsigned char> FileBytes(const fs::path& path)
{
    std::vector<unsigned char> bytes;
    if (platform::ReadWholeFile(path.string(), bytes).Failed()) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        std::exit(1);
    }
    return bytes;
}

void MachineData()
{
    for (const int kind : {mdid::kMachineLathe, mdid::kMachineMill}) {
        CMachineData machine;
        machine.SetDefaultsForKind(kind);
        // Called after the defaults are set and before ToBytes, so the bytes come from prepared
        // data.
        machine.PrepareForWrite();
        Write("machinedata", kind == mdid::kMachineLathe ? "lathe.tfg" : "mill.mfg", machine.ToBytes());
    }
    // The interpreter tests' lathe: machine data as the plug-in is given them.
    Write("machinedata", "FanucLathe.tfg",
          FileBytes(g_root / ".." / ".." / "data" / "interpreter" / "FanucLathe.tfg"));
}

// A TrueType font of a few simple glyphs with just the tables the reader
// needs (cmap format 4, head, maxp, loca, glyf), big-endian as the format is.
class FontBytes {
public:
    // Keeps the low eight bits, which lets U16 pass its value unmasked: 0x1234 goes out as 0x12,
    // 0x34.
    void U8(unsigned v) { b.push_back(static_cast<unsigned char>(v)); }
    void U16(unsigned v) { U8(v >> 8); U8(v); }
    // Two's complement in 16 bits: -64 becomes 0xFFC0.
    void S16(int v) { U16(static_cast<unsigned>(v) & 0xFFFF); }
    void U32(std::uint32_t v) { U16(v >> 16); U16(v & 0xFFFF); }
    // Pads to a multiple of four, counted from the start of this buffer. That works because each
    // table and each glyph is built in a buffer of its own.
    void Pad() { while (b.size() % 4) U8(0); }
    std::vector<unsigned char> b;
};

// endPoints holds the index of the last point of each contour: {3, 7} means two contours of four
// points. x, y and onCurve need one entry a point, so their length is the last end point plus one.
// An onCurve of 0 marks a quadratic control point.
struct Glyph {
    std::vector<int> endPoints;
    std::vector<int> x, y;
    std::vector<int> onCurve;
};

std::vector<unsigned char> GlyphBytes(const Glyph& g)
{
    FontBytes o;
    // A glyph without contours takes no bytes at all. Its two neighbouring loca offsets are then
    // equal, which is how the format says that there is no outline.
    if (g.endPoints.empty())
        return o.b;
    o.S16(static_cast<int>(g.endPoints.size()));
    // The bounding box is a fixed 0 to 1000 in both directions, not worked out from the points;
    // new glyphs should stay within it.
    o.S16(0); o.S16(0); o.S16(1000); o.S16(1000);
    for (int e : g.endPoints)
        o.U16(static_cast<unsigned>(e));
    o.U16(0);  // no instructions
    for (int on : g.onCurve)
        o.U8(on ? 1 : 0);  // every coordinate as a 16-bit delta
    // Coordinates are stored as differences from the previous point, starting from 0, first all x
    // and then all y. The square's x values 100, 100, 900, 900 become 100, 0, 800, 0.
    int last = 0;
    for (int v : g.x) { o.S16(v - last); last = v; }
    last = 0;
    for (int v : g.y) { o.S16(v - last); last = v; }
    // Besides alignment, this keeps glyph offsets even, which the halved offsets of a short loca
    // depend on.
    o.Pad();
    return o.b;
}

// Assembles the tables and puts a directory in front. Glyph 0 serves for missing characters and
// the following ones are mapped from 'A' on, so at least two glyphs must be given: with one, the
// character range would end before it starts.
std::vector<unsigned char> Font(const std::vector<Glyph>& glyphs, int longLoca)
{
    std::vector<unsigned char> glyf;
    std::vector<std::uint32_t> offsets;
    for (const Glyph& g : glyphs) {
        offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
        const auto bytes = GlyphBytes(g);
        glyf.insert(glyf.end(), bytes.begin(), bytes.end());
    }
    // One offset more than there are glyphs: a glyph's length is the next offset minus its own,
    // and the last glyph needs a next one too.
    offsets.push_back(static_cast<std::uint32_t>(glyf.size()));
    FontBytes loca;
    for (std::uint32_t off : offsets) {
        // The short form stores half the offset. An empty glyph and the 36-byte square have
        // offsets 0, 0, 36, stored as 0, 0, 18. The choice must agree with the longLoca value
        // written into head below.
        if (longLoca) loca.U32(off); else loca.U16(off / 2);
    }
    loca.Pad();
    // cmap: 'A'.. one glyph a character, then the closing segment.
    const unsigned count = static_cast<unsigned>(glyphs.size()) - 1;
    FontBytes cmap;
    cmap.U16(0); cmap.U16(1);
    // Platform 3, encoding 1 is Unicode on Windows. The subtable starts at 12, after 4 bytes of
    // header and this 8-byte record.
    cmap.U16(3); cmap.U16(1); cmap.U32(12);
    // Length 32: 16 bytes of fixed fields, including the padding word between the arrays, and 8
    // bytes for each of the two segments. Another segment changes this and the four search fields
    // on the next line.
    cmap.U16(4); cmap.U16(16 + 2 * 8); cmap.U16(0);
    cmap.U16(4); cmap.U16(4); cmap.U16(1); cmap.U16(0);
    // Segment ends come first, the starts two lines further down. Four glyphs give a count of 3
    // and an end of 0x43, 'C'.
    cmap.U16(0x41 + count - 1); cmap.U16(0xFFFF);
    cmap.U16(0);
    cmap.U16(0x41); cmap.U16(0xFFFF);
    // The delta is added to the character code modulo 65536: 'A' is 65 - 64 = glyph 1, 'B' glyph
    // 2. In the closing segment 0xFFFF + 1 wraps to 0, the missing glyph.
    cmap.S16(1 - 0x41); cmap.U16(1);
    cmap.U16(0); cmap.U16(0);
    cmap.Pad();
    FontBytes head;
    head.U32(0x00010000); head.U32(0x00010000); head.U32(0); head.U32(0x5F0F3CF5);
    // 1000 units to the em, the scale the glyph coordinates are drawn in.
    head.U16(0); head.U16(1000);
    for (int i = 0; i < 4; ++i) head.U32(0);  // created, modified
    head.S16(0); head.S16(-200); head.S16(1000); head.S16(1000);
    head.U16(0); head.U16(8); head.S16(2);
    head.S16(longLoca); head.S16(0);
    head.Pad();
    // The limits in maxp are taken from the glyphs themselves, since a reader may size its buffers
    // by them. With the ring they are 8 points and 2 contours.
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
    // Sorted by tag, as the directory must be for readers that search it by halves.
    const std::vector<std::pair<const char*, std::vector<unsigned char>*>> tables = {
        {"cmap", &cmap.b}, {"glyf", &glyf}, {"head", &head.b}, {"loca", &loca.b}, {"maxp", &maxp.b}};
    FontBytes out;
    // Search fields for 5 tables: the largest power of two within 5 is 4, so 4 * 16 = 64, its
    // exponent 2, and 5 * 16 - 64 = 16. They change with the number of tables.
    out.U32(0x00010000); out.U16(5); out.U16(64); out.U16(2); out.U16(16);
    // Table data start at 92, right behind the directory. The 44 bytes of cmap put glyf at 136;
    // offsets stay aligned because each table's length is a multiple of four.
    std::uint32_t offset = 12 + 16 * 5;
    for (const auto& t : tables) {
        for (int i = 0; i < 4; ++i) out.U8(static_cast<unsigned char>(t.first[i]));
        // The checksum is left at 0, as is the one for the whole font in head.
        out.U32(0); out.U32(offset); out.U32(static_cast<std::uint32_t>(t.second->size()));
        offset += static_cast<std::uint32_t>(t.second->size());
    }
    // The data must follow in the same order as the directory entries, because the offsets were
    // summed up in that order.
    for (const auto& t : tables)
        out.b.insert(out.b.end(), t.second->begin(), t.second->end());
    return out.b;
}

void Fonts()
{
    const Glyph none;
    const Glyph square{{3}, {100, 100, 900, 900}, {0, 800, 800, 0}, {1, 1, 1, 1}};
    // Points on and off the curve alternate, so each quarter of the outline is one quadratic
    // curve.
    const Glyph round{{7},
                      {500, 900, 900, 900, 500, 100, 100, 100},
                      {0, 0, 400, 800, 800, 800, 400, 0},
                      {1, 0, 1, 0, 1, 0, 1, 0}};
    // The inner contour runs against the outer one, which leaves a hole when filled by winding
    // number. Its two neighbouring control points (700, 200) and (700, 600) imply a curve point
    // halfway, at (700, 400), a case the round glyph doesn't have.
    const Glyph ring{{3, 7},
                     {100, 100, 900, 900, 300, 700, 700, 300},
                     {0, 800, 800, 0, 200, 200, 600, 600},
                     {1, 1, 1, 1, 1, 0, 0, 1}};
    Write("truetype", "square.ttf", Font({none, square}, 0));
    Write("truetype", "glyphs_short_loca.ttf", Font({none, square, round, ring}, 0));
    Write("truetype", "glyphs_long_loca.ttf", Font({none, ring, round}, 1));
}

// The folder input of the fuzz targets, for the readers given a folder.
void FolderSeed(const std::string& folder, const std::string& name)
{
    // Made from the literal up to its terminating zero, which is left out. IsFolderInput compares
    // the exact length, so one byte more would turn the seed into an ordinary file.
    const std::string text = tavofuzz::kFolderInput;
    Write(folder, name, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> Text(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

void LegacyDocuments()
{
    using namespace legacyfixture;
    Write("legacy", "part.tvt", File(10, 25, 1, {{0, 0, 0, 20}, {0, 20, -30, 20}, {-30, 20, -30, 0}}));
    Write("legacy", "blank_inch.tvt", File(10, 1, 3, {{10, 25, 40, 25}, {40, 25, 40, 0}}, 1));
    Write("legacy", "empty.tvt", File(10, 25, 2, {}));
    // Differs from empty.tvt in its first number alone, 9 instead of 10.
    Write("legacy", "older.tvt", File(9, 25, 2, {}));
    FolderSeed("legacy", "regression-1-folder");
}

// The interpreter's own record files of a few test programs, and record
// files with values past any integer where the reader takes whole numbers.
void RecordFiles()
{
    const fs::path programs = g_root / ".." / ".." / "data" / "interpreter";
    const fs::path work = fs::temp_directory_path() / "tavo-make-seeds-sim";
    // A run that ended early may have left files here, and stale records must not be taken for new
    // ones.
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* name : {"lathe_shaft_g71_g70", "lathe_drill_g83", "grooving", "lathe_thread_g76", "errors",
                             "subprogram"}) {
        const std::string program = (programs / (std::string(name) + ".nc")).string();
        CFanucDllApp app(work.string(), program, std::vector<std::string>(), 0, nullptr);
        if (!app.ReadMachineData((programs / "FanucLathe.tfg").string())) {
            std::fprintf(stderr, "cannot read the lathe machine data\n");
            std::exit(1);
        }
        {
            // The inner block ends the interpreter's life before its files are read, so that
            // whatever its destructor may still write or close is in them.
            CFanucInterpreter interpreter(app);
            interpreter.Run(program);
        }
        // Both file names are the same for each program, so the files are copied out before the
        // next program runs.
        Write("ncsim", std::string(name) + ".sim", FileBytes(work / "NCProgram.sim"));
        Write("ncsim", std::string(name) + "_errors.sim", FileBytes(work / "Error.sim"));
    }
    // Wraps the given records in a common beginning and end, so a reader gets as far as the odd
    // value in the middle. The writer is closed before the file is read back; buffered records
    // could be missing otherwise.
    const auto written = [&](const std::string& name, auto records) {
        CRecordWriter writer;
        writer.Create((work / "r.sim").string());
        writer.Code(simrec::kStartOfFile);
        simrec::Position start;
        start.xyz[0] = 200.0;
        start.xyz[2] = 100.0;
        writer.Position(356, start);
        writer.Value(357, 0, 10000.0);
        writer.Value(358, 0, 400.0);
        writer.Code(302);
        writer.Value(118, 1, 1);
        writer.Code(303);
        records(writer);
        writer.Code(simrec::kEndOfFile);
        writer.Close();
        Write("ncsim", name, FileBytes(work / "r.sim"));
    };
    const auto motion = [](CRecordWriter& w, int code, int line, double x, double z) {
        simrec::Position p;
        p.line = line;
        p.xyz[0] = x;
        p.xyz[2] = z;
        w.Position(code, p);
    };
    written("regression-2-cuts-1e300.sim", [&](CRecordWriter& w) {
        motion(w, 1, 2, 60.0, 2.0);
        w.Count(201, 3);
        w.Value(251, 3, 40.0);
        w.Value(252, 3, -30.0);
        // A finite double, so a check for infinity or NaN lets it through; only a range check
        // stops it before it is made an integer.
        w.Value(259, 3, 1e300);
        motion(w, 2, 3, 40.0, -30.0);
        w.Line(simrec::kEndOfCycle, 3);
    });
    written("regression-2-repetitions-1e300.sim", [&](CRecordWriter& w) {
        motion(w, 1, 2, 0.0, 5.0);
        w.Drilling(151, 3, 0, 0);
        w.Value(181, 3, -20.0);
        // The same on the negative side: a check against an upper limit alone would not catch it.
        w.Value(187, 3, -1e300);
        motion(w, 1, 3, 0.0, 5.0);
        w.Line(15, 4);
    });
    fs::remove_all(work);
}

void PostFiles()
{
    const fs::path work = fs::temp_directory_path() / "tavo-make-seeds-post.gpt";
    ncgen::CPostProcessor fanuc;
    ncgen::SetFanucLathePost(fanuc);
    fanuc.WritePostFile(work.string());
    Write("post", "FanucLathe.gpt", FileBytes(work));
    ncgen::CPostProcessor empty;
    empty.WritePostFile(work.string());
    Write("post", "empty_post.gpt", FileBytes(work));
    fs::remove(work);
    Write("post", "regression-5-zeros.gpt", std::vector<unsigned char>(110000, 0));
    // No bytes at all: unlike the folder below, this opens as a file and ends at the first read.
    Write("post", "regression-9-empty.gpt", {});
    FolderSeed("post", "regression-9-folder");
}

// Three records of each list and one work offset: the fuzzer makes longer
// lists of them, and a seed of hundreds of records costs every input made
// from it their reading and writing.
void ShortenAssignments(CJob& job)
{
    // Generic because the lists hold different record types. The size test is needed: begin() + 3
    // is not valid in a shorter list.
    auto shorten = [](auto& records) {
        if (records.size() > 3)
            records.erase(records.begin() + 3, records.end());
    };
    shorten(job.ToolAssignments().GetRecords());
    shorten(job.DiameterOffsets().GetRecords());
    shorten(job.LengthOffsets().GetRecords());
    auto offset = std::make_unique<CConfigureWorkOffset>();
    offset->m_strName = "G54";
    offset->m_dX = 1.5;
    offset->m_dZ = -20.0;
    job.WorkOffsets().Add(std::move(offset));
}

void ToolLists()
{
    const fs::path work = fs::temp_directory_path() / "tavo-make-seeds-ttl";
    fs::remove_all(work);
    fs::create_directories(work);
    {
        // The inner block destroys the document before its work folder is removed.
        CTAVODoc document;
        // The document takes the working folder from the profile when made.
        platform::SetTempDirectory(work.string());
        // The tool list is saved beside the NC program under the same base name: program.nc gives
        // program.ttl. The path must therefore be set before the first save.
        document.Job().SetNCProgramPath((work / "program.nc").string());
        document.Job().ResetAllAssignments();
        ShortenAssignments(document.Job());
        document.SaveToolList();
        Write("toollist", "default.ttl", FileBytes(work / "program.ttl"));
        document.SaveDefaultToolList();
        Write("toollist", "zeza.ttl", FileBytes(work / "zeza.ttl"));
        // Tools are added after the first two files are saved, so those hold no tools. The next
        // save replaces program.ttl, whose earlier content is already copied.
        for (int code : {1, 14}) {
            std::unique_ptr<CToolData> tool = CreateToolOfClass(code);
            tool->strToolId = "T" + std::to_string(code);
            document.Job().Operations().AddTool(tool.release());
        }
        document.SaveToolList();
        Write("toollist", "assigned.ttl", FileBytes(work / "program.ttl"));
    }
    FolderSeed("toollist", "regression-9-folder");
    fs::remove_all(work);
}

void PointsFiles()
{
    // Covers a sign, a decimal point, an exponent (3e1 is 30) and both kinds of line end.
    Write("points", "points.txt", Text("10 20\n-5.5 3e1\n0 0\r\n"));
    // The bad line stands between two good ones, so what the reader does after an error is reached
    // as well.
    Write("points", "bad_line.txt", Text("1 2\nx 3\n4 5\n"));
    Write("points", "regression-3-no-layer.txt", Text("1 2\n"));
    Write("points", "regression-9-empty.txt", {});
    FolderSeed("points", "regression-9-folder");
}

void Bitmaps()
{
    // Five pixels a row take 15, 5 or 1 bytes at 24, 8 or 1 bits a pixel. None is a multiple of
    // four, so rows need the padding that the bitmap format asks for.
    QImage colour(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            colour.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
    for (const auto& [name, image] :
         {std::pair<std::string, QImage>{"rgb24.bmp", colour},
          {"indexed8.bmp", colour.convertToFormat(QImage::Format_Indexed8)},
          {"mono.bmp", colour.convertToFormat(QImage::Format_Mono)}}) {
        CDib dib;
        std::ostringstream out;
        if (!dib.FromImage(image) || !dib.Write(out)) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            std::exit(1);
        }
        const std::string bytes = out.str();
        Write("bitmap", name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }
    // The headers of a 32768 x 32768 bitmap of 32 bits a pixel, no pixels.
    std::vector<unsigned char> huge;
    // Low byte first, as bitmap headers are stored: put(54, 4) gives 54, 0, 0, 0.
    const auto put = [&huge](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            huge.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    huge.push_back('B');
    huge.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header. It serves as file size and as
    // pixel offset, so the pixels would begin just where the file ends.
    put(54, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    // 32768 * 32768 * 4 bytes is exactly 2^32, which wraps to 0 in 32 bits: a size computed that
    // way looks tiny, and computed in 64 bits it asks for 4 GB.
    put(32768, 4);
    put(32768, 4);
    put(1, 2);
    put(32, 2);
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    Write("bitmap", "regression-4-huge-header.bmp", huge);
    FolderSeed("bitmap", "regression-9-folder");
}

void AviClips()
{
    Write("avi", "indexed.avi", avitest::TwoFrameClip().Build());
    avitest::Clip rgb;
    rgb.bitCount = 24;
    // A negative height means that the rows are stored from the top down.
    rgb.height = -2;
    rgb.frames = {{"00db", std::vector<std::uint8_t>(24, 0x80)}};
    Write("avi", "rgb24_top_down.avi", rgb.Build());
    avitest::Clip rle = avitest::TwoFrameClip();
    rle.compression = 1;
    // Run-length pairs of count and value. The first frame is a run of four 1s, end of line (0,
    // 0), a run of four 0s, end of bitmap (0, 1). The second begins with a jump (0, 2) by one
    // pixel and one row, then sets two pixels to 2, so the rest must come from the frame before.
    rle.frames = {{"00dc", {4, 1, 0, 0, 4, 0, 0, 1}}, {"00dc", {0, 2, 1, 1, 2, 2, 0, 1}}};
    Write("avi", "rle8.avi", rle.Build());
}

// The result file as a custom object writes it, and ELF files for the
// marker check: one whose dynamic symbol tables all name the whole file as
// their string table.
void CustomObjectFiles()
{
    Write("customobject", "Output.txt",
          Text("8\t 5.0\t 5.0\n1\t 0.0\t 0.0\t 10.0\t 0.0\n"
               "3\t 99.0\t 99.0\t 99.0\t 99.0\t 10.0\t 5.0\t 5.0\t 270.0\t 90.0\n"
               "7\t 10.0\t 10.0\n8\t 0.0\t 10.0\n2\t 1.0\n"));
    // 1e10 is past a 32-bit integer and -1e300 past a 64-bit one, both in the first column, where
    // a whole number is expected.
    Write("customobject", "regression-2-kind-1e10.txt", Text("1e10\t 0\t 0\t 1\t 1\n-1e300\t 1\t 1\n"));
    std::vector<unsigned char> elf;
    const auto put = [&elf](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            elf.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // One string table and 1500 symbol tables. The count has to fit the 16-bit field of the
    // header.
    const int sections = 1501;
    // The file is nothing but the header and the section headers: 64 + 64 * 1501 = 96128 bytes. A
    // reader that copies the string table anew for each symbol table would copy about 144 MB.
    const std::uint64_t fileSize = 64 + 64 * static_cast<std::uint64_t>(sections);
    for (unsigned char c : {0x7f, 0x45, 0x4c, 0x46, 2, 1, 1, 0})  // \x7f E L F, 64 bits, little-endian
        elf.push_back(c);
    put(0, 8);
    put(3, 2);  // a shared object
#if defined(__x86_64__)
    // The machine number is that of the processor this is built for, so a check for foreign files
    // doesn't turn the seed away before its sections are read.
    put(62, 2);
#elif defined(__aarch64__)
    put(183, 2);
#else
    put(243, 2);
#endif
    put(1, 4);
    put(0, 8);
    put(0, 8);
    put(64, 8);  // the section headers right after the ELF header
    put(0, 4);
    put(64, 2);
    put(0, 2);
    put(0, 2);
    put(64, 2);
    put(sections, 2);
    put(0, 2);
    for (int i = 0; i < sections; ++i) {
        put(0, 4);
        put(i == 0 ? 3 : 11, 4);  // a string table, then dynamic symbol tables
        put(0, 8);
        put(0, 8);
        put(0, 8);
        // The string table starts at offset 0 and spans the whole file. Each symbol table holds a
        // single 24-byte entry, and the link of 0 written next points it to section 0, that string
        // table.
        put(i == 0 ? fileSize : 24, 8);
        put(0, 4);
        put(0, 4);
        put(8, 8);
        put(i == 0 ? 0 : 24, 8);
    }
    Write("customobject", "regression-6-many-symbol-tables.so", elf);
}

void PluginPrograms()
{
    // These seeds are copies of test programs, not generated here, so a missing one stops the run
    // in FileBytes.
    const fs::path data = g_root / ".." / ".." / "data";
    for (const char* name : {"shaft_mode0.NC", "shaft_mode1.NC", "shaft_mode2.NC"})
        Write("plugin", name, FileBytes(data / "ncgen" / "programs" / name));
    for (const char* name : {"lathe_drill_g83.nc", "lathe_thread_g76.nc", "errors.nc"})
        Write("plugin", name, FileBytes(data / "interpreter" / name));
    FolderSeed("plugin", "regression-9-folder");
}

}  // namespace detail_makeseeds

int main(int argc, char** argv)
{
    using namespace detail_makeseeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seeds folder>\n", argv[0]);
        // Status 2 marks wrong usage; failures while making seeds exit with 1.
        return 2;
    }
    g_root = argv[1];
    // Must come before the seed functions: ObjectLists makes its objects by registered name.
    RegisterProgramClasses();
    Jobs();
    Defaults();
    ObjectLists();
    Tools();
    MachineData();
    Fonts();
    LegacyDocuments();
    RecordFiles();
    PostFiles();
    ToolLists();
    PointsFiles();
    Bitmaps();
    AviClips();
    CustomObjectFiles();
    PluginPrograms();
    return 0;
}
