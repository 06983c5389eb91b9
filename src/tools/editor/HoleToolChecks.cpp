/*
 * Validates the dialog fields of six hole-making tool classes and fills a column-keyed record from
 * a tool object. A static table keyed by class number gives each class its columns, labels and
 * field ids; the reader finds ids there and moves values between the field source and a record.
 * ValidateHoleTool works on a copy, reading in a fixed order because some bounds use values read
 * earlier, and hands the copy back only when the checks pass. HoleToolValues fills its record
 * straight from the object, without checks.
 */
#include "tools/editor/HoleToolChecks.h"

#include "platform/base/StringTable.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCounterBore.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolTap.h"

#include <cmath>
#include <map>

namespace detail_HoleToolChecks {

// The smallest accepted value, which keeps out zero, and also the margin that makes one length
// strictly greater than another: with a reamer flute length of 40, the length from the holder face
// starts at 40.00001.
constexpr double L = 1e-05;
constexpr double M = 99999.999;
constexpr double kPi = 3.14159265358979323846;

// Numbers the fields in list order from 5801 and starts again for each class, so an id is unique
// only within its class and inserting a column renumbers those after it. In class 2 dNoseAngle
// comes fourth and gets 5804.
std::vector<tooleditor::HoleToolField> Fields(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::vector<tooleditor::HoleToolField> fields;
    int id = 5800;
    for (const auto& [column, label] : list)
        fields.push_back({column, label, ++id});
    return fields;
}

const std::map<int, std::vector<tooleditor::HoleToolField>>& Table()
{
    // Built on the first call and kept until the program ends, so references to its vectors stay
    // valid. Entry order sets the field ids, not the order of reading, which ValidateHoleTool
    // spells out.
    static const std::map<int, std::vector<tooleditor::HoleToolField>> table = {
        {2, Fields({{"dDiameter", "Diameter"}, {"dFluteLength", "Flute length"},
                    {"dLengthFromHolderFace", "Length from holder face"}, {"dNoseAngle", "Nose angle"}})},
        {3, Fields({{"dDiameter", "Diameter"}, {"dFluteLength", "Flute length"},
                    {"dLengthFromHolderFace", "Length from holder face"}})},
        {4, Fields({{"dDiameter", "Diameter"}, {"dLengthFromHolderFace", "Length from holder face"},
                    {"dThreadLength", "Thread length"}, {"dThreadPitch", "Thread pitch"}})},
        {7, Fields({{"dDiameter", "Diameter"}, {"dLength", "Length"}, {"dLengthFromHolderFace", "Length from holder face"}})},
        {8, Fields({{"dLargeDiameter", "Large diameter"}, {"dLength", "Length"},
                    {"dLengthFromHolderFace", "Length from holder face"}, {"dNoseAngle", "Nose angle"},
                    {"dSmallDiameter", "Small diameter"}})},
        {9, Fields({{"dDiameter", "Diameter"}, {"dLength", "Length till cutting edge"},
                    {"dLengthFromHolderFace", "Length from holder face"}, {"dShankDiameter", "Shank diameter"}})},
    };
    return table;
}

// Holds references to the field source and the record, so both must outlive it.
class Reader {
public:
    Reader(int toolClass, tooleditor::FieldSource& f, tooldb::ToolDbRecord& v) : cls_(toolClass), f_(f), v_(v) {}
    int Id(const char* column) const
    {
        for (const auto& field : tooleditor::HoleToolFields(cls_))
            if (field.column == column)
                return field.field;
        // A column the class does not list gives 0, which no listed field has.
        return 0;
    }
    // Offers the record's current value to the field source, which reads and checks it against lo
    // and hi, and stores the result. From then on operator[] returns the new value, ready to serve
    // as a bound for later reads.
    bool Read(const char* column, double lo, double hi, unsigned message)
    {
        double value = v_.GetDouble(column);
        if (!f_.ReadDouble(Id(column), value, lo, hi, platform::LoadString(message)))
            return false;
        v_.Set(column, value);
        return true;
    }
    double operator[](const char* column) const { return v_.GetDouble(column); }
    bool Fail(const char* column, unsigned message)
    {
        f_.ShowFieldError(Id(column), platform::LoadString(message));
        return false;
    }

private:
    int cls_;
    tooleditor::FieldSource& f_;
    tooldb::ToolDbRecord& v_;
};

// Height of the drill's cone: half the diameter over the tangent of half the nose angle. Diameter
// 10 and angle 90 give 5 / tan 45 = 5; at 180 the height is practically 0.
double PointLength(double diameter, double angle) { return (diameter / 2.0) / std::tan(angle / 2.0 * kPi / 180.0); }

}  // namespace detail_HoleToolChecks

namespace tooleditor {

const std::vector<HoleToolField>& HoleToolFields(int toolClass)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::vector<HoleToolField> none;
    const auto& table = detail_HoleToolChecks::Table();
    const auto it = table.find(toolClass);
    return it == table.end() ? none : it->second;
}

