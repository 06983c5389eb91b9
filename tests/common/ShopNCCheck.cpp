#include "common/ShopNCCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "common/QuietSimulationHost.h"
#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/drawing/CEntityList.h"
#include "job/NCAssignLists.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationStock.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/operations/CThreadFormSource.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSMCompensationType.h"
#include "machining/framework/operations/SimulationStepping.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "ncmode/CSyntaxStatus.h"
#include "ncmode/NCModeTestSupport.h"
#include "platform/base/MessageService.h"
#include "simulation/control/SimulationController.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

namespace shopcheck {

namespace detail_ShopNCCheck {

constexpr int kArcResolution = 72;
// How near an operation's passes come to a face it machines: a face with
// more stock over it than its allowance and this is another operation's.
constexpr double kReach = 0.6;

std::string Num(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", std::fabs(v) < 0.0005 ? 0.0 : v);
    return buf;
}

std::string Place(const Point& p)
{
    return "X" + Num(2.0 * p.r) + " Z" + Num(p.z);
}

struct Interval {
    double lo;
    double hi;
};
using Column = std::vector<Interval>;

// The intervals of the vertical line z inside the closed polygon (even-odd),
// folded onto r >= 0: a tool that reaches over the axis cuts the same
// section on the other side.
void Crossings(const Region& poly, const Point& at, double z, std::vector<double>& rs, Column& out)
{
    rs.clear();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a{poly[i].z + at.z, poly[i].r + at.r};
        const Point& pb = poly[(i + 1) % n];
        const Point b{pb.z + at.z, pb.r + at.r};
        if ((a.z <= z) == (b.z <= z))
            continue;
        rs.push_back(a.r + (z - a.z) * (b.r - a.r) / (b.z - a.z));
    }
    std::sort(rs.begin(), rs.end());
    out.clear();
    for (std::size_t i = 0; i + 1 < rs.size(); i += 2) {
        double lo = rs[i];
        double hi = rs[i + 1];
        if (hi <= 0.0) {
            const double t = -lo;
            lo = -hi;
            hi = t;
        } else if (lo < 0.0) {
            hi = std::max(hi, -lo);
            lo = 0.0;
        }
        if (hi > lo)
            out.push_back({lo, hi});
    }
}

void Normalise(Column& c)
{
    std::sort(c.begin(), c.end(), [](const Interval& a, const Interval& b) { return a.lo < b.lo; });
    Column merged;
    for (const Interval& i : c) {
        if (!merged.empty() && i.lo <= merged.back().hi)
            merged.back().hi = std::max(merged.back().hi, i.hi);
        else
            merged.push_back(i);
    }
    c.swap(merged);
}

void Subtract(Column& c, const Interval& cut)
{
    Column out;
    out.reserve(c.size() + 1);
    for (const Interval& i : c) {
        if (cut.hi <= i.lo || cut.lo >= i.hi) {
            out.push_back(i);
            continue;
        }
        if (cut.lo > i.lo)
            out.push_back({i.lo, cut.lo});
        if (cut.hi < i.hi)
            out.push_back({cut.hi, i.hi});
    }
    c.swap(out);
}

// The longest overlap of the interval with the column, and where it lies.
double Overlap(const Column& c, const Interval& with, Interval& where)
{
    double best = 0.0;
    for (const Interval& i : c) {
        const double lo = std::max(i.lo, with.lo);
        const double hi = std::min(i.hi, with.hi);
        if (hi - lo > best) {
            best = hi - lo;
            where = {lo, hi};
        }
    }
    return best;
}

bool Inside(const Column& c, double r)
{
    for (const Interval& i : c)
        if (r > i.lo && r < i.hi)
            return true;
    return false;
}

double DistanceToSegment(const Point& p, const Point& a, const Point& b)
{
    const double dz = b.z - a.z;
    const double dr = b.r - a.r;
    const double len2 = dz * dz + dr * dr;
    double t = len2 > 0.0 ? ((p.z - a.z) * dz + (p.r - a.r) * dr) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.z - (a.z + t * dz), p.r - (a.r + t * dr));
}

double DistanceToBoundary(const Region& poly, const Point& p)
{
    double best = 1e300;
    for (std::size_t i = 0; i < poly.size(); ++i)
        best = std::min(best, DistanceToSegment(p, poly[i], poly[(i + 1) % poly.size()]));
    return best;
}

// The half-plane in columns along z.
struct Grid {
    double z0 = 0.0;
    double dz = 0.02;
    int count = 0;
    double Centre(int i) const { return z0 + (i + 0.5) * dz; }
    int Index(double z) const { return static_cast<int>(std::floor((z - z0) / dz)); }
    std::vector<Column> Fill(const Region& region, double shrinkR, double shrinkZ) const
    {
        std::vector<Column> columns(static_cast<std::size_t>(count));
        std::vector<double> rs;
        Column a, b, c;
        for (int i = 0; i < count; ++i) {
            const double z = Centre(i);
            Crossings(region, {0.0, 0.0}, z, rs, a);
            if (shrinkZ > 0.0) {
                // Only what lies inside at both neighbours too.
                Crossings(region, {0.0, 0.0}, z - shrinkZ, rs, b);
                Crossings(region, {0.0, 0.0}, z + shrinkZ, rs, c);
                Column both;
                for (const Interval& x : a)
                    for (const Interval& y : b)
                        for (const Interval& w : c) {
                            const double lo = std::max({x.lo, y.lo, w.lo});
                            const double hi = std::min({x.hi, y.hi, w.hi});
                            if (hi > lo)
                                both.push_back({lo, hi});
                        }
                a.swap(both);
            }
            Column& out = columns[static_cast<std::size_t>(i)];
            for (const Interval& x : a) {
                // An interval that starts on the axis has no face there.
                const double lo = x.lo <= 1e-9 ? 0.0 : x.lo + shrinkR;
                if (x.hi - shrinkR > lo)
                    out.push_back({lo, x.hi - shrinkR});
            }
        }
        return columns;
    }
};

struct ToolShape {
    int number = 0;
    Region insert;
    Region holder;
    // The centre of the nose relative to the reference point the moves
    // give, for the moves the radius compensation made (nose centre paths).
    Point nose;
    double noseRadius = 0.0;
    // A tool on the axis (drill, tap, countersink): the profile does not
    // show the holes it makes, so only its holder is checked against the
    // part.
    bool holeTool = false;
};

Region RegionOf(const simulation::SectionPolygon& polygon)
{
    Region out;
    for (const simulation::SectionPoint& p : polygon)
        out.push_back({p.z, p.r});
    return out;
}

