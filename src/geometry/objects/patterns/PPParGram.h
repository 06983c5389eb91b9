#pragma once
// Holes along the four sides of a parallelogram, from the start point along
// the length, up the breadth, back and down, the start not repeated.
#include "geometry/objects/patterns/PPSides.h"

class CPointPatternParallelogram : public CPointPatternSides {
    TAVO_DECLARE_SERIAL(CPointPatternParallelogram)
public:
    CPointPatternParallelogram() = default;
    void Serialize(platform::Archive& ar) override { SerializeSides(ar); }
    std::unique_ptr<CTavEntity> Clone() const override;
    int GetPatternKind() const override { return KIND_PARALLELOGRAM; }
    unsigned GetNameStringId() const override { return 32897; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;

protected:
    const char* SourceName() const override { return "PPParGram"; }
};
