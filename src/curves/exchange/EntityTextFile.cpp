/*
 * Carries entities between a drawing and a plain text with one record a line, each opening with a
 * type number: 1 for a line, 2 for an arc, 4096 for a point. Import splits a line into numbers,
 * checks their count for the type and adds the entity at once. Export builds the whole text in
 * memory before it writes the file. Writer and reader each spell out the field order, so a change
 * to it must be made in both.
 */
#include "curves/exchange/EntityTextFile.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/LineFileReader.h"
#include "platform/base/Numbers.h"

namespace detail_entitytextfile {

// These are the values of GetType as well as the type numbers in the file, so changing one changes
// the file format.
constexpr int kLine = 1, kArc = 2, kPoint = 4096;
constexpr int kContour = 0x400, kPattern = 0x2000;
// A record is a few numbers; the bytes of a longer line beyond this are not read.
constexpr std::size_t kMaxRecordLine = 4096;

// The numbers of a record line in the C locale; stops at the first word
// that is not a number.
std::vector<double> Numbers(const std::string& line)
{
    // "1 0 0 10 x" gives four numbers, which the import then finds too few for a line. A line of
    // words gives none.
    std::vector<double> v;
    const char* p = line.c_str();
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r')
            ++p;
        if (*p == '\0')
            break;
        const char* end = nullptr;
        const double d = platform::StrtodC(p, &end);
        // An end that has not moved would keep the loop here for ever; nan and inf stop it too, so
        // callers get finite values only.
        if (end == p || !std::isfinite(d))
            break;
        v.push_back(d);
        p = end;
    }
    return v;
}

void WriteEntity(CTavEntity& e, std::string& out)
{
    rxyzcoord_record s{}, t{};
    switch (e.GetType()) {
    case kLine:
        e.GetStartPoint(s);
        e.GetEndPoint(t);
        out += platform::FormatC("%d %lf %lf %lf %lf\r\n", kLine, s.x, s.y, t.x, t.y);
        break;
    case kArc: {
        const auto& arc = static_cast<CTavArc&>(e);
        arctype_record a = arc.GetArcData();
        double start = a.start_angle, end = a.end_angle;
        // The record has no field for the unit and import takes degrees, so radians are converted:
        // pi / 2 is written as 90.
        if (a.unit == GL_ARC_UNIT_RADIANS) {
            start *= 180.0 / 3.141592653589793;
            end *= 180.0 / 3.141592653589793;
        }
        // The orientation takes the second place, which is why import finds the centre at v[2] and
        // v[3].
        out += platform::FormatC("%d %d %lf %lf %lf %lf %lf\r\n", kArc, arc.GetOrientation(), a.cx,
                                 a.cy, a.radius, start, end);
        break;
    }
    case kPoint:
        e.GetStartPoint(s);
        out += platform::FormatC("%d %lf %lf\r\n", kPoint, s.x, s.y);
        break;
    default: break;
    }
}

}  // namespace detail_entitytextfile

namespace entitytextfile {

ImportResult ImportTextFile(CEntityList& drawing, const std::string& path)
{
    using namespace detail_entitytextfile;
    ImportResult result;
    platform::LineFileReader file;
    if (file.Open(path).Failed())
        return result;
    result.opened = true;
    std::string line;
    int number = 0;
    while (file.Next(line, kMaxRecordLine)) {
        ++number;
        const std::vector<double> v = Numbers(line);
        // Blank lines and lines of words are passed over without a report, but they are counted,
        // so the numbers in unreadable match the file.
        if (v.empty())
            continue;
        // A type no integer holds is no record of this file.
        if (!(std::fabs(v[0]) < 2147483648.0)) {
            result.unreadable.push_back(number);
            continue;
        }
        const int type = static_cast<int>(v[0]);
        if (type == kLine) {
            if (v.size() < 5) {
                result.unreadable.push_back(number);
                continue;
            }
            drawing.AddLineOnLayer({v[1], v[2], 0.0}, {v[3], v[4], 0.0}, 0, 0, 0);
        } else if (type == kArc) {
            // The orientation in v[1] is not used, but it must be there for the other numbers to
            // fall in place.
            if (v.size() < 7 || !(v[4] > 0.0)) {
                result.unreadable.push_back(number);
                continue;
            }
            arctype_record a;
            a.cx = v[2];
            a.cy = v[3];
            a.radius = v[4];
            a.unit = GL_ARC_UNIT_DEGREES;
            a.start_angle = v[5];
            a.end_angle = v[6];
            drawing.AddArcOnLayer(a, 0, 0, 0);
        } else if (type == kPoint) {
            if (v.size() < 3) {
                result.unreadable.push_back(number);
                continue;
            }
            if (drawing.AddPointPattern({v[1], v[2], 0.0}, 0.0, 0) == nullptr) {
                result.unreadable.push_back(number);
                continue;
            }
        } else {
            continue;
        }
        ++result.objects;
    }
    // A file that fails part way is no file that was read.
    if (file.Error().Failed())
        result.opened = false;
    // Entities added before a failure stay in the drawing and in the count of objects.
    return result;
}

std::string FormatTextFile(CEntityList& drawing)
{
    using namespace detail_entitytextfile;
    std::string out;
    for (auto& owned : drawing.Entities()) {
        CTavEntity& e = *owned;
        // A deleted contour or pattern leaves out its members as well, since this test comes
        // before they are looked at.
        if (e.IsDeleted())
            continue;
        if (e.GetType() == kContour || e.GetType() == kPattern) {
            auto* holder = dynamic_cast<CMemberListHolder*>(&e);
            if (holder == nullptr)
                continue;
            for (auto& member : holder->GetMemberList().Entities()) {
                const int t = member->GetType();
                if (member->IsDeleted())
                    continue;
                // Members become records of their own with no mark of their container, so an
                // import brings them back as separate entities.
                if ((e.GetType() == kContour && (t == kLine || t == kArc)) ||
                    (e.GetType() == kPattern && t == kPoint))
                    WriteEntity(*member, out);
            }
            continue;
        }
        WriteEntity(e, out);
    }
    return out;
}

bool ExportTextFile(CEntityList& drawing, const std::string& path)
{
    return !platform::WriteFileAtomically(path, FormatTextFile(drawing)).Failed();
}

}  // namespace entitytextfile