ToolShape ShapeOf(CToolData& tool, int number)
{
    ToolShape shape;
    shape.number = number;
    tool.DeleteOutline();
    tool.BuildOutline();
    const simulation::ToolCuttingShape cutting = simulation::CuttingShapeOfTool(tool, kArcResolution);
    shape.insert = RegionOf(cutting.insert);
    shape.holder = RegionOf(cutting.holder);
    // The nose: the outline's arc of the nose radius nearest the reference.
    const double radius = tool.GetOffsetValue();
    shape.noseRadius = radius;
    shape.holeTool = toolclass::IsRotating(tool.GetToolClass());
    double best = 1e300;
    for (const auto& entity : tool.GetOutline().Entities()) {
        if (entity == nullptr || entity->IsDeleted() != 0 || entity->GetType() != ENTITY_ARC)
            continue;
        rxyzcoord_record centre{0.0, 0.0, 0.0};
        entity->GetCentre(centre);
        const double arcRadius = static_cast<const CTavArc&>(*entity).GetRadius();
        if (std::fabs(arcRadius - radius) > 1e-3)
            continue;
        const Point c{centre.x - tool.dTipX, centre.y - tool.dTipY};
        const double d = std::hypot(c.z, c.r);
        if (d < best) {
            best = d;
            shape.nose = c;
        }
    }
    return shape;
}

struct FaultKey {
    int line;
    std::string kind;
    bool operator<(const FaultKey& o) const { return line != o.line ? line < o.line : kind < o.kind; }
};

struct FaultAcc {
    std::size_t order = 0;
    double depth = 0.0;
    Point at;
    std::string what;
};

// An operation as its comment starts it in the program.
struct OperationSpan {
    std::string name;
    int first = 0;  // its comment's line
    int last = 0;   // the line before the next operation's or tool change
};

class Sweeper {
public:
    Sweeper(const Input& input, const std::vector<std::string>& lines) : m_in(input), m_lines(lines)
    {
        double zmin = 1e300, zmax = -1e300;
        for (const Region* r : {&input.part, &input.stock})
            for (const Point& p : *r) {
                zmin = std::min(zmin, p.z);
                zmax = std::max(zmax, p.z);
            }
        m_grid.dz = input.cell;
        m_grid.z0 = zmin - 2.0;
        m_grid.count = static_cast<int>(std::ceil((zmax - zmin + 4.0) / input.cell));
        m_stock = m_grid.Fill(input.stock, 0.0, 0.0);
        m_part = m_grid.Fill(input.part, 0.0, 0.0);
        m_partDeep = m_grid.Fill(input.part, input.tolerance, input.tolerance);
        FindOperations();
    }

    void SetTool(const ToolShape* tool, const Point& at, const Point& toolChange)
    {
        EndMove();
        m_tool = tool;
        m_largestNose = std::max(m_largestNose, tool->noseRadius);
        m_firstMove = true;
        m_firstRecord = nullptr;
        // Named on the tool change's own block, which is marked after this.
        m_changeFault.clear();
        if (std::hypot(at.z - toolChange.z, at.r - toolChange.r) > m_in.tolerance) {
            m_changeFault = "T" + std::to_string(tool->number) + " changed at " + Place(at) +
                            ", not at the tool change position " + Place(toolChange);
            m_changeAt = at;
        }
    }

    int CurrentLine() const { return m_line; }

    void CompensationReversal(int line, const std::string& tool, int side, double back, double radius,
                              const Point& at)
    {
        Add(line, "compensation reversal",
            std::string(side == 0 ? "G41" : "G42") + ": " + tool + "'s nose (R" + Num(radius) +
                ") cannot follow the element ending at " + Place(at) + ": its offset runs " + Num(back) +
                " backwards, the element too short for the nose in an inside corner (a control stops with its "
                "interference alarm)",
            back, at);
    }

    void Line(int line)
    {
        m_line = line;
        // A block marked past an operation's span ends the span there, moved
        // or not: a G70 marks its own line before its pass, whose motions
        // mark the contour's lines before it.
        BeforeLine(m_line);
        if (!m_changeFault.empty())
            Add(m_line, "tool change", m_changeFault, 0.0, m_changeAt);
        m_changeFault.clear();
    }

    // A thread's passes cut below the profile's thread diameter by design:
    // only their holder is checked against the part.
    void Move(const void* record, Point from, Point to, bool rapid, bool thread)
    {
        ++m_moves;
        if (m_tool == nullptr)
            return;
        if (m_firstMove && m_firstRecord != nullptr && record != m_firstRecord)
            EndMove();
        const bool first = m_firstMove;
        if (first)
            m_firstRecord = record;
        BeforeLine(m_line);
        // A feed in steps: the holder follows the insert into what the
        // insert has cut, and only what is left of the stock is the holder's.
        const double length = std::hypot(to.z - from.z, to.r - from.r);
        const int steps = rapid || first || m_tool->holder.empty() ? 1 : std::max(1, static_cast<int>(length / 2.0));
        Point a = from;
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const Point b{from.z + t * (to.z - from.z), from.r + t * (to.r - from.r)};
            for (int holder = 0; holder < 2; ++holder) {
                m_cuts.clear();
                m_stockHit = {};
                m_thread = (thread || m_tool->holeTool) && holder == 0;
                Sweep(holder != 0 ? m_tool->holder : m_tool->insert, a, b, holder != 0, rapid, first && k == 1);
                m_thread = false;
                ReportStockHit(holder != 0, rapid, first);
                for (const auto& cut : m_cuts)
                    Subtract(m_stock[static_cast<std::size_t>(cut.first)], cut.second);
            }
            a = b;
        }
        m_last = to;
    }

    // Stock met where none may be, over more than one column.
    struct StockHit {
        double depth = 0.0;
        double zmin = 1e300;
        double zmax = -1e300;
        Point at;
    };

    void ReportStockHit(bool holder, bool rapid, bool first)
    {
        const StockHit& h = m_stockHit;
        if (h.depth <= m_in.tolerance || h.zmax - h.zmin < m_grid.dz * 0.5)
            return;
        const std::string who = "T" + std::to_string(m_tool->number) + (holder ? " holder" : " insert");
        const std::string size = Num(h.depth) + " (radially) over Z" + Num(h.zmax) + " to Z" + Num(h.zmin) + " at " +
                                 Place(h.at);
        if (first)
            Add(m_line, "first move through stock",
                "the first move after the tool change goes through stock not yet cut: " + who + " " + size, h.depth,
                h.at);
        else
            Add(m_line, rapid ? "rapid through stock" : "holder through stock",
                std::string(rapid ? "rapid" : "feed move") + " through stock not yet cut: " + who + " " + size,
                h.depth, h.at);
    }

    void Finish()
    {
        EndMove();
        BeforeLine(static_cast<int>(m_lines.size()) + 1);
        if (m_in.finalTolerance < 0.0)
            return;
        // Every face of the part, inside and out, at its size once the
        // program has run.
        PendingCheck whole;
        whole.check.zFrom = -1e300;
        whole.check.zTo = 1e300;
        whole.check.finishing = true;
        whole.check.tolerance = m_in.finalTolerance;
        whole.span.name = "the program's end";
        whole.span.last = static_cast<int>(m_lines.size());
        whole.nose = m_largestNose;
        whole.whole = true;
        MeasureSizes(whole);
    }

    long Moves() const { return m_moves; }

    std::vector<Fault> Faults() const
    {
        std::vector<std::pair<std::size_t, Fault>> ordered;
        for (const auto& [key, acc] : m_faults) {
            Fault f;
            f.line = key.line;
            f.block = key.line >= 1 && key.line <= static_cast<int>(m_lines.size())
                          ? m_lines[static_cast<std::size_t>(key.line - 1)]
                          : std::string();
            f.text = acc.what;
            ordered.push_back({acc.order, f});
        }
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Fault> out;
        for (auto& o : ordered)
            out.push_back(std::move(o.second));
        return out;
    }

