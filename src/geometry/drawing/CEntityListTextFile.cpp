// The entity text file: one line or arc per line of text, the body of form
// tool files and of the drawing's text export and import.
#include "geometry/drawing/CEntityList.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "platform/base/Numbers.h"

namespace detail_entityListTextFile {

constexpr int kKindLine = 1;
constexpr int kKindArc = 2;
constexpr int kKindOldArc = 3;

// Text-mode records end with CR LF on disk.
const char* const kLineEnd = "\r\n";

void WriteRecord(std::ostream& file, const CTavEntity& e)
{
    if (e.GetType() == ENTITY_LINE) {
        const auto& line = static_cast<const CTavLine&>(e);
        file << platform::FormatC("%d %lf %lf %lf %lf", kKindLine, line.StartPoint().x,
                                  line.StartPoint().y, line.EndPoint().x, line.EndPoint().y)
             << kLineEnd;
    } else if (e.GetType() == ENTITY_ARC) {
        const auto& arc = static_cast<const CTavArc&>(e);
        const arctype_record& data = arc.GetArcData();
        file << platform::FormatC("%d %d %lf %lf %lf %lf %lf", kKindArc, arc.GetOrientation(),
                                  data.cx, data.cy, data.radius, data.start_angle, data.end_angle)
             << kLineEnd;
    }
}

// Splits a record into numbers; false when a field is not a number.
bool ScanNumbers(const std::string& line, std::vector<double>& values)
{
    std::istringstream fields(line);
    std::string field;
    while (fields >> field) {
        double value = 0.0;
        if (!platform::ParseDouble(field, value))
            return false;
        values.push_back(value);
    }
    return true;
}

// A type code: a whole number in the range of int, checked before it is
// converted (a code such as 1e10 has no int).
bool IsTypeCode(double value)
{
    return std::isfinite(value) && value >= static_cast<double>(std::numeric_limits<int>::min()) &&
           value <= static_cast<double>(std::numeric_limits<int>::max()) &&
           value == std::trunc(value);
}

}  // namespace detail_entityListTextFile

int CEntityList::WriteProfileText(std::ostream& file, const rxyzcoord_record& reference)
{
    for (auto& e : m_chain) {
        if (e->IsDeleted())
            continue;
        // The reference point becomes the origin of the file's coordinates.
        e->Move(-reference.x, -reference.y);
        if (e->GetType() == ENTITY_CONTOUR) {
            if (auto* holder = dynamic_cast<CMemberListHolder*>(e.get()))
                for (const auto& member : holder->GetMemberList().Entities())
                    detail_entityListTextFile::WriteRecord(file, *member);
        } else {
            detail_entityListTextFile::WriteRecord(file, *e);
        }
    }
    DeleteChainEntities();
    return 1;
}

// Creates the entity of one record; 1 done or ignored kind, 0 unreadable.
int CEntityList::ReadRecordLine(const std::string& line, double dx, double dy)
{
    using namespace detail_entityListTextFile;
    std::vector<double> v;
    if (!ScanNumbers(line, v) || v.empty() || !IsTypeCode(v[0]))
        return 0;
    int kind = static_cast<int>(v[0]);
    const bool old = GetOldVersionFlag() == 1;
    if (old && (kind == kKindArc || kind == kKindOldArc))
        kind = kind == kKindArc ? kKindLine : kKindArc;
    else if (kind == kKindOldArc)
        return 1;
    if (kind == kKindLine) {
        if (v.size() < 5 || !AreStoredValuesSound({v[1], v[2], v[3], v[4]}))
            return 0;
        const rxyzcoord_record p1{v[1] + dx, v[2] + dy, m_dCurrentZ};
        const rxyzcoord_record p2{v[3] + dx, v[4] + dy, m_dCurrentZ};
        AddLineOnLayer(p1, p2, 0, 1, 0);
    } else if (kind == kKindArc) {
        if (v.size() < 7 || !AreStoredValuesSound({v[2], v[3], v[4]}, {v[5], v[6]}))
            return 0;
        arctype_record arc;
        arc.cx = v[2] + dx;
        arc.cy = v[3] + dy;
        arc.cz = m_dCurrentZ;
        arc.radius = v[4];
        arc.start_angle = v[5];
        arc.end_angle = v[6];
        arc.unit = GL_ARC_UNIT_DEGREES;
        AddArcOnLayer(arc, 0, 1, 0);
    }
    return 1;
}

int CEntityList::ReadProfileText(std::istream& file, double dx, double dy, int mode, int* skipped)
{
    if (mode != 1)
        return 0;
    int bad = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line without a complete record is skipped, never read as the
        // record before it.
        if (ReadRecordLine(line, dx, dy) == 0)
            ++bad;
    }
    if (skipped != nullptr)
        *skipped = bad;
    return 1;
}
