#pragma once
// The construction kit every turning outline builder shares.
//
// A builder computes its points first, meets its holder lines (any miss ends
// the build before anything is drawn), makes the insert's edges as
// construction lines, rounds the listed corners, and then queues what it
// draws in the order it is drawn: arcs, edge lines, the chain-ordering step,
// holder polylines and the reference point. Nothing reaches the tool's
// outline until Commit, which refuses a build whose numbers are not finite.
// All values are the builder's own locals: a build never writes a tool field.
#include <cstddef>
#include <vector>

#include "opengl/GlRecords.h"

class CEntityList;

class CTurningOutline {
public:
    // Where the reference point lies relative to the centre of the arc that
    // rounds the cutting corner, in units of the nose radius.
    struct RefRule {
        double sx;
        double sy;
    };
    static constexpr RefRule kBottom{0.0, -1.0};
    static constexpr RefRule kCorner{-1.0, -1.0};
    static constexpr RefRule kUpperCorner{-1.0, 1.0};
    static constexpr RefRule kInnerCorner{-1.0, 1.0};
    static constexpr RefRule kBackCorner{1.0, 1.0};

    // An unbounded line given by two of its points.
    struct Ray {
        rxyzcoord_record p1;
        rxyzcoord_record p2;
    };

    // noseRadius rounds the corners; lineLength is the length of the
    // construction lines that stand for unbounded lines (the holder length).
    CTurningOutline(double noseRadius, double lineLength);

    // ---- points -------------------------------------------------------------
    static rxyzcoord_record Pt(double x, double y);
    // The point at distance d from q in the direction a (degrees).
    static rxyzcoord_record Polar(const rxyzcoord_record& q, double d, double a);
    // The mirror image about the Y axis.
    static rxyzcoord_record Prime(const rxyzcoord_record& q);
    // The stand-off: near when the comparison holds, far otherwise.
    static double Pick(bool condition, double near, double far) { return condition ? near : far; }

    // ---- unbounded lines and holder corners ---------------------------------
    Ray Line(const rxyzcoord_record& q, double angle) const;
    Ray Side(double u) const;
    // The horizontal line y = v.
    Ray Level(double v) const;
    // Meets two unbounded lines; false (and the build marked failed) when
    // they are parallel, the same, or one of them is degenerate.
    bool Meet(const Ray& a, const Ray& b, rxyzcoord_record* out);
    // Crossing of the line through p1 and p2 with a circle, chosen by
    // coordinate (the second crossing reported on a tie, the one farther
    // from p2); false and failed when the line does not cross it twice.
    enum class Crossing { LargerX, LargerY, SmallerY };
    bool Probe(const arctype_record& circle, const rxyzcoord_record& p1,
               const rxyzcoord_record& p2, Crossing pick, rxyzcoord_record* out);

    // ---- the insert ---------------------------------------------------------
    // A construction line; returns its index (edges are numbered in the
    // order they are made, which is the polygon order).
    int Edge(const rxyzcoord_record& from, const rxyzcoord_record& to);
    // Edges along a closed polygon v0 -> v1 -> ... -> v0.
    void Polygon(const std::vector<rxyzcoord_record>& vertices);
    // Rounds the corner the two edges share with the nose radius; returns
    // the rounding's index. A rounding that fails leaves the corner sharp.
    int Round(int first, int second);
    bool Rounded(int rounding) const;

    // ---- what is drawn, in order --------------------------------------------
    void DrawArc(int rounding);
    // The arc at the cutting corner; the reference point follows it by rule
    // ((0, 0) when the corner stayed sharp).
    void DrawNoseArc(int rounding, RefRule rule);
    // Arcs in the order given; nose is the rounding of the cutting corner.
    void DrawArcs(const std::vector<int>& order, int nose, RefRule rule);
    void DrawEdge(int edge);
    void DrawEdges();
    void DrawCircle(const arctype_record& circle);
    void SetReference(double x, double y);
    // Chain ordering of the whole outline from its first entity's start,
    // when the nose radius exceeds the geometry tolerance.
    void OrderChain();
    void DrawPolyline(const std::vector<rxyzcoord_record>& points);

    // Appends the queue to outline and sets the reference point. Returns 1
    // when built, 0 when the build failed or a number is not finite (then
    // nothing is appended and the reference point is unchanged).
    int Commit(CEntityList& outline, double& tipX, double& tipY) const;

private:
    struct Segment {
        rxyzcoord_record start;
        rxyzcoord_record end;
    };
    struct Rounding {
        bool ok = false;
        arctype_record arc;
    };
    enum class Kind { Line, Arc, Reference, Order };
    struct Item {
        Kind kind;
        rxyzcoord_record a;
        rxyzcoord_record b;
        arctype_record arc;
    };

    bool RoundSegments(Segment& first, Segment& second, arctype_record* arc) const;
    bool AllFinite() const;

    double noseRadius_;
    double lineLength_;
    bool failed_ = false;
    std::vector<Segment> edges_;
    std::vector<Rounding> roundings_;
    std::vector<Item> items_;
};
