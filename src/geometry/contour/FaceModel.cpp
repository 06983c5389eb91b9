// The blank contour written as a face model: a prism of the contour's
// outline between a base height and the base height plus a thickness, in
// the text layout that the triangulation library reads.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourOffsetDetail.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/FileException.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace detail_faceModel {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr double kMostChords = 1.0e6;
const char* const kLineEnd = "\r\n";  // written in text mode

rxyzcoord_record PointAtAngle(const arctype_record& arc, double degrees)
{
    return {arc.cx + arc.radius * std::cos(degrees * kRadiansPerDegree),
            arc.cy + arc.radius * std::sin(degrees * kRadiansPerDegree), arc.cz};
}

// The file cannot be written: the error log, and the file error for the
// command to show.
int ReportUnwritable(const platform::FileException& error, platform::FileException* out)
{
    WRITE_ERROR_LOG("Unable to open file");
    if (out != nullptr)
        *out = error;
    return 0;
}

// Opens the target for appending (so an existing file is left as it is)
// to learn whether it can be written before the contour is changed.
bool CanWrite(const std::string& path, platform::FileException& error)
{
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        error = platform::FileException::FromErrno(errno, path);
        return false;
    }
    std::fclose(file);
    return true;
}

void AppendEdge(std::string& out, int a, int b)
{
    out += platform::FormatC("%i %i", a, b) + kLineEnd;
}

// Edge and face lines of the prism over n vertices per ring.
void AppendTopology(std::string& out, int n)
{
    if (n == 0) {
        // No member: one closing edge per group, empty end faces, one side face.
        out += std::string("EDGE") + kLineEnd;
        for (int group = 0; group < 3; ++group)
            AppendEdge(out, 1, 1);
        out += std::string("END_EDGE") + kLineEnd + kLineEnd + "FACE" + kLineEnd + kLineEnd +
               kLineEnd + "1 1 1 1" + kLineEnd + "END_FACE" + kLineEnd;
        return;
    }
    out += std::string("EDGE") + kLineEnd;
    for (int i = 1; i <= n; ++i)
        AppendEdge(out, i, i < n ? i + 1 : 1);
    WRITE_ERROR_LOG("No of vertices for triangulation: " + std::to_string(n));
    for (int i = n + 1; i <= 2 * n; ++i)
        AppendEdge(out, i, i < 2 * n ? i + 1 : n + 1);
    for (int i = 1; i <= n; ++i)
        AppendEdge(out, i, n + i);
    out += std::string("END_EDGE") + kLineEnd + kLineEnd + "FACE" + kLineEnd;
    for (int ring = 0; ring < 2; ++ring) {
        for (int i = 1; i <= n; ++i)
            out += platform::FormatC("%i ", ring * n + i);
        out += kLineEnd;
    }
    for (int i = 1; i < n; ++i)
        out += platform::FormatC("%i %i %i %i", i, 2 * n + i + 1, n + i, 2 * n + i) + kLineEnd;
    out += platform::FormatC("%i %i %i %i", n, 2 * n + 1, 2 * n, 3 * n) + kLineEnd;
    out += std::string("END_FACE") + kLineEnd;
}

}  // namespace detail_faceModel

int CContour::WriteFaceModel(double& baseHeight, double& thickness, const std::string& path,
                             int arcMode, platform::FileException* error)
{
    using namespace detail_faceModel;
    platform::FileException unwritable;
    if (!CanWrite(path, unwritable))
        return ReportUnwritable(unwritable, error);
    ReplaceShortArcsWithLines(arcMode);
    int segments = 25, removeFlag = 0, countMode = 0;
    TessellateArcs(segments, removeFlag, countMode);
    MergeCollinearLines();
    RemoveArcs();
    {
        const double previous = GetGeometryTolerance();
        SetGeometryTolerance(1e-04);
        m_members.RemoveDegenerateEntities();
        SetGeometryTolerance(previous);
    }
    ChainMembers();
    const int n = GetMemberCount();

    std::string out = std::string("VERTEX") + kLineEnd;
    for (const double z : {baseHeight, baseHeight + thickness}) {
        for (const auto& member : m_members.Entities()) {
            if (member->GetType() != ENTITY_LINE) {
                WRITE_ERROR_LOG("Entity has to be a line.");
                continue;
            }
            const rxyzcoord_record p = detail_contourAlgo::TravelStart(*member);
            out += platform::FormatC("%lf %lf %lf", p.x, p.y, z) + kLineEnd;
        }
    }
    out += std::string("END_VERTEX") + kLineEnd + kLineEnd;
    AppendTopology(out, n);
    const platform::FileException written = platform::WriteFileAtomically(path, out);
    if (written.Failed())
        return ReportUnwritable(written, error);
    return 1;
}

void CContour::TessellateArcs(int& segments, int& removeFlag, int& countMode)
{
    auto& list = m_members.Entities();
    std::vector<Position> arcs;
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->GetType() == ENTITY_ARC)
            arcs.push_back(it);
    for (Position it : arcs) {
        TessellateArc(static_cast<const CTavArc&>(**it).GetArcData(), segments, countMode);
        if (removeFlag == 1)
            list.erase(it);
    }
}

void CContour::TessellateArc(const arctype_record& arc, int segments, int countMode)
{
    using detail_faceModel::PointAtAngle;
    const double tolerance = GetGeometryTolerance();
    const double s = arc.start_angle;
    const double e = RaiseByTurns(arc.end_angle, s, -tolerance, 360.0);
    const rxyzcoord_record p0 = PointAtAngle(arc, s);
    const rxyzcoord_record pe = PointAtAngle(arc, e);
    int n = segments;
    if (countMode == 1) {
        const double length = (e - s) * detail_faceModel::kRadiansPerDegree * arc.radius;
        // An arc of no real size gets the fewest chords, not an int it has no room for.
        const bool sized = std::isfinite(length) && length < detail_faceModel::kMostChords;
        n = sized ? std::max(5, static_cast<int>(std::ceil(length))) : 5;
    }
    const double step = (e - s) / n;
    rxyzcoord_record previous = p0;
    // Counted as well: a step below the spacing of far-off angles would
    // leave the angle where it is.
    int chords = 0;
    for (double a = s; a < e && chords <= n; ++chords) {
        a = std::min(a + step, e);
        const rxyzcoord_record next = PointAtAngle(arc, a);
        m_members.AddLine(previous, next);
        previous = next;
    }
    if (std::fabs(previous.x - pe.x) > tolerance || std::fabs(previous.y - pe.y) > tolerance)
        m_members.AddLine(previous, pe);
}

void CContour::RemoveArcs()
{
    auto& list = m_members.Entities();
    for (auto it = list.begin(); it != list.end();)
        it = (*it)->GetType() == ENTITY_ARC ? list.erase(it) : std::next(it);
}
