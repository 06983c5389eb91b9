#include "simulation/control/SimulationController.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationEngine.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/operations/SimulationStepping.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "simulation/solid/RvtLibrary.h"
#include "simulation/worker/SimulationThread.h"
#include "simulation/worker/StepGate.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

namespace simulation {

namespace detail_SimulationController {
constexpr double kNoMinimum = 99999.999;
constexpr double kNoMaximum = -99999.999;
// A view that is hidden never paints: the worker goes on after this.
constexpr std::chrono::milliseconds kPaintWait{500};
// Without a pause the view repaints at most 60 times a second.
constexpr std::chrono::milliseconds kRepaintInterval{16};

bool IsUnset(const rxyzcoord_record& p, double value)
{
    return p.x == value && p.y == value && p.z == value;
}

double Cross(const rxyzcoord_record& o, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool OnSegment(const rxyzcoord_record& p, const rxyzcoord_record& a, const rxyzcoord_record& b,
               double tolerance)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey <= tolerance * tolerance;
}

// Inside or on the closed outline (even-odd rule in the drawing plane).
bool InsideOrOn(const rxyzcoord_record& p, const std::vector<rxyzcoord_record>& outline,
                double tolerance)
{
    const std::size_t n = outline.size();
    if (n < 3)
        return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const rxyzcoord_record& a = outline[i];
        const rxyzcoord_record& b = outline[j];
        if (OnSegment(p, a, b, tolerance))
            return true;
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool WithinRange(double h, const CollisionOutline& object, double tolerance)
{
    return h >= object.bottom - tolerance && h <= object.top + tolerance;
}
}  // namespace detail_SimulationController

bool RapidMeetsObject(const rxyzcoord_record& from, const rxyzcoord_record& to,
                      const CollisionOutline& object, double tolerance)
{
    using namespace detail_SimulationController;
    const double a = from.z - object.top;
    const double b = to.z - object.top;
    if ((a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0)) {
        const double t = a / (a - b);
        const rxyzcoord_record crossing{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y),
                                        object.top};
        return InsideOrOn(crossing, object.outline, tolerance);
    }
    if (InsideOrOn(to, object.outline, tolerance))
        return WithinRange(to.z, object, tolerance);
    // The heights where the motion passes the outline, along the motion (a
    // motion along y would have no slope in x).
    const std::size_t n = object.outline.size();
    for (std::size_t i = 0, j = n - 1; i < n && n >= 2; j = i++) {
        const rxyzcoord_record& p = object.outline[j];
        const rxyzcoord_record& q = object.outline[i];
        const double d1 = Cross(to, from, p);
        const double d2 = Cross(to, from, q);
        const double d3 = Cross(p, q, to);
        const double d4 = Cross(p, q, from);
        if (((d1 > 0.0) == (d2 > 0.0) && d1 != 0.0 && d2 != 0.0) ||
            ((d3 > 0.0) == (d4 > 0.0) && d3 != 0.0 && d4 != 0.0))
            continue;
        const double denominator = d1 - d2;
        const double s = denominator != 0.0 ? d1 / denominator : 0.0;
        const rxyzcoord_record hit{p.x + s * (q.x - p.x), p.y + s * (q.y - p.y), 0.0};
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0.0 ? ((hit.x - from.x) * dx + (hit.y - from.y) * dy) / length2 : 1.0;
        const double h = std::fabs(to.z - from.z) <= tolerance ? to.z
                                                               : from.z + t * (to.z - from.z);
        if (WithinRange(h, object, tolerance))
            return true;
    }
    return false;
}

unsigned GetToolColour(int index)
{
    static const unsigned kColours[10] = {0x00FFFF, 0x4080FF, 0x800080, 0x00FF00, 0x808080,
                                          0xFF0000, 0xFFFF00, 0xFF80FF, 0x6A8CA6, 0x12CEA3};
    if (index < 1 || index > 10)
        return 0xFFFF00;
    return kColours[index - 1];
}

namespace detail_SimulationController {

// The lines of a tool's outline in its order, arcs as chords, relative to
// the point the toolpath moves. A lathe tool is built from a corner of its
// construction (a blade's edge corner, an insert's sharp corner before the
// nose is rounded), but its toolpath and the NC program move the point the
// tool names as its reference (the imaginary tip of a turning insert, the
// named corner of a blade): the tool is drawn and cuts from that point, or
// it would stand off by the difference (a parting blade a whole width
// inside the part it parts off, a turned diameter left 0.27 oversize by an
// R0.8 insert, 2.4 by a 35-degree insert on a neutral holder). A rotating
// tool's point is its outline's origin.
std::vector<ToolOutlineSegment> OutlineLines(const CToolData& tool, int arcResolution)
{
    const bool fromReference = !toolclass::IsRotating(tool.GetToolClass());
    const double dx = fromReference ? tool.dTipX : 0.0;
    const double dy = fromReference ? tool.dTipY : 0.0;
    const auto moved = [dx, dy](rxyzcoord_record p) {
        p.x -= dx;
        p.y -= dy;
        return p;
    };
    std::vector<ToolOutlineSegment> lines;
    for (const auto& entity : tool.GetOutline().Entities()) {
        if (entity == nullptr || entity->IsDeleted() != 0)
            continue;
        rxyzcoord_record start{0.0, 0.0, 0.0};
        rxyzcoord_record end{0.0, 0.0, 0.0};
        entity->GetStartPoint(start);
        entity->GetEndPoint(end);
        if (entity->GetType() == ENTITY_ARC) {
            rxyzcoord_record centre{0.0, 0.0, 0.0};
            entity->GetCentre(centre);
            // An arc runs from its start point to its end point the way it
            // turns: chaining the outline turns some arcs clockwise, and
            // walked the other way round such a nose went over the top of
            // its circle, so that the insert cut nothing below its centre.
            const int direction = static_cast<const CTavArc&>(*entity).GetOrientation();
            rxyzcoord_record from = start;
            for (const rxyzcoord_record& p : stepping::CircularMotionChords(
                     start, centre, end, direction, arcResolution, GetGeometryTolerance())) {
                lines.push_back({moved(from), moved(p)});
                from = p;
            }
        } else {
            lines.push_back({moved(start), moved(end)});
        }
    }
    return lines;
}

// Points closer than this are one vertex of the outline.
constexpr double kJoinTolerance = 1e-6;

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return std::fabs(a.x - b.x) <= kJoinTolerance && std::fabs(a.y - b.y) <= kJoinTolerance;
}

// The lines joined end to end into one run of points from the first line's
// start; a line that joins nowhere starts a new run after the others.
SectionPolygon Chain(std::vector<ToolOutlineSegment> lines)
{
    SectionPolygon points;
    while (!lines.empty()) {
        rxyzcoord_record at = lines.front().a;
        points.push_back({at.x, at.y});
        bool found = true;
        while (found && !lines.empty()) {
            found = false;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const ToolOutlineSegment line = lines[i];
                if (Same(line.a, at) || Same(line.b, at)) {
                    at = Same(line.a, at) ? line.b : line.a;
                    points.push_back({at.x, at.y});
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                    found = true;
                    break;
                }
            }
        }
    }
    // A closed chain ends where it began: the polygon closes by itself.
    if (points.size() > 1 && std::fabs(points.front().z - points.back().z) <= kJoinTolerance &&
        std::fabs(points.front().r - points.back().r) <= kJoinTolerance)
        points.pop_back();
    return points;
}