private:
    void EndMove()
    {
        if (!m_firstMove || m_firstRecord == nullptr)
            return;
        m_firstMove = false;
        // Where the first move ends the tool stands clear of the stock.
        if (m_tool == nullptr)
            return;
        double deepest = 0.0;
        Point at;
        std::vector<double> rs;
        Column c;
        for (const Region* poly : {&m_tool->insert, &m_tool->holder}) {
            if (poly->empty())
                continue;
            double zmin = 1e300, zmax = -1e300;
            for (const Point& p : *poly) {
                zmin = std::min(zmin, p.z + m_last.z);
                zmax = std::max(zmax, p.z + m_last.z);
            }
            const int i0 = std::max(0, m_grid.Index(zmin));
            const int i1 = std::min(m_grid.count - 1, m_grid.Index(zmax));
            for (int i = i0; i <= i1; ++i) {
                Crossings(*poly, m_last, m_grid.Centre(i), rs, c);
                for (const Interval& x : c) {
                    Interval where{};
                    const double d = Overlap(m_stock[static_cast<std::size_t>(i)], x, where);
                    if (d > deepest) {
                        deepest = d;
                        at = {m_grid.Centre(i), 0.5 * (where.lo + where.hi)};
                    }
                }
            }
        }
        if (deepest > m_in.tolerance)
            Add(m_line, "first move ends in stock",
                "the first move after the tool change ends with T" + std::to_string(m_tool->number) + " " +
                    Num(deepest) + " into the stock at " + Place(at),
                deepest, at);
    }

    void Add(int line, const std::string& kind, const std::string& what, double depth, const Point& at)
    {
        FaultAcc& acc = m_faults[{line, kind}];
        if (acc.what.empty())
            acc.order = m_order++;
        if (acc.what.empty() || depth > acc.depth) {
            acc.depth = depth;
            acc.at = at;
            acc.what = what;
        }
    }

    // The outline at `to` (and at `from` for the first move after a tool
    // change) and each of its edges moved from `from` to `to`.
    void Sweep(const Region& poly, const Point& from, const Point& to, bool holder, bool rapid, bool first)
    {
        if (poly.empty())
            return;
        // The outline where the move ends lies in its start's outline or was
        // crossed by one of its edges.
        if (first)
            Piece(poly, from, holder, rapid, first);
        const double dz = to.z - from.z;
        const double dr = to.r - from.r;
        if (std::hypot(dz, dr) < 1e-9)
            return;
        Region quad(4);
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point& a = poly[i];
            const Point& b = poly[(i + 1) % poly.size()];
            const double cross = (b.z - a.z) * dr - (b.r - a.r) * dz;
            if (std::fabs(cross) < 1e-12)
                continue;
            quad[0] = {a.z + from.z, a.r + from.r};
            quad[1] = {b.z + from.z, b.r + from.r};
            quad[2] = {b.z + to.z, b.r + to.r};
            quad[3] = {a.z + to.z, a.r + to.r};
            Piece(quad, {0.0, 0.0}, holder, rapid, first);
        }
    }

    void Piece(const Region& poly, const Point& at, bool holder, bool rapid, bool first)
    {
        double zmin = 1e300, zmax = -1e300;
        for (const Point& p : poly) {
            zmin = std::min(zmin, p.z + at.z);
            zmax = std::max(zmax, p.z + at.z);
        }
        const int i0 = std::max(0, m_grid.Index(zmin));
        const int i1 = std::min(m_grid.count - 1, m_grid.Index(zmax));
        const std::string who = "T" + std::to_string(m_tool->number) + (holder ? " holder" : " insert");
        for (int i = i0; i <= i1; ++i) {
            const double z = m_grid.Centre(i);
            if (z < zmin || z > zmax)
                continue;
            Crossings(poly, at, z, m_rs, m_col);
            const std::size_t ci = static_cast<std::size_t>(i);
            for (const Interval& x : m_col) {
                Interval where{};
                if (!m_thread && Overlap(m_partDeep[ci], x, where) > 0.0) {
                    // How deep: the farthest of the overlap's points from the part's outline.
                    double depth = 0.0;
                    Point deepest{z, where.lo};
                    Interval raw{};
                    Overlap(m_part[ci], x, raw);
                    for (double r : {raw.lo, 0.5 * (raw.lo + raw.hi), raw.hi, where.lo, where.hi}) {
                        const double d = DistanceToBoundary(m_in.part, {z, r});
                        if (d > depth) {
                            depth = d;
                            deepest = {z, r};
                        }
                    }
                    if (depth > m_in.tolerance)
                        Add(m_line, "part",
                            std::string(rapid ? "rapid" : "move") + " into the part: " + who + " " + Num(depth) +
                                " deep at " + Place(deepest),
                            depth, deepest);
                }
                if (rapid || holder || first) {
                    const double d = Overlap(m_stock[ci], x, where);
                    if (d > m_in.tolerance) {
                        StockHit& h = m_stockHit;
                        h.zmin = std::min(h.zmin, z);
                        h.zmax = std::max(h.zmax, z);
                        if (d > h.depth) {
                            h.depth = d;
                            h.at = {z, 0.5 * (where.lo + where.hi)};
                        }
                    }
                }
                m_cuts.push_back({i, x});
            }
        }
    }

    // ---- sizes at the end of operations ------------------------------------------------
    static std::string Trim(const std::string& s)
    {
        const auto b = s.find_first_not_of(" \t\r");
        const auto e = s.find_last_not_of(" \t\r");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    }

    void FindOperations()
    {
        static const std::regex comment(R"(^N?\d*\s*\(([^)]*)\)\s*$)");
        static const std::regex toolChange(R"(\bT\d{2,4}\b)");
        std::vector<OperationSpan> spans;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const std::string line = Trim(m_lines[i]);
            std::smatch m;
            const int number = static_cast<int>(i) + 1;
            const bool isComment = std::regex_match(line, m, comment);
            const bool isChange = std::regex_search(line, toolChange);
            if ((isComment || isChange || line == "%" || line.rfind("M30", 0) != std::string::npos) &&
                !spans.empty() && spans.back().last == 0)
                spans.back().last = number - 1;
            if (isComment)
                spans.push_back({m[1].str(), number, 0});
        }
        if (!spans.empty() && spans.back().last == 0)
            spans.back().last = static_cast<int>(m_lines.size());
        for (const SizeCheck& check : m_in.sizes) {
            bool found = false;
            for (OperationSpan span : spans)
                if (span.name.find(check.operation) != std::string::npos) {
                    if (!check.endsBefore.empty())
                        for (int l = span.first; l <= span.last; ++l)
                            if (m_lines[static_cast<std::size_t>(l - 1)].find(check.endsBefore) != std::string::npos) {
                                span.last = l - 1;
                                break;
                            }
                    m_checks.push_back({check, span, {}, false, false, 0.0, false, nullptr});
                    found = true;
                    break;
                }
            if (!found)
                Add(0, "size " + check.operation, "no operation \"" + check.operation + "\" in the program", 0.0, {});
        }
    }

    struct PendingCheck {
        SizeCheck check;
        OperationSpan span;
        std::vector<Column> before;
        bool started = false;
        bool done = false;
        // The largest nose of the tools that ran it.
        double nose = 0.0;
        // Every face on both sides, all of them reached.
        bool whole = false;
        // The last tool that ran it.
        const ToolShape* tool = nullptr;
    };

    // Operations that start or end before this line.
    void BeforeLine(int line)
    {
        for (PendingCheck& p : m_checks) {
            if (!p.started && line >= p.span.first) {
                p.before = m_stock;
                p.started = true;
            }
            if (p.started && !p.done && line <= p.span.last && m_tool != nullptr) {
                p.nose = std::max(p.nose, m_tool->noseRadius);
                p.tool = m_tool;
            }
            if (p.started && !p.done && line > p.span.last) {
                p.done = true;
                MeasureSizes(p);
            }
        }
    }

    bool InStock(const std::vector<Column>& stock, const Point& p) const
    {
        const int i = m_grid.Index(p.z);
        if (i < 0 || i >= m_grid.count)
            return false;
        return Inside(stock[static_cast<std::size_t>(i)], p.r);
    }

    bool InPart(const Point& p) const
    {
        const int i = m_grid.Index(p.z);
        if (i < 0 || i >= m_grid.count)
            return false;
        return Inside(m_part[static_cast<std::size_t>(i)], p.r);
    }

    // The stock over the part from p outward along n, up to `limit`.
    double Thickness(const std::vector<Column>& stock, const Point& p, const Point& n, double limit) const
    {
        const double step = 0.005;
        double t = 0.002;
        while (t < limit && InStock(stock, {p.z + n.z * t, p.r + n.r * t}))
            t += step;
        return std::max(0.0, t - 0.002);
    }

    void MeasureSizes(const PendingCheck& p)
    {
        const SizeCheck& c = p.check;
        const Region& part = m_in.part;
        const std::size_t n = part.size();
        if (n < 3)
            return;
        double area = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const Point& a = part[i];
            const Point& b = part[(i + 1) % n];
            area += a.z * b.r - b.z * a.r;
        }
        const double sign = area > 0.0 ? 1.0 : -1.0;
        // The corners: where the outline turns by more than 20 degrees.
        std::vector<Point> corners;
        for (std::size_t i = 0; i < n; ++i) {
            const Point& a = part[(i + n - 1) % n];
            const Point& b = part[i];
            const Point& d = part[(i + 1) % n];
            const double a1 = std::atan2(b.r - a.r, b.z - a.z);
            const double a2 = std::atan2(d.r - b.r, d.z - b.z);
            double turn = std::fabs(a2 - a1);
            if (turn > M_PI)
                turn = 2 * M_PI - turn;
            if (turn > 20.0 * M_PI / 180.0)
                corners.push_back(b);
        }
        const double zlo = std::min(c.zFrom, c.zTo);
        const double zhi = std::max(c.zFrom, c.zTo);
        // A nose rounds every inner corner by its radius.
        const double nose = p.nose;
        const double margin = std::max(c.allowanceX, c.allowanceZ) + nose + 0.15;
        const std::string label = p.whole ? "at the program's end: " : "after \"" + p.span.name + "\": ";
        // The faces run from corner to corner; the closing edge (the
        // profile's end back to its start) is none.
        struct Worst {
            double off = 0.0;
            double kept = 0.0;
            double expected = 0.0;
            bool radial = false;
            Point at;
            // How much of the face is off its size.
            double length = 0.0;
        } worst;
        int face = 0;
        // Where the passes bridged an undercut and met a wall, the nose
        // rounds that corner too: a stretch no longer than the nose is no
        // fault of the face.
        const auto report = [&] {
            if (worst.off > 0.0 && worst.length > p.nose + 0.15) {
                const std::string kept =
                    worst.kept >= worst.expected + 2.0 - 1e-6 ? "more than " + Num(worst.kept) : Num(worst.kept);
                Add(p.span.last, "size " + p.span.name + " " + std::to_string(face),
                    label + "the " + (worst.radial ? "diameter" : "face") + " at " + Place(worst.at) + " keeps " +
                        kept + " over the part where " +
                        (c.finishing ? std::string("it is finished (0)") : "its allowance is " + Num(worst.expected)),
                    worst.off, worst.at);
            }
            worst = Worst{};
        };
        const double low = std::min(c.allowanceX, c.allowanceZ);
        const double high = std::max(c.allowanceX, c.allowanceZ);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Point& a = part[i];
            const Point& b = part[i + 1];
            for (const Point& k : corners)
                if (k.z == a.z && k.r == a.r) {
                    report();
                    ++face;
                    break;
                }
            const double len = std::hypot(b.z - a.z, b.r - a.r);
            if (len < 1e-9 || (a.r < 1e-6 && b.r < 1e-6))
                continue;
            // The outward normal.
            const Point normal{sign * (b.r - a.r) / len, -sign * (b.z - a.z) / len};
            const bool radial = std::fabs(normal.r) >= std::fabs(normal.z);
            // The roughing's profile is the part offset by the smaller
            // allowance and moved along the axis of the larger by their
            // difference.
            const double expected =
                low + (c.allowanceX >= c.allowanceZ ? std::fabs(normal.r) : std::fabs(normal.z)) * (high - low);
            const int samples = std::max(1, static_cast<int>(len / 0.1));
            const double spacing = len / samples;
            for (int s = 0; s <= samples; ++s) {
                const double t = static_cast<double>(s) / samples;
                const Point q{a.z + t * (b.z - a.z), a.r + t * (b.r - a.r)};
                // A face across the axis where the area ends is the
                // neighbour's (the front face beside a turning that starts
                // at its edge).
                if (q.z < zlo - 1e-9 || q.z > zhi + 1e-9 ||
                    (!radial && (std::fabs(q.z - zlo) < 1e-6 || std::fabs(q.z - zhi) < 1e-6)))
                    continue;
                bool nearCorner = false;
                for (const Point& k : corners)
                    nearCorner = nearCorner || std::hypot(k.z - q.z, k.r - q.r) < margin;
                if (nearCorner)
                    continue;
                // Which side: a face of the bore has the part above it.
                const Point air{q.z + normal.z * 0.01, q.r + normal.r * 0.01};
                bool enclosed = false;
                for (double r = air.r + 0.05; r < air.r + 500.0 && !enclosed; r += 0.05)
                    enclosed = InPart({air.z, r});
                if (!p.whole && enclosed != c.inside)
                    continue;
                const double limit = expected + 2.0;
                const double now = Thickness(m_stock, q, normal, limit);
                // A face the roughing's passes stayed well away from is
                // another operation's (an undercut, a groove).
                if (!p.whole && !c.finishing && now > expected + kReach)
                    continue;
                if (!c.finishing) {
                    const double was = Thickness(p.before, q, normal, limit);
                    if (was - now < 0.005)
                        continue;
                }
                const double off = std::fabs(now - expected);
                if (off <= c.tolerance)
                    continue;
                // Nor is a face its tool cannot touch without entering the
                // part elsewhere (the wall of a relief behind a shoulder).
                if (!p.whole && p.tool != nullptr && !Reachable(*p.tool, q, normal, expected))
                    continue;
                worst.length += spacing;
                if (off > worst.off) {
                    const double length = worst.length;
                    worst = {off, now, expected, radial, q, length};
                }
            }
        }
        report();
    }

    // The tool with its nose on the face's allowance: clear of the part.
    bool Reachable(const ToolShape& tool, const Point& q, const Point& normal, double allowance)
    {
        const double d = allowance + tool.noseRadius;
        const Point at{q.z + normal.z * d - tool.nose.z, q.r + normal.r * d - tool.nose.r};
        for (const Region* poly : {&tool.insert, &tool.holder}) {
            if (poly->empty())
                continue;
            double zmin = 1e300, zmax = -1e300;
            for (const Point& v : *poly) {
                zmin = std::min(zmin, v.z + at.z);
                zmax = std::max(zmax, v.z + at.z);
            }
            const int i0 = std::max(0, m_grid.Index(zmin));
            const int i1 = std::min(m_grid.count - 1, m_grid.Index(zmax));
            for (int i = i0; i <= i1; ++i) {
                Crossings(*poly, at, m_grid.Centre(i), m_rs, m_col);
                for (const Interval& x : m_col) {
                    Interval where{};
                    if (Overlap(m_partDeep[static_cast<std::size_t>(i)], x, where) > 0.0)
                        return false;
                }
            }
        }
        return true;
    }

    const Input& m_in;
    const std::vector<std::string>& m_lines;
    Grid m_grid;
    std::vector<Column> m_stock;
    std::vector<Column> m_part;
    std::vector<Column> m_partDeep;
    const ToolShape* m_tool = nullptr;
    double m_largestNose = 0.0;
    std::string m_changeFault;
    Point m_changeAt;
    bool m_thread = false;
    bool m_firstMove = false;
    const void* m_firstRecord = nullptr;
    Point m_last;
    int m_line = 0;
    long m_moves = 0;
    std::map<FaultKey, FaultAcc> m_faults;
    std::size_t m_order = 0;
    std::vector<std::pair<int, Interval>> m_cuts;
    StockHit m_stockHit;
    std::vector<double> m_rs;
    Column m_col;
    std::vector<PendingCheck> m_checks;
};

