// The IGES entity readers: arcs, lines, points, composite curves and the
// transformation matrices that place them.
#include "curves/exchange/CIgesReader.h"

#include "curves/exchange/ExchangeNumbers.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Numbers.h"

#include <cmath>
#include <utility>

namespace detail_igesEntities {

// Ends the recursion in ResolveMatrix. Matrices that name each other in a ring would otherwise
// recurse without end. Depth starts at 0 and is refused above 32, so a chain of up to 33 matrices
// resolves.
constexpr int kMaxMatrixChain = 32;

// The fields after the entity type: each runs to the next "," and the list
// ends at ";" or at the end of the text. At most limit fields are taken, so
// a reader looks no further into the data than the fields it uses.
std::vector<std::string_view> SplitFields(std::string_view text, std::size_t limit)
{
    // The views point into the text passed in, which for the callers here is the joined parameter
    // section, so they hold only while that string is unchanged. Empty fields keep their place:
    // "110,1,,3;" gives "1", "" and "3", while "110;" gives an empty list.
    std::vector<std::string_view> fields;
    std::size_t pos = text.find_first_of(",;");
    if (pos == std::string_view::npos || text[pos] == ';')
        return fields;
    ++pos;
    while (fields.size() < limit) {
        const std::size_t next = text.find_first_of(",;", pos);
        // Text without a closing ";" still yields its last field, which runs to the end of the
        // text.
        if (next == std::string_view::npos) {
            fields.push_back(text.substr(pos));
            break;
        }
        fields.push_back(text.substr(pos, next - pos));
        if (text[next] == ';')
            break;
        pos = next + 1;
    }
    return fields;
}

// The fields each known type reads; a composite curve reads its count
// first and then as many members.
std::size_t FieldLimit(int type)
{
    switch (type) {
    case 100: return 7;
    case 110: return 6;
    case 116: return 3;
    case 124: return 12;
    default: return 1;
    }
}

// An empty field counts as blank too, so two commas in a row read as 0 in Real.
bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Field n (1-based): blank is the default 0; a text that is no finite
// number, or a field the list does not hold, makes the entity unusable.
bool Real(const std::vector<std::string_view>& fields, std::size_t n, double& value)
{
    // The check for 0 comes first because n is unsigned and n - 1 would wrap round.
    if (n == 0 || n > fields.size())
        return false;
    if (IsBlank(fields[n - 1])) {
        value = 0.0;
        return true;
    }
    return ExchangeParseIgesReal(fields[n - 1], value);
}

// Reads count fields from the 1-based field first on. It stops at the first unusable one and
// leaves the rest of out unwritten, so callers may use out only after true.
bool Reals(const std::vector<std::string_view>& fields, std::size_t first, std::size_t count,
           double* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!Real(fields, first + i, out[i]))
            return false;
    }
    return true;
}

// Places a contour member's arc by the composite curve's transformation, as
// the arc reader places an arc by its own; false when the transformation
// turns the arc out of the drawing plane.
bool TransformArc(const CIgesReader::Matrix& m, arctype_record& arc)
{
    // The determinant of the part of the matrix that acts within the drawing plane. Near 0 the arc
    // would collapse to a line when seen from above; below 0 the matrix mirrors it.
    const double det = m.r[0][0] * m.r[1][1] - m.r[0][1] * m.r[1][0];
    if (std::fabs(det) < 1e-12)
        return false;
    // Must be decided from the old angles. The ends of a full circle coincide, so the angles
    // measured after the move would be equal and the circle would lose its sweep.
    const bool full = std::fabs(arc.end_angle - arc.start_angle) >= 360.0 - 1e-9;
    rxyzcoord_record start, end;
    ComputeArcEnds(arc, &start, &end);
    const rxyzcoord_record centre =
        CIgesReader::TransformPoint(m, rxyzcoord_record{arc.cx, arc.cy, 0.0});
    start = CIgesReader::TransformPoint(m, start);
    end = CIgesReader::TransformPoint(m, end);
    // Arcs run counter-clockwise from start to end, and mirroring reverses that. With y negated,
    // an arc from (1,0) to (0,1) about the origin becomes (1,0) to (0,-1); swapping makes it run
    // counter-clockwise from (0,-1) to (1,0), the same quarter.
    if (det < 0.0)
        std::swap(start, end);
    const double startAngle = GetAngle(1, centre, start);
    const double endAngle = GetAngle(1, centre, end);
    // A negative angle is taken as failure. Nothing has been written to arc up to here, so each
    // false return leaves it as it was.
    if (startAngle < 0.0 || endAngle < 0.0)
        return false;
    arc.cx = centre.x;
    arc.cy = centre.y;
    arc.cz = 0.0;
    arc.radius = Distance2D(centre, start);
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.start_angle = full ? 0.0 : startAngle;
    arc.end_angle = full ? 360.0 : endAngle;
    return true;
}

