#pragma once
// A single hole position. Every free-standing hole point of the drawing is
// one: picked points, points read from a points file, points of the imports,
// the pieces of an exploded pattern, empty-position picks of hole machining
// and the holes of interpreted NC cycles.
#include "geometry/objects/patterns/CPointPattern.h"
#include "geometry/drawing/CPointPatternMarker.h"

class CPointPatternRandom : public CPointPattern, public CPointPatternMarker {
    TAVO_DECLARE_SERIAL(CPointPatternRandom)
public:
    CPointPatternRandom() = default;
    // x and y of the point; z 0.
    explicit CPointPatternRandom(const rxyzcoord_record& p) : m_point{p.x, p.y, 0.0} {}
    void Serialize(platform::Archive& ar) override;
    std::unique_ptr<CTavEntity> Clone() const override;

    // x and y of the point; z 0.
    void SetPoint(const rxyzcoord_record& p) { m_point = rxyzcoord_record{p.x, p.y, 0.0}; }
    rxyzcoord_record GetPoint() const { return m_point; }
    // One point at the given point (the NC program mode's holes).
    void AddPointAt(const rxyzcoord_record& p, int tag, platform::COLORREF colour);

    // CPointPatternMarker
    void SetPoint(double x, double y) override { m_point = rxyzcoord_record{x, y, 0.0}; }
    void MakeMarker(double, platform::COLORREF colour) override { GeneratePoints(0, colour); }

    int GetPatternKind() const override { return KIND_RANDOM; }
    unsigned GetNameStringId() const override { return 25798; }
    void GeneratePoints(int tag, platform::COLORREF colour) override;
    // The members stay as they are.
    void RegeneratePoints(int, platform::COLORREF) override {}
    rxyzcoord_record GetKeyPoint() const override { return m_point; }
    int GetCentre(rxyzcoord_record&) const override { return 0; }
    std::string& GetPropertyText(std::string& out, const CTooltipFormat& format) const override;

protected:
    rxyzcoord_record& KeyPoint() override { return m_point; }
    const char* SourceName() const override { return "PPRandom"; }
    void AddKindRows(CListPageInterface&) const override {}
    void AppendKindText(std::string&, const CTooltipFormat&) const override {}
    void FinishListPage(CListPageInterface& page, CTavEntity* current) override;

private:
    rxyzcoord_record m_point{};
};
