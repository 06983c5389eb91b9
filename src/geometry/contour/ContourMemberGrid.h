#pragma once
// The members of a contour sorted into a grid of cells by the boxes they
// cover, so that the members near a point are found without measuring the
// point against every member. A check made for every member of a long
// profile against another profile then grows with the profile, not with its
// square.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/PointRecord.h"

class CContour;
class CTavEntity;

class ContourMemberGrid {
public:
    // The contour must outlive the grid and keep its members as they are.
    explicit ContourMemberGrid(const CContour& contour);

    // The members whose distance to p (as the member measures it) may be at
    // most `reach`, in the contour's order: every such member is among them,
    // and a few farther ones may be.
    void MembersNear(const rxyzcoord_record& p, double reach, std::vector<const CTavEntity*>& out) const;

    // The contour's distance to p (as CContour::DistanceTo gives it) where
    // that is at most `reach`; otherwise a value above `reach`.
    double DistanceWithin(const rxyzcoord_record& p, double reach) const;

private:
    struct Box {
        double minX, minY, maxX, maxY;
    };
    void Sort();
    void CellRange(const Box& box, std::size_t& x0, std::size_t& x1, std::size_t& y0, std::size_t& y1) const;

    std::vector<const CTavEntity*> members_;
    std::vector<Box> boxes_;
    // Members whose box is not known (neither a line nor an arc, or a box
    // that is not finite): measured at every query.
    std::vector<std::uint32_t> everywhere_;
    std::vector<std::vector<std::uint32_t>> cells_;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    double left_ = 0.0;
    double bottom_ = 0.0;
    double width_ = 1.0;   // of a cell
    double height_ = 1.0;  // of a cell
};