// True when every end of the lines meets an even number of ends.
bool Closes(const std::vector<ToolOutlineSegment>& lines, std::size_t count)
{
    std::vector<std::pair<rxyzcoord_record, int>> ends;
    const auto add = [&](const rxyzcoord_record& p) {
        for (auto& e : ends)
            if (Same(e.first, p)) {
                ++e.second;
                return;
            }
        ends.push_back({p, 1});
    };
    for (std::size_t i = 0; i < count; ++i) {
        add(lines[i].a);
        add(lines[i].b);
    }
    return std::all_of(ends.begin(), ends.end(), [](const auto& e) { return e.second % 2 == 0; });
}

// The tool's outline built afresh from its values. A build adds to what the
// outline holds and turns or mirrors all of it: kept from the run before or
// from the machining view, which leaves it where it last drew the tool, the
// old lines were drawn and cut with the tool, a quarter turn further at every
// run for a drill.
void RebuildOutline(CToolData& tool)
{
    tool.DeleteOutline();
    tool.BuildOutline();
}

// A thread as its passes leave it: of the form's teeth (bases on the root
// line, crests a thread depth away from it) the part that stood in the stock
// before the first pass, so that no tooth stands past the turned diameter,
// inside the bore, on a chamfer or in front of the part; and the lines of
// their flanks within that stock, with their mirror images. Without a stock
// to cut (a line run over no blank) the whole form is shown.
struct ThreadInStock {
    std::vector<SectionPolygon> teeth;
    std::vector<ToolOutlineSegment> lines;
};

ThreadInStock ThreadOf(const std::vector<stepping::Segment>& form, const SolidCutter* stock)
{
    ThreadInStock thread;
    SectionPolygon area;
    std::vector<SectionSegment> flanks;
    // Every fourth line begins a tooth above the axis: base, crest, next
    // base. The area closes along the root line.
    for (std::size_t i = 0; i + 1 < form.size(); i += 4) {
        if (area.empty())
            area.push_back({form[i].a.x, form[i].a.y});
        area.push_back({form[i].b.x, form[i].b.y});
        area.push_back({form[i + 1].b.x, form[i + 1].b.y});
        flanks.push_back({{form[i].a.x, form[i].a.y}, {form[i].b.x, form[i].b.y}});
        flanks.push_back({{form[i + 1].a.x, form[i + 1].a.y}, {form[i + 1].b.x, form[i + 1].b.y}});
    }
    if (stock == nullptr) {
        for (const stepping::Segment& line : form)
            thread.lines.push_back({line.a, line.b});
        if (area.size() >= 3)
            thread.teeth.push_back(std::move(area));
        return thread;
    }
    if (area.size() >= 3)
        thread.teeth = stock->Within(std::vector<SectionPolygon>{area});
    for (const SectionSegment& line : stock->Within(flanks)) {
        thread.lines.push_back({{line.a.z, line.a.r, 0.0}, {line.b.z, line.b.r, 0.0}});
        thread.lines.push_back({{line.a.z, -line.a.r, 0.0}, {line.b.z, -line.b.r, 0.0}});
    }
    return thread;
}

// The stepping of the items before the first active one: only the cuts of
// the stock count; nothing is shown, nothing waits.
class StockOnlyHost : public SimulationHost {
public:
    StockOnlyHost(SolidCutter& stock, int arcResolution) : m_stock(stock), m_arcResolution(arcResolution) {}

