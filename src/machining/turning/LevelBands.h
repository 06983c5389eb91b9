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

private:
    const std::vector<std::uint32_t>& Band(double level) const;
    void Sort();

    std::vector<Member> members_;
    std::vector<std::vector<std::uint32_t>> bands_;
    double lowest_ = 0.0;
    double height_ = 1.0;
    double margin_ = 0.0;
    std::size_t partCount_ = 0;
    std::size_t blankCount_ = 0;
    bool prepared_ = false;
};

#endif