// ---- reading the program back ----------------------------------------------------------------

// The document the reader fills: the NC program mode tests' own, whose
// 128 tool and offset rows the program's T numbers are assigned in.
using Document = ncmodetest::Document;

class SyntaxHost : public CNCSyntaxHost {
public:
    SyntaxHost(Document& doc, std::string working, std::string text)
        : m_doc(doc), m_working(std::move(working)), m_text(std::move(text))
    {
    }
    std::string ProgramFolder() override { return tavotest::BinDir().string(); }
    std::string WorkingFolder() override { return m_working; }
    std::string ProgramText() override { return m_text; }
    std::string MachineDataName() override { return "FanucLathe.tfg"; }
    int BlockSkip() override { return 0; }
    int ImplementCRC() override { return 0; }
    void LoadErrorList() override { m_doc.status.LoadErrorFile(m_working); }
    void ReadInterpretedProgram() override
    {
        CNCSimFile reader;
        readResult = reader.ReadSimulationFile(m_working, m_doc.target, m_doc.host, m_doc.status);
    }
    int readResult = -1;

private:
    Document& m_doc;
    std::string m_working;
    std::string m_text;
};

// The moves under G41/G42 are the path the nose touches; the tool's nose
// centre keeps its radius to the side of it, as the control computes it:
// along each element offset, where two offsets meet inside a corner at their
// (extended) crossing, round an outside corner on an arc about it; the first
// move of a stretch ends offset square to the next element, and the move
// after the stretch starts where the tip stands then.
struct CompensatedMove {
    const void* record;
    Point from;
    Point to;
    bool rapid;
    int line;
    int side;  // 0 left (G41), 1 right (G42) of the direction
};