    int GetStepMode() const override { return kStepEnd; }
    int SkipMotionWaits() const override { return 1; }
    bool IsStopRequested() const override { return false; }
    bool WaitForStep(const char*) override { return true; }
    int IsSolidMode() const override { return 1; }
    int GetLineDelay() const override { return 0; }
    int GetSolidDelay() const override { return 0; }
    void Pause(int) override {}
    void PauseAfterMotion() override {}
    int GetArcResolution() const override { return m_arcResolution; }
    void DrawingHandshake(const SimulatedMotion*, int) override {}
    void SolidSegment(const SimulatedMotion& motion) override
    {
        m_stock.SetPosition(motion.from.x, motion.from.y);
        m_stock.MoveLinear(motion.to.x, motion.to.y, motion.kind == 14, motion.index);
        m_cut = true;
    }
    void ShowMessage(int, long) override {}
    void SendInfo(const SimulationInfo&) override {}
    int IsInfoDisplayOn() const override { return 0; }
    void SetToolColourIndex(int) override {}
    void ToolChanged(CToolData* tool, int) override
    {
        RebuildOutline(*tool);
        const ToolCuttingShape shape = CuttingShapeOfTool(*tool, m_arcResolution);
        m_stock.SetTool(shape.insert, shape.holder);
    }
    void DrawToolAt(const rxyzcoord_record&) override {}
    void EraseToolAt(const rxyzcoord_record&) override {}
    // A thread cut before the selection leaves its teeth, as in the run.
    void ShowThreadForm(const std::vector<stepping::Segment>& form) override
    {
        m_threadTeeth = ThreadOf(form, &m_stock).teeth;
    }
    void FillThreadForm(const std::vector<stepping::Segment>&) override
    {
        m_stock.Add(m_threadTeeth);
        m_threadTeeth.clear();
    }

    bool Cut() const { return m_cut; }

private:
    SolidCutter& m_stock;
    int m_arcResolution;
    bool m_cut = false;
    std::vector<SectionPolygon> m_threadTeeth;
};

// The section a rotating tool cuts: its cutting profile from the point
// up one side of the axis and back down the other, the body taken at
// least five diameters long (a drill without a length from the holder).
// A hole tool without a cutting profile of its own (a bore) cuts a
// flat-ended cylinder of its diameter: its outline is a picture of bar and
// insert that reaches out to three quarters of the diameter from the axis,
// and cut by that outline a Ø24 bore came out Ø36.
// Empty for a tool without a cutting profile.
SectionPolygon ProfileSection(const CToolData& tool)
{
    CToolProfileList profile;
    const double length = std::max(tool.GetLengthFromHolder(), 5.0 * tool.GetDiameter());
    if (tool.BuildCuttingProfile(&profile, length) == 0) {
        const double radius = tool.GetDiameter() / 2.0;
        if (!toolclass::IsDrilling(tool.GetToolClass()) || !(radius > 0.0) || !std::isfinite(length))
            return {};
        return {{0.0, -radius}, {0.0, radius}, {length, radius}, {length, -radius}};
    }
    SectionPolygon side;
    const auto add = [&side](const rxyzcoord_record& p) {
        if (side.empty() || std::fabs(side.back().z - p.x) > kJoinTolerance ||
            std::fabs(side.back().r - p.y) > kJoinTolerance)
            side.push_back({p.x, std::fabs(p.y)});
    };
    for (const auto& entity : profile) {
        if (entity == nullptr)
            continue;
        rxyzcoord_record start{0.0, 0.0, 0.0};
        rxyzcoord_record end{0.0, 0.0, 0.0};
        entity->GetStartPoint(start);
        entity->GetEndPoint(end);
        add(start);
        add(end);
    }
    if (side.size() < 2)
        return {};
    SectionPolygon section = side;
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        if (it->r > kJoinTolerance)
            section.push_back({it->z, -it->r});
    return section.size() >= 3 ? section : SectionPolygon{};
}

}  // namespace detail_SimulationController

std::vector<double> RapidToolSteps(const WindowMapping& map, const rxyzcoord_record& from,
                                   const rxyzcoord_record& to)
{
    std::vector<double> steps;
    if (!map.valid)
        return steps;
    const auto window = [&map](const rxyzcoord_record& p, long& x, long& y) {
        x = static_cast<long>(map.ax * p.x + map.bx * p.y + map.cx);
        y = static_cast<long>(map.ay * p.x + map.by * p.y + map.cy);
    };
    long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    window(from, x0, y0);
    window(to, x1, y1);
    const long dx = x1 - x0, dy = y1 - y0;
    const long n = std::max(std::labs(dx), std::labs(dy));
    // A zoom far into the window must not walk millions of pixels that
    // nobody sees: only the stretch inside the window is stepped.
    long first = 0, last = n;
    if (n > 0) {
        const auto clip = [&](long start, long delta, long size) {
            if (delta == 0) {
                if (start < 0 || start >= size)
                    first = last + 1;
                return;
            }
            const double a = (0.0 - start) * n / static_cast<double>(delta);
            const double b = (size - start) * n / static_cast<double>(delta);
            first = std::max(first, static_cast<long>(std::floor(std::min(a, b))) - 1);
            last = std::min(last, static_cast<long>(std::ceil(std::max(a, b))) + 1);
        };
        clip(x0, dx, map.width);
        clip(y0, dy, map.height);
    }
    for (long i = std::max(first, 0L); i < std::min(last, n); ++i) {
        const long x = x0 + std::lround(static_cast<double>(i) * dx / n);
        const long y = y0 + std::lround(static_cast<double>(i) * dy / n);
        if (x < 0 || y < 0 || x >= map.width || y >= map.height || (x + y) % 5 != 0)
            continue;
        steps.push_back(static_cast<double>(i) / n);
    }
    return steps;
}

