// The members of the part profile and the blank section sorted into
// horizontal bands by the heights they span, so that a roughing level meets
// only the members of its band instead of every member of both contours.
#ifndef TAVO_MACHINING_TURNING_LEVELBANDS_H
#define TAVO_MACHINING_TURNING_LEVELBANDS_H

#include <cstddef>
#include <cstdint>
#include <vector>

class CContour;
class CTavEntity;

class LevelBands {
public:
    struct Member {
        CTavEntity* member = nullptr;
        int owner = 0;
        double low = 0.0;
        double high = 0.0;
        // Across the levels: a line's ends, an arc's whole circle.
        double left = 0.0;
        double right = 0.0;
    };

    // Forgets the members: the next removal by levels sorts them afresh.
    void Clear();

    // Sorts the line and arc members of both contours into bands, once per
    // removal; sorts again when either contour gained or lost members.
    void Prepare(CContour& part, int partOwner, CContour& blank, int blankOwner);

    // The members whose heights, widened by the margin, reach the level,
    // in the order of the part profile and then of the blank section.
    template <typename Visit>
    void ForEachReaching(double level, Visit&& visit) const
    {
        for (std::uint32_t index : Band(level)) {
            const Member& m = members_[index];
            if (level >= m.low - margin_ && level <= m.high + margin_)
                visit(m);
        }
    }

    // Every sorted member, in the same order.
    const std::vector<Member>& Members() const { return members_; }

    // True when the bands hold every member of the contour as the last
    // preparation found it, under that owner: only then do the members
    // the bands give stand for all the contour's.
    bool HoldsWhole(const CContour& contour, int owner) const;
    bool HoldsWholePart(const CContour& contour) const { return HoldsWhole(contour, partOwner_); }

    // The part's members whose extent across the levels, widened by the
    // margin, reaches x (x >= left - margin and x <= right + margin), in the
    // order of the part profile. Only where HoldsWholePart says so.
    template <typename Visit>
    void ForEachAcross(double x, double margin, Visit&& visit) const
    {
        std::vector<std::uint32_t> found;
        Across(x, margin, found);
        for (std::uint32_t index : found)
            visit(members_[index]);
    }

private:
    const std::vector<std::uint32_t>& Band(double level) const;
    void Sort();
    void SortAcross();
    void Across(double x, double margin, std::vector<std::uint32_t>& found) const;

    std::vector<Member> members_;
    std::vector<std::vector<std::uint32_t>> bands_;
    double lowest_ = 0.0;
    double height_ = 1.0;
    double margin_ = 0.0;
    std::size_t partCount_ = 0;
    std::size_t blankCount_ = 0;
    bool prepared_ = false;
    // What the last preparation took: each contour, its owner and whether
    // every member of it was a line or an arc.
    const CContour* part_ = nullptr;
    const CContour* blank_ = nullptr;
    int partOwner_ = 0;
    int blankOwner_ = 0;
    bool partWhole_ = false;
    bool blankWhole_ = false;
    // The part's members in bands across the levels, and those whose
    // extent no band holds (an extent that is not finite, or inverted).
    std::vector<std::vector<std::uint32_t>> across_;
    std::vector<std::uint32_t> acrossEverywhere_;
    double leftmost_ = 0.0;
    double acrossWidth_ = 1.0;
};

#endif
