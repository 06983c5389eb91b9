/*
 * Holds what tools have in common: storing, loading and copying the shared values, default
 * geometry, the list of tool change motions and helpers that fill parameter rows. An outline build
 * starts with BeginBuild, which clears the old message, and ends in FinishBuild or FailBuild. A
 * failure leaves its text in strBuildMessage, where ShowBuildMessage finds it. Tool change motions
 * are appended to ToolChangeMotions in the order of the calls, so that order is the order of
 * travel.
 */
#include "tools/model/CToolData.h"

#include <cmath>

#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/GeoMath.h"
#include "geometry/entities/StoredValues.h"
#include "opengl/COpenGL.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

// Schema 4 is the layout Serialize writes. A new stored field needs a higher number here, a
// matching schema test when loading, and the same number as fallback in TakeLoadingSchema.
TAVO_IMPLEMENT_SERIAL(CToolData, platform::VERSIONABLE_SCHEMA | 4)

CToolData::CToolData() = default;

CToolData::~CToolData() = default;

// Asks the archive for the schema once and keeps it in nSchema, so later calls get the same answer
// without asking again. An archive that reports no schema is read as the current layout, 4.
unsigned CToolData::TakeLoadingSchema(platform::Archive& ar)
{
    if (nSchema == 0) {
        const unsigned schema = ar.GetObjectSchema();
        nSchema = schema == platform::Archive::kNoSchema ? 4 : static_cast<int>(schema);
    }
    return static_cast<unsigned>(nSchema);
}

// The reading half must take the fields in exactly the order and types of the storing half, since
// the stream carries no field names.
void CToolData::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring()) {
        ar << nToolIndex << nToolMaterialId << nManufacturerId << nToolNumber
           << nSpindleDirection << nCoolantType << nLengthOffset << nDiameterOffset
           << nToolTypeId << nToolMounting << nTurretPosition;
        ar << strToolId;
        ar << dSafeHeight << dFeedRatio << dCutSpeedRough << dCutSpeedFinish << dFeedRateRough
           << dFeedRateFinish << dZFeedRateRough << dZFeedRateFinish;
        ar << nReserved << dDepthOfCut << dCutSpeed << dFeedRate;
        ar << bStopSpindle << bStopCoolant << bGoToToolChange << iToolHand;
        ar << dToolChangeZ << dToolChangeX << dToolChangeY;
        return;
    }
    ar >> nToolIndex >> nToolMaterialId >> nManufacturerId >> nToolNumber >> nSpindleDirection
        >> nCoolantType >> nLengthOffset >> nDiameterOffset >> nToolTypeId >> nToolMounting
        >> nTurretPosition;
    ar >> strToolId;
    ar >> dSafeHeight >> dFeedRatio >> dCutSpeedRough >> dCutSpeedFinish >> dFeedRateRough
        >> dFeedRateFinish >> dZFeedRateRough >> dZFeedRateFinish;
    ar >> nReserved >> dDepthOfCut >> dCutSpeed >> dFeedRate;
    ar >> bStopSpindle >> bStopCoolant >> bGoToToolChange;
    // The fields above are read for every schema; the ones below depend on it. A schema 3 record
    // yields the hand but no tool change position, a schema 1 record neither, and members that are
    // not read keep the values they had.
    const unsigned schema = TakeLoadingSchema(ar);
    if (schema > 1)
        ar >> iToolHand;
    if (schema > 3)
        ar >> dToolChangeZ >> dToolChangeX >> dToolChangeY;
    RefuseDamagedValues(ar, {dSafeHeight, dFeedRatio, dCutSpeedRough, dCutSpeedFinish,
                             dFeedRateRough, dFeedRateFinish, dZFeedRateRough, dZFeedRateFinish,
                             dDepthOfCut, dCutSpeed, dFeedRate, dToolChangeZ, dToolChangeX,
                             dToolChangeY});
    // A tool of a class that cannot be copied is no usable tool; its record
    // is read whole, so the rest of the document stays readable.
    if (ar.Ok() && !Clone())
        SetLoadFailed(1);
}