ToolCuttingShape CuttingShapeOfTool(const CToolData& tool, int arcResolution)
{
    using namespace detail_SimulationController;
    const std::vector<ToolOutlineSegment> lines = OutlineLines(tool, arcResolution);
    ToolCuttingShape shape;
    std::size_t insertCount = lines.size();
    for (std::size_t count = 3; count < lines.size(); ++count)
        if (Closes(lines, count)) {
            insertCount = count;
            break;
        }
    // A hole tool cuts with its whole body round its axis: its cutting
    // profile is the section it cuts. Its outline (point, body, the lines
    // across them) closes into no insert, or into one that leaves part of
    // the point to a 'holder': a drill's chained as one run crossed itself
    // and left parts of its hole uncut, a centre drill's body met the stock
    // it had just cut, and their rapids in their own holes were collisions.
    SectionPolygon section = ProfileSection(tool);
    if (!section.empty()) {
        shape.insert = std::move(section);
        return shape;
    }
    shape.insert = Chain(std::vector<ToolOutlineSegment>(lines.begin(),
                                                         lines.begin() + static_cast<std::ptrdiff_t>(insertCount)));
    if (insertCount < lines.size())
        shape.holder = Chain(std::vector<ToolOutlineSegment>(
            lines.begin() + static_cast<std::ptrdiff_t>(insertCount), lines.end()));
    if (shape.holder.size() < 3)
        shape.holder.clear();
    return shape;
}

struct SimulationController::Worker {
    SimulationThread thread;
    StepGate drawn;
};

// ---- the host of the stepping: runs on the worker ---------------------------------------

class SimulationController::Host : public SimulationHost {
public:
    explicit Host(SimulationController& owner)
        : m_owner(owner), m_settings(owner.m_run.settings), m_solid(owner.m_run.settings.solidMode)
    {
    }

    int GetStepMode() const override { return m_owner.GetStepMode(); }
    int SkipMotionWaits() const override { return m_owner.m_skipMotionWaits.load(); }
    bool IsStopRequested() const override { return Gate().Stopped(); }

    bool WaitForStep(const char*) override
    {
        if (IsStopRequested())
            return false;
        FlushRepaint();
        // Only a release given once the prompt is asked for counts; from then
        // on none is lost, however soon it comes.
        Gate().ClearPending();
        m_owner.m_sink.ShowContinuePrompt(true);
        const bool go = Gate().Wait();
        m_owner.m_sink.ShowContinuePrompt(false);
        return go;
    }

    int IsSolidMode() const override { return m_solid; }
    // A run in line mode over a stock section (a job's blank) cuts it as
    // the solid run does, for its collision checks only.
    bool CutsStockInLineMode() const { return m_solid == 0 && !m_owner.m_stockSection.empty(); }
    int GetLineDelay() const override { return m_owner.m_lineDelay.load(); }
    int GetSolidDelay() const override { return m_owner.m_solidDelay.load(); }