// An element whose offset the control would run backwards: its offset
// starts (where it meets the element before it in an inside corner) beyond
// where it ends (its own end, or where it meets the next element). A control
// stops there with its interference alarm; one that does not check cuts
// back along it with the nose.
struct Reversal {
    int line = 0;
    int side = 0;
    double back = 0.0;
    Point at;
};

std::vector<CompensatedMove> NoseCentrePath(const std::vector<CompensatedMove>& moves, double radius,
                                            const Point& nose, std::vector<Reversal>& reversals)
{
    // The arcs come in chords: a concave arc wider than the nose has none
    // that runs back by more than a chord's rounding.
    constexpr double kBack = 1e-3;
    std::vector<CompensatedMove> path;
    std::vector<CompensatedMove> segments;
    for (const CompensatedMove& m : moves)
        if (std::hypot(m.to.z - m.from.z, m.to.r - m.from.r) > 1e-9)
            segments.push_back(m);
    if (segments.empty())
        return path;
    const auto direction = [](const CompensatedMove& m) {
        const double len = std::hypot(m.to.z - m.from.z, m.to.r - m.from.r);
        return Point{(m.to.z - m.from.z) / len, (m.to.r - m.from.r) / len};
    };
    const auto normal = [radius](const Point& d, int side) {
        return side == 0 ? Point{-d.r * radius, d.z * radius} : Point{d.r * radius, -d.z * radius};
    };
    const auto add = [](const Point& a, const Point& b) { return Point{a.z + b.z, a.r + b.r}; };
    const std::size_t n = segments.size();
    // The nose centre where the tip stands at the stretch's start.
    Point at = add(segments[0].from, nose);
    // Where the offset of the element being walked begins: the crossing with
    // the offset before it in an inside corner, else its own offset start.
    Point begins = at;
    const auto emit = [&path, &at](const CompensatedMove& source, const Point& to) {
        CompensatedMove m = source;
        m.from = at;
        m.to = to;
        path.push_back(m);
        at = to;
    };
    // An arc comes as the chords of one block, its last often a sliver that
    // a corner after it swallows: the offset of the block as a whole must
    // run forwards.
    std::vector<std::pair<const void*, Reversal>> blocks;
    const auto reversed = [&blocks](const CompensatedMove& s, const Point& d, const Point& from,
                                    const Point& to) {
        const double along = (to.z - from.z) * d.z + (to.r - from.r) * d.r;
        if (blocks.empty() || blocks.back().first != s.record)
            blocks.push_back({s.record, Reversal{s.line, s.side, 0.0, s.to}});
        blocks.back().second.back -= along;
        blocks.back().second.at = s.to;
    };
    for (std::size_t k = 0; k < n; ++k) {
        const CompensatedMove& s = segments[k];
        const Point d = direction(s);
        const Point off = normal(d, s.side);
        if (k + 1 == n) {
            if (k > 0)
                reversed(s, d, begins, add(s.to, off));
            emit(s, add(s.to, off));
            break;
        }
        const Point d2 = direction(segments[k + 1]);
        const Point off2 = normal(d2, segments[k + 1].side);
        if (k == 0) {
            // The start-up: square to the next element at its start.
            emit(s, add(s.to, off2));
            begins = add(s.to, off2);
            continue;
        }
        const double turn = d.z * d2.r - d.r * d2.z;
        const bool inside = s.side == 0 ? turn > 1e-9 : turn < -1e-9;
        if (inside) {
            // The offset lines' crossing.
            const Point a1 = add(s.to, off);
            const Point a2 = add(s.to, off2);
            const double t = ((a2.z - a1.z) * d2.r - (a2.r - a1.r) * d2.z) / turn;
            if (std::fabs(t) < 50.0 * radius) {
                const Point cross{a1.z + t * d.z, a1.r + t * d.r};
                reversed(s, d, begins, cross);
                // The nose is not moved back along it: the rest of the
                // check goes on as if the control passed over it.
                if ((cross.z - at.z) * d.z + (cross.r - at.r) * d.r > 0.0)
                    emit(s, cross);
                begins = cross;
                continue;
            }
        }
        const Point end = add(s.to, off);
        reversed(s, d, begins, end);
        begins = add(s.to, off2);
        const bool back = (end.z - at.z) * d.z + (end.r - at.r) * d.r < 0.0;
        if (!back)
            emit(s, end);
        if (std::fabs(turn) > 1e-9 || d.z * d2.z + d.r * d2.r < 0.0) {
            // Round the corner about its point.
            const double a0 = back ? std::atan2(at.r - s.to.r, at.z - s.to.z) : std::atan2(off.r, off.z);
            double sweep = std::atan2(off2.r, off2.z) - a0;
            while (sweep > M_PI)
                sweep -= 2.0 * M_PI;
            while (sweep < -M_PI)
                sweep += 2.0 * M_PI;
            const int steps = std::max(1, static_cast<int>(std::fabs(sweep) / (M_PI / 36.0)));
            for (int i = 1; i <= steps; ++i) {
                const double a = a0 + sweep * i / steps;
                emit(s, {s.to.z + radius * std::cos(a), s.to.r + radius * std::sin(a)});
            }
        }
    }
    for (const auto& block : blocks)
        if (block.second.back > kBack)
            reversals.push_back(block.second);
    return path;
}