// Both casts give null for a null pointer as well as for another kind of entity, so a lookup
// result can be passed in without a check.
CTavArc* AsArc(CTavEntity* e) { return dynamic_cast<CTavArc*>(e); }
CTavLine* AsLine(CTavEntity* e) { return dynamic_cast<CTavLine*>(e); }

}  // namespace detail_igesEntities

// Gives 0 for an unreadable text as well as for a real zero. The entity readers use Real instead,
// because they have to tell the two apart.
double CIgesReader::ParseReal(std::string_view text)
{
    double value = 0.0;
    return ExchangeParseIgesReal(text, value) ? value : 0.0;
}

// The z of the input counts although the result's z is set to 0: a matrix that tilts the plane
// turns height into x or y. A quarter turn about the x axis takes (0,0,5) to y = -5.
rxyzcoord_record CIgesReader::TransformPoint(const Matrix& m, const rxyzcoord_record& p)
{
    const double in[3] = {p.x, p.y, p.z};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = m.r[i][0] * in[0] + m.r[i][1] * in[1] + m.r[i][2] * in[2] + m.t[i];
    return rxyzcoord_record{out[0], out[1], 0.0};
}

// -1 means that no entity was recorded for the sequence number; CheckMembers relies on it.
int CIgesReader::FindEntityId(int sequence) const
{
    const auto found = m_recordIndex.find(sequence);
    return found == m_recordIndex.end() ? -1 : found->second;
}

// Called for lines and arcs once they exist in the drawing, which makes them available to
// composite curves. If a sequence number occurs twice, the list keeps both records and the lookup
// finds the later one.
void CIgesReader::Record(int sequence, int entityId)
{
    m_records.push_back(CIgesEntityRecord{sequence, entityId});
    m_recordIndex[sequence] = entityId;
}

// Level 0 goes to the current layer. Another level goes to the layer whose name is its number,
// such as "7"; that layer is added if the drawing has none, and its id is remembered until the
// next import clears the cache.
int CIgesReader::LayerFor(int level)
{
    if (level == 0)
        return m_pList->GetCurrentLayerId();
    const auto cached = m_layers.find(level);
    if (cached != m_layers.end())
        return cached->second;
    const std::string name = platform::FormatC("%i", level);
    int id = m_pList->GetLayerIdByName(name);
    if (id == -1)
        id = m_pList->AddLayer(name, 0, 1, 0xFFFFFF, 0, 1, 0xFF0000, 0);
    m_layers[level] = id;
    return id;
}

// ---- matrices ------------------------------------------------------------------

bool CIgesReader::ReadTransformation(const std::vector<std::string_view>& fields, Matrix& m) const
{
    // Three rows of four values: three of the rotation, then one of the shift. Row 1, for example,
    // takes v[4] to v[6] for r[1] and v[7] for t[1].
    double v[12];
    if (!detail_igesEntities::Reals(fields, 1, 12, v))
        return false;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            m.r[row][col] = v[row * 4 + col];
        m.t[row] = v[row * 4 + 3];
    }
    return true;
}

// Matrices are read before the entries, so that an entry may name a matrix
// that comes after it in the file.
void CIgesReader::CollectMatrices()
{
    for (const Entry& entry : m_entries) {
        if (entry.type != 124)
            continue;
        // An unusable matrix is stored too, marked invalid, and ResolveMatrix refuses it like a
        // missing one. The entries that name it are then dropped rather than drawn in the wrong
        // place.
        StoredMatrix stored;
        stored.parent = entry.matrix;
        stored.valid = entry.complete &&
                       ReadTransformation(detail_igesEntities::SplitFields(Parameters(entry), 12),
                                          stored.matrix);
        m_matrices[entry.sequence] = stored;
    }
}

