#pragma once
// One layer of the drawing: a name, a visibility flag and the colours, line
// style and line width that new entities on it receive.
#include <string>
#include <string_view>

#include "geometry/drawing/DrawingBlocks.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/Object.h"

class CLayer : public platform::Object {
    TAVO_DECLARE_SERIAL(CLayer)
public:
    TAVO_DRAWING_BLOCK_OPERATORS
    CLayer() = default;
    // Visible, not current, in the default pen.
    CLayer(int id, std::string_view name) : m_nId(id), m_strName(name), m_nVisible(1), m_nCurrent(0) {}
    CLayer(int id, std::string_view name, int current, int visible, platform::COLORREF color,
           int style, int width, platform::COLORREF contourColor);

    void Serialize(platform::Archive& ar) override;

    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    // Only 1 is visible; any other value is hidden.
    int IsVisible() const { return m_nVisible == 1 ? 1 : 0; }
    int GetVisibleFlag() const { return m_nVisible; }
    void SetVisible(int visible) { m_nVisible = visible; }
    int IsCurrent() const { return m_nCurrent; }
    void SetCurrentFlag(int current) { m_nCurrent = current; }
    void MarkCurrent() { m_nCurrent = 1; }
    void UnmarkCurrent() { m_nCurrent = 0; }
    // Basic objects (lines, arcs, points, text).
    platform::COLORREF GetColor() const { return m_color; }
    void SetColor(platform::COLORREF color) { m_color = color; }
    // Contours.
    platform::COLORREF GetColor2() const { return m_contourColor; }
    void SetColor2(platform::COLORREF color) { m_contourColor = color; }
    // Shapes.
    platform::COLORREF GetColor3() const { return m_shapeColor; }
    void SetColor3(platform::COLORREF color) { m_shapeColor = color; }
    // Undercuts.
    platform::COLORREF GetColor4() const { return m_undercutColor; }
    void SetColor4(platform::COLORREF color) { m_undercutColor = color; }
    int GetLineStyle() const { return m_nLineStyle; }
    void SetLineStyle(int style) { m_nLineStyle = style; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int width) { m_nLineWidth = width; }

private:
    int m_nId = -1;
    std::string m_strName;
    int m_nVisible = 0;
    int m_nCurrent = -1;
    platform::COLORREF m_color = 0xFFFFFF;
    platform::COLORREF m_contourColor = 0xFF0000;
    platform::COLORREF m_shapeColor = 0xFFFF80;
    platform::COLORREF m_undercutColor = 0x0096FF;
    int m_nLineStyle = 0;
    int m_nLineWidth = 1;
};
