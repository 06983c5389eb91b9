// The checks of the turning, form, milling, centre drill and back bore tool
// dialogs: each field read in the dialog's order with its bounds and
// message, then the rules between fields.
#include "tools/editor/ToolForms.h"

#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "tools/model/ToolClasses.h"

#include <cmath>

namespace detail_ToolFormChecks {

// L serves twice: as a lower bound it demands a value above zero, and in the rules between fields
// it is the smallest difference that counts.
constexpr double L = 1e-05;
constexpr double M = 99999.999;
// Degrees to radians, for the tangents in the rules.
constexpr double kDegree = 0.017453292516666667;

// Joins the form, which gives the field id of a column, the dialog's fields and the record being
// filled. Its checks return false on failure, so they can be chained with && and the first bad
// field stops the chain.
class Reader {
public:
    Reader(const tooleditor::ToolForm& form, tooleditor::FieldSource& f, tooldb::ToolDbRecord& v)
        : form_(form), f_(f), v_(v)
    {
    }
    bool Read(const char* column, double lo, double hi, unsigned message)
    {
        // The record's present value is the starting value for the read. It is written back only
        // on success, so a refused field leaves the record's value as it was.
        double value = v_.GetDouble(column);
        if (!f_.ReadDouble(form_.FieldId(column), value, lo, hi, platform::LoadString(message)))
            return false;
        v_.Set(column, value);
        return true;
    }
    // The integer reader of the milling dialogs: read also when disabled;
    // empty gives 0; otherwise only digits and signs, within [1, 999].
    bool ReadTeeth(const char* column, unsigned message)
    {
        const int id = form_.FieldId(column);
        std::string text = f_.GetText(id);
        const auto first = text.find_first_not_of(" \t");
        // Trims spaces and tabs at both ends; text made only of them becomes empty.
        text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
        if (text.empty()) {
            v_.Set(column, 0);
            return true;
        }
        double value = 0.0;
        // The character test refuses "1.5" for its point, so the cast below never cuts off a
        // fraction. A sign passes that test, but "-5" is still refused because it is below 1.
        if (text.find_first_not_of("0123456789+-") != std::string::npos || !platform::ParseDouble(text, value) ||
            value < 1.0 || value > 999.0)
            return Fail(column, message);
        v_.Set(column, static_cast<int>(value));
        return true;
    }
    // Gives the value in the record, not the text on the screen, so a column has to be read before
    // a rule or a bound uses it.
    double operator[](const char* column) const { return v_.GetDouble(column); }
    void Set(const char* column, double value) { v_.Set(column, value); }
    int Radio(const char* column) const { return tooleditor::RadioValue(v_, column); }
    // Returns false so that a rule can be written as condition || Fail(...) inside a chain.
    bool Fail(const char* column, unsigned message) { return FailText(column, platform::LoadString(message)); }
    bool FailText(const char* column, const std::string& text)
    {
        f_.ShowFieldError(form_.FieldId(column), text);
        return false;
    }
    // For rules that cannot be pinned to one field, such as a missing radio choice.
    bool Plain(unsigned message)
    {
        f_.ShowMessage(platform::LoadString(message));
        return false;
    }

private:
    const tooleditor::ToolForm& form_;
    tooleditor::FieldSource& f_;
    tooldb::ToolDbRecord& v_;
};

// Needs tip width and nose radius read before. The radius may reach half the width: width 4 allows
// 2.0, while 2.1 is refused.
bool CornerWithinTip(Reader& r, unsigned message)
{
    if (r["dToolNoseRadius"] - r["dToolTipWidth"] / 2.0 > L)
        return r.Fail("dToolNoseRadius", message);
    return true;
}

bool ExternalTurn(Reader& r)
{
    if (!(r.Read("dInscribedCircleDiameter", L, M, 40287) && r.Read("dCuttingAngle", 0, 180, 40180) &&
          r.Read("dToolNoseAngle", 0, 180, 40181) && r.Read("dHolderWidth", L, M, 40182) &&
          r.Read("dHolderLength", L, M, 40183)))
        return false;
    // The cutting length is read first because half of it is the upper bound of the nose radius: a
    // length of 10 gives the bound 5. Shape 2 has no such limit but needs a radius above zero.
    if (r.Radio("nInsertShape") != 2) {
        if (!r.Read("dCuttingLength", L, M, 40184) || !r.Read("dToolNoseRadius", 0, r["dCuttingLength"] / 2.0, 40185))
            return false;
    } else if (!r.Read("dToolNoseRadius", L, M, 40186)) {
        return false;
    }
    return true;
}

bool BoreTool(Reader& r)
{
    if (!(r.Read("dCutEdgeAngle", 0, 180, 40180) && r.Read("dCutEdgeLength", L, M, 40284) &&
          r.Read("dTipOffset", L, M, 40285) && r.Read("dToolNoseAngle", 0, 180, 40181) &&
          r.Read("dBarDiameter", L, M, 40286)))
        return false;
    if (r.Radio("nInsertShape") != 2) {
        if (!r.Read("dBarLength", L, M, 40183) || !r.Read("dToolNoseRadius", 0, M, 40186))
            return false;
    } else if (!r.Read("dToolNoseRadius", L, M, 40186)) {
        return false;
    }
    return r.Read("dInscribedCircleDiameter", L, M, 40287);
}

bool BackBore(Reader& r)
{
    if (!(r.Read("dToolNoseAngle", 0, 180, 40181) && r.Read("dCutEdgeAngle", 0, 180, 40180) &&
          r.Read("dTipOffset", L, M, 40285) && r.Read("dBarDiameter", L, M, 40286) &&
          r.Read("dBarLength", L, M, 40183) && r.Read("dTipDistanceFromEnd", L, M, 40288)))
        return false;
    // Shape 2 needs a nose radius above zero and its cutting edge length is not read; for the
    // other shapes the lower bound is 0 and the edge length is required.
    if (r.Radio("nInsertShape") == 2) {
        if (!r.Read("dToolNoseRadius", L, M, 40186))
            return false;
    } else if (!r.Read("dToolNoseRadius", 0, M, 40186) || !r.Read("dCutEdgeLength", L, M, 40284)) {
        return false;
    }
    return r.Read("dInscribedCircleDiameter", L, M, 40287);
}

// Compares exactly, so 179.99 does not count as an end value.
bool ChamferAtEnd(double angle) { return angle == 0.0 || angle == 180.0; }

// Has to succeed before CenterDrillRules runs, which works with the lengths, diameters and angles
// stored here.
bool CenterDrill(Reader& r)
{
    // The tip diameter just read is the lower bound of the tip length, so a tip of diameter 3
    // cannot be 2 long.
    if (!(r.Read("dLengthFromHolderFace", L, M, 40203) && r.Read("dTipDiameter", L, M, 40216) &&
          r.Read("dTipLength", r["dTipDiameter"], M, 40217) && r.Read("dTipAngle", L, 180, 40218) &&
          r.Read("dPriChamferAngle", 0, 180, 40219)))
        return false;
    if (r.Radio("nDrillType") == 0) {
        // Form A has no secondary chamfer: the dialog keeps the value aside.
        r.Set("dSecChamferAngle", 180.0);
        return true;
    }
    if (!r.Read("dSecChamferAngle", 0, 180, 40220))
        return false;
    // Equal angles pass; only a secondary angle smaller than the primary one is refused.
    if (r["dSecChamferAngle"] < r["dPriChamferAngle"])
        return r.Fail("dSecChamferAngle", 40221);
    return true;
}

// Reads the shank diameter, the last field, and then compares it and the values CenterDrill stored
// with each other.
bool CenterDrillRules(Reader& r)
{
    if (!r.Read("dShankDiameter", L, M, 40191))
        return false;
    if (r["dShankDiameter"] < r["dTipDiameter"])
        return r.Fail("dShankDiameter", 40222);
    // The tip must end before the full length does: a tip length of 5 needs at least 5.00001 from
    // the holder face.
    if (r["dLengthFromHolderFace"] < r["dTipLength"] + L)
        return r.Fail("dLengthFromHolderFace", 40203);
    // Height of the cone at the tip, which has to fit into the tip length. Diameter 2 and angle 30
    // give 1 / tan(15), about 3.73, so a tip length of 3 is refused. The lower bound L of the
    // angle keeps the tangent away from zero.
    const double point = (r["dTipDiameter"] / 2.0) / std::tan(r["dTipAngle"] / 2.0 * kDegree);
    if (point > r["dTipLength"])
        return r.Fail("dTipLength", 40224);
    // With both angles at 0 or 180 the shank must have exactly the tip diameter. Drill type 0 has
    // 180 stored as its secondary angle, so there the primary angle alone decides.
    if (ChamferAtEnd(r["dPriChamferAngle"]) && ChamferAtEnd(r["dSecChamferAngle"]) &&
        r["dShankDiameter"] != r["dTipDiameter"])
        return r.Plain(40223);
    return true;
}

// The && chains run from left to right, so every bound or rule taken from another column stands
// after the read of that column. Moving a read behind its use would check against the old value in
// the record.
bool Grooves(int toolClass, Reader& r)
{
    switch (toolClass) {
    case 23:
        // The smallest groove diameter becomes the lower bound of the largest, so the range cannot
        // be reversed.
        return r.Read("dShankLength", L, M, 40203) && r.Read("dEffectiveCutLength", L, M, 40289) &&
               r.Read("dToolNoseRadius", 0, M, 40241) && r.Read("dShankWidth", L, M, 40208) &&
               r.Read("dToolTipWidth", L, M, 40290) && r.Read("dMinGrooveDiaRange", 0, M, 40201) &&
               r.Read("dMaxGrooveDiaRange", r["dMinGrooveDiaRange"], M, 40529) && CornerWithinTip(r, 40291) &&
               (r["dEffectiveCutLength"] <= r["dShankLength"] || r.Fail("dEffectiveCutLength", 40292));
    case 24:
        return r.Read("dShankWidth", L, M, 40208) && r.Read("dShankLength", L, M, 40203) &&
               r.Read("dEffectiveCutLength", L, M, 40289) && r.Read("dToolTipWidth", L, M, 40290) &&
               r.Read("dToolNoseRadius", 0, M, 40241) && CornerWithinTip(r, 40291) &&
               (r["dEffectiveCutLength"] <= r["dShankLength"] || r.Fail("dEffectiveCutLength", 40292));
    case 25:
        // The cutting depth is limited by how far the tip stands out from the bar: offset 12 and
        // bar diameter 16 leave 12 - 8 = 4, so a depth of 5 is refused. It may not exceed the bar
        // length either.
        return r.Read("dToolTipWidth", L, M, 40290) && r.Read("dToolNoseRadius", 0, M, 40241) &&
               r.Read("dMaxCutDepth", L, M, 40289) && r.Read("dTipOffset", L, M, 40294) &&
               r.Read("dBarDiameter", L, M, 40201) && r.Read("dBarLength", L, M, 40203) &&
               CornerWithinTip(r, 40290) &&
               (r["dMaxCutDepth"] <= r["dTipOffset"] - r["dBarDiameter"] / 2.0 || r.Fail("dMaxCutDepth", 40293)) &&
               (r["dMaxCutDepth"] <= r["dBarLength"] || r.Fail("dMaxCutDepth", 40292));
    default:
        return false;
    }
}

bool Threads(int toolClass, Reader& r)
{
    if (toolClass == toolclass::kExternalThread)
        return r.Read("dShankWidth", L, M, 40208) && r.Read("dShankLength", L, M, 40203) &&
               r.Read("dEffectiveCutDepth", L, M, 40295) && r.Read("dThreadAngle", 0, 180, 40246);
    // The depth is read last because its upper bound comes from the offset and the bar: offset 10
    // and bar diameter 12 give 4. When half the bar diameter reaches the offset, no depth lies
    // within the bounds.
    return r.Read("dThreadAngle", 0, 180, 40246) && r.Read("dTipOffset", L, M, 40294) &&
           r.Read("dBarDiameter", L, M, 40208) && r.Read("dBarLength", L, M, 40203) &&
           r.Read("dMaxCutDepth", L, r["dTipOffset"] - r["dBarDiameter"] / 2.0, 40295);
}

// Rules stand between the reads as soon as their values are known, so the user sees the first
// problem in field order. A class without a case gives false.
bool Mills(int toolClass, Reader& r)
{
    const char* lfh = "dLengthFromHolderFace";
    switch (toolClass) {
    case 5:
        // The flute length sets the lower bound of the length from the holder face: 20 gives
        // 20.00001.
        return r.Read("dFluteLength", L, M, 40202) && r.Read(lfh, r["dFluteLength"] + L, M, 40204) &&
               r.Read("dDiameter", L, M, 40201);
    case 6:
        // The inner diameter is read twice so that a value out of range and one too large for the
        // outer diameter get different messages. An outer diameter of 50 gives the second read the
        // upper bound 49.99999.
        return r.Read("dOuterDiameter", L, M, 40138) && r.Read("dInnerDiameter", L, M, 40201) &&
               r.Read("dInnerDiameter", L, r["dOuterDiameter"] - L, 40529) && r.Read("dLength", L, M, 40202) &&
               r.Read(lfh, r["dLength"] + L, M, 40228);
    case 11: {
        if (!(r.Read(lfh, L, M, 40203) && r.Read("dShankDiameter", L, M, 40191) &&
              r.Read("dInsideDiameter", L, M, 40192) && r.Read("dOutsideDiameter", L, M, 40193)))
            return false;
        if (r["dOutsideDiameter"] < r["dInsideDiameter"])
            return r.Fail("dOutsideDiameter", 40194);
        if (!(r.Read("dBodyHeight", L, M, 40195) && r.Read("dApproachAngle", 0, 90, 40196) &&
              r.ReadTeeth("nNumTeeth", 40197) && r.Read("dMaxCuttingLength", L, M, 40198)))
            return false;
        if (r["dMaxCuttingLength"] > r["dBodyHeight"])
            return r.FailText("dMaxCuttingLength", std::string());
        if (r[lfh] < r["dBodyHeight"])
            return r.Fail(lfh, 40199);
        // At 90 degrees the tangent has no finite value, so the rule is left out there.
        if (r["dApproachAngle"] != 90.0 &&
            (r["dOutsideDiameter"] - r["dInsideDiameter"]) * std::tan(r["dApproachAngle"] * kDegree) > r["dBodyHeight"])
            return r.Fail("dBodyHeight", 40200);
        return true;
    }
    case 12:
        // Nut height and width together must stay below the length from the holder face by at
        // least L: 5 and 3 need 8.00001. The shank may be as thick as the cutter.
        return r.Read("dDiameter", L, M, 40201) && r.Read("dShankDiameter", L, M, 40191) &&
               (r["dShankDiameter"] <= r["dDiameter"] || r.Fail("dShankDiameter", 40207)) &&
               r.Read("dWidth", L, M, 40208) && r.Read("dHeightOfNut", 0, M, 40209) && r.Read(lfh, L, M, 40203) &&
               (r["dHeightOfNut"] + r["dWidth"] + L <= r[lfh] || r.Fail(lfh, 40210)) &&
               r.ReadTeeth("nNumTeeth", 40197);
    case 13:
        // The flute length may equal the length from the holder face here, while classes 14 and 15
        // require a difference of at least L.
        return r.Read("dDiameter", L, M, 40201) && r.Read("dFluteLength", L, M, 40202) && r.Read(lfh, L, M, 40203) &&
               (r[lfh] >= r["dFluteLength"] || r.Fail(lfh, 40204)) && r.ReadTeeth("nNumTeeth", 40197);
    case 14:
        return r.Read("dDiameter", L, M, 40201) && r.Read(lfh, L, M, 40203) && r.Read("dFluteLength", L, M, 40202) &&
               r.ReadTeeth("nNumTeeth", 40197) && (r["dFluteLength"] + L <= r[lfh] || r.Fail(lfh, 40204));
    case 15:
        // The corner radius may reach half the diameter: diameter 10 allows 5, while 5.1 is
        // refused.
        return r.Read(lfh, L, M, 40203) && r.Read("dDiameter", L, M, 40201) && r.Read("dCornerRadius", L, M, 40241) &&
               (r["dCornerRadius"] <= 0.5 * r["dDiameter"] || r.Fail("dCornerRadius", 40242)) &&
               r.Read("dFluteLength", L, M, 40202) && r.ReadTeeth("nNumTeeth", 40197) &&
               (r["dFluteLength"] + L <= r[lfh] || r.Fail(lfh, 40204));
    case 16:
        // Unlike in class 12, the shank must be thinner than the cutter by at least L.
        return r.Read(lfh, L, M, 40203) && r.Read("dDiameter", L, M, 40201) && r.Read("dShankDiameter", L, M, 40191) &&
               (r["dShankDiameter"] <= r["dDiameter"] - L || r.Fail("dShankDiameter", 40207)) &&
               r.Read("dWidth", L, M, 40208) && r.ReadTeeth("nNumTeeth", 40197) &&
               (r[lfh] >= r["dWidth"] || r.Fail(lfh, 40215));
    default:
        return false;
    }
}

// The multiple flag matters to class 17 only, where it adds the thread pitch and thread length.
bool MoreMills(int toolClass, Reader& r, bool multiple)
{
    const char* lfh = "dLengthFromHolderFace";
    switch (toolClass) {
    case 17: {
        if (!r.Read(lfh, L, M, 40203) || !r.Read("dDiameter", L, M, 40201))
            return false;
        if (multiple) {
            if (!r.Read("dThreadPitch", L, M, 40225) || !r.Read("dThreadLength", L, M, 40227))
                return false;
            // The thread has to end before the holder face by at least L; a thread length equal to
            // the full length is refused.
            if (r["dThreadLength"] + L > r[lfh])
                return r.Fail(lfh, 40226);
        } else if (!r.Read(lfh, L, M, 40203)) {
            return false;
        }
        // The teeth column is nNumberOfTeeth here, nNumOfTeeth in class 18 and nNumTeeth in the
        // other classes, so the name cannot be carried from one case to another.
        return r.ReadTeeth("nNumberOfTeeth", 40243) && r.Read("dThreadAngle", 0, 180, 40246);
    }
    case 18: {
        // The angle ends at 179.99 because its half goes into the tangent below, which grows
        // without limit towards 90.
        if (!(r.Read(lfh, L, M, 40203) && r.Read("dDiameter", L, M, 40201) && r.Read("dShankDiameter", L, M, 40191) &&
              r.Read("dChamferAngle", L, 179.99, 40213) && r.Read("dHeight", L, M, 40214)))
            return false;
        // Diameter at the wide end of the chamfer: diameter 10, height 5 and angle 90 give 10 + 2
        // * 5 * 1 = 20. A shank of 20 passes, one of 21 is refused with the computed 20 in the
        // message.
        const double large = r["dDiameter"] + 2.0 * r["dHeight"] * std::tan(r["dChamferAngle"] * 0.5 * kDegree);
        if (r["dShankDiameter"] - large > L)
            return r.FailText("dShankDiameter", platform::FormatC(platform::LoadString(40211).c_str(), large));
        return r.ReadTeeth("nNumOfTeeth", 40197) && (r["dHeight"] + L <= r[lfh] || r.Fail(lfh, 40212));
    }
    case 19:
        return r.Read(lfh, L, M, 40203) && r.Read("dDiameter", L, M, 40201) && r.Read("dAngle", L, 180, 40245) &&
               r.Read("dHeight", L, M, 40244) && r.ReadTeeth("nNumTeeth", 40197) &&
               (r["dHeight"] + L <= r[lfh] || r.Fail(lfh, 40212));
    default:
        return false;
    }
}

}  // namespace detail_ToolFormChecks