// The kind pointer may be null when the caller only wants the size.
double CToolData::GetCutterSize(int* kind) const
{
    if (kind)
        *kind = 1;
    return GetDiameter();
}

// Returns 1 when it has refilled the motion list. With no tool change requested it returns 0
// before clearing, so motions from an earlier call stay in the list.
int CToolData::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double y,
                                      double)
{
    if (bGoToToolChange == 0)
        return 0;
    ClearToolChangeMotions();
    // Retracts to the clearance at the same y before the tool change move. With x 2 and
    // dClearanceZ 5 the difference is -3, so a rapid to 5 goes first; with x 20 the tool leaves
    // directly.
    if (x - setUp.dClearanceZ < GetGeometryTolerance())
        AddRapidMotion(setUp.dClearanceZ, y, kToolMotionUnset);
    // The y of the motion is half of dToolChangeX: a stored 200 gives 100.
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}

int CToolData::BuildView(int)
{
    return BuildOutline();
}

// Views 0 to 2 show the outline and 3 to 5 the end circle. Other numbers build nothing yet still
// return TOOL_BUILD_OK, so success does not prove that there is something to draw.
int CToolData::BuildRotatingView(int view)
{
    if (view >= 0 && view <= 2)
        return BuildOutline();
    if (view >= 3 && view <= 5)
        return BuildEndView();
    return TOOL_BUILD_OK;
}

// Draws the tool end-on as one full circle: a diameter of 12 gives radius 6. The element count is
// taken before the arc is added and handed to FinishBuild afterwards.
int CToolData::BuildEndView()
{
    const std::size_t count = BeginBuild();
    arctype_record circle;
    circle.radius = GetDiameter() * 0.5;
    circle.unit = 1;
    circle.start_angle = 0.0;
    circle.end_angle = 360.0;
    Outline.AddArc(circle);
    return FinishBuild(count);
}

// The default leaves the list untouched and reports 0.
int CToolData::ListParameters(CToolParameterList&) const
{
    return 0;
}

int CToolData::WriteSilhouette(std::string&)
{
    return 0;
}

int CToolData::BuildCuttingProfile(CToolProfileList*, double) const
{
    return 0;
}

void CToolData::AddToolChangeMotion(const rxyzcoord_record& p, int flag)
{
    CToolMotionRecord record;
    record.nType = CToolMotionRecord::TOOL_CHANGE_MOTION;
    record.x = p.x;
    record.y = p.y;
    record.z = p.z;
    record.nMode = flag;
    ToolChangeMotions.push_back(record);
}

void CToolData::AddRapidMotion(double x, double y, double z)
{
    CToolMotionRecord record;
    record.nType = CToolMotionRecord::RAPID;
    record.x = x;
    record.y = y;
    record.z = z;
    ToolChangeMotions.push_back(record);
}

// Only the type and function number are set; the coordinates keep the defaults of
// CToolMotionRecord.
void CToolData::AddMiscFunction(int function)
{
    CToolMotionRecord record;
    record.nType = CToolMotionRecord::MISC_FUNCTION;
    record.nFunction = function;
    ToolChangeMotions.push_back(record);
}

// Copies member by member, so a new shared value must be added here as well as in Serialize. The
// outline, motions, colour, build message and display list are not copied: two tools holding the
// same nDisplayList would each delete it.
void CToolData::CopyTo(CToolData& target) const
{
    target.nToolIndex = nToolIndex;
    target.strToolId = strToolId;
    target.nSpindleDirection = nSpindleDirection;
    target.nCoolantType = nCoolantType;
    target.nToolNumber = nToolNumber;
    target.nLengthOffset = nLengthOffset;
    target.nDiameterOffset = nDiameterOffset;
    target.nManufacturerId = nManufacturerId;
    target.nToolMaterialId = nToolMaterialId;
    target.nToolTypeId = nToolTypeId;
    target.nToolMounting = nToolMounting;
    target.nTurretPosition = nTurretPosition;
    target.iToolHand = iToolHand;
    target.dCutSpeedRough = dCutSpeedRough;
    target.dCutSpeedFinish = dCutSpeedFinish;
    target.dFeedRateRough = dFeedRateRough;
    target.dFeedRateFinish = dFeedRateFinish;
    target.dZFeedRateRough = dZFeedRateRough;
    target.dZFeedRateFinish = dZFeedRateFinish;
    target.nReserved = nReserved;
    target.dDepthOfCut = dDepthOfCut;
    target.dCutSpeed = dCutSpeed;
    target.dFeedRate = dFeedRate;
    target.bStopSpindle = bStopSpindle;
    target.bStopCoolant = bStopCoolant;
    target.bGoToToolChange = bGoToToolChange;
    target.dSafeHeight = dSafeHeight;
    target.dFeedRatio = dFeedRatio;
    target.nUseCount = nUseCount;
    target.dToolChangeZ = dToolChangeZ;
    target.dToolChangeX = dToolChangeX;
    target.dToolChangeY = dToolChangeY;
}