class Walk : public QuietSimulationHost {
public:
    Walk(Sweeper& sweeper, std::map<const CToolData*, ToolShape>& shapes, const std::map<const void*, int>& sides,
         const std::set<const void*>& threads, Point toolChange)
        : m_sweeper(sweeper), m_shapes(shapes), m_sides(sides), m_threads(threads), m_toolChange(toolChange)
    {
    }
    int GetArcResolution() const override { return kArcResolution; }
    void HighlightNCLine(int line) override { m_sweeper.Line(line + 1); }
    void DrawToolAt(const rxyzcoord_record& p) override { m_at = {p.x, p.y}; }
    void ToolChanged(CToolData* tool, int) override
    {
        if (tool == nullptr)
            return;
        Flush();
        // The reader gives each tool change a copy of the tool assigned to
        // its T number.
        auto found = m_shapes.find(tool);
        if (found == m_shapes.end())
            found = m_shapes.emplace(tool, ShapeOf(*tool, tool->nProgramToolNumber)).first;
        m_shape = &found->second;
        m_sweeper.SetTool(m_shape, m_at, m_toolChange);
    }
    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const SimulatedMotion& m = motions[i];
            const bool rapid = m.kind == CL_RAPID || m.kind == CL_TOOL_CHANGE_MOTION;
            const auto side = m_sides.find(m.record);
            if (side != m_sides.end() && m_shape != nullptr && m_shape->noseRadius > 0.0) {
                m_stretch.push_back({m.record, {m.from.x, m.from.y}, {m.to.x, m.to.y}, rapid, m_sweeper.CurrentLine(),
                                     side->second});
                m_at = {m.to.x, m.to.y};
                continue;
            }
            Flush();
            m_sweeper.Move(m.record, {m.from.x, m.from.y}, {m.to.x, m.to.y}, rapid,
                           m.kind == CL_THREAD_MOTION || m_threads.count(m.record) != 0);
            m_at = {m.to.x, m.to.y};
        }
    }
    // The stretch under compensation so far, machined.
    void Flush()
    {
        if (m_stretch.empty())
            return;
        const int line = m_sweeper.CurrentLine();
        const Point tip{-m_shape->nose.z, -m_shape->nose.r};
        std::vector<Reversal> reversals;
        const std::vector<CompensatedMove> path =
            NoseCentrePath(m_stretch, m_shape->noseRadius, m_shape->nose, reversals);
        for (const Reversal& r : reversals)
            m_sweeper.CompensationReversal(r.line, "T" + std::to_string(m_shape->number), r.side, r.back,
                                           m_shape->noseRadius, r.at);
        Point end = m_stretch.back().to;
        for (const CompensatedMove& m : path) {
            m_sweeper.Line(m.line);
            m_sweeper.Move(m.record, {m.from.z + tip.z, m.from.r + tip.r}, {m.to.z + tip.z, m.to.r + tip.r}, m.rapid,
                           false);
        }
        if (!path.empty()) {
            // From the offset end to where the program leaves the tip.
            const CompensatedMove& last = path.back();
            m_sweeper.Move(last.record, {last.to.z + tip.z, last.to.r + tip.r}, end, last.rapid, false);
        }
        m_sweeper.Line(line);
        m_stretch.clear();
    }

private:
    Sweeper& m_sweeper;
    std::map<const CToolData*, ToolShape>& m_shapes;
    const std::map<const void*, int>& m_sides;
    const std::set<const void*>& m_threads;
    Point m_toolChange;
    Point m_at;
    const ToolShape* m_shape = nullptr;
    std::vector<CompensatedMove> m_stretch;
};


