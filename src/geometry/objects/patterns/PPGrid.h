/*
 * Adds only a kind, names and a point order to the sides pattern, which holds the values.
 */
#pragma once
// Holes filling a parallelogram row by row, the rows in alternating direction.
#include "geometry/objects/patterns/PPSides.h"

class CPointPatternGrid : public CPointPatternSides {
    TAVO_DECLARE_SERIAL(CPointPatternGrid)
public:
    CPointPatternGrid() = default;
    // This class has no fields of its own, so the shared format of the sides is enough.
    void Serialize(platform::Archive& ar) override { SerializeSides(ar); }
    std::unique_ptr<CTavEntity> Clone() const override;
    int GetPatternKind() const override { return KIND_GRID; }
    unsigned GetNameStringId() const override { return 25789; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;

protected:
    const char* SourceName() const override { return "PPGrid"; }
};