// Resetting the number to 0 makes a second call harmless and marks the tool as having no list.
void CToolData::DeleteDisplayList(COpenGL& gl)
{
    if (nDisplayList != 0) {
        gl.DeleteDisplayList(nDisplayList);
        nDisplayList = 0;
    }
}

// The index counts from 1: 1 picks yellow, the first entry, and 10 the last. An index outside 1 to
// 10 leaves the colour as it was.
void CToolData::SetColour(int index)
{
    static const platform::COLORREF kColours[10] = {
        platform::RGB(255, 255, 0),   platform::RGB(255, 128, 64), platform::RGB(128, 0, 128),
        platform::RGB(0, 255, 0),     platform::RGB(128, 128, 128), platform::RGB(0, 0, 255),
        platform::RGB(0, 255, 255),   platform::RGB(255, 128, 255), platform::RGB(166, 140, 106),
        platform::RGB(163, 206, 18)};
    if (index >= 1 && index <= 10)
        crColour = kColours[index - 1];
}

void CToolData::ShowBuildMessage() const
{
    if (!strBuildMessage.empty())
        platform::DoMessageBox(strBuildMessage, platform::MB_OK);
}

// Returns the number of elements already in the outline, which is not cleared here, so a build
// adds to what is there.
std::size_t CToolData::BeginBuild()
{
    strBuildMessage.clear();
    return static_cast<std::size_t>(Outline.GetCount());
}

int CToolData::FailBuild(unsigned stringId)
{
    return FailBuildText(platform::LoadString(stringId));
}

// Returns the failure code so that a build can leave with a single return statement. Elements
// added before the failure stay in the outline.
int CToolData::FailBuildText(const std::string& text)
{
    strBuildMessage = text;
    return TOOL_BUILD_FAILED;
}

// The row counter is advanced for the caller, so successive calls with the same variable fill
// successive rows. The text goes to the index InsertItem returns; 12.5 appears as 12.50.
void CToolData::AddValueRow(CToolParameterList& list, int& row, const std::string& label,
                            double value)
{
    const int index = list.InsertItem(row++, label);
    list.SetItemText(index, 1, platform::FormatC("%.2f", value));
}

void CToolData::AddCountRow(CToolParameterList& list, int& row, const std::string& label,
                            int value)
{
    const int index = list.InsertItem(row++, label);
    list.SetItemText(index, 1, platform::FormatC("%d", value));
}

void CToolData::AddTextRow(CToolParameterList& list, int& row, const std::string& label,
                           const std::string& text)
{
    const int index = list.InsertItem(row++, label);
    if (!text.empty())
        list.SetItemText(index, 1, text);
}

// A hand other than 0 or 1, such as the neutral 2, still gets its row, but with the value column
// left unset by AddTextRow.
void CToolData::AddHandRow(CToolParameterList& list, int& row, int hand)
{
    std::string text;
    if (hand == 0)
        text = platform::LoadString(IDS_TOOL_HAND_LEFT);
    else if (hand == 1)
        text = platform::LoadString(IDS_TOOL_HAND_RIGHT);
    AddTextRow(list, row, "Hand of tool", text);
}
