/*
 * Implements a tool whose outline is read from a shape file and whose other values come from a
 * base tool that it owns. lFormToolClass decides which class CreateBaseTool makes, and loading
 * depends on it before the base tool can read its part of the record. Most value getters and the
 * tool change motions are passed on to the base tool. BuildOutlineFrom clears the old outline,
 * lets ReadShapeFileFrom parse the file and add its lines and arcs, and then applies the rotation.
 */
#include "tools/model/form/CToolForm.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Folders.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/ToolClasses.h"

TAVO_IMPLEMENT_SERIAL(CToolForm, platform::VERSIONABLE_SCHEMA | 4)

namespace detail_toolForm {

// One entity line of a shape file.
struct ShapeEntity {
    // Tells which members are filled: arc when true, p1 and p2 when false.
    bool isArc = false;
    rxyzcoord_record p1, p2;
    arctype_record arc;
};

// The shape file's path inside the folder: a relative name whose parts are
// neither empty nor "." nor ".."; backslashes separate subfolders as
// forward slashes do. False when the name would leave the folder.
bool ShapeFilePath(const std::string& folder, const std::string& name,
                   std::filesystem::path& path)
{
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    if (relative.empty() || relative.front() == '/')
        return false;
    std::filesystem::path result(folder);
    std::stringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // A part with a colon is refused because appending something like C: to a path can replace
        // the folder on Windows instead of extending it.
        if (part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos)
            return false;
        result /= part;
    }
    // getline reports no empty part after a final slash, so a name like sub/ would pass the loop
    // and has to be caught here.
    if (!relative.empty() && relative.back() == '/')
        return false;
    path = result;
    // The extension is appended, not replaced, so a name such as plate.2 becomes plate.2.ft. The
    // caller's path is written only once every part has passed.
    path += ".ft";
    return true;
}

// Blank lines are kept, because ReadShapeFileFrom starts at a fixed line index. A trailing
// carriage return is dropped, so files with either kind of line ending read alike.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Reads count numbers after the text position; false when one is missing.
bool ReadNumbers(const char*& text, double* values, int count)
{
    for (int i = 0; i < count; ++i) {
        const char* end = nullptr;
        values[i] = platform::StrtodC(text, &end);
        // An unmoved end pointer means that no number was found. The text position then stays at
        // the failing place, and the values before it are already filled in.
        if (end == text)
            return false;
        text = end;
    }
    return true;
}

// Parses one entity line; false for blank lines, other kinds and lines whose
// numbers cannot be read.
bool ParseEntity(const std::string& line, bool version8, ShapeEntity& entity)
{
    const char* text = line.c_str();
    const char* end = nullptr;
    const long kind = platform::StrtolC(text, &end, 10);
    if (end == text)
        return false;
    text = end;
    // The kind numbers depend on the file version: from 8.0 on 1 is a line and 2 an arc, before
    // that 2 is a line and 3 an arc. The line "2 0 0 5 0" is thus a line from (0,0) to (5,0) in an
    // older file, but an arc with too few numbers in a newer one.
    const long lineKind = version8 ? 1 : 2;
    const long arcKind = version8 ? 2 : 3;
    double v[5];
    if (kind == lineKind) {
        if (!ReadNumbers(text, v, 4) || !AreStoredValuesSound({v[0], v[1], v[2], v[3]}))
            return false;
        entity.isArc = false;
        entity.p1 = {v[0], v[1], 0.0};
        entity.p2 = {v[2], v[3], 0.0};
        return true;
    }
    if (kind == arcKind) {
        // An arc has one more integer between its kind and its five numbers. It must be present
        // but its value is not used: "2 1 0 0 5 0 90" in a version 8 file gives centre (0,0),
        // radius 5 and the angles 0 and 90.
        platform::StrtolC(text, &end, 10);
        if (end == text)
            return false;
        text = end;
        if (!ReadNumbers(text, v, 5) || !AreStoredValuesSound({v[0], v[1], v[2]}, {v[3], v[4]}))
            return false;
        entity.isArc = true;
        entity.arc.cx = v[0];
        entity.arc.cy = v[1];
        entity.arc.radius = v[2];
        entity.arc.unit = 1;
        entity.arc.start_angle = v[3];
        entity.arc.end_angle = v[4];
        return true;
    }
    return false;
}

