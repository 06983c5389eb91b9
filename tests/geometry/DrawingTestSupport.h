#pragma once
// Shared pieces of the drawing container tests: a device context that
// records what is drawn into it, stand-ins for the undercut and shape classes
// that the container reaches through its interfaces, and short makers.
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/drawing/CUndercutLinks.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/DeviceContext.h"

namespace drawing_test {

inline rxyzcoord_record P(double x, double y) { return rxyzcoord_record{x, y, 0.0}; }

inline arctype_record Arc(double cx, double cy, double r, double a0, double a1)
{
    arctype_record arc;
    arc.cx = cx;
    arc.cy = cy;
    arc.radius = r;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = a0;
    arc.end_angle = a1;
    return arc;
}

// Records the pen and text colour selections and the lines drawn.
class RecordingDC : public platform::DeviceContext {
public:
    platform::Pen SelectPen(const platform::Pen& pen) override
    {
        pens.push_back(pen);
        platform::Pen previous = current;
        current = pen;
        return previous;
    }
    platform::Brush SelectBrush(const platform::Brush& b) override { return b; }
    platform::Font SelectFont(const platform::Font& f) override { return f; }
    int SetROP2(int mode) override { return std::exchange(rop, mode); }
    int GetROP2() const override { return rop; }
    platform::COLORREF SetTextColor(platform::COLORREF c) override { return std::exchange(text, c); }
    platform::COLORREF SetBkColor(platform::COLORREF c) override { return c; }
    int SetBkMode(int mode) override { return mode; }
    unsigned SetTextAlign(unsigned flags) override { return flags; }
    platform::Point MoveTo(int x, int y) override
    {
        platform::Point previous = position;
        position = {x, y};
        return previous;
    }
    void LineTo(int x, int y) override
    {
        ++lines;
        position = {x, y};
    }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override { ++lines; }
    void Polyline(const platform::Point*, int) override { ++lines; }
    void SetPixel(int, int, platform::COLORREF) override {}
    void FillSolidRect(const platform::Rect&, platform::COLORREF) override {}
    void TextOut(int, int, const std::string&) override {}
    platform::Size GetTextExtent(const std::string& s) const override
    {
        return {static_cast<int>(s.size()) * 8, 12};
    }
    int GetDeviceCaps(int) const override { return 96; }

    std::vector<platform::Pen> pens;
    platform::Pen current{platform::PS_SOLID, 1, 0x123456};
    platform::COLORREF text = 0x00AA00;
    platform::Point position;
    int rop = platform::R2_COPYPEN;
    int lines = 0;
};

// A view at one logical unit per world unit, for device-context drawing.
class UnitView : public CEntityView {
public:
    platform::Point UCtoLP(const rxyzcoord_record& p) override
    {
        return {static_cast<int>(p.x), static_cast<int>(-p.y)};
    }
    rxyzcoord_record LPtoUC(const platform::Point& q) override
    {
        return rxyzcoord_record{static_cast<double>(q.x), -static_cast<double>(q.y), 0.0};
    }
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const override
    {
        *xmin = -1000;
        *ymin = -1000;
        *xmax = 1000;
        *ymax = 1000;
    }
    double GetYScale() const override { return 1.0; }
    double GetPointSize() const override { return 1.0; }
    int GetArcResolution() const override { return 8; }
    int GetDocumentUnits() const override { return 0; }
};

// A single undercut standing between two lines that it cut back.
class FakeUndercut : public CTavLine, public CUndercutLinks {
public:
    FakeUndercut(const rxyzcoord_record& a, const rxyzcoord_record& b) : CTavLine(a, b) {}
    int GetType() const override { return ENTITY_UNDERCUT; }
    int GetFamily() const override { return family; }
    int GetLinkId(int which) const override { return which >= 1 && which <= 3 ? links[which - 1] : 0; }
    void GetLinkFields(int& first, int& second) const override
    {
        first = fields[0];
        second = fields[1];
    }
    int GetCornerCase() const override { return cornerCase; }

    int family = 1;
    int links[3] = {0, 0, 0};
    int fields[2] = {0, 0};
    int cornerCase = 0;
};

// A shape with a sub-type code (a fixture clamp, a groove ...).
class FakeShape : public CTavLine, public CShapeKind {
public:
    FakeShape(const rxyzcoord_record& a, const rxyzcoord_record& b, int subType)
        : CTavLine(a, b), subType_(subType)
    {
    }
    int GetType() const override { return ENTITY_SHAPE; }
    int GetShapeSubType() const override { return subType_; }

private:
    int subType_;
};

// An entity with members of its own: a contour (or, with another type, a
// point pattern group).
class FakeHolder : public CTavLine, public CMemberListHolder {
public:
    explicit FakeHolder(int type) : CTavLine(rxyzcoord_record{}, rxyzcoord_record{1, 0, 0}), type_(type) {}
    int GetType() const override { return type_; }
    CEntityList& GetMemberList() override { return members; }

    CEntityList members;

private:
    int type_;
};

}  // namespace drawing_test