bool ValidateHoleTool(int toolClass, FieldSource& fields, tooldb::ToolDbRecord& values)
{
    using namespace detail_HoleToolChecks;
    tooldb::ToolDbRecord work = values;
    Reader r(toolClass, fields, work);
    bool ok = false;
    switch (toolClass) {
    case 2:
        // The && chain stops at the first refused field and fixes the order: the flute length
        // takes its bounds from the two values read before it. Diameter 10 and 80 from the holder
        // face give bounds of 10 and 80.
        ok = r.Read("dLengthFromHolderFace", L, M, 40203) && r.Read("dDiameter", L, M, 40201) &&
             r.Read("dFluteLength", r["dDiameter"], r["dLengthFromHolderFace"], 40206) &&
             r.Read("dNoseAngle", L, 180.0, 40205);
        // The cone must fit within the flute length. With diameter 10 and flute length 10 it fails
        // at angles below about 53.1 degrees, where the cone grows longer than 10.
        if (ok && PointLength(r["dDiameter"], r["dNoseAngle"]) > r["dFluteLength"])
            ok = r.Fail("dFluteLength", 40202);
        break;
    case 3:
        ok = r.Read("dFluteLength", L, M, 40202) && r.Read("dLengthFromHolderFace", r["dFluteLength"] + L, M, 40204) &&
             r.Read("dDiameter", L, M, 40201);
        break;
    case 4:
        ok = r.Read("dLengthFromHolderFace", L, M, 40203) && r.Read("dThreadPitch", L, M, 40225) &&
             r.Read("dDiameter", L, M, 40201) && r.Read("dThreadLength", L, M, 40227);
        // Equal lengths pass here, unlike the reamer's, whose bound adds the margin L.
        if (ok && r["dLengthFromHolderFace"] < r["dThreadLength"])
            ok = r.Fail("dThreadLength", 40226);
        break;
    case 7:
        ok = r.Read("dLength", L, M, 40229) && r.Read("dDiameter", L, M, 40201) &&
             r.Read("dLengthFromHolderFace", r["dLength"] + L, M, 40228);
        break;
    case 8:
        ok = r.Read("dLength", L, M, 40231) && r.Read("dLengthFromHolderFace", r["dLength"] + L, M, 40228) &&
             r.Read("dLargeDiameter", L, M, 40230) && r.Read("dSmallDiameter", L, M, 40232);
        // Compared before the nose angle is read, so a wrong pair of diameters is reported first.
        // Equal diameters pass.
        if (ok && r["dSmallDiameter"] > r["dLargeDiameter"])
            ok = r.Fail("dSmallDiameter", 40233);
        ok = ok && r.Read("dNoseAngle", L, 180.0, 40205);
        break;
    case 9:
        ok = r.Read("dLength", L, M, 40229) && r.Read("dLengthFromHolderFace", r["dLength"] + L, M, 40228) &&
             r.Read("dDiameter", L, M, 40201) && r.Read("dShankDiameter", L, M, 40191);
        // A shank as wide as the cutting diameter still passes.
        if (ok && r["dShankDiameter"] > r["dDiameter"])
            ok = r.Fail("dShankDiameter", 40207);
        break;
    default:
        return false;
    }
    if (ok)
        values = work;
    return ok;
}

// Tries the tool types in turn and sets the columns of the first that matches. The names must be
// those of the class's field list, or the reader would not find the values. nHand is set too,
// although no field is listed for it.
bool HoleToolValues(const CToolData& tool, tooldb::ToolDbRecord& values)
{
    if (const auto* t = dynamic_cast<const CToolDrill*>(&tool)) {
        values.Set("dDiameter", t->dDiameter);
        values.Set("dFluteLength", t->dFluteLength);
        values.Set("dNoseAngle", t->dNoseAngle);
        values.Set("dLengthFromHolderFace", t->dLengthFromHolderFace);
        values.Set("nHand", t->nHand);
    } else if (const auto* r = dynamic_cast<const CToolReamer*>(&tool)) {
        values.Set("dDiameter", r->dDiameter);
        values.Set("dFluteLength", r->dFluteLength);
        values.Set("dLengthFromHolderFace", r->dLengthFromHolderFace);
        values.Set("nHand", r->nHand);
    } else if (const auto* p = dynamic_cast<const CToolTap*>(&tool)) {
        values.Set("dDiameter", p->dDiameter);
        values.Set("dThreadLength", p->dThreadLength);
        values.Set("dThreadPitch", p->dThreadPitch);
        values.Set("dLengthFromHolderFace", p->dLengthFromHolderFace);
        values.Set("nHand", p->nHand);
    } else if (const auto* b = dynamic_cast<const CToolBore*>(&tool)) {
        values.Set("dDiameter", b->dDiameter);
        values.Set("dLength", b->dLength);
        values.Set("dLengthFromHolderFace", b->dLengthFromHolderFace);
        values.Set("nHand", b->nHand);
    } else if (const auto* c = dynamic_cast<const CToolCountersink*>(&tool)) {
        values.Set("dLargeDiameter", c->dLargeDiameter);
        values.Set("dSmallDiameter", c->dSmallDiameter);
        values.Set("dNoseAngle", c->dNoseAngle);
        values.Set("dLength", c->dLength);
        values.Set("dLengthFromHolderFace", c->dLengthFromHolderFace);
        values.Set("nHand", c->nHand);
    } else if (const auto* s = dynamic_cast<const CToolCounterBore*>(&tool)) {
        values.Set("dDiameter", s->dDiameter);
        values.Set("dShankDiameter", s->dShankDiameter);
        values.Set("dLength", s->dLength);
        values.Set("dLengthFromHolderFace", s->dLengthFromHolderFace);
        values.Set("nHand", s->nHand);
    } else {
        return false;
    }
    return true;
}

}  // namespace tooleditor
