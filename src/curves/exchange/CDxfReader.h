#pragma once
// The DXF import: reads lines, arcs, circles, points, polylines and texts of
// a DXF text file into a drawing. The file is mapped, not copied, and walked
// as group pairs (a code line, then a value line), so a value that happens to
// spell an entity name (a layer called "ARC", a text "LINE") is only a value.
// Coordinates are taken as they stand; z values are not used, except that
// arcs and circles drawn from below (extrusion 0, 0, -1) are mirrored into
// the drawing plane. Nothing the import creates is recorded for undo.
// Entities with missing or unusable data are dropped, logged (source "Dxf")
// and counted in the summary.
//
// The reader never asks: the unit questions go to the question handler that
// the command supplies, and the options come from the command's dialog.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "curves/exchange/CExchangeText.h"
#include "curves/exchange/CExchangeSummary.h"
#include "curves/exchange/DxfLayerIndex.h"
#include "curves/exchange/DxfSimpleEntities.h"
#include "curves/exchange/ExchangeNumbers.h"
#include "opengl/GlRecords.h"

class CContour;
class CDxfTextStyle;
class DxfReadAhead;
class CEntityList;
class CLayer;

namespace platform {
class DeviceContext;
}

class CDxfReader {
public:
    // File units.
    enum : int { UNITS_INCH = 0, UNITS_MM = 1, UNITS_UNKNOWN = 99 };
    enum : int { CMD_LINE = 20041, CMD_ARC = 20144, CMD_TEXT = 20091, CMD_IMPORT = 20252 };

    CDxfReader();
    ~CDxfReader();
    CDxfReader(const CDxfReader&) = delete;
    CDxfReader& operator=(const CDxfReader&) = delete;

    // Asked with the string id of a Yes/No question (units not found, units
    // differ); true goes on, false ends the import with nothing read.
    using QuestionHandler = std::function<bool(unsigned stringId)>;

    // Reads the file with the options set before: 1: declined or read; -1:
    // the file cannot be opened or holds no DXF drawing (the command then
    // shows 40089). Document units: 0 millimetres, else inches. The text
    // style list is emptied before and after.
    int Import(CEntityList* list, const std::string& path, platform::DeviceContext* dc,
               int documentUnits);
    // Without a handler every question is answered Yes.
    void SetQuestionHandler(QuestionHandler handler) { m_ask = std::move(handler); }

    // The steps, callable without the dialog.
    void SetOptions(int insertPoints, int convertPolylines, int ignoreText);
    void SetDrawing(CEntityList* list) { m_pList = list; }
    // From how many bytes on an ENTITIES section's later part is read ahead
    // on a thread of its own (see DxfReadAhead); the drawing is the same
    // whatever the size. Below some ten megabytes (100,000 entities) the
    // thread, and the two threads' sharing of a core's caches, cost about
    // what it saves.
    void SetReadAheadFrom(std::size_t bytes) { m_readAheadFrom = bytes; }
    static constexpr std::size_t kReadAheadFrom = std::size_t{10} << 20;
    // How long the import waits for the reader ahead's next record. Making
    // entities goes faster than the reader reads them: the import waits
    // while the reader hands records over, and reads on alone once it does
    // not (its thread has no core, or it has not started).
    void SetReadAheadPatience(std::chrono::microseconds patience) { m_readAheadPatience = patience; }
    static constexpr std::chrono::microseconds kReadAheadPatience{200};
    // How many entities of the last import were read ahead.
    int GetReadAheadCount() const { return m_readAheadCount; }
    int ReadFile(const std::string& path, platform::DeviceContext* dc, int documentUnits);
    // ReadFile for the text of a file held in memory; name only names it in
    // the log.
    int ReadBytes(std::string text, const std::string& name, platform::DeviceContext* dc, int documentUnits);
    int ReadHeader(int documentUnits);
    int ReadEntities(platform::DeviceContext* dc);
    int ReadStyleTable();
    CDxfTextStyle* FindTextStyle(const std::string& name) const;

    const CExchangeSummary& GetSummary() const { return m_summary; }
    int GetFileUnits() const { return m_nFileUnits; }
    // The code page the header declares: 1252 for ANSI_1252, 65001 for the
    // UTF-8 of release 2007 and later, 0 when the texts tell it themselves.
    int GetCodePage() const { return m_nCodePage; }
    const std::vector<std::unique_ptr<CDxfTextStyle>>& GetTextStyles() const { return m_styles; }

private:
    // ReadFile's steps on the mapped file.
    int ReadMapped(platform::DeviceContext* dc, int documentUnits);
    // What every read starts from, and what it lets go of at its end.
    void StartRead();
    void EndRead();

