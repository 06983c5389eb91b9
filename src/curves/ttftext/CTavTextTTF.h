#pragma once
// A line of TrueType text in the drawing: the text with the font, style,
// size, height, spacing, colour and rotation it was made with, and the
// geometry of its characters as closed contours of straight segments
// (one per glyph contour), which the text owns.
#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/entities/CTavEntity.h"

class CTavTextTTF : public CTavEntity {
    TAVO_DECLARE_SERIAL(CTavTextTTF)
public:
    enum : int { STYLE_REGULAR = 0, STYLE_ITALIC = 1, STYLE_BOLD = 2, STYLE_BOLD_ITALIC = 3 };
    enum : unsigned { NAME_STRING_ID = 25523 };
    using GlyphContourList = std::vector<std::unique_ptr<CContour>>;

    CTavTextTTF() = default;
    // Takes the text and the start point of the other text.
    explicit CTavTextTTF(const CTavTextTTF& other);
    CTavTextTTF& operator=(const CTavTextTTF&) = delete;
    ~CTavTextTTF() override;

    // "Regular", "Italic", "Bold", "Bold Italic", or "NONE".
    static std::string StyleText(int style);

    // Begins a display list, lets every visible glyph contour draw into it,
    // ends it; the list's id.
    unsigned int BuildDisplayList(platform::DrawingTarget& gl);

    // ---- fields --------------------------------------------------------------
    std::string m_strText;
    rxyzcoord_record m_start;
    rxyzcoord_record m_end;
    std::string m_strFaceName;
    int m_nStyle = STYLE_REGULAR;
    double m_dHeight = 0.0;
    double m_dCharSpacing = 0.0;
    int m_nSize = 0;
    int m_nFontIndex = 0;
    platform::COLORREF m_textColor = 0;
    int m_nRotation = 0;
    GlyphContourList m_glyphs;

    // ---- entity operations ------------------------------------------------------
    void Serialize(platform::Archive& ar) override;
    int GetType() const override { return ENTITY_TEXT_TTF; }
    void DrawGL(platform::DrawingTarget& gl) override;
    void DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                       platform::COLORREF color) override;
    void DrawWithMirror(int ignored, platform::DeviceContext* dc, int mirror) override;
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void DrawDC(platform::DeviceContext* dc) override;
    double DistanceTo(const rxyzcoord_record& p) const override;
    int IsPointOn(const rxyzcoord_record&) const override { return 0; }
    int GetStartPoint(rxyzcoord_record& out) const override;
    int GetEndPoint(rxyzcoord_record& out) const override;
    void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    int GetLowestPoint(rxyzcoord_record&) const override { return 0; }
    int GetHighestPoint(rxyzcoord_record&) const override { return 0; }
    int GetMaxCorner(rxyzcoord_record& out) const override;
    int GetMinCorner(rxyzcoord_record& out) const override;
    void GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    void Mirror(double x0, double y0, double z0, double angle) override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    // TrueType text is not exported to DXF.
    void WriteDxf(std::FILE*, std::string) const override {}
    int SnapToEnd(rxyzcoord_record&) const override { return 0; }
    int SnapToMid(rxyzcoord_record&) const override { return 0; }
    int GetCentre(rxyzcoord_record&) const override { return 0; }
    int IntersectNearest(rxyzcoord_record&, CTavEntity*) override { return 0; }
    int IntersectAt(rxyzcoord_record&, rxyzcoord_record&, CTavEntity*, int,
                    CPointListArray*) override
    {
        return 0;
    }
    std::unique_ptr<CTavEntity> Clone() const override;
    CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    void SetZ(const double& z) override;
    unsigned GetNameStringId() const override { return NAME_STRING_ID; }

    // The glyph contour and its member that the List page shows.
    CContour* GetListPageContour() const { return m_pListContour; }

private:
    // The glyph contour nearest to the point among those whose extents hold it.
    CContour* GlyphAt(const rxyzcoord_record& p, double tolerance) const;

    CContour* m_pListContour = nullptr;
};

// Makes the TrueType text known to archives by its stored name.
void RegisterTextTTFClass();