// ---- the spindle as the control runs it ---------------------------------------------

struct NCWord {
    char letter;
    double value;
};

std::vector<NCWord> WordsOf(const std::string& line)
{
    std::vector<NCWord> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '(') {
            const std::size_t end = line.find(')', i);
            i = end == std::string::npos ? line.size() : end + 1;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < line.size() && (std::isdigit(static_cast<unsigned char>(line[j])) || line[j] == '.' ||
                                   line[j] == '-' || line[j] == '+'))
            ++j;
        const std::string number = line.substr(i + 1, j - i - 1);
        words.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))),
                         number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr)});
        i = j;
    }
    return words;
}

bool HasCode(const std::vector<NCWord>& words, char letter, int code)
{
    for (const NCWord& w : words)
        if (w.letter == letter && std::fabs(w.value - code) < 1e-9)
            return true;
    return false;
}

const NCWord* FindWord(const std::vector<NCWord>& words, char letter)
{
    for (const NCWord& w : words)
        if (w.letter == letter)
            return &w;
    return nullptr;
}

// The program read block by block as the control runs it, the spindle's
// state followed: stopped at the start, turning after M03 or M04 with an S
// above 0 in force (a G50's S is the limit, no speed), stopped by M05, by
// S0 and at the program's end. A tool change leaves it as it is. A called
// subprogram runs in the caller's state and hands its own back.
class SpindleWatch {
public:
    explicit SpindleWatch(const std::vector<std::string>& lines) : m_lines(lines)
    {
        bool mainSeen = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!IsProgramStart(WordsOf(lines[i])))
                continue;
            if (mainSeen && m_mainEnd == 0)
                m_mainEnd = i;
            if (mainSeen)
                m_bodies.emplace(std::lround(WordsOf(lines[i])[0].value), i + 1);
            mainSeen = true;
        }
        if (m_mainEnd == 0)
            m_mainEnd = lines.size();
    }

    std::vector<Fault> Run()
    {
        Walk(0, m_mainEnd, 0);
        return m_faults;
    }

private:
    static bool IsProgramStart(const std::vector<NCWord>& words)
    {
        return words.size() == 1 && words[0].letter == 'O';
    }

    // The lines from index `from` on up to `to`, or to the body's M99.
    void Walk(std::size_t from, std::size_t to, int depth)
    {
        for (std::size_t i = from; i < to && i < m_lines.size(); ++i) {
            const std::vector<NCWord> words = WordsOf(m_lines[i]);
            if (depth > 0 && IsProgramStart(words))
                return;
            const int line = static_cast<int>(i) + 1;
            Block(line, words, depth);
            Call(line, words, depth);
            if (HasCode(words, 'M', 99) && depth > 0)
                return;
            if (HasCode(words, 'M', 30) || HasCode(words, 'M', 2))
                Stop(line, "the program's end");
        }
    }

    void Stop(int line, const std::string& by)
    {
        m_turning = false;
        m_stopped = "stopped by " + by + " on line " + std::to_string(line);
    }

    void Block(int line, const std::vector<NCWord>& words, int depth)
    {
        // The block's spindle words act before its motion.
        if (const NCWord* s = FindWord(words, 'S'); s != nullptr && !HasCode(words, 'G', 50))
            m_speed = s->value;
        if (HasCode(words, 'M', 3) || HasCode(words, 'M', 4)) {
            m_turning = true;
            m_stopped.clear();
        }
        if (HasCode(words, 'M', 5))
            Stop(line, "M05");
        const bool axis = FindWord(words, 'X') != nullptr || FindWord(words, 'Z') != nullptr ||
                          FindWord(words, 'U') != nullptr || FindWord(words, 'W') != nullptr;
        // A reference return, a coordinate setting and a dwell cut nothing.
        if (HasCode(words, 'G', 28) || HasCode(words, 'G', 4) || (HasCode(words, 'G', 50) && axis))
            return;
        for (int code : {0, 1, 2, 3, 32, 34, 90, 92, 94})
            if (HasCode(words, 'G', code)) {
                m_motion = code;
                m_drilling = false;
            }
        if (HasCode(words, 'G', 80))
            m_drilling = false;
        bool roughingCycle = false;
        for (int code = 70; code <= 75; ++code)
            roughingCycle = roughingCycle || HasCode(words, 'G', code);
        bool drilling = false;
        for (int code = 81; code <= 89; ++code)
            drilling = drilling || HasCode(words, 'G', code);
        if (drilling)
            m_drilling = true;
        const char* kind = nullptr;
        if (HasCode(words, 'G', 76) || ((m_motion == 32 || m_motion == 34 || m_motion == 92) && axis))
            kind = "a thread";
        else if (roughingCycle || drilling || (m_drilling && axis) || ((m_motion == 90 || m_motion == 94) && axis))
            kind = "a cycle";
        else if ((m_motion == 1 || m_motion == 2 || m_motion == 3) && axis)
            kind = "a feed";
        if (kind == nullptr)
            return;
        std::string why;
        if (!m_turning)
            why = m_stopped.empty() ? "no M03 or M04 has started it" : m_stopped;
        else if (!(m_speed > 0.0))
            why = "no speed above 0 (S) is in force";
        // A body called twice in one state says so once.
        if (why.empty() || !m_reported.insert({line, why}).second)
            return;
        Fault f;
        f.line = line;
        f.block = m_lines[static_cast<std::size_t>(line - 1)];
        f.text = std::string(kind) + " block with the spindle stopped (" + why + ")";
        if (depth > 0)
            f.text += ", in the subprogram called on line " + std::to_string(m_caller);
        m_faults.push_back(f);
    }

    // An M98 runs its body now, once: its repeats find the state its first
    // run left.
    void Call(int line, const std::vector<NCWord>& words, int depth)
    {
        const NCWord* p = FindWord(words, 'P');
        if (!HasCode(words, 'M', 98) || p == nullptr || depth > 8)
            return;
        // P may carry a repeat count before the body's four digits.
        const auto body = m_bodies.find(std::lround(p->value) % 10000);
        if (body == m_bodies.end())
            return;
        const int caller = m_caller;
        if (depth == 0)
            m_caller = line;
        Walk(body->second, m_lines.size(), depth + 1);
        m_caller = caller;
    }

    const std::vector<std::string>& m_lines;
    std::size_t m_mainEnd = 0;
    std::map<long, std::size_t> m_bodies;  // a body's number and the index of its first block
    std::vector<Fault> m_faults;
    std::set<std::pair<int, std::string>> m_reported;
    bool m_turning = false;
    double m_speed = 0.0;
    std::string m_stopped;
    int m_motion = 0;
    bool m_drilling = false;
    int m_caller = 0;
};

}  // namespace detail_ShopNCCheck

