#pragma once
// A C1 curve through every input point: one cubic Hermite segment between
// each pair of consecutive points, sampled with a step that follows the
// segment's chord length.
#include <cstdint>
#include <vector>

class CCubicSpline {
public:
    // Appends the sampled points to the outputs and writes their number to
    // count. step is the library's parameter step, spacing the chord length
    // below which points are not placed closer. False for fewer than two points.
    bool Fit(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z,
             std::uint32_t n, double step, double spacing, std::vector<double>& ox, std::vector<double>& oy,
             std::vector<double>& oz, std::uint32_t& count);

    const std::vector<double>& GetTangentsX() const { return tx_; }
    const std::vector<double>& GetTangentsY() const { return ty_; }

private:
    double SegmentStep(std::uint32_t i, double step, double spacing) const;
    void SampleSegment(std::uint32_t i, double s, bool last, std::vector<double>& ox, std::vector<double>& oy,
                       std::vector<double>& oz) const;

    std::vector<double> x_, y_, z_;
    std::vector<double> tx_, ty_, tz_;
    std::uint32_t n_ = 0xFFFFFFFFu;
};