// The version at the end of the title line; false when the title has four
// or more spaces.
bool TitleVersion(const std::string& title, double& version)
{
    int spaces = 0;
    for (char c : title)
        if (c == ' ')
            ++spaces;
    if (spaces >= 4)
        return false;
    // The version is whatever follows the last space, so a title "Form 8.5" gives 8.5. A title
    // without spaces is read as a number as a whole.
    const std::size_t last = title.rfind(' ');
    version = platform::AtofC(last == std::string::npos ? title : title.substr(last + 1));
    return true;
}

}  // namespace detail_toolForm

CToolForm::CToolForm() = default;

CToolForm::~CToolForm() = default;

int CToolForm::CreateBaseTool()
{
    // Accepts 1 to 27. Code 28 is left out, so a form tool made here never has another form tool
    // as its base. A refused class leaves an existing base tool in place.
    if (lFormToolClass < toolclass::kCenterDrill || lFormToolClass > toolclass::kInternalThread)
        return 0;
    m_baseTool = CreateToolOfClass(lFormToolClass);
    return m_baseTool ? 1 : 0;
}

void CToolForm::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        CToolData::Serialize(ar);
        ar << strShapeFileName << lFormToolClass;
        // A form tool without a base tool stores none, so that its record
        // ends here and the rest of the document stays readable.
        if (m_baseTool)
            m_baseTool->Serialize(ar);
        return;
    }
    TakeLoadingSchema(ar);
    CToolData::Serialize(ar);
    ar >> strShapeFileName >> lFormToolClass;
    // After a failed read the class number cannot be relied on, so no base tool is made from it.
    if (ar.Failed())
        return;
    // The class number alone decides which object reads the rest of the record, so a number that
    // gives no base tool marks the load as failed and stops here.
    if (!CreateBaseTool()) {
        SetLoadFailed(IDS_TOOL_BAD_FILE_FORMAT);
        return;
    }
    // The base tool's record is nested in this one, so it is given the same schema before it
    // reads.
    m_baseTool->nSchema = nSchema;
    m_baseTool->Serialize(ar);
}

std::unique_ptr<CToolData> CToolForm::Clone() const
{
    auto copy = std::make_unique<CToolForm>();
    copy->strShapeFileName = strShapeFileName;
    copy->lFormToolClass = lFormToolClass;
    copy->dRotationAngle = dRotationAngle;
    // The base tool is cloned and not shared, so changes to the copy, such as SetNoseRadius, leave
    // the original's base tool alone.
    if (m_baseTool)
        copy->m_baseTool = m_baseTool->Clone();
    CopyTo(*copy);
    return copy;
}

// This getter and those below, down to GetThreadAngle, answer with the base tool's value and fall
// back to CToolData's own when there is none. Callers such as BuildSelectToolRows can therefore
// read these values from a form tool without unwrapping it.
double CToolForm::GetDiameter() const
{
    return m_baseTool ? m_baseTool->GetDiameter() : CToolData::GetDiameter();
}

double CToolForm::GetLengthFromHolder() const
{
    return m_baseTool ? m_baseTool->GetLengthFromHolder() : CToolData::GetLengthFromHolder();
}

int CToolForm::GetNumberOfTeeth() const
{
    return m_baseTool ? m_baseTool->GetNumberOfTeeth() : CToolData::GetNumberOfTeeth();
}

double CToolForm::GetNoseRadius() const
{
    return m_baseTool ? m_baseTool->GetNoseRadius() : CToolData::GetNoseRadius();
}

int CToolForm::GetHand() const
{
    return m_baseTool ? m_baseTool->GetHand() : CToolData::GetHand();
}

double CToolForm::GetApproachAngle() const
{
    return m_baseTool ? m_baseTool->GetApproachAngle() : CToolData::GetApproachAngle();
}

double CToolForm::GetTipWidth() const
{
    return m_baseTool ? m_baseTool->GetTipWidth() : CToolData::GetTipWidth();
}

double CToolForm::GetMaxCutDepth() const
{
    return m_baseTool ? m_baseTool->GetMaxCutDepth() : CToolData::GetMaxCutDepth();
}

double CToolForm::GetSpareValue1() const
{
    return m_baseTool ? m_baseTool->GetSpareValue1() : CToolData::GetSpareValue1();
}

double CToolForm::GetSpareValue2() const
{
    return m_baseTool ? m_baseTool->GetSpareValue2() : CToolData::GetSpareValue2();
}