// A matrix may itself be placed by another: the result is the parent's
// transformation applied after its own.
bool CIgesReader::ResolveMatrix(int sequence, Matrix& m, int depth) const
{
    const auto found = m_matrices.find(sequence);
    if (found == m_matrices.end() || !found->second.valid ||
        depth > detail_igesEntities::kMaxMatrixChain)
        return false;
    const Matrix& own = found->second.matrix;
    if (found->second.parent == 0) {
        m = own;
        return true;
    }
    // The parent is resolved first, through its own parents, into a separate matrix. When that
    // fails, m has not been touched.
    Matrix parent;
    if (!ResolveMatrix(found->second.parent, parent, depth + 1))
        return false;
    // R = Rp R and T = Rp T + Tp. With an own shift of (10,0,0) under a parent that turns 90
    // degrees about z and shifts by (0,5,0), T becomes (0,15,0); the point (1,0,0) lands at
    // (0,16,0), as it does when moved in two steps.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m.r[i][j] = 0.0;
            for (int k = 0; k < 3; ++k)
                m.r[i][j] += parent.r[i][k] * own.r[k][j];
        }
        m.t[i] = parent.t[i];
        for (int k = 0; k < 3; ++k)
            m.t[i] += parent.r[i][k] * own.t[k];
    }
    return true;
}

// Gives the identity for an entry that names no matrix. On failure it has already dropped the
// entry, so the callers just return and must not call Drop again.
bool CIgesReader::EntryMatrix(const Entry& entry, Matrix& m)
{
    m = Matrix();
    if (entry.matrix == 0)
        return true;
    if (ResolveMatrix(entry.matrix, m, 0))
        return true;
    Drop(entry, "Its transformation matrix is missing or not usable.");
    return false;
}

// ---- entities ------------------------------------------------------------------

void CIgesReader::ReadEntity(const Entry& entry)
{
    // CollectMatrices has already taken these in. Returning before the check of kinds keeps them
    // out of the ignored count.
    if (entry.type == 124)
        return;
    // Checked before the parameter data, so an entry of a kind not imported counts as ignored even
    // when its data are damaged. With the conversion option off, composite curves fall under this
    // too and their members stay single.
    const bool known = entry.type == 100 || entry.type == 110 || entry.type == 116 ||
                       (entry.type == 102 && m_nConvertComposites);
    if (!known) {
        m_summary.Ignore(platform::FormatC("type %d", entry.type));
        return;
    }
    // An entry outside the section is also marked incomplete, so this test has to come first for
    // the log to give the more exact reason.
    if (!entry.inside) {
        Drop(entry, "Its parameter data lie outside the parameter section.");
        return;
    }
    if (!entry.complete) {
        Drop(entry, "Its parameter lines are missing.");
        return;
    }
    const std::string_view text = Parameters(entry);
    std::vector<std::string_view> fields =
        detail_igesEntities::SplitFields(text, detail_igesEntities::FieldLimit(entry.type));
    if (entry.type == 102 && !fields.empty()) {
        // The first split took only the member count; the second takes the count and that many
        // members. "102,2,5,7;" gives first "2", then "2", "5", "7". The range is tested before
        // the cast, and a count that fails it leaves one field, which ReadCompositeCurve then
        // drops.
        double count = 0.0;
        if (detail_igesEntities::Real(fields, 1, count) && count >= 1.0 && count < 1e9)
            fields = detail_igesEntities::SplitFields(text, static_cast<std::size_t>(count) + 1);
    }
    switch (entry.type) {
    case 100: ReadArc(entry, fields); break;
    case 102: ReadCompositeCurve(entry, fields); break;
    case 110: ReadLine(entry, fields); break;
    case 116: ReadPoint(entry, fields); break;
    default: break;
    }
}

