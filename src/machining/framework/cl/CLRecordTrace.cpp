/*
 * Writes CL records as readable text, one line for each record. TraceCLRecord starts a Line with
 * the type code and name, then adds the stored point, a compensated point and the fields of the
 * record's own class, in that order. AddOwnFields picks the class by type code and confirms it
 * with a cast, so a record whose code and class disagree is marked instead of being misread.
 * TraceCLRecords joins these lines for a whole list. The records are only read: points appear as
 * stored, not resolved against a tool position.
 */
#include "machining/framework/cl/CLRecordTrace.h"

#include <charconv>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLComment.h"
#include "machining/framework/cl/CCLCompensatedCircular.h"
#include "machining/framework/cl/CCLCompensatedLinear.h"
#include "machining/framework/cl/CCLCompensatedRapid.h"
#include "machining/framework/cl/CCLCompensation.h"
#include "machining/framework/cl/CCLCylindrical.h"
#include "machining/framework/cl/CCLCylindricalRapid.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLEndOfPass.h"
#include "machining/framework/cl/CCLFeedMode.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLHelical.h"
#include "machining/framework/cl/CCLMachiningLocation.h"
#include "machining/framework/cl/CCLMachiningPlane.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLNCBlock.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLSecondaryToolpathCall.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLStartOfOperation.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/cl/CCLTableRotation.h"
#include "machining/framework/cl/CCLTool.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CCLValueMark.h"
#include "machining/framework/cl/CCLWorkCoordinates.h"
#include "machining/framework/cl/CSubProgCall.h"

