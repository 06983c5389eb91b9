#pragma once
// A line of annotation text: a string at an insertion point with a font,
// a text colour and a rotation angle. It is drawn only through a device
// context and measured while it is drawn, so its text box (used for picking
// and extents) follows the font as displayed. The letters stand on the
// insertion point; the box holds them, from the font's descent below that
// point to its ascent above.
#include "geometry/entities/CTavEntity.h"

class CTavText : public CTavEntity {
    TAVO_DECLARE_SERIAL(CTavText)
public:
    CTavText() = default;
    CTavText(const std::string& text, const rxyzcoord_record& insertion,
             const rxyzcoord_record& upperRight);

    void Serialize(platform::Archive& ar) override;

    const std::string& GetText() const { return m_strText; }
    void SetText(const std::string& text) { m_strText = text; }
    const rxyzcoord_record& GetInsertionPoint() const { return m_insertion; }
    void SetInsertionPoint(const rxyzcoord_record& p) { m_insertion = m_lowerLeft = p; }
    const rxyzcoord_record& GetUpperRight() const { return m_upperRight; }
    const rxyzcoord_record& GetUpperLeft() const { return m_upperLeft; }
    // The box's lower left corner: the insertion point, less the descent of
    // the font as last drawn (the insertion point itself before that).
    const rxyzcoord_record& GetLowerLeft() const { return m_lowerLeft; }
    const std::string& GetFontName() const { return m_strFontName; }
    void SetFontName(const std::string& name) { m_strFontName = name; }
    int GetStyle() const { return m_nStyle; }
    void SetStyle(int style) { m_nStyle = style; }
    // "Regular", "Italic", "Bold", "Bold Italic"; "NONE" for other values.
    std::string GetStyleName() const;
    double GetHeight() const { return m_dHeight; }
    void SetHeight(double height) { m_dHeight = height; }
    double GetCharSpacing() const { return m_dCharSpacing; }
    void SetCharSpacing(double spacing) { m_dCharSpacing = spacing; }
    int GetSize() const { return m_nSize; }
    void SetSize(int size) { m_nSize = size; }
    int GetStyleWord() const { return m_nStyleWord; }
    void SetStyleWord(int word) { m_nStyleWord = word; }
    platform::COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(platform::COLORREF color) { m_textColor = color; }
    double GetAngle() const { return m_dAngle; }
    void SetAngle(double angle);
    int GetAngleWhole() const { return m_nAngle; }
    // The font's escapement in tenths of a degree, negative because the
    // window's y axis points down.
    int GetEscapement() const { return -10 * m_nAngle; }
    // While the frame flag is set (a text being placed) the box is drawn
    // around the letters.
    int GetFrame() const { return m_nFrame; }
    void SetFrame(int frame) { m_nFrame = frame; }

    int GetType() const override { return ENTITY_TEXT; }
    void DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                       platform::COLORREF color) override;
    void DrawGL(platform::DrawingTarget& gl) override;
    void DrawWithPen(platform::DeviceContext* dc, int style, int width,
                     platform::COLORREF color) override;
    void DrawDC(platform::DeviceContext* dc) override;
    void DrawClipped(const CClipRecord& clip) override;
    double DistanceTo(const rxyzcoord_record& p) const override;
    int IsPointOn(const rxyzcoord_record& p) const override;
    int GetStartPoint(rxyzcoord_record& out) const override;
    int GetEndPoint(rxyzcoord_record& out) const override;
    void GetNearerEnd(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    int GetLowestPoint(rxyzcoord_record& out) const override;
    int GetHighestPoint(rxyzcoord_record& out) const override;
    int GetMaxCorner(rxyzcoord_record& out) const override;
    int GetMinCorner(rxyzcoord_record& out) const override;
    void GetNearestPoint(rxyzcoord_record& out, const rxyzcoord_record& p) const override;
    void Scale(double x0, double y0, double z0, double factor) override;
    void Rotate(double x0, double y0, double z0, double angle) override;
    void Move(double dx, double dy) override;
    void WriteDxf(std::FILE* file, std::string layerName) const override;
    int SnapToEnd(rxyzcoord_record& p) const override;
    int SnapToMid(rxyzcoord_record& p) const override;
    int GetCentre(rxyzcoord_record& out) const override;
    int IntersectNearest(rxyzcoord_record& ref, CTavEntity* other) override;
    int IntersectAt(rxyzcoord_record& out1, rxyzcoord_record& out2, CTavEntity* other, int flag,
                    CPointListArray* points) override;
    std::unique_ptr<CTavEntity> Clone() const override;
    CTavEntity* EntityAt(const rxyzcoord_record& p, double tolerance) override;
    void FillListPage(CListPageInterface& page, std::string layerName,
                      const rxyzcoord_record& picked, double aperture,
                      platform::DeviceContext* dc, platform::COLORREF highlight) override;
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;
    void SetZ(const double& z) override;
    unsigned GetNameStringId() const override { return 25523; }

private:
    platform::Font MakeFont(int height) const;
    // Draws the characters in the active view and recomputes the text box;
    // the box's lower-right corner.
    rxyzcoord_record DrawMeasured(platform::DeviceContext* dc, platform::COLORREF textColor, int units);

    std::string m_strText;
    rxyzcoord_record m_insertion;
    rxyzcoord_record m_upperRight;
    std::string m_strFontName = "Courier New";
    int m_nStyle = 0;
    double m_dHeight = 4.233;
    double m_dCharSpacing = 0.0;
    int m_nSize = 18;
    int m_nStyleWord = 0;
    platform::COLORREF m_textColor = 0xFFFFFF;
    int m_nAngle = 0;
    int m_nFrame = 0;
    rxyzcoord_record m_upperLeft;
    double m_dAngle = 0.0;
    rxyzcoord_record m_lowerLeft;
};
