#pragma once
// The dialogs' schematic pictures. A picture is drawn on a canvas of its own
// units (100 x 100 unless it says otherwise, y downwards) which is fitted
// into the control keeping its proportions, so one drawing serves a button's
// icon as well as a large picture. Pens and letters stay in pixels, so a small
// control stays readable. A dimension carries the letter of the dialog field
// it stands for; the field or variant the user is on is drawn highlighted.
#include <QColor>
#include <QPointF>
#include <QRectF>

#include <string>
#include <vector>

class QPainter;
class QPainterPath;
class QRect;

namespace platform {

class Sketch {
public:
    static const QColor kBackground;  // light paper
    static const QColor kPart;        // material of the part or blank
    static const QColor kOutline;     // edges
    static const QColor kTool;        // tools and inserts
    static const QColor kPath;        // tool motions
    static const QColor kDimension;   // dimension lines and their letters
    static const QColor kHighlight;   // the chosen variant, the field being edited

    // Fits a canvas of width x height units into the area with a small margin.
    Sketch(QPainter& painter, const QRect& area, double width = 100.0, double height = 100.0);

    QPointF Map(QPointF canvas) const;
    // Pixels per canvas unit.
    double Scale() const { return scale_; }

    // Fills the whole area with the background.
    void Fill();
    // Material: a closed outline filled with the part's colour.
    void Area(const std::vector<QPointF>& outline, bool highlighted = false);
    // Material whose outline has arcs: a path in canvas units.
    void Area(const QPainterPath& outline, bool highlighted = false);
    void Tool(const std::vector<QPointF>& outline);
    void Line(QPointF a, QPointF b, bool highlighted = false);
    // Axes and centre lines (dash-dot).
    void CentreLine(QPointF a, QPointF b);
    void Circle(QPointF centre, double radius, bool highlighted = false);
    // Angles in degrees, counter-clockwise as seen on the screen, 0 along +x.
    void Arc(QPointF centre, double radius, double startDeg, double spanDeg, bool highlighted = false);
    // A tool motion with arrow heads; a rapid is dashed.
    void Move(const std::vector<QPointF>& points, bool rapid = false);
    // A linear dimension between a and b with its letter. The dimension line
    // runs parallel to a-b at offset units to the left of a->b as seen on
    // the screen (negative: to the right).
    void Dimension(QPointF a, QPointF b, double offset, const std::string& letter,
                   bool highlighted = false);
    // A radius from the centre to the circle at the angle, arrow on the circle.
    void RadiusDimension(QPointF centre, double radius, double angleDeg, const std::string& letter,
                         bool highlighted = false);
    // An angle at the vertex between two directions, drawn as an arc of the radius.
    void AngleDimension(QPointF vertex, double radius, double startDeg, double spanDeg,
                        const std::string& letter, bool highlighted = false);
    // Text centred on a canvas point.
    void Label(QPointF at, const std::string& text, bool highlighted = false);
    // The same, its letters made smaller where the text would be wider than
    // maxWidth canvas units (the room between its neighbours).
    void Label(QPointF at, const std::string& text, bool highlighted, double maxWidth);
    // The frame round the whole area: drawn in the highlight colour for the
    // chosen one of several pictures, in the outline colour otherwise.
    void Frame(bool chosen);

private:
    QColor Ink(bool highlighted) const { return highlighted ? kHighlight : kDimension; }
    void Arrow(QPointF from, QPointF to, const QColor& color) const;  // pixels, head at `to`
    // maxPixels > 0: the letters shrink until the text fits that width.
    void Letter(QPointF pixel, const std::string& text, const QColor& color, double maxPixels = 0.0) const;

    QPainter& painter_;
    QRectF area_;
    double scale_ = 1.0;
    QPointF origin_;
};

}  // namespace platform
