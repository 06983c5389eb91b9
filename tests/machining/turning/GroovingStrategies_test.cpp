// Grooving on every groove type and roughing method: golden CL traces of
// representative grooves, and an independent check of each toolpath from
// its CL records alone: the insert swept along every feed stays out of the
// part offset by the allowance, no rapid passes through stock that no feed
// has removed yet, and finishing leaves no residue in the groove.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "common/GoldenTrace.h"
#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachGroove.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"

#include "clipper.hpp"

namespace detail_groovingStrategiesTest {

using turning_test::Points;

struct Recorder : GenerationMessages {
    std::vector<std::string> texts;
    void Report(const std::string& text, unsigned, int) override { texts.push_back(text); }
};

// A groove described in the canonical frame (opening up, the profile from
// its right pick to its left one); the drawing gets it turned for the type.
struct GrooveCase {
    const char* name;
    int type = CMachGroove::EXTERNAL;
    Points profile;       // canonical, from the right pick to the left pick
    double blankTop = 0;  // canonical height of the blank over the groove
    int method = 0;
    int process = 5;
    int startLocation = 0;
    int referenceCorner = 0;
    int turret = 1;
    double width = 3.0;
    double noseRadius = 0.0;
    double allowance = 0.2;
    int startAfterFirstWidth = 0;
    double unreachable = 0.0;  // groove area no tool of this width reaches
};

rxyzcoord_record ToDrawing(int type, rxyzcoord_record p)
{
    RotateVectorQuarterTurns(2, type, p);
    return p;
}

rxyzcoord_record ToCanonical(int type, rxyzcoord_record p)
{
    RotateVectorQuarterTurns(1, type, p);
    return p;
}

struct Job {
    GrooveCase c;
    CEntityList drawing;
    CWorkSetUp setUp;
    std::unique_ptr<CToolGrooving> tool;
    Recorder messages;
    CMachGroove op;

    explicit Job(const GrooveCase& in) : c(in)
    {
        SetGeometryTolerance(0.001);
        const rxyzcoord_record right = c.profile.front(), left = c.profile.back();
        const double top = right.y;
        // The part runs on beside the groove at the picks' height, the blank
        // lies over it; both are turned into the drawing frame.
        Points part{{right.x + 12, top - 30, 0}, {right.x + 12, top, 0}};
        part.insert(part.end(), c.profile.begin(), c.profile.end());
        part.push_back({left.x - 12, top, 0});
        part.push_back({left.x - 12, top - 30, 0});
        Points blank{{right.x + 14, top - 30, 0}, {right.x + 14, c.blankTop, 0},
                     {left.x - 14, c.blankTop, 0}, {left.x - 14, top - 30, 0}};
        for (auto& p : part)
            p = ToDrawing(c.type, p);
        for (auto& p : blank)
            p = ToDrawing(c.type, p);
        turning_test::AppendBlankAndPart(drawing, blank, part);
        turning_test::SetTurningClearances(setUp);
        if (c.type == CMachGroove::INTERNAL)
            tool = std::make_unique<CToolIntGroove>();
        else if (c.type == CMachGroove::EXTERNAL)
            tool = std::make_unique<CToolExtGroove>();
        else
            tool = std::make_unique<CToolFaceGroove>();
        tool->nToolNumber = 6;
        tool->dToolTipWidth = c.width;
        tool->dToolNoseRadius = c.noseRadius;
        tool->dEffectiveCutLength = 30.0;
        tool->nReferenceCorner = c.referenceCorner;
        tool->nTurretPosition = c.turret;

        op.SetName("Groove");
        op.m_nPickedObjectId = 7;
        op.nGrooveType = c.type;
        op.ptFirstPick = ToDrawing(c.type, right);
        op.ptSecondPick = ToDrawing(c.type, left);
        op.dSafeApproach = 1.0;
        op.dRoughFeed = 0.08;
        op.dFinishFeed = 0.05;
        op.dRoughCuttingSpeed = 100.0;
        op.dFinishCuttingSpeed = 120.0;
        op.dWidthOfCut = 0.8;
        op.dDepthOfCut = 1.5;
        op.dRetractDistance = 0.5;
        op.dLateralRetract = 0.3;
        op.dFinishAllowance = c.allowance;
        op.nCuttingMethod = c.method;
        op.nProcess = c.process;
        op.nStartLocation = c.startLocation;
        op.bStartAfterFirstWidth = c.startAfterFirstWidth;
        op.dCornerFeedFactor = 0.5;
    }