bool CIgesReader::ReadLine(const Entry& entry, const std::vector<std::string_view>& fields)
{
    // The last z may be left out and then stays 0: "110,0,0,0,10,5;" is a line from (0,0,0) to
    // (10,5,0). If the field is there, it must be readable.
    double v[6] = {0, 0, 0, 0, 0, 0};
    if (!detail_igesEntities::Reals(fields, 1, 5, v) ||
        (fields.size() >= 6 && !detail_igesEntities::Real(fields, 6, v[5]))) {
        Drop(entry, "Line data is missing or not a number.");
        return false;
    }
    Matrix m;
    if (!EntryMatrix(entry, m))
        return false;
    const rxyzcoord_record p1 = TransformPoint(m, rxyzcoord_record{v[0], v[1], v[2]});
    const rxyzcoord_record p2 = TransformPoint(m, rxyzcoord_record{v[3], v[4], v[5]});
    CTavLine* line = m_pList->AddLineOnLayer(p1, p2, CMD_IMPORT, 0, LayerFor(entry.level));
    if (line == nullptr)
        return false;
    Record(entry.sequence, line->GetId());
    ++m_summary.lines;
    return true;
}

bool CIgesReader::ReadArc(const Entry& entry, const std::vector<std::string_view>& fields)
{
    double v[7];
    if (!detail_igesEntities::Reals(fields, 1, 7, v)) {
        Drop(entry, "Arc data is missing or not a number.");
        return false;
    }
    Matrix m;
    if (!EntryMatrix(entry, m))
        return false;
    const double det = m.r[0][0] * m.r[1][1] - m.r[0][1] * m.r[1][0];
    if (std::fabs(det) < 1e-12) {
        Drop(entry, "Its transformation turns the arc out of the drawing plane.");
        return false;
    }
    // The first field is the height shared by all three points; the centre, start and end follow
    // as x, y pairs. The height matters only when the matrix tilts the plane.
    const rxyzcoord_record centre = TransformPoint(m, rxyzcoord_record{v[1], v[2], v[0]});
    rxyzcoord_record start = TransformPoint(m, rxyzcoord_record{v[3], v[4], v[0]});
    rxyzcoord_record end = TransformPoint(m, rxyzcoord_record{v[5], v[6], v[0]});
    // A mirroring matrix turns the counter-clockwise arc round.
    if (det < 0.0)
        std::swap(start, end);
    arctype_record arc;
    arc.cx = centre.x;
    arc.cy = centre.y;
    arc.cz = 0.0;
    arc.unit = GL_ARC_UNIT_DEGREES;
    arc.radius = Distance2D(centre, start);
    // Coinciding ends mean a full circle, not an arc of no length, and it gets the fixed angles 0
    // and 360.
    const bool full = IsSamePoint(start, end, GetGeometryTolerance());
    arc.start_angle = full ? 0.0 : GetAngle(1, centre, start);
    arc.end_angle = full ? 360.0 : GetAngle(1, centre, end);
    // Written as a negated comparison so that a radius that is not a number is refused as well as
    // 0.
    if (!(arc.radius > 0.0) || arc.start_angle < 0.0 || arc.end_angle < 0.0) {
        Drop(entry, "Arc of no radius.");
        return false;
    }
    // Asked for only after all checks, since LayerFor may add a layer and a dropped arc should not
    // leave an empty one behind.
    const int layerId = LayerFor(entry.level);
    CTavArc* created = m_pList->AddArcOnLayer(arc, CMD_IMPORT, 0, layerId);
    if (created == nullptr)
        return false;
    Record(entry.sequence, created->GetId());
    if (full)
        ++m_summary.circles;
    else
        ++m_summary.arcs;
    // The circle stays in the drawing even if its centre point cannot be made; the entry then
    // counts both as a circle and as a skip.
    if (full && m_nInsertPoints) {
        if (m_pList->AddPointPattern(centre, 0.0, layerId) != nullptr)
            ++m_summary.centrePoints;
        else
            Drop(entry, "Point patterns are not available: centre point not made.");
    }
    return true;
}

bool CIgesReader::ReadPoint(const Entry& entry, const std::vector<std::string_view>& fields)
{
    // As with lines, the last z is optional: "116,3,4;" gives the point (3,4,0).
    double v[3] = {0, 0, 0};
    if (!detail_igesEntities::Reals(fields, 1, 2, v) ||
        (fields.size() >= 3 && !detail_igesEntities::Real(fields, 3, v[2]))) {
        Drop(entry, "Point data is missing or not a number.");
        return false;
    }
    Matrix m;
    if (!EntryMatrix(entry, m))
        return false;
    const rxyzcoord_record p = TransformPoint(m, rxyzcoord_record{v[0], v[1], v[2]});
    if (m_pList->AddPointOnLayer(p, LayerFor(entry.level)) == nullptr)
        return false;
    // Points are counted but not recorded, so a composite curve that names one fails CheckMembers
    // and is dropped.
    ++m_summary.points;
    return true;
}