using namespace detail_ShopNCCheck;

Region RegionOfProfile(const CContour& profile)
{
    Region out;
    const auto add = [&out](const rxyzcoord_record& p) {
        if (out.empty() || std::hypot(out.back().z - p.x, out.back().r - p.y) > 1e-9)
            out.push_back({p.x, p.y});
    };
    for (const auto& entity : profile.GetMemberList().Entities()) {
        if (entity == nullptr || entity->IsDeleted() != 0)
            continue;
        rxyzcoord_record start{0.0, 0.0, 0.0};
        rxyzcoord_record end{0.0, 0.0, 0.0};
        entity->GetStartPoint(start);
        entity->GetEndPoint(end);
        add(start);
        if (entity->GetType() == ENTITY_ARC) {
            rxyzcoord_record centre{0.0, 0.0, 0.0};
            entity->GetCentre(centre);
            const int direction = static_cast<const CTavArc&>(*entity).GetOrientation();
            for (const rxyzcoord_record& p : stepping::CircularMotionChords(start, centre, end, direction, 360, 1e-4))
                add(p);
        }
        add(end);
    }
    if (out.size() > 1 && std::hypot(out.front().z - out.back().z, out.front().r - out.back().r) < 1e-9)
        out.pop_back();
    // A bar or shaft that ends off the axis at one end only is closed down to
    // the axis there: a bar blank is its face and its outside alone.
    if (out.size() > 1) {
        const bool firstOnAxis = std::fabs(out.front().r) < 1e-6;
        const bool lastOnAxis = std::fabs(out.back().r) < 1e-6;
        if (firstOnAxis && !lastOnAxis)
            out.push_back({out.back().z, 0.0});
        else if (!firstOnAxis && lastOnAxis)
            out.push_back({out.front().z, 0.0});
    }
    return out;
}

std::string FillFromJob(Input& input, CEntityList& drawing, const COperationList& operations)
{
    const CContour* part = GetPartContour(drawing, 0);
    // The blank as the user gave it; the drawing's blank contour shows the
    // stock the operations leave.
    const CContour* blank = UserStock(drawing);
    if (part == nullptr)
        return "the job has no part";
    if (blank == nullptr)
        return "the job has no blank";
    input.part = RegionOfProfile(*part);
    input.stock = RegionOfProfile(*blank);
    for (const auto& tool : operations.GetTools())
        if (tool != nullptr)
            input.tools[tool->nToolNumber] = tool.get();
    return std::string();
}

std::string Result::Report() const
{
    std::string out = readError.empty() ? std::string() : "read: " + readError + "\n";
    for (const Fault& f : faults)
        out += "line " + std::to_string(f.line) + " [" + f.block + "]: " + f.text + "\n";
    return out;
}

bool Result::Has(const std::string& textPart, int line) const
{
    for (const Fault& f : faults)
        if ((line == 0 || f.line == line) && (f.text.find(textPart) != std::string::npos))
            return true;
    return false;
}

Result Check(const Input& input)
{
    Result result;
    std::vector<std::string> lines;
    {
        std::istringstream text(input.program);
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    // The spindle is read from the text alone: its faults stand even where
    // the program cannot be machined.
    const std::vector<Fault> spindle = SpindleWatch(lines).Run();
    result.faults = spindle;
    Point toolChange;
    if (input.toolChange) {
        toolChange = {input.toolChange->z, input.toolChange->r};
    } else {
        double x = 0.0, y = 0.0, z = 0.0;
        if (CNCSyntaxCheck::ReadToolChangePosition(tavotest::BinDir().string(), "FanucLathe.tfg", x, y, z) != 1) {
            result.readError = "the machine data's tool change position cannot be read";
            return result;
        }
        toolChange = {z, x};
    }
    // The profile's X is a radius; the tool change position's a diameter.
    toolChange.r *= 0.5;

    platform::ScopedRecordingMessages messages;
    tavotest::TempDir working;
    Document doc;
    doc.setUp.m_nDefaultTurret = 1;
    doc.setUp.m_dRearToolChangeX = 2.0 * toolChange.r;
    doc.setUp.m_dRearToolChangeZ = toolChange.z;
    doc.target.initialX = 2.0 * toolChange.r;
    doc.target.initialZ = toolChange.z;
    std::map<const CToolData*, ToolShape> shapes;
    for (const auto& [number, tool] : input.tools) {
        if (tool == nullptr)
            continue;
        CToolData* copy = doc.Assign(number, tool->Clone());
        shapes[copy] = ShapeOf(*copy, number);
    }
    SyntaxHost host(doc, working.path().string(), input.program);
    const int interpreted = CNCSyntaxCheck::OnSyntax(host);
    if (interpreted != 1 || host.readResult != 1 || doc.status.m_nErrorCount != 0) {
        result.readError = "interpreter " + std::to_string(interpreted) + ", reader " +
                           std::to_string(host.readResult) + ":";
        for (const auto& row : doc.status.Rows())
            result.readError += " [line " + std::to_string(row.line) + "] " + row.text + ";";
        for (const auto& shown : messages->shown())
            result.readError += " " + shown.text + ";";
        return result;
    }

    // The moves of the blocks under G41/G42 (0 left, 1 right).
    ValidateToolMotions(doc.operations, doc.setUp, doc.drawing, 0, 4);
    std::map<const void*, int> sides;
    {
        int side = 2;
        for (const auto& item : doc.operations.GetSequence()) {
            const auto* motion = dynamic_cast<const CSingleMotion*>(item.get());
            if (motion == nullptr)
                continue;
            if (const auto* comp = dynamic_cast<const CSMCompensationType*>(motion)) {
                side = comp->GetCompensationType();
                continue;
            }
            const int type = motion->GetMotionType();
            if ((side == 0 || side == 1) && (type == 13 || type == 14 || type == 15))
                for (const auto& record : item->GetMainList())
                    sides[record.get()] = side;
        }
    }

    // A thread's passes (its infeeds are rapids) cut below the profile.
    std::set<const void*> threads;
    for (const auto& item : doc.operations.GetSequence())
        if (dynamic_cast<const CThreadFormSource*>(item.get()) != nullptr)
            for (const auto& record : item->GetMainList())
                threads.insert(record.get());

    Sweeper sweeper(input, lines);
    Walk walk(sweeper, shapes, sides, threads, toolChange);
    CMachineTimeData machine;
    SimulationEngine engine{doc.operations, &doc.setUp, &machine, walk};
    engine.SetNCProgramMode(1);
    MotionState state;
    rxyzcoord_record position{toolChange.z, toolChange.r, 0.0};
    engine.SimulateOperations(position, state);
    walk.Flush();
    sweeper.Finish();
    const std::vector<Fault> moves = sweeper.Faults();
    result.faults.insert(result.faults.end(), moves.begin(), moves.end());
    result.moves = sweeper.Moves();
    return result;
}

}  // namespace shopcheck