namespace detail_clrecordtrace {

// The names are for reading only. A code outside the enumeration becomes "unknown", and the number
// that Line writes in front still identifies it.
const char* KindName(int type)
{
    switch (type) {
    case CL_SUBPROGRAM_CALL: return "subprogram-call";
    case CL_SPINDLE_SPEED: return "spindle";
    case CL_FEED_RATE: return "feed";
    case CL_FEED_MODE: return "feed-mode";
    case CL_COMPENSATION: return "compensation";
    case CL_TOOL: return "tool";
    case CL_NC_BLOCK: return "nc-block";
    case CL_COMMENT: return "comment";
    case CL_MACHINING_PLANE: return "plane";
    case CL_MISC_FUNCTION: return "misc";
    case CL_START_OF_OPERATION: return "start-of-operation";
    case CL_END_OF_OPERATION: return "end-of-operation";
    case CL_LINEAR: return "linear";
    case CL_RAPID: return "rapid";
    case CL_CIRCULAR: return "circular";
    case CL_DWELL: return "dwell";
    case CL_TOOL_CHANGE: return "tool-change";
    case CL_END_OF_PASS: return "end-of-pass";
    case CL_SUBPROGRAM_TOOLPATH_CALL: return "subprogram-toolpath-call";
    case CL_SUBPROGRAM_TOOLPATH_END: return "subprogram-toolpath-end";
    case CL_HELICAL: return "helical";
    case CL_CYLINDRICAL: return "cylindrical";
    case CL_TOOL_CHANGE_MOTION: return "tool-change-motion";
    case CL_SECONDARY_TOOLPATH_CALL: return "secondary-toolpath-call";
    case CL_SECONDARY_TOOLPATH_END: return "secondary-toolpath-end";
    case CL_TABLE_ROTATION: return "table-rotation";
    case CL_LOCAL_COORDINATES: return "local-coordinates";
    case CL_WORK_COORDINATES: return "work-coordinates";
    case CL_MACHINING_LOCATION: return "location";
    case CL_THREAD_MOTION: return "thread";
    case CL_VALUE_MARK: return "value-mark";
    case CL_CYLINDRICAL_RAPID: return "cylindrical-rapid";
    default: return "unknown";
    }
}

// A value outside the three input modes gives "mode?", so an odd mode shows up in the trace
// without stopping it.
const char* ModeName(int mode)
{
    switch (mode) {
    case CL_ABSOLUTE: return "abs";
    case CL_INCREMENTAL: return "inc";
    case CL_POLAR: return "polar";
    default: return "mode?";
    }
}

// Builds one trace line piece by piece. The appending methods put a space in front of what they
// add and return the line itself, so calls can be chained and the fields come out in call order.
class Line {
public:
    // The line opens with code and name, as in "14 rapid", so the pieces added later can start
    // with a space.
    explicit Line(const CCLRecord& record)
    {
        text_ = std::to_string(record.GetType()) + ' ' + KindName(record.GetType());
    }
    // The undefined coordinate, which some fields keep until a walk sets
    // them, is written "undef".
    Line& Number(const char* key, double value)
    {
        // An exact comparison is enough, because the undefined coordinate is a fixed marker that
        // is assigned and not calculated.
        if (value == kUndefinedCoordinate)
            return Word((std::string(key) + "=undef").c_str());
        // Without a format, to_chars writes the shortest text that reads back as the same double,
        // whatever the locale: 0.1 stays "0.1" and 100000 becomes "1e+05". The longest such text
        // has 24 characters, so the buffer suffices and the error code needs no test.
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        text_ += ' ';
        text_ += key;
        text_ += '=';
        text_.append(buffer, written.ptr);
        return *this;
    }
    Line& Int(const char* key, int value)
    {
        text_ += ' ';
        text_ += key;
        text_ += '=';
        text_ += std::to_string(value);
        return *this;
    }
    // The word goes in unquoted and unescaped, so it suits fixed labels; free text belongs in
    // Text.
    Line& Word(const char* word)
    {
        text_ += ' ';
        text_ += word;
        return *this;
    }
    Line& Text(const char* key, const std::string& value)
    {
        text_ += ' ';
        text_ += key;
        text_ += "=\"";
        // Quotes and backslashes get a backslash in front, so a quote inside the value cannot be
        // taken for its end: say "hi" is written as "say \"hi\"".
        for (char c : value) {
            if (c == '"' || c == '\\')
                text_ += '\\';
            text_ += c;
        }
        text_ += '"';
        return *this;
    }
    // The defined axes of a point and its mode; "none" when no axis is
    // defined.
    Line& Point(const char* label, const rxyzcoord_record& p, int mode)
    {
        // The label comes first so that a following "none" can be tied to its point. With X 10, Y
        // undefined and Z -2.5, the label "at" and absolute mode give "at X=10 Z=-2.5 abs".
        Word(label);
        const double axes[] = {p.x, p.y, p.z};
        const char* const names[] = {"X", "Y", "Z"};
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            if (axes[i] != kUndefinedCoordinate) {
                Number(names[i], axes[i]);
                any = true;
            }
        }
        // The mode is written only when an axis was, since it says nothing about a point without
        // coordinates.
        return any ? Word(ModeName(mode)) : Word("none");
    }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// One defined axis is enough, because a motion may set a single axis and leave the others at the
// current position.
bool IsDefined(const rxyzcoord_record& p)
{
    return p.x != kUndefinedCoordinate || p.y != kUndefinedCoordinate || p.z != kUndefinedCoordinate;
}

// Adds the compensated point of the three compensated motion classes. They are found by cast
// because the type codes have no separate entry for compensated motions.
void AddCompensatedPoint(const CCLRecord& record, Line& line)
{
    const rxyzcoord_record* point = nullptr;
    if (auto* linear = dynamic_cast<const CCLCompensatedLinear*>(&record))
        point = &linear->GetCompensatedPoint();
    else if (auto* rapid = dynamic_cast<const CCLCompensatedRapid*>(&record))
        point = &rapid->GetCompensatedPoint();
    else if (auto* circular = dynamic_cast<const CCLCompensatedCircular*>(&record))
        point = &circular->GetCompensatedPoint();
    // Other classes leave the pointer null, and a compensated point with no axis set is dropped,
    // so the trace has no "compensated none". The point is labelled absolute because no mode is
    // read along with it.
    if (point != nullptr && IsDefined(*point))
        line.Point("compensated", *point, CL_ABSOLUTE);
}

// The fields of the record's own class; false when the type code does not
// match the class that carries its fields (traced as "class?").
bool AddOwnFields(const CCLRecord& record, Line& line)
{
    // The type code selects the case and the cast then proves the class before its getters are
    // used. Fields are added only after the cast succeeds, so a mismatch leaves no half-written
    // fields on the line. A new record kind with fields needs a case here and a name in KindName.
    switch (record.GetType()) {
    case CL_SUBPROGRAM_CALL:
        if (auto* r = dynamic_cast<const CSubProgCall*>(&record)) {
            line.Int("id", r->GetSubprogramId()).Int("repeat", r->GetRepeatCount());
            return true;
        }
        return false;
    case CL_SPINDLE_SPEED:
        if (auto* r = dynamic_cast<const CCLSpindleSpeed*>(&record)) {
            // Fresh from the two-value constructor with 1200 and 0, the whole line reads "1
            // spindle S=1200 surface=0 css=0 dir=0".
            line.Number("S", r->GetSpeed())
                .Number("surface", r->GetSurfaceSpeed())
                .Int("css", r->GetConstantSurfaceSpeed())
                .Int("dir", r->GetDirection());
            return true;
        }
        return false;
    case CL_FEED_RATE:
        if (auto* r = dynamic_cast<const CCLFeedRate*>(&record)) {
            line.Number("F", r->GetFeed());
            return true;
        }
        return false;
    case CL_FEED_MODE:
        if (auto* r = dynamic_cast<const CCLFeedMode*>(&record)) {
            line.Int("mode", r->GetFeedMode());
            return true;
        }
        return false;
    case CL_COMPENSATION:
        if (auto* r = dynamic_cast<const CCLCompensation*>(&record)) {
            line.Int("side", r->GetCompensation());
            return true;
        }
        return false;
    case CL_TOOL:
        if (auto* r = dynamic_cast<const CCLTool*>(&record)) {
            line.Int("T", r->GetToolNumber());
            return true;
        }
        return false;
    case CL_NC_BLOCK:
        if (auto* r = dynamic_cast<const CCLNCBlock*>(&record)) {
            line.Text("text", r->GetText());
            return true;
        }
        return false;
    case CL_COMMENT:
        if (auto* r = dynamic_cast<const CCLComment*>(&record)) {
            line.Text("text", r->GetText());
            return true;
        }
        return false;
    case CL_MACHINING_PLANE:
        if (auto* r = dynamic_cast<const CCLMachiningPlane*>(&record)) {
            line.Int("plane", r->GetPlane());
            return true;
        }
        return false;
    case CL_MISC_FUNCTION:
        if (auto* r = dynamic_cast<const CCLMiscFunction*>(&record)) {
            line.Int("M", r->GetFunction());
            return true;
        }
        return false;
    case CL_START_OF_OPERATION:
        if (auto* r = dynamic_cast<const CCLStartOfOperation*>(&record)) {
            line.Text("text", r->GetText());
            return true;
        }
        return false;
    // Both codes share the circular fields, so a helical record passes the same cast to the
    // circular class.
    case CL_CIRCULAR:
    case CL_HELICAL:
        if (auto* r = dynamic_cast<const CCLCircular*>(&record)) {
            line.Point("centre", r->GetCentre(), r->GetCentreMode()).Int("dir", r->GetDirection());
            // The heights depend on the object's class and not on which of the two codes it
            // reports.
            if (auto* h = dynamic_cast<const CCLHelical*>(&record))
                line.Number("start-height", h->GetStartHeight()).Number("end-height", h->GetEndHeight());
            return true;
        }
        return false;
    case CL_DWELL:
        if (auto* r = dynamic_cast<const CCLDwell*>(&record)) {
            line.Number("time", r->GetDwellTime());
            return true;
        }
        return false;
    case CL_TOOL_CHANGE:
        if (auto* r = dynamic_cast<const CCLToolChange*>(&record)) {
            // The numbers are written as stored, so a -1 that stands for the operation's value
            // stays visible. A position that was not set is still listed, with "none".
            line.Int("T", r->GetToolNumber())
                .Int("coolant", r->GetCoolant())
                .Int("dir", r->GetSpindleDirection())
                .Number("F", r->GetFeed())
                .Number("second", r->GetSecondValue())
                .Point("first-position", r->GetFirstPosition(), CL_ABSOLUTE)
                .Point("second-position", r->GetSecondPosition(), CL_ABSOLUTE);
            // -1 means that no pass kind was given, and the field is then left out.
            if (r->GetPassKind() != -1)
                line.Int("pass", r->GetPassKind());
            return true;
        }
        return false;
    case CL_SUBPROGRAM_TOOLPATH_CALL:
        if (auto* r = dynamic_cast<const CCLSubprogramToolpathCall*>(&record)) {
            line.Int("number", r->GetNumber());
            return true;
        }
        return false;
    case CL_CYLINDRICAL:
        if (auto* r = dynamic_cast<const CCLCylindrical*>(&record)) {
            // The mode word directly after the axial value belongs to that value, while the mode
            // of the stored point has already been written with "at".
            line.Number("axial", r->GetAxialValue())
                .Word(ModeName(r->GetAxialMode()))
                .Number("angle", r->GetRotaryAngle())
                .Number("operation", r->GetOperationValue());
            return true;
        }
        return false;
    // Kept apart from the cylindrical motion because this class is a different one and no
    // operation value is read from it.
    case CL_CYLINDRICAL_RAPID:
        if (auto* r = dynamic_cast<const CCLCylindricalRapid*>(&record)) {
            line.Number("axial", r->GetAxialValue())
                .Word(ModeName(r->GetAxialMode()))
                .Number("angle", r->GetRotaryAngle());
            return true;
        }
        return false;
    case CL_SECONDARY_TOOLPATH_CALL:
        if (auto* r = dynamic_cast<const CCLSecondaryToolpathCall*>(&record)) {
            line.Int("count", r->GetCount());
            return true;
        }
        return false;
    case CL_TABLE_ROTATION:
        if (auto* r = dynamic_cast<const CCLTableRotation*>(&record)) {
            // The stored point of a rotation is not repeated here; when it has a defined axis, the
            // caller has already written it under "at".
            line.Number("angle", r->GetAngle()).Number("second", r->GetSecondValue());
            return true;
        }
        return false;
    case CL_WORK_COORDINATES:
        if (auto* r = dynamic_cast<const CCLWorkCoordinates*>(&record)) {
            // Only the number is left to add, since the origin is the stored point and appears
            // under "at".
            line.Int("number", r->GetNumber());
            return true;
        }
        return false;
    case CL_MACHINING_LOCATION:
        if (auto* r = dynamic_cast<const CCLMachiningLocation*>(&record)) {
            line.Text("name", r->GetLocationName());
            return true;
        }
        return false;
    // This case reports a match even when the cast fails, so an end of pass does not lead to
    // "class?"; the cast only decides whether a pass kind can be read.
    case CL_END_OF_PASS:
        if (auto* r = dynamic_cast<const CCLEndOfPass*>(&record)) {
            if (r->GetPassKind() != -1)
                line.Int("pass", r->GetPassKind());
        }
        return true;
    case CL_VALUE_MARK:
        if (auto* r = dynamic_cast<const CCLValueMark*>(&record)) {
            line.Number("value", r->GetValue());
            return true;
        }
        return false;
    // Codes outside the enumeration also end up here and count as a match; they are recognised by
    // the "unknown" at the start of the line.
    default:
        // The motions and markers without fields of their own.
        return true;
    }
}

}  // namespace detail_clrecordtrace

// A plain rapid to X 10 and Z 2 in absolute mode, with Y undefined, gives "14 rapid at X=10 Z=2
// abs". The result has no line break at its end; the list version adds it.
std::string TraceCLRecord(const CCLRecord& record)
{
    namespace d = detail_clrecordtrace;
    d::Line line(record);
    // The end point of every record that has one; records without a point
    // never set it, so it stays undefined and is left out.
    if (d::IsDefined(record.GetStoredPoint()))
        line.Point("at", record.GetStoredPoint(), record.GetMode());
    d::AddCompensatedPoint(record, line);
    // The marker follows the points already written, so a mismatched record still shows its code,
    // its name and where it lies.
    if (!d::AddOwnFields(record, line))
        line.Word("class?");
    return line.str();
}

// An empty list gives an empty string; otherwise the last line ends with a line break too.
std::string TraceCLRecords(const CCLRecordList& records)
{
    std::string text;
    for (const auto& record : records) {
        // A slot may be null while motions are being joined. Writing "(empty)" avoids
        // dereferencing it and keeps one entry for each slot, in list order.
        text += record ? TraceCLRecord(*record) : std::string("(empty)");
        text += '\n';
    }
    return text;
}