bool CIgesReader::CheckMembers(const std::vector<int>& members) const
{
    for (const int sequence : members) {
        if (FindEntityId(sequence) == -1)
            return false;
    }
    return true;
}

bool CIgesReader::ReadCompositeCurve(const Entry& entry,
                                     const std::vector<std::string_view>& fields)
{
    double count = 0.0;
    // Real fails on an empty list, so fields.size() - 1 is not reached with size 0, where it would
    // wrap round.
    if (!detail_igesEntities::Real(fields, 1, count) || count < 1.0 ||
        count > static_cast<double>(fields.size() - 1)) {
        Drop(entry, "Composite curve: member count does not match its members.");
        return false;
    }
    std::vector<int> members;
    // Field 1 is the count, so the members are fields 2 to count + 1. For "2", "5", "7" the loop
    // reads fields[1] and fields[2], giving 5 and 7.
    for (std::size_t i = 2; i <= static_cast<std::size_t>(count) + 1; ++i)
        members.push_back(ExchangeParseInt(fields[i - 1]));
    if (!CheckMembers(members)) {
        Drop(entry, "Composite curve with members that were not read; they stay single.");
        return false;
    }
    // The composite's own matrix places its members after their own ones.
    Matrix m;
    if (!EntryMatrix(entry, m))
        return false;
    // All arcs are placed as copies before the contour exists. If one cannot be placed, the
    // function returns with the drawing unchanged and the members still single. Lines need no such
    // test.
    std::vector<arctype_record> placedArcs;
    for (const int sequence : members) {
        const CTavArc* arc = detail_igesEntities::AsArc(m_pList->FindById(FindEntityId(sequence)));
        if (arc == nullptr)
            continue;
        placedArcs.push_back(arc->GetArcData());
        if (!detail_igesEntities::TransformArc(m, placedArcs.back())) {
            Drop(entry, "Its transformation turns a member arc out of the drawing plane.");
            return false;
        }
    }
    const int layerId = LayerFor(entry.level);
    const CLayer* layer = m_pList->GetLayer(layerId);
    const platform::COLORREF colour = layer ? layer->GetColor2() : 0xFF0000;
    auto owned = std::make_unique<CContour>();
    // The contour is built here rather than by one of the list's add calls, so its id is taken
    // from the list's counter and the counter moved on by hand.
    const unsigned id = m_pList->GetNextId();
    owned->SetId(static_cast<int>(id));
    m_pList->SetNextId(id + 1);
    owned->SetLayerId(layerId);
    owned->SetColor(colour);
    // The list takes over the contour here; from now on it is reached through this pointer and no
    // longer through owned.
    auto* contour = static_cast<CContour*>(m_pList->Append(std::move(owned)));
    // Counts through placedArcs. It matches the members because this loop visits them in the same
    // order as the one that filled the list.
    std::size_t nextArc = 0;
    for (const int sequence : members) {
        CTavEntity* member = m_pList->FindById(FindEntityId(sequence));
        if (CTavLine* line = detail_igesEntities::AsLine(member)) {
            CLineRecord record;
            line->GetLineData(record.start.x, record.start.y, record.start.z, record.end.x,
                              record.end.y, record.end.z);
            record.start = TransformPoint(m, record.start);
            record.end = TransformPoint(m, record.end);
            contour->AddLine(record, 0, 1, colour);
        } else if (detail_igesEntities::AsArc(member) != nullptr) {
            contour->AddArc(placedArcs[nextArc++], 0, 1, colour);
        } else {
            continue;
        }
        // The contour now holds its own copy of the member, so the single entity is marked deleted
        // to keep the shape from being there twice. The summary still counts it as a line or arc.
        member->SetDeleted(1);
    }
    contour->ChainMembers();
    ++m_summary.contours;
    return true;
}
