#pragma once
// The top of the stock as an operation cuts it, in the orientation frame
// (x along the cut, y away from the part, the tool above): for every x the
// highest y of material standing there. It starts from a contour of the
// stock and comes down wherever the insert sweeps, so it stands for the
// stock at that moment, not the stock the operation leaves in the end.
// Where the insert passes under stock without reaching its top (the sliver
// an edge leaning back from a wall leaves along it) that stock stays, over
// the gap the insert cut. Sampled at a fixed step across the stock's length
// and the insert's.
#include <vector>

#include "core/PointRecord.h"

class CContour;

class StockTop {
public:
    // The sampling's error stays well within this depth.
    static constexpr double kSampled = 0.02;

    // insert: the insert's outline about its reference point, in the frame.
    StockTop(const CContour& stock, int orientationCode, const std::vector<rxyzcoord_record>& insert);

    // The insert's reference point moves straight from a to b (frame):
    // what it sweeps is gone.
    void Sweep(const rxyzcoord_record& a, const rxyzcoord_record& b);
    // How deep the insert moving from a to b (frame) reaches below the top;
    // 0 or less when it stays clear.
    double DepthAlong(const rxyzcoord_record& a, const rxyzcoord_record& b) const;
    // The highest top between lo and hi (frame x); false when no stock
    // stands there.
    bool HighestBetween(double lo, double hi, double& top) const;
    // How far the insert standing at a (frame) must rise along y until it
    // stands clear above all the stock in its columns; 0 when it does.
    double RiseToClear(const rxyzcoord_record& a) const;

private:
    // Stock standing over a gap the insert cut below it, from low to high.
    struct Span {
        double low;
        double high;
    };
    // The lower or the upper chain of the insert swept from a to b, from
    // its smallest x to its largest.
    std::vector<rxyzcoord_record> Chain(const rxyzcoord_record& a, const rxyzcoord_record& b, bool upper) const;
    int IndexAtOrAbove(double x) const;
    int IndexAtOrBelow(double x) const;
    // The column's stock less what lies between low and high.
    void Cut(std::size_t column, double low, double high);

    std::vector<rxyzcoord_record> insert_;
    double x0_ = 0.0;
    double step_ = 0.01;
    std::vector<double> top_;  // the solid below it; lowest(): no stock
    // Per column, the spans above its top, from low to high; empty in
    // nearly every column.
    std::vector<std::vector<Span>> over_;
};