    void Pause(int milliseconds) override
    {
        if (milliseconds > 0 && !IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    // Stepping keeps the millisecond of every motion; with no pause and End
    // the run goes at full speed.
    void PauseAfterMotion() override
    {
        if (!FullSpeed())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int GetArcResolution() const override { return m_owner.m_run.arcResolution; }

    void DrawingHandshake(const SimulatedMotion* motions, int count) override
    {
        // Line mode keeps the stock as cut too: a rapid is a collision only
        // where it meets what the tools have left, never the hole a drill
        // backs out of.
        if (CutsStockInLineMode()) {
            SolidCutter& stock = *m_owner.m_stock;
            for (int i = 0; i < count; ++i) {
                const SimulatedMotion& m = motions[i];
                if (m.kind != CL_RAPID && m.kind != CL_LINEAR && m.kind != CL_THREAD_MOTION)
                    continue;
                stock.SetPosition(m.from.x, m.from.y);
                stock.MoveLinear(m.to.x, m.to.y, m.kind == CL_RAPID, m.index);
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
            for (int i = 0; i < count; ++i)
                m_owner.Keep(motions[i]);
            if (count > 0) {
                m_owner.m_tool.position = motions[count - 1].to;
                m_owner.m_tool.rapid = motions[count - 1].kind == CL_RAPID;
                // A motion shows the tool at its end: the tool taken out of
                // sight at a change of tool comes back with its first motion.
                m_owner.m_tool.shown = true;
            }
        }
        if (FullSpeed()) {
            ThrottledRepaint();
            return;
        }
        Pause(GetLineDelay());
        StepGate& drawn = m_owner.m_worker->drawn;
        drawn.ClearPending();
        m_owner.m_sink.RequestRepaint();
        drawn.WaitFor(detail_SimulationController::kPaintWait);
    }

    void AppendRecord(const CCLRecord& record) override
    {
        SimulatedMotion motion;
        motion.kind = record.GetType();
        std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
        motion.from = motion.to = m_owner.m_tool.position;
        m_owner.Keep(motion);
    }

    void SolidSegment(const SimulatedMotion& motion) override
    {
        SolidCutter& stock = *m_owner.m_stock;
        const SectionPoint at = stock.Position();
        if (at.z != motion.from.x || at.r != motion.from.y)
            stock.SetPosition(motion.from.x, motion.from.y);
        stock.MoveLinear(motion.to.x, motion.to.y, motion.kind == 14, motion.index);
        if (motion.kind == CL_RAPID && !FullSpeed())
            StepRapid(motion);
        {
            std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
            m_owner.Keep(motion);
            m_owner.m_tool.position = motion.to;
            m_owner.m_tool.rapid = motion.kind == CL_RAPID;
            m_owner.m_tool.shown = true;
        }
        if (FullSpeed())
            ThrottledRepaint();
        else
            m_owner.m_sink.RequestRepaint();
    }

    // A rapid in solid mode shows the tool in red on its way, at every fifth
    // pixel of the window; a stop ends the way, never the red tool at the
    // end (the caller puts it there).
    void StepRapid(const SimulatedMotion& motion)
    {
        WindowMapping map;
        {
            std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
            map = m_owner.m_window;
        }
        for (const double t : RapidToolSteps(map, motion.from, motion.to)) {
            if (IsStopRequested())
                return;
            {
                std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
                m_owner.m_tool.position = {motion.from.x + t * (motion.to.x - motion.from.x),
                                           motion.from.y + t * (motion.to.y - motion.from.y),
                                           motion.from.z + t * (motion.to.z - motion.from.z)};
                m_owner.m_tool.rapid = true;
            }
            m_owner.m_sink.RequestRepaint();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Milling: the solid-cutting library takes the arc by three of its
    // points and its axis.
    void SolidHelical(const rxyzcoord_record& centre, const rxyzcoord_record& axis,
                      const rxyzcoord_record& start, const rxyzcoord_record& end) override
    {
        RvtLibrary* library = m_owner.m_solidLibrary;
        if (library == nullptr)
            return;
        const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
        double a1 = std::atan2(end.y - centre.y, end.x - centre.x);
        const double turn = 2.0 * 3.14159265358979323846;
        if (axis.z >= 0.0) {
            while (a1 <= a0)
                a1 += turn;
        } else {
            while (a1 >= a0)
                a1 -= turn;
        }
        const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
        const double middleAngle = (a0 + a1) / 2.0;
        const float s[3] = {float(start.x), float(start.y), float(start.z)};
        const float m[3] = {float(centre.x + radius * std::cos(middleAngle)),
                            float(centre.y + radius * std::sin(middleAngle)),
                            float((start.z + end.z) / 2.0)};
        const float e[3] = {float(end.x), float(end.y), float(end.z)};
        const float a[3] = {float(axis.x), float(axis.y), float(axis.z)};
        library->RvtMoveCircular(s, m, e, a, 0, 0);
    }

    // Line mode: the checks of the settings against the blank and the
    // clamps (in solid mode the stock itself reports what the tool meets).
    int TestRapidCollision(const rxyzcoord_record& from, const rxyzcoord_record& to) override
    {
        const double tolerance = GetGeometryTolerance();
        const SimulationJob& job = m_owner.m_job;
        if (m_solid != 0)
            return 0;
        if (m_settings.checkBlankCollision != 0 && !CutsStockInLineMode() && !job.blank.empty() &&
            RapidMeetsObject(from, to, job.blank.front(), tolerance))
            return 50219;
        if (m_settings.checkClampCollision != 0) {
            for (const CollisionOutline& clamp : job.clamps)
                if (RapidMeetsObject(from, to, clamp, tolerance))
                    return 50256;
        }
        return 0;
    }

    void ShowMessage(int stringId, long motionIndex) override
    {
        m_owner.m_sink.ShowMessage(stringId, motionIndex, m_owner.m_ncLine);
    }

    void SendInfo(const SimulationInfo& info) override
    {
        SimulationInfo copy = info;
        if (copy.code == SIM_INFO_RESET)
            copy.number = 1;  // running
        m_owner.m_sink.PageMessage(copy);
    }

    void SetToolColourIndex(int index) override
    {
        if (index < 1 || index > 10)
            return;
        std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
        m_owner.m_tool.colourIndex = index;
    }

    void ToolChanged(CToolData* tool, int colourIndex) override
    {
        detail_SimulationController::RebuildOutline(*tool);
        std::vector<ToolOutlineSegment> outline = OutlineOf(*tool);
        std::vector<ToolOutlineSegment> mirror = MirrorOf(*tool, outline);
        if (m_solid != 0 || CutsStockInLineMode()) {
            const ToolCuttingShape shape = CuttingShapeOfTool(*tool, m_owner.m_run.arcResolution);
            m_owner.m_stock->SetTool(shape.insert, shape.holder);
        }
        std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
        m_owner.m_runTools.push_back({m_owner.m_motions.size(), outline});
        m_owner.m_tool.toolNumber = tool->nToolNumber;
        m_owner.m_tool.toolClass = tool->GetToolClass();
        m_owner.m_tool.outline = std::move(outline);
        m_owner.m_tool.mirror = std::move(mirror);
        m_owner.m_tool.colourIndex = colourIndex;
        m_owner.m_tool.rapid = false;
    }

    // Shown before the thread's first pass, while the stock still stands
    // where its teeth will.
    void ShowThreadForm(const std::vector<stepping::Segment>& teeth) override
    {
        const bool cutsStock = !m_owner.m_stockSection.empty();
        detail_SimulationController::ThreadInStock thread =
            detail_SimulationController::ThreadOf(teeth, cutsStock ? m_owner.m_stock.get() : nullptr);
        ThreadFormDisplay form;
        form.lines = std::move(thread.lines);
        form.teeth = std::move(thread.teeth);
        {
            std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
            m_owner.m_threadForms.push_back(std::move(form));
        }
        m_owner.m_sink.RequestRepaint();
    }

    // The passes cut the whole depth along the thread: the teeth between
    // their grooves stand again, in the stock, so that what comes after
    // cuts them as it would the part.
    void FillThreadForm(const std::vector<stepping::Segment>&) override
    {
        std::vector<SectionPolygon> teeth;
        {
            std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
            if (!m_owner.m_threadForms.empty() && !m_owner.m_threadForms.back().filled) {
                m_owner.m_threadForms.back().filled = true;
                teeth = m_owner.m_threadForms.back().teeth;
            }
        }
        if (m_solid != 0 && !m_owner.m_stockSection.empty())
            m_owner.m_stock->Add(teeth);
        m_owner.m_sink.RequestRepaint();
    }

    void DrawToolAt(const rxyzcoord_record& position) override
    {
        {
            std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
            m_owner.m_tool.position = position;
            m_owner.m_tool.shown = true;
        }
        ThrottledRepaint();
    }

    void EraseToolAt(const rxyzcoord_record&) override
    {
        std::lock_guard<std::mutex> lock(m_owner.m_drawMutex);
        m_owner.m_tool.shown = false;
    }

    void SetCurrentOperation(int itemId) override { m_owner.m_sink.SetCurrentOperation(itemId); }
    void SetProgress(int position, int count) override
    {
        m_owner.m_sink.SetProgress(position, count);
    }
    void HighlightNCLine(int line) override
    {
        m_owner.m_ncLine = line + 1;
        m_owner.m_sink.HighlightNCLine(line);
    }

    void FlushRepaint()
    {
        m_owner.m_sink.RequestRepaint();
        m_lastRepaint = std::chrono::steady_clock::now();
    }

private:
    StepGate& Gate() const { return m_owner.m_worker->thread.Gate(); }

    bool FullSpeed() const
    {
        const int delay = m_solid != 0 ? GetSolidDelay() : GetLineDelay();
        return delay == 0 && GetStepMode() == kStepEnd;
    }

    void ThrottledRepaint()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastRepaint >= detail_SimulationController::kRepaintInterval) {
            m_lastRepaint = now;
            m_owner.m_sink.RequestRepaint();
        }
    }

    // The tool's outline as lines: arcs as chords of the view's resolution.
    std::vector<ToolOutlineSegment> OutlineOf(const CToolData& tool) const
    {
        return detail_SimulationController::OutlineLines(tool, m_owner.m_run.arcResolution);
    }

    // Its image about the turning axis, relative to the tool's mirror point
    // below the axis (y negated): none for the classes 1 to 6, whose axis is
    // the turning axis.
    static std::vector<ToolOutlineSegment> MirrorOf(const CToolData& tool,
                                                    const std::vector<ToolOutlineSegment>& lines)
    {
        const int toolClass = tool.GetToolClass();
        if (toolClass >= toolclass::kCenterDrill && toolClass <= toolclass::kTrepan)
            return {};
        std::vector<ToolOutlineSegment> mirror;
        mirror.reserve(lines.size());
        for (const ToolOutlineSegment& line : lines)
            mirror.push_back({{line.a.x, -line.a.y, line.a.z}, {line.b.x, -line.b.y, line.b.z}});
        return mirror;
    }

    SimulationController& m_owner;
    const SimulationSettings m_settings;
    const int m_solid;
    std::chrono::steady_clock::time_point m_lastRepaint{};
};

// ---- the controller ------------------------------------------------------------------

SimulationController::SimulationController(SimulationViewSink& sink, bool editionFlag)
    : m_sink(sink),
      m_editionFlag(editionFlag),
      m_stock(std::make_unique<SolidCutter>()),
      m_worker(std::make_unique<Worker>())
{
    ApplySettings(m_settings);
}

SimulationController::~SimulationController()
{
    // The worker reaches the controller until it has been joined: wait for
    // it, however long its last motion takes.
    while (!StopAndJoin(std::chrono::milliseconds(1000))) {
    }
}

void SimulationController::SetJob(const SimulationJob& job)
{
    while (!StopAndJoin(std::chrono::milliseconds(1000))) {
    }
    m_job = job;
    {
        std::lock_guard<std::mutex> lock(m_drawMutex);
        m_motions.clear();
        m_tool = SimulatedTool();
        m_runTools.clear();
        m_threadForms.clear();
    }
    m_ptExtentMin = {99999.999, 99999.999, 99999.999};
    m_ptExtentMax = {-99999.999, -99999.999, -99999.999};
}

void SimulationController::SetStockSection(const SectionPolygon& section)
{
    m_stockSection = section;
    PrepareStartStock();
}

void SimulationController::PrepareStartStock()
{
    if (Running())
        return;
    m_stock->SetStock(m_stockSection);
    m_leadingStock = false;
    if (m_job.operations == nullptr)
        return;
    const COperationSequence& sequence = m_job.operations->GetSequence();
    const bool anyActive = std::any_of(sequence.begin(), sequence.end(),
                                       [](const auto& item) { return item->IsActive() != 0; });
    if (sequence.empty() || !anyActive || sequence.front()->IsActive() != 0)
        return;
    detail_SimulationController::StockOnlyHost host(*m_stock, m_arcResolution);
    SimulationEngine engine(*m_job.operations, m_job.workSetUp, m_job.machine, host);
    engine.SetNCProgramMode(m_job.ncProgramMode);
    rxyzcoord_record position{0.0, 0.0, 0.0};
    MotionState state;
    engine.SimulateLeadingInactive(position, state);
    m_leadingStock = host.Cut();
    // What the leading items met is not a collision of the run.
    m_stock->ClearCollisions();
}

SimulationSettings SimulationController::GetSettings() const
{
    SimulationSettings settings = m_settings;
    settings.stepMode = GetStepMode();
    settings.lineDelay = m_lineDelay.load();
    settings.solidDelay = m_solidDelay.load();
    return settings;
}

void SimulationController::ApplySettings(const SimulationSettings& settings)
{
    m_settings = settings;
    m_stepMode.store(settings.stepMode);
    m_lineDelay.store(std::clamp(settings.lineDelay, 0, 1000));
    m_solidDelay.store(std::clamp(settings.solidDelay, 0, 1000));
}

bool SimulationController::Running() const { return m_worker->thread.Running(); }

int SimulationController::CurrentDelay() const
{
    return m_settings.solidMode != 0 ? m_solidDelay.load() : m_lineDelay.load();
}

void SimulationController::SetSliderPosition(int position)
{
    const int delay = 1000 - std::clamp(position, 0, 1000);
    if (m_settings.solidMode != 0)
        m_solidDelay.store(delay);
    else
        m_lineDelay.store(delay);
}

bool SimulationController::IsViewPlaneAvailable(int plane) const
{
    if (plane < 0 || plane > 5)
        return false;
    return m_job.machineKind == 11 || plane == 3;
}

// ---- commands ------------------------------------------------------------------------

void SimulationController::EnterSimulation()
{
    m_sink.EndCurrentInput();
    if (m_job.operations != nullptr && m_job.workSetUp != nullptr && m_job.drawing != nullptr &&
        m_job.drawing->CountContours(CEntityList::LAYER_PART) > 0 &&
        m_job.drawing->CountContours(CEntityList::LAYER_BLANK) > 0)
        ValidateToolMotions(*m_job.operations, *m_job.workSetUp, *m_job.drawing, 0, 4);
    m_bSimulationMode = 1;
    if (m_settings.solidMode == 0)
        ApplyViewPlane();
    SimulationInfo activate;
    activate.code = SIM_INFO_ACTIVATE;
    m_sink.PageMessage(activate);
    m_sink.SetSliderPosition(1000 - CurrentDelay());
    m_sink.ShowSimulationPage();
    m_returnMode.store(-1);
    m_sink.ClearToolpathDisplay();
}

void SimulationController::LeaveSimulation()
{
    m_bSimulationMode = 0;
    m_sink.HideSimulationPage();
    m_sink.TerminateSolidLibrary();
    m_sink.RepaintNow();
}

ViewPlaneBox SimulationController::BoxOfPlane(int plane) const
{
    ViewPlaneBox box;
    box.min = m_ptExtentMin;
    box.max = m_ptExtentMax;
    if (plane == 3)
        box.min.y = -m_ptExtentMax.y;
    return box;
}

void SimulationController::ChooseViewPlane(int plane)
{
    if (m_settings.solidMode != 0 && m_job.machineKind == 11) {
        m_sink.ApplySolidViewPlane(plane);
        return;
    }
    if (plane < 0 || plane > 5) {
        m_sink.ShowMessageBox(50221);
        return;
    }
    m_settings.viewPlane = plane;
    m_sink.ApplyViewPlane(plane, BoxOfPlane(plane));
    m_sink.RepaintNow();
}

int SimulationController::ApplyViewPlane()
{
    const int plane = m_settings.viewPlane;
    if (plane < 0 || plane > 5) {
        m_sink.ShowMessageBox(50221);
        return 50221;
    }
    m_sink.ApplyViewPlane(plane, BoxOfPlane(plane));
    return 0;
}

void SimulationController::LineMode()
{
    m_sink.EndCurrentInput();
    m_settings.solidMode = 0;
    m_sink.SetSliderPosition(1000 - m_lineDelay.load());
    if (m_job.machineKind == 11)
        m_sink.TerminateSolidLibrary();
    if (m_job.machineKind >= 11 && m_job.machineKind <= 13)
        ApplyViewPlane();
    m_sink.RepaintNow();
}

void SimulationController::SolidMode()
{
    m_sink.EndCurrentInput();
    m_settings.solidMode = 1;
    m_sink.SetSliderPosition(1000 - m_solidDelay.load());
    if (m_job.machineKind == 11) {
        m_sink.ClearToolpathDisplay();
        m_sink.StartSolidLibrary();
    } else if (m_job.machineKind == 12 || m_job.machineKind == 13) {
        if (!Running())
            PrepareStartStock();
        m_sink.ClearToolpathDisplay();
        m_sink.RepaintNow();
    }
}

void SimulationController::FullComponent()
{
    m_bFullComponent = m_bFullComponent != 0 ? 0 : 1;
    ComputeToolpathExtents();
    if (m_settings.solidMode == 0) {
        m_settings.viewPlane = 3;
        ApplyViewPlane();
    } else {
        SolidMode();
    }
}

bool SimulationController::Start()
{
    m_sink.EndCurrentInput();
    if (Running() || m_job.operations == nullptr || m_job.operations->GetSequence().empty())
        return false;
    if (m_editionFlag)
        m_sink.AnnounceRun();
    m_currentCommand.store(kCmdStartSimulation);
    m_sink.EnableMainMenus(0);
    {
        std::lock_guard<std::mutex> lock(m_drawMutex);
        m_motions.clear();
        m_tool = SimulatedTool();
        m_runTools.clear();
        m_threadForms.clear();
    }
    m_runSolid.store(m_settings.solidMode);
    m_run.settings = GetSettings();
    m_run.arcResolution = m_arcResolution;
    m_run.start = m_ptExtentMax;
    if (!m_editionFlag && m_job.workSetUp != nullptr) {
        const CWorkSetUp& setUp = *m_job.workSetUp;
        m_run.start = setUp.m_nDefaultTurret == 1
                          ? rxyzcoord_record{setUp.m_dRearToolChangeZ, setUp.m_dRearToolChangeX / 2.0, 0.0}
                          : rxyzcoord_record{setUp.m_dFrontToolChangeZ, setUp.m_dFrontToolChangeX / 2.0, 0.0};
    }
    PrepareStartStock();
    const int mode = GetStepMode();
    m_skipMotionWaits.store(mode == kStepTool || mode == kStepOperation ? 1 : 0);
    m_sink.ClearToolpathDisplay();
    m_sink.RepaintNow();
    m_sink.RunStarting();
    m_ncLine = 0;
    m_worker->drawn.Reset();
    return m_worker->thread.Start([this](StepGate&) { RunWorker(); });
}

void SimulationController::RunWorker()
{
    Host host(*this);
    rxyzcoord_record position = m_run.start;
    // The stock is the blank as cut so far: what the tool meets in it is a
    // collision with the blank, reported only when the user asked for those.
    m_stock->SetCollisionHandler([this](const SolidCollision& collision) {
        if (m_run.settings.checkBlankCollision == 0)
            return;
        m_sink.ShowMessage(collision.messageId, collision.motionIndex, m_ncLine);
    });
    {
        SimulationEngine engine(*m_job.operations, m_job.workSetUp, m_job.machine, host);
        engine.SetNCProgramMode(m_job.ncProgramMode);
        engine.SetColourIndex(m_run.settings.toolPathColour);
        MotionState state;
        engine.SimulateOperations(position, state);
    }
    m_stock->SetCollisionHandler(nullptr);
    host.FlushRepaint();
    SimulationInfo reset;
    reset.code = SIM_INFO_RESET;
    m_sink.PageMessage(reset);
    m_sink.EnableMainMenus(1);
    m_currentCommand.store(-1);
    const int returnMode = m_returnMode.load();
    m_sink.RunEnded(returnMode == 1 ? kCmdViewMachining : returnMode == 0 ? kCmdViewGeometry : 0);
}

void SimulationController::SetStepModeAndRelease(int mode, int skipMotionWaits)
{
    m_stepMode.store(mode);
    m_skipMotionWaits.store(skipMotionWaits);
    m_worker->thread.Gate().Release();
}

void SimulationController::NextMotion()
{
    SetStepModeAndRelease(m_editionFlag ? kStepMotionAndBlock : kStepMotion, 0);
}

void SimulationController::NextTool() { SetStepModeAndRelease(kStepTool, 1); }

void SimulationController::NextOperation() { SetStepModeAndRelease(kStepOperation, 1); }

void SimulationController::End() { SetStepModeAndRelease(kStepEnd, m_skipMotionWaits.load()); }

void SimulationController::Continue()
{
    if (GetCurrentCommand() == kCmdStartSimulation)
        m_worker->thread.Gate().Release();
}

void SimulationController::RequestStop()
{
    m_worker->thread.RequestStop();
    m_worker->drawn.Stop();
}

void SimulationController::Stop()
{
    RequestStop();
    m_currentCommand.store(-1);
}

void SimulationController::Escape()
{
    if (!Running() && GetCurrentCommand() != kCmdStartSimulation)
        return;
    Stop();
}

void SimulationController::WorkingModeTabClicked(int mode)
{
    if (!Running())
        return;
    m_returnMode.store(mode == 1 ? 1 : 0);
    RequestStop();
}

void SimulationController::Painted()
{
    if (Running() && m_runSolid.load() == 0)
        m_worker->drawn.Release();
}

bool SimulationController::StopAndJoin(std::chrono::milliseconds timeout)
{
    RequestStop();
    const bool ended = m_worker->thread.StopAndJoin(timeout);
    if (ended)
        m_currentCommand.store(-1);
    return ended;
}

// ---- extents ---------------------------------------------------------------------------

void SimulationController::ComputeToolpathExtents()
{
    using namespace detail_SimulationController;
    m_ptExtentMin = {kNoMinimum, kNoMinimum, kNoMinimum};
    m_ptExtentMax = {kNoMaximum, kNoMaximum, kNoMaximum};
    if (m_job.operations == nullptr || m_job.operations->GetSequence().empty())
        return;
    rxyzcoord_record start{0.0, 0.0, 0.0};
    if (m_job.workSetUp != nullptr) {
        const CWorkSetUp& setUp = *m_job.workSetUp;
        start = setUp.m_nDefaultTurret == 1
                    ? rxyzcoord_record{setUp.m_dRearToolChangeZ, setUp.m_dRearToolChangeX / 2.0, 0.0}
                    : rxyzcoord_record{setUp.m_dFrontToolChangeZ, setUp.m_dFrontToolChangeX / 2.0, 0.0};
    }
    CLDrawState state;
    state.currentPosition = start;
    m_job.operations->AccumulateExtents(m_ptExtentMin, m_ptExtentMax, state);
    if (m_settings.showToolChangePosition != 0) {
        state.currentPosition = start;
        m_job.operations->AccumulateExtents(m_ptExtentMin, m_ptExtentMax, state);
    }
}

void SimulationController::PrepareSimulationView(const rxyzcoord_record& worldMin,
                                                 const rxyzcoord_record& worldMax)
{
    using namespace detail_SimulationController;
    ComputeToolpathExtents();
    if (IsUnset(m_ptExtentMin, kNoMinimum))
        m_ptExtentMin = {worldMin.x, worldMin.y, 0.0};
    if (IsUnset(m_ptExtentMax, kNoMaximum))
        m_ptExtentMax = {worldMax.x, worldMax.y, 0.0};
    ApplyViewPlane();
}

// ---- what the view draws ---------------------------------------------------------------

void SimulationController::Keep(const SimulatedMotion& motion)
{
    // The record lives only while its item is stepped: a run of motions read
    // from the record file frees its items batch by batch, and an edit frees
    // any toolpath. What is kept for drawing holds the points alone.
    m_motions.push_back(motion);
    m_motions.back().record = nullptr;
}

std::size_t SimulationController::CopyMotions(std::size_t first,
                                              std::vector<SimulatedMotion>& out) const
{
    std::lock_guard<std::mutex> lock(m_drawMutex);
    if (first < m_motions.size())
        out.insert(out.end(), m_motions.begin() + static_cast<std::ptrdiff_t>(first),
                   m_motions.end());
    return m_motions.size();
}

void SimulationController::SetWindowMapping(const WindowMapping& map) const
{
    std::lock_guard<std::mutex> lock(m_drawMutex);
    m_window = map;
}

SimulatedTool SimulationController::Tool() const
{
    std::lock_guard<std::mutex> lock(m_drawMutex);
    return m_tool;
}

std::vector<RunToolOutline> SimulationController::RunToolOutlines() const
{
    std::lock_guard<std::mutex> lock(m_drawMutex);
    return m_runTools;
}

std::vector<ThreadFormDisplay> SimulationController::ThreadForms() const
{
    std::lock_guard<std::mutex> lock(m_drawMutex);
    return m_threadForms;
}

std::vector<SolidCollision> SimulationController::Collisions() const
{
    return m_stock->Collisions();
}

}  // namespace simulation