    int Generate()
    {
        CToolpathContext context;
        context.tool = tool.get();
        context.workSetUp = &setUp;
        context.drawing = &drawing;
        context.mode = 4;
        context.messages = &messages;
        op.SetValidationState(1);
        return op.GenerateToolpath(context);
    }
};

// ---- the independent check, in the canonical frame ------------------------------------

constexpr double kScale = 1e5;

ClipperLib::IntPoint At(double x, double y)
{
    return {static_cast<ClipperLib::cInt>(std::llround(x * kScale)),
            static_cast<ClipperLib::cInt>(std::llround(y * kScale))};
}

double Area(const ClipperLib::Paths& paths)
{
    double area = 0.0;
    for (const auto& path : paths)
        area += ClipperLib::Area(path);
    return std::fabs(area) / (kScale * kScale);
}

ClipperLib::Paths Combine(const ClipperLib::Paths& a, const ClipperLib::Paths& b,
                          ClipperLib::ClipType type)
{
    ClipperLib::Clipper c;
    c.AddPaths(a, ClipperLib::ptSubject, true);
    c.AddPaths(b, ClipperLib::ptClip, true);
    ClipperLib::Paths out;
    c.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

struct Point2 {
    double x, y;
};

// The convex hull (monotone chain) of the points.
ClipperLib::Path Hull(std::vector<Point2> p)
{
    std::sort(p.begin(), p.end(), [](const Point2& a, const Point2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    const auto cross = [](const Point2& o, const Point2& a, const Point2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Point2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    ClipperLib::Path out;
    for (const Point2& q : h)
        out.push_back(At(q.x, q.y));
    return out;
}

// The insert in the canonical frame with its reference corner at (x, y): a
// blade of width w reaching up, its two lower corners rounded by r.
std::vector<Point2> Insert(double x, double y, double w, double r, int side)
{
    const double left = side == 0 ? x : x - w;
    const double right = left + w;
    std::vector<Point2> p;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i <= 8; ++i) {
        const double a = pi + pi / 2.0 * i / 8.0;
        p.push_back({left + r + r * std::cos(a), y + r + r * std::sin(a)});
    }
    for (int i = 0; i <= 8; ++i) {
        const double a = 1.5 * pi + pi / 2.0 * i / 8.0;
        p.push_back({right - r + r * std::cos(a), y + r + r * std::sin(a)});
    }
    p.push_back({right, y + 40.0});
    p.push_back({left, y + 40.0});
    return p;
}

struct Move {
    int type;  // CL_RAPID, CL_LINEAR or CL_CIRCULAR
    bool finishing;
    std::vector<Point2> points;  // from the start, arcs sampled
};

// The motions of the CL list in the canonical frame, the front turret's
// negated radius taken back.
std::vector<Move> CanonicalMoves(const CCLRecordList& list, int type, int turret)
{
    std::vector<Move> out;
    rxyzcoord_record p{0, 0, 0};
    bool have = false;
    bool finishing = false;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CCLRecord* record = list.GetAt(i);
        if (record == nullptr)
            continue;
        const int t = record->GetType();
        if (t == CL_TOOL_CHANGE)
            finishing = static_cast<const CCLToolChange*>(record)->GetPassKind() == 1;
        const rxyzcoord_record end = record->ComputeEndPoint(p);
        if (t != CL_RAPID && t != CL_LINEAR && t != CL_CIRCULAR) {
            p = end;
            continue;
        }
        const auto canonical = [&](rxyzcoord_record q) {
            if (turret == 0)
                q.y = -q.y;
            q = ToCanonical(type, q);
            return Point2{q.x, q.y};
        };
        Move m{t, finishing, {}};
        if (have)
            m.points.push_back(canonical(p));
        if (t == CL_CIRCULAR && have) {
            const auto* arc = static_cast<const CCLCircular*>(record);
            const rxyzcoord_record c = arc->GetCentre();
            const double a0 = std::atan2(p.y - c.y, p.x - c.x);
            const double a1 = std::atan2(end.y - c.y, end.x - c.x);
            const double radius = std::hypot(p.x - c.x, p.y - c.y);
            const bool ccw = arc->GetDirection() == 2;
            double sweep = a1 - a0;
            const double twoPi = 2.0 * 3.14159265358979323846;
            if (ccw && sweep < 0.0)
                sweep += twoPi;
            if (!ccw && sweep > 0.0)
                sweep -= twoPi;
            for (int k = 1; k < 16; ++k) {
                const double a = a0 + sweep * k / 16.0;
                m.points.push_back(canonical({c.x + radius * std::cos(a), c.y + radius * std::sin(a), 0}));
            }
        }
        m.points.push_back(canonical(end));
        out.push_back(m);
        p = end;
        have = true;
    }
    return out;
}

ClipperLib::Paths Swept(const Move& m, double w, double r, int side)
{
    ClipperLib::Paths out;
    for (std::size_t i = 0; i + 1 < m.points.size(); ++i) {
        std::vector<Point2> both = Insert(m.points[i].x, m.points[i].y, w, r, side);
        const std::vector<Point2> b = Insert(m.points[i + 1].x, m.points[i + 1].y, w, r, side);
        both.insert(both.end(), b.begin(), b.end());
        out.push_back(Hull(both));
    }
    return out;
}

struct CheckResult {
    double gouge = 0.0;        // feed sweeps inside the part offset by the allowance
    double rapidInStock = 0.0;  // rapid sweeps through stock not yet removed
    double residue = 0.0;       // groove area no feed swept
    int feeds = 0;
};

CheckResult Check(const Job& job)
{
    const GrooveCase& c = job.c;
    const int side = (c.type == CMachGroove::INTERNAL || c.type == CMachGroove::LEFT_FACE)
                         ? 1 - c.referenceCorner
                         : c.referenceCorner;
    const double top = c.profile.front().y;
    double floor = top;
    for (const auto& p : c.profile)
        floor = std::min(floor, p.y);
    floor -= 20.0;
    const double right = c.profile.front().x + 12.0, left = c.profile.back().x - 12.0;
    ClipperLib::Path part{At(right, floor), At(right, top)};
    for (const auto& p : c.profile)
        part.push_back(At(p.x, p.y));
    part.push_back(At(left, top));
    part.push_back(At(left, floor));
    ClipperLib::ClipperOffset grow;
    grow.ArcTolerance = 0.001 * kScale;
    grow.AddPath(part, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths offsetPart, finishedPart;
    grow.Execute(offsetPart, (c.allowance - 1e-4) * kScale);
    grow.Execute(finishedPart, -1e-4 * kScale);
    const ClipperLib::Paths stock{{At(right + 2, floor), At(right + 2, c.blankTop),
                                   At(left - 2, c.blankTop), At(left - 2, floor)}};
    ClipperLib::Path grooveArea;
    for (const auto& p : c.profile)
        grooveArea.push_back(At(p.x, p.y));

    CheckResult result;
    ClipperLib::Paths removed;
    bool approached = false;
    for (const Move& m : CanonicalMoves(job.op.GetMainList(), c.type, c.turret)) {
        const ClipperLib::Paths swept = Swept(m, c.width, c.noseRadius, side);
        if (m.type == CL_RAPID) {
            // The approach to the start position comes from wherever the
            // tool stands: the approach mode is the user's.
            if (!approached) {
                approached = true;
                continue;
            }
            const ClipperLib::Paths left = Combine(stock, removed, ClipperLib::ctDifference);
            result.rapidInStock += Area(Combine(swept, left, ClipperLib::ctIntersection));
            continue;
        }
        ++result.feeds;
        result.gouge += Area(Combine(swept, m.finishing ? finishedPart : offsetPart,
                                     ClipperLib::ctIntersection));
        removed = Combine(removed, swept, ClipperLib::ctUnion);
    }
    result.residue = Area(Combine({grooveArea}, removed, ClipperLib::ctDifference));
    return result;
}

// ---- the grooves -------------------------------------------------------------------------

// A plain groove 8 wide and 3 deep with its top at height top.
Points Plain(double x, double top) { return {{x, top, 0}, {x, top - 3, 0}, {x - 8, top - 3, 0}, {x - 8, top, 0}}; }

GrooveCase External(const char* name, int method)
{
    GrooveCase c;
    c.name = name;
    c.profile = Plain(-10, 20);
    c.blankTop = 21;
    c.method = method;
    return c;
}

GrooveCase Internal(const char* name, int method)
{
    // The bore of radius 10 in the drawing is canonical height -10.
    GrooveCase c;
    c.name = name;
    c.type = CMachGroove::INTERNAL;
    c.profile = Plain(18, -10);
    c.blankTop = -9;
    c.method = method;
    return c;
}

GrooveCase Face(const char* name, int type, int method)
{
    // The face at Z 0 (right) or Z -40 (left), the groove between radii 12 and 20.
    GrooveCase c;
    c.name = name;
    c.type = type;
    c.profile = type == CMachGroove::RIGHT_FACE ? Plain(-12, 0) : Plain(20, 40);
    c.blankTop = type == CMachGroove::RIGHT_FACE ? 1 : 41;
    c.method = method;
    return c;
}

std::vector<GrooveCase> Cases()
{
    std::vector<GrooveCase> cases;
    const char* methods[] = {"plunge", "deep groove", "one way", "two way"};
    for (int method = 0; method < 4; ++method) {
        cases.push_back(External(methods[method], method));
        cases.push_back(Internal(methods[method], method));
        cases.push_back(Face(methods[method], CMachGroove::RIGHT_FACE, method));
        cases.push_back(Face(methods[method], CMachGroove::LEFT_FACE, method));
    }
    GrooveCase right = External("start right, right reference", 0);
    right.startLocation = 1;
    right.referenceCorner = 1;
    cases.push_back(right);
    GrooveCase front = External("front turret, nose radius", 0);
    front.turret = 0;
    front.noseRadius = 0.4;
    cases.push_back(front);
    GrooveCase chamfered = External("chamfered standard groove", 0);
    chamfered.profile = {{-10, 20, 0}, {-11, 19, 0}, {-11, 17, 0}, {-17, 17, 0}, {-17, 19, 0}, {-18, 20, 0}};
    cases.push_back(chamfered);
    GrooveCase slanted = External("slanted walls", 0);
    slanted.profile = {{-10, 20, 0}, {-11, 17, 0}, {-17, 17, 0}, {-18, 20, 0}};
    cases.push_back(slanted);
    GrooveCase narrow = External("narrow groove", 0);
    narrow.profile = {{-10, 20, 0}, {-10, 17, 0}, {-14.4, 17, 0}, {-14.4, 20, 0}};
    cases.push_back(narrow);
    GrooveCase v = External("V groove", 0);
    v.profile = {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}};
    v.unreachable = 4.5;  // below the height where the V is 3 wide
    cases.push_back(v);
    GrooveCase large = External("groove at radius 450", 0);
    large.profile = Plain(-10, 450);
    large.blankTop = 451;
    cases.push_back(large);
    GrooveCase shallow = External("deep groove at depth of cut 0", 1);
    cases.push_back(shallow);
    GrooveCase narrowInternal = Internal("narrow internal groove", 0);
    narrowInternal.profile = {{14.4, -10, 0}, {14.4, -13, 0}, {10, -13, 0}, {10, -10, 0}};
    narrowInternal.noseRadius = 0.2;
    cases.push_back(narrowInternal);
    return cases;
}

TEST(GroovingIndependentCheck, EveryTypeAndMethodCutsOffThePartThroughClearedStockLeavingNoResidue)
{
    for (const GrooveCase& c : Cases()) {
        const std::string label = std::string(c.name) + " type " + std::to_string(c.type);
        Job job(c);
        if (c.method == 1 && std::string(c.name).find("0") != std::string::npos)
            job.op.dDepthOfCut = 0.0;
        ASSERT_EQ(job.Generate(), 1) << label << (job.messages.texts.empty() ? "" : job.messages.texts[0]);
        EXPECT_TRUE(job.messages.texts.empty()) << label << ": " << job.messages.texts[0];
        const CheckResult r = Check(job);
        EXPECT_GT(r.feeds, 3) << label;
        EXPECT_LT(r.gouge, 1e-6) << label;
        EXPECT_LT(r.rapidInStock, 1e-6) << label;
        // A corner radius cannot reach into the groove's square bottom corners.
        const double corners = 2.0 * (1.0 - 3.14159265358979323846 / 4.0) * c.noseRadius * c.noseRadius;
        EXPECT_LT(r.residue, c.unreachable + corners + 2e-3) << label;
    }
}

TEST(GroovingToolpath, GoldenTraces)
{
    struct Golden {
        const char* file;
        GrooveCase c;
    };
    GrooveCase chamfered = External("chamfered", 2);
    chamfered.profile = {{-10, 20, 0}, {-11, 19, 0}, {-11, 17, 0}, {-17, 17, 0}, {-17, 19, 0}, {-18, 20, 0}};
    chamfered.noseRadius = 0.4;
    GrooveCase front = External("front", 0);
    front.turret = 0;
    front.noseRadius = 0.4;
    front.startLocation = 1;
    const Golden cases[] = {
        {"machining/turning/groove_external_plunge_front_r04.txt", front},
        {"machining/turning/groove_internal_deep.txt", Internal("internal", 1)},
        {"machining/turning/groove_face_two_way.txt", Face("face", CMachGroove::RIGHT_FACE, 3)},
        {"machining/turning/groove_chamfered_one_way_r04.txt", chamfered},
    };
    for (const Golden& g : cases) {
        SCOPED_TRACE(g.file);
        Job job(g.c);
        ASSERT_EQ(job.Generate(), 1);
        EXPECT_TRUE(tavotest::MatchesGoldenFile(TraceCLRecords(job.op.GetMainList()), g.file));
    }
}

// The feeds, rapids and feed-rate records of the main list after the approach.
std::vector<std::string> Steps(const CMachGroove& op)
{
    std::vector<std::string> out;
    const CCLRecordList& list = op.GetMainList();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CCLRecord* record = list.GetAt(i);
        if (record == nullptr)
            continue;
        const std::string line = TraceCLRecord(*record);
        if (record->GetType() == CL_RAPID || record->GetType() == CL_LINEAR || record->GetType() == CL_FEED_RATE)
            out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
}

TEST(GroovingToolpath, PlungesPeckByTheirSettings)
{
    // A groove exactly as wide as the tool, 3 deep: one plunge from 22 to 17.
    struct Case {
        const char* name;
        int method, pecking, firstPecking;
        double peck, firstPeck, firstFeedFactor;
        std::vector<std::string> steps;
    } cases[] = {
        {"pecking", 0, 1, 0, 1.5, 0.0, 1.0,
         {"rapid at X=-13 Y=22 abs", "feed F=0.08", "linear at X=-13 Y=20.5 abs",
          "rapid at X=-13 Y=21 abs", "linear at X=-13 Y=19 abs", "rapid at X=-13 Y=19.5 abs",
          "linear at X=-13 Y=17.5 abs", "rapid at X=-13 Y=18 abs", "linear at X=-13 Y=17 abs",
          "feed F=0.08", "rapid at X=-13 Y=22 abs"}},
        {"first plunge only, its own feed", 0, 0, 1, 0.0, 2.5, 0.5,
         {"rapid at X=-13 Y=22 abs", "feed F=0.04", "linear at X=-13 Y=19.5 abs",
          "rapid at X=-13 Y=20 abs", "linear at X=-13 Y=17 abs", "feed F=0.08", "rapid at X=-13 Y=22 abs"}},
        {"peck deeper than the plunge", 0, 1, 0, 6.0, 0.0, 1.0,
         {"rapid at X=-13 Y=22 abs", "feed F=0.08", "linear at X=-13 Y=17 abs", "feed F=0.08",
          "rapid at X=-13 Y=22 abs"}},
        {"deep groove never pecks", 1, 1, 1, 1.5, 1.0, 1.0,
         {"rapid at X=-13 Y=22 abs", "feed F=0.08", "linear at X=-13 Y=17 abs", "feed F=0.08",
          "rapid at X=-13 Y=22 abs"}},
    };
    for (const Case& c : cases) {
        GrooveCase g = External(c.name, c.method);
        g.profile = {{-10, 20, 0}, {-10, 17, 0}, {-13, 17, 0}, {-13, 20, 0}};
        g.allowance = 0.0;
        g.process = 0;
        Job job(g);
        job.op.bPeckingRequired = c.pecking;
        job.op.dDepthOfCut = c.peck;
        job.op.bFirstPlungePecking = c.firstPecking;
        job.op.dFirstPlungePeckDepth = c.firstPeck;
        job.op.dFirstPlungeFeedFactor = c.firstFeedFactor;
        ASSERT_EQ(job.Generate(), 1) << c.name;
        EXPECT_EQ(Steps(job.op), c.steps) << c.name;
    }
}

TEST(GroovingToolpath, UnmachinableProfilesAndPlungeSweepsWithoutMaterialFail)
{
    // A dovetail widens toward its bottom: no tool moving straight down cuts it.
    GrooveCase dovetail = External("dovetail", 0);
    dovetail.profile = {{-10, 20, 0}, {-9, 17, 0}, {-19, 17, 0}, {-18, 20, 0}};
    Job job(dovetail);
    EXPECT_EQ(job.Generate(), 0);
    EXPECT_EQ(job.op.GetMainList().GetCount(), 0u);
    ASSERT_EQ(job.messages.texts.size(), 1u);
    EXPECT_EQ(job.messages.texts[0], "The selected area is not suitable for grooving");
    EXPECT_EQ(job.op.nStartLocation, 0);  // the side mirroring undone

    // A path with a gap under the sweep finds no material there.
    Job sweep(External("gap", 0));
    sweep.op.SetName("Groove 2");
    sweep.op.dToolWidth = 3.0;
    sweep.op.dWidthOfCut = 0.8;
    platform::ScopedRecordingMessages shown;
    CContour path;
    path.AppendLineFromPoints({0, 10, 0}, {0, 5, 0});
    path.AppendLineFromPoints({0, 5, 0}, {1, 5, 0});
    path.AppendLineFromPoints({3, 5, 0}, {3, 10, 0});
    EXPECT_EQ(sweep.op.PlungeRoughing(path), 0);
    ASSERT_EQ(shown->texts().size(), 1u);
    EXPECT_NE(shown->texts()[0].find("Groove 2"), std::string::npos);
    EXPECT_NE(shown->texts()[0].find("1006"), std::string::npos);
}

TEST(GroovingProfile, TheToolPathProfileIsClosedOffWhereTheToolStopsFitting)
{
    struct Case {
        const char* name;
        Points profile;
        double width, noseRadius;
        int result;
        double bridge;  // height of the bottom member, NaN when unchanged
        std::size_t members;
    } cases[] = {
        {"V groove", {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}}, 3.0, 0.0, 1, 17.0, 3},
        {"V groove, tool wider than its top", {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}}, 7.0, 0.0, 0,
         std::nan(""), 2},
        {"full-radius tool", {{-10, 20, 0}, {-13, 14, 0}, {-16, 20, 0}}, 3.0, 1.5, 1, std::nan(""), 2},
        {"plain groove wider than the tool", {{-10, 20, 0}, {-10, 17, 0}, {-16, 17, 0}, {-16, 20, 0}}, 3.0,
         0.4, 1, 17.0, 3},
    };
    for (const Case& c : cases) {
        SetGeometryTolerance(0.001);
        CMachGroove op;
        op.ptFirstPick = c.profile.front();
        op.ptSecondPick = c.profile.back();
        op.dToolWidth = c.width;
        op.dToolNoseRadius = c.noseRadius;
        op.nProfileKind = 3;
        auto profile = turning_test::Chain(c.profile);
        ASSERT_EQ(op.TestGrooveProfile(*profile), 1) << c.name;
        EXPECT_EQ(op.BuildToolPathProfile(*profile), c.result) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(profile->GetMemberCount()), c.members) << c.name;
        if (!std::isnan(c.bridge)) {
            ASSERT_NE(op.pBottomEntity, nullptr) << c.name;
            rxyzcoord_record s{}, e{};
            op.pBottomEntity->GetStartPoint(s);
            op.pBottomEntity->GetEndPoint(e);
            EXPECT_NEAR(s.y, c.bridge, 1e-4) << c.name;
            EXPECT_NEAR(e.y, c.bridge, 1e-4) << c.name;
            EXPECT_GE(std::fabs(s.x - e.x), c.width - 2.0 * c.noseRadius - 1e-4) << c.name;
        }
    }

    // A groove exactly as wide as the tool: a chamfered base corner goes
    // with the bottom, a radius the tool's corner fits stays.
    CMachGroove op;
    op.nProfileKind = 1;
    op.dToolNoseRadius = 0.2;
    auto chamfered = turning_test::Chain({{-10, 20, 0}, {-10, 17.5, 0}, {-10.5, 17, 0}, {-12.5, 17, 0},
                                          {-13, 17.5, 0}, {-13, 20, 0}});
    ASSERT_EQ(op.BuildExactWidthProfile(*chamfered), 1);
    ASSERT_EQ(chamfered->GetMemberCount(), 3);
    rxyzcoord_record s{}, e{};
    op.pBottomEntity->GetStartPoint(s);
    op.pBottomEntity->GetEndPoint(e);
    EXPECT_DOUBLE_EQ(s.x, -10.0);
    EXPECT_DOUBLE_EQ(s.y, 17.5);
    EXPECT_DOUBLE_EQ(e.x, -13.0);
}

}  // namespace detail_groovingStrategiesTest