namespace tooleditor {

// Runs the checks of the class and returns true only when all of them pass. The record is filled
// while the fields are read, so after false it may hold new values for the fields before the
// failing one and old values for the rest.
bool ValidateToolForm(int toolClass, FieldSource& fields, tooldb::ToolDbRecord& values)
{
    namespace d = detail_ToolFormChecks;
    const ToolForm* form = FindToolForm(toolClass);
    if (form == nullptr)
        return false;
    d::Reader r(*form, fields, values);
    switch (toolClass) {
    case 1:
        return d::CenterDrill(r) && d::CenterDrillRules(r);
    case 20:
        // The fields come first because the style rule uses both angles: cutting angle 60 and nose
        // angle 55 give 175 and pass, 65 and 55 give 185 and are refused.
        if (!d::ExternalTurn(r))
            return false;
        // Holder style M: the sum named in the message must not exceed 180.
        if ((values.GetText("strISOHolderStyle") == "M" || values.GetText("strISOHolderStyle") == "m") &&
            2.0 * r["dCuttingAngle"] + r["dToolNoseAngle"] > 180.0)
            return r.Fail("dCuttingAngle", 40187);
        // A radio value below 0 means that no choice was made.
        if (r.Radio("@nRotation") < 0)
            return r.Plain(40188);
        if (r.Radio("iToolHand") < 0)
            return r.Plain(40189);
        // ExternalTurn has by then treated a missing shape like any shape other than 2; here it is
        // refused.
        if (r.Radio("nInsertShape") < 0)
            return r.Plain(40190);
        return true;
    case 21:
        return d::BoreTool(r);
    case 22:
        return d::BackBore(r);
    case 23:
    case 24:
    case 25:
        return d::Grooves(toolClass, r);
    case 26:
    case 27:
        return d::Threads(toolClass, r);
    case 28:
        if (!(r.Read("dCutEdgeAngle", 0, 180, 40180) && r.Read("dToolNoseAngle", 0, 180, 40181) &&
              r.Read("dToolNoseRadius", d::L, d::M, 40186) && r.Read("dToolTipWidth", d::L, d::M, 40290) &&
              r.Read("dMaxCutDepth", d::L, d::M, 40292)))
            return false;
        // The name is taken from the record and not read from a field here, so it has to be in the
        // record before the call. An empty one is reported at the shape list.
        if (values.GetText("strShapeFileName").empty()) {
            fields.ShowFieldError(IDC_FORM_SHAPE_LIST, platform::LoadString(40597));
            return false;
        }
        return true;
    case 17:
    case 18:
    case 19:
        // Any value of nSingleOrMultiple other than 0 counts as multiple, a negative one included.
        return d::MoreMills(toolClass, r, r.Radio("nSingleOrMultiple") != 0);
    default:
        // Takes the remaining classes that have a form; Mills refuses those it has no case for.
        return d::Mills(toolClass, r);
    }
}

}  // namespace tooleditor
