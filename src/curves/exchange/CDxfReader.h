#pragma once
// The DXF import: reads lines, arcs, circles, points, polylines and texts of
// a DXF text file into a drawing. The file is read in memory and walked as
// group pairs (a code line, then a value line), so a value that happens to
// spell an entity name (a layer called "ARC", a text "LINE") is only a value.
// Coordinates are taken as they stand; z values are not used. Nothing the
// import creates is recorded for undo. Entities with missing or unusable
// data are dropped, logged (source "Dxf") and counted in the summary.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "curves/exchange/CExchangeLines.h"
#include "curves/exchange/CExchangeSummary.h"
#include "opengl/GlRecords.h"

class CContour;
class CDxfImportDlg;
class CDxfTextStyle;
class CEntityList;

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

    // Asks for the options, then reads the file. 1: cancelled, declined or
    // read; -1: the file cannot be opened or holds no DXF drawing (the
    // command then shows 40089). Document units: 0 millimetres, else inches.
    int Import(CEntityList* list, const std::string& path, platform::DeviceContext* dc,
               int documentUnits);
    // Runs the options dialog (default: modal); tests answer it themselves.
    void SetDialogRunner(std::function<int(CDxfImportDlg&)> runner);

    // The steps, callable without the dialog.
    void SetOptions(int insertPoints, int convertPolylines, int ignoreText);
    void SetDrawing(CEntityList* list) { m_pList = list; }
    int ReadFile(const std::string& path, platform::DeviceContext* dc, int documentUnits);
    int ReadHeader(int documentUnits);
    int ReadEntities(platform::DeviceContext* dc);
    int ReadStyleTable();
    CDxfTextStyle* FindTextStyle(const std::string& name) const;

    const CExchangeSummary& GetSummary() const { return m_summary; }
    int GetFileUnits() const { return m_nFileUnits; }
    const std::vector<std::unique_ptr<CDxfTextStyle>>& GetTextStyles() const { return m_styles; }

private:
    // ---- reading -------------------------------------------------------------
    bool AtEnd() const { return m_nPos >= m_lines.Count(); }
    std::string_view NextLine();
    std::string_view PeekLine() const { return m_lines.Line(m_nPos); }
    // Reads a code line and, unless the code is 0 or the file ends, its value
    // line. False at group 0 or the end of the file (the entity's end).
    bool NextGroup(int& code, std::string_view& value);
    void SkipEntity();
    int AskUnitsNotFound();
    int ReadUnitsVariable(const char* name, std::size_t from, std::size_t end, int& value);
    // The line that names the section ("  0", "SECTION", "  2", name); a
    // file without such a frame falls back to the first line equal to the name.
    std::size_t FindSection(std::string_view name) const;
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
    int ResolveLayer(const std::string& name);
    int FindLayer(const std::string& name);
    int CreateLayer(const std::string& name, int makeCurrent);
    void Drop(const std::string& reason);
    void Log(const std::string& message) const;
    void AddCentrePoint(const arctype_record& arc, int layerId);

    CExchangeLines m_lines;
    std::size_t m_nPos = 0;

    int m_nInsertPoints = 1;
    int m_nConvertPolylines = 1;
    int m_nIgnoreText = 1;
    int m_nCircle = 0;
    int m_nLightweight = 0;
    CEntityList* m_pList = nullptr;
    int m_nFileUnits = UNITS_UNKNOWN;
    int m_nFontsNotSet = 0;  // texts without a style, logged up to a limit
    std::vector<std::unique_ptr<CDxfTextStyle>> m_styles;
    std::unordered_map<std::string, int> m_layerCache;  // lower-case name -> id
    CExchangeSummary m_summary;
    std::function<int(CDxfImportDlg&)> m_runDialog;
};