    // ---- reading (positions are byte offsets of line starts) ------------------
    bool AtEnd() const { return m_text.AtEnd(m_nPos); }
    std::string_view NextLine() { return m_text.NextLine(m_nPos); }
    std::string_view PeekLine() const { return m_text.LineAt(m_nPos); }
    // True when the two lines before the one at `at` are `frame` and group
    // code 2: the line names a section or a table.
    bool IsNamed(std::size_t at, std::string_view frame) const;
    // Reads a code line and, unless the code is 0 or the file ends, its value
    // line. False at group 0 or the end of the file (the entity's end).
    // Inline: every group of the file comes through it.
    bool NextGroup(int& code, std::string_view& value) { return dxfsimple::NextGroup(m_text, m_nPos, code, value); }
    void SkipEntity();
    // Starts reading the later part of a large section ahead, from its first
    // entity's name line on.
    void StartReadAhead(DxfReadAhead& ahead, std::size_t first);
    // Makes the lines, arcs and circles read ahead from the record `next` on
    // whose entities start where the reading is, one after another, and
    // moves the reading past them; false when it made none. Records the
    // reading has passed are passed over.
    bool TakeReadAhead(DxfReadAhead& ahead, std::size_t& next);
    void MakeReadAhead(const DxfReadAhead& ahead, std::size_t at);
    int AskUnitsNotFound();
    int ReadUnitsVariable(const char* name, std::size_t from, std::size_t end, int& value);
    // The line that names the section ("  0", "SECTION", "  2", name) at or
    // after from; a file without such a frame falls back to the first line
    // equal to the name.
    std::size_t FindSection(std::string_view name, std::size_t from = 0) const;
    void ReadCodePage(std::size_t header, std::size_t end);
    // A name or text of the file in UTF-8, by the file's code page, with the
    // \U+XXXX escapes of characters outside it resolved.
    std::string Text(std::string_view value) const;
    // The value itself where it reads the same in every code page, else its
    // Text, kept in the buffer.
    std::string_view TextView(std::string_view value, std::string& buffer) const;
    void DecideR13Units(int value);
    void DecideR14Units(int value);
    int CompareUnits(int documentUnits);
    void ScanEntity(std::string_view name, platform::DeviceContext* dc);

    // ---- entity readers ------------------------------------------------------
    int ReadLine(platform::DeviceContext* dc);
    int ReadArc(platform::DeviceContext* dc);
    int ReadPoint(platform::DeviceContext* dc);
    int ReadSpline(platform::DeviceContext* dc);
    int ReadPolyline(platform::DeviceContext* dc);
    int ReadLwPolyline();
    int ReadOldPolyline();
    int ReadText(platform::DeviceContext* dc);
    void ReadStyleGroups();

    // ---- polyline segments ---------------------------------------------------
    struct SegmentEnd {
        double x = -999999.999;
        double y = -999999.999;
    };
    void AddPolylineSegment(const SegmentEnd& start, double bulge, int bulgeGiven,
                            const SegmentEnd& end, const std::string& layerName,
                            platform::DeviceContext* dc, CContour*& contour, int& pending);
    CContour* StartContour();
    bool MakeBulgeArc(const SegmentEnd& start, double bulge, const SegmentEnd& end,
                      arctype_record& arc) const;
    int SegmentLayer(const std::string& name, bool forArc);

    // ---- layers and bookkeeping -----------------------------------------------
    // The layer table indexed by name (ignoring case, as the table matches
    // names), built once per import and kept as layers are made.
    void IndexLayers();
    // The layer of an entity: its id, and the layer itself (null when the
    // table holds none of the id), so that the entity made on it takes its
    // pen without looking the layer up again.
    struct EntityLayer {
        int id = -1;
        const CLayer* layer = nullptr;
    };
    EntityLayer ResolveLayer(std::string_view name);
    // ResolveLayer of a layer value as the file holds it.
    EntityLayer LayerOfValue(std::string_view value);
    // LayerOfValue of a value whose ValueHash is known.
    EntityLayer LayerOfValue(std::string_view value, std::size_t hash);
    // Called when an entity's layer value is read, before its other
    // groups: a layer the value cache does not hold is looked for in the
    // index once the entity is read, and its slot is brought in meanwhile.
    void PrefetchLayer(std::string_view value);
    std::size_t ValueHash(std::string_view value);
    int FindLayer(const std::string& name);
    // For a name FindLayer has just missed.
    int CreateLayer(std::string_view name, int makeCurrent);
    // CreateLayer of a layer for entities, not made current.
    EntityLayer CreateEntityLayer(std::string_view name);
    CLayer* LayerById(int id) const;
    void AddLine(const rxyzcoord_record& p1, const rxyzcoord_record& p2, const EntityLayer& layer);
    bool AddArc(const arctype_record& arc, const EntityLayer& layer);
    bool Ask(unsigned stringId) const;
    void Drop(const std::string& reason);
    void Log(const std::string& message) const;
    void AddCentrePoint(const arctype_record& arc, int layerId);

    CExchangeText m_text;
    std::size_t m_nPos = 0;

    std::size_t m_readAheadFrom = kReadAheadFrom;
    std::chrono::microseconds m_readAheadPatience = kReadAheadPatience;
    int m_readAheadCount = 0;
    int m_nInsertPoints = 1;
    int m_nConvertPolylines = 1;
    int m_nIgnoreText = 1;
    int m_nCircle = 0;
    int m_nLightweight = 0;
    CEntityList* m_pList = nullptr;
    int m_nFileUnits = UNITS_UNKNOWN;
    int m_nFontsNotSet = 0;  // texts without a style, logged up to a limit
    std::vector<std::unique_ptr<CDxfTextStyle>> m_styles;
    int m_nCodePage = 0;
    DxfLayerIndex m_layers;  // lower-case name -> first id
    // The layers of the values met last, by a hash of the value: a view
    // into the mapped file and the resolved id. Emptied with each file.
    // Room enough that the few dozen layers of a drawing seldom share a
    // slot: two values that do resolve each other out at every turn.
    struct LayerValueSlot {
        std::string_view value;
        std::size_t hash = 0;  // of the value: most values that miss differ in it
        int id = -1;
        const CLayer* layer = nullptr;
        bool Holds(std::string_view v, std::size_t h) const { return id != -1 && hash == h && value == v; }
    };
    std::array<LayerValueSlot, 256> m_layerValues;
    // The value PrefetchLayer hashed last, and its hash, for LayerOfValue.
    std::string_view m_hashedValue;
    std::size_t m_valueHash = 0;
    CExchangeSummary m_summary;
    QuestionHandler m_ask;
};
