#pragma once
// The groups of LINE, ARC and CIRCLE, the entities a drawing holds by the
// thousand, read from the text alone: the import reads them as it goes, and
// its reader ahead (DxfReadAhead) reads a later part of a large file the same
// way on a thread of its own, so that both make the same entities of the
// same bytes.
#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "curves/exchange/CExchangeText.h"
#include "curves/exchange/ExchangeNumbers.h"

#include <cmath>
#include <cstddef>
#include <string_view>

namespace dxfsimple {

// What the groups of one of these entities made.
enum class Outcome {
    kMade,
    kDataMissing,    // "Some line data is missing." / "Some arc data is missing."
    kArcNotUsable,   // radius not above 0, or an angle that is no number
    kNotInXYPlane,   // an arc or circle drawn in a tilted plane
};

constexpr double kUndefined = -999999.999;

inline bool IsUndefined(double v) { return v == kUndefined; }

// A code line and, unless the code is 0 or the file ends, its value line,
// from `at`. False at group 0 or the end of the file (the entity's end): `at`
// is then past the 0 group's code line, at the next entity's name.
inline bool NextGroup(const CExchangeText& text, std::size_t& at, int& code, std::string_view& value)
{
    if (text.AtEnd(at))
        return false;
    code = ExchangeParseInt(text.NextLine(at));
    if (code == 0 || text.AtEnd(at))
        return false;
    value = text.NextLine(at);
    return true;
}

// A value that is no finite number leaves the coordinate undefined.
inline void ReadCoordinate(std::string_view value, double& target)
{
    double v = 0.0;
    target = ExchangeParseReal(value, v) ? v : kUndefined;
}

// Angles far outside a turn are folded into [0, 360]; 360 itself stays, so a
// full circle keeps its end.
inline double FoldAngle(double degrees)
{
    if (degrees >= 0.0 && degrees <= 360.0)
        return degrees;
    double folded = std::fmod(degrees, 360.0);
    if (folded < 0.0)
        folded += 360.0;
    return folded;
}

// 1: the entity's plane is the drawing's seen from above (extrusion 0, 0,
// 1); -1: seen from below (0, 0, -1), as mirrored drawings store it; 0: any
// other plane.
int ExtrusionSide(const double n[3]);

// Seen from below, the entity's x axis points along -x of the drawing and
// its angles run clockwise: the centre's x and the angles are mirrored, and
// the arc's ends change places so that it runs counter-clockwise again.
void MirrorFromBelow(arctype_record& arc);

// The groups of a LINE after its name line, up to the next entity's name.
// onLayer sees the layer value as soon as it is read.
template <class OnLayer>
Outcome ReadLine(const CExchangeText& text, std::size_t& at, std::string_view& layer, rxyzcoord_record& p1,
                 rxyzcoord_record& p2, OnLayer&& onLayer)
{
    layer = std::string_view();
    p1 = rxyzcoord_record{kUndefined, kUndefined, 0.0};
    p2 = p1;
    int code = 0;
    std::string_view value;
    while (NextGroup(text, at, code, value)) {
        switch (code) {
        case 8:
            layer = value;
            onLayer(value);
            break;
        case 10: ReadCoordinate(value, p1.x); break;
        case 20: ReadCoordinate(value, p1.y); break;
        case 11: ReadCoordinate(value, p2.x); break;
        case 21: ReadCoordinate(value, p2.y); break;
        default: break;
        }
    }
    if (layer.empty() || IsUndefined(p1.x) || IsUndefined(p1.y) || IsUndefined(p2.x) || IsUndefined(p2.y))
        return Outcome::kDataMissing;
    return Outcome::kMade;
}

// The groups of an ARC, or of a CIRCLE when circle, as ReadLine; the arc is
// in the drawing's plane, its angles folded into a turn.
template <class OnLayer>
Outcome ReadArc(const CExchangeText& text, std::size_t& at, bool circle, std::string_view& layer,
                arctype_record& arc, OnLayer&& onLayer)
{
    layer = std::string_view();
    arc = arctype_record();
    arc.cx = arc.cy = arc.radius = kUndefined;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = 0.0;
    arc.end_angle = 360.0;
    bool badAngle = false;
    double extrusion[3] = {0.0, 0.0, 1.0};
    bool extrusionGiven = false;
    bool badExtrusion = false;
    int code = 0;
    std::string_view value;
    while (NextGroup(text, at, code, value)) {
        switch (code) {
        case 8:
            layer = value;
            onLayer(value);
            break;
        case 10: ReadCoordinate(value, arc.cx); break;
        case 20: ReadCoordinate(value, arc.cy); break;
        case 40: ReadCoordinate(value, arc.radius); break;
        case 50: badAngle |= !ExchangeParseReal(value, arc.start_angle); break;
        case 51: badAngle |= !ExchangeParseReal(value, arc.end_angle); break;
        case 210:
        case 220:
        case 230:
            extrusionGiven = true;
            badExtrusion |= !ExchangeParseReal(value, extrusion[code / 10 - 21]);
            break;
        default: break;
        }
    }
    if (layer.empty() || IsUndefined(arc.cx) || IsUndefined(arc.cy) || IsUndefined(arc.radius))
        return Outcome::kDataMissing;
    if (!(arc.radius > 0.0) || badAngle)
        return Outcome::kArcNotUsable;
    // Most arcs give no extrusion: the drawing's own plane, seen from above.
    const int side = badExtrusion ? 0 : extrusionGiven ? ExtrusionSide(extrusion) : 1;
    if (side == 0)
        return Outcome::kNotInXYPlane;
    if (circle) {
        arc.start_angle = 0.0;
        arc.end_angle = 360.0;
    }
    arc.start_angle = FoldAngle(arc.start_angle);
    arc.end_angle = FoldAngle(arc.end_angle);
    if (side < 0)
        MirrorFromBelow(arc);
    return Outcome::kMade;
}

}  // namespace dxfsimple