double CToolForm::GetNoseAngle() const
{
    return m_baseTool ? m_baseTool->GetNoseAngle() : CToolData::GetNoseAngle();
}

double CToolForm::GetThreadDepth() const
{
    return m_baseTool ? m_baseTool->GetThreadDepth() : CToolData::GetThreadDepth();
}

double CToolForm::GetThreadAngle() const
{
    return m_baseTool ? m_baseTool->GetThreadAngle() : CToolData::GetThreadAngle();
}

void CToolForm::SetNoseRadius(double radius)
{
    // Without a base tool the new radius is dropped silently, and GetNoseRadius goes on returning
    // the CToolData value.
    if (m_baseTool)
        m_baseTool->SetNoseRadius(radius);
}

int CToolForm::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                                      double z)
{
    // Clearing first keeps a repeated call from adding to the earlier motions, and leaves the list
    // empty when there is no base tool.
    ClearToolChangeMotions();
    if (!m_baseTool)
        return 0;
    const int result = m_baseTool->BuildToolChangeMotions(setUp, x, y, z);
    // The base tool builds into its own list. The records are copied into this tool's list, where
    // callers of the form tool look, and the base tool's list is emptied so that they are not held
    // twice. This happens whatever the result is.
    CToolMotionList& moved = m_baseTool->GetToolChangeMotions();
    ToolChangeMotions.insert(ToolChangeMotions.end(), moved.begin(), moved.end());
    moved.clear();
    return result;
}

int CToolForm::BuildOutline()
{
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    return BuildOutlineFrom(programFolder);
}

int CToolForm::BuildOutlineFrom(const std::string& folder)
{
    // ReadShapeFileFrom only adds to the outline, so the old one has to go first or the shapes
    // would pile up.
    DeleteOutline();
    const int status = ReadShapeFileFrom(folder);
    if (dRotationAngle != 0.0) {
        RotateOutline(dRotationAngle);
        rxyzcoord_record tip{dTipX, dTipY, 0.0};
        // The tip point is held apart from the outline, so it has to be turned separately, by the
        // same angle and about the origin.
        RotatePoint(tip, 0.0, 0.0, 0.0, dRotationAngle);
        dTipX = tip.x;
        dTipY = tip.y;
    }
    return status;
}

// The argument is ignored. Unlike BuildOutline, this neither clears the outline nor applies the
// rotation.
int CToolForm::ReadShapeFile(int)
{
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    return ReadShapeFileFrom(programFolder);
}

int CToolForm::ReadShapeFileFrom(const std::string& folder)
{
    using namespace detail_toolForm;
    strBuildMessage.clear();
    const std::string notFound =
        platform::FormatC("File not found at specified location %s.", strShapeFileName.c_str());
    std::filesystem::path path;
    std::string text;
    // A name that ShapeFilePath refuses and a file that cannot be read end in the same message,
    // which shows the name as stored and not the full path.
    if (!ShapeFilePath(folder, strShapeFileName, path) ||
        platform::ReadWholeFile(path.string(), text).Failed())
        return FailBuildText(notFound);
    const std::vector<std::string> lines = SplitLines(text);
    double version = 0.0;
    if (lines.empty() || !TitleVersion(lines[0], version))
        return FailBuild(IDS_TOOL_BAD_FILE_FORMAT);
    const bool version8 = version >= 8.0;
    // Only version 8.0 exactly has its entities from the third line on; all others start at the
    // fourth. Version 8.5 therefore combines the later start with the newer kind numbers, and 7.0
    // combines it with the older ones.
    std::size_t next = version == 8.0 ? 2 : 3;
    std::vector<ShapeEntity> entities;
    for (; next < lines.size(); ++next) {
        ShapeEntity entity;
        // Lines that do not parse are skipped without a message, so one bad line loses only its
        // own entity; the file is refused only when none is left.
        if (ParseEntity(lines[next], version8, entity))
            entities.push_back(entity);
    }
    if (entities.empty())
        return FailBuild(IDS_TOOL_BAD_FILE_FORMAT);
    // The outline is touched only after the whole file has been parsed, so a failed read adds
    // nothing to it. Entities go in in file order.
    for (const ShapeEntity& entity : entities) {
        if (entity.isArc)
            Outline.AddArc(entity.arc);
        else
            Outline.AddLine(entity.p1, entity.p2);
    }
    return TOOL_BUILD_OK;
}
