/*
 * Holds the job's set-up and moves it between the archive, the turning and milling sheets and the
 * NC output. SerializeWithVersion stores or loads the flat record and then sets the geometry
 * tolerance, which the clearance and jaw checks use. The sheet methods copy values out and back,
 * and copying back also places the tool and marks the set-up as defined. The four lists are tied
 * together by the ids and numbers in the machining locations, so the delete and renumber methods
 * here look at the locations as well as at the list concerned.
 */
#include "machining/framework/setup/CWorkSetUp.h"

#include <algorithm>

#include <string>

#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CMachiningFaceList.h"
#include "machining/framework/setup/ClearanceInsideBlank.h"
#include "machining/framework/setup/CWorkCoordSystem.h"
#include "machining/framework/setup/SetUpLocationOutput.h"
#include "machining/framework/setup/SetUpSheetValues.h"
#include "platform/base/Archive.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CWorkSetUp, platform::VERSIONABLE_SCHEMA | 1)

namespace detail_workSetUp {
// "This record is used by the machining location %s ..." with the names.
int RefuseInUse(const std::vector<CMachiningLocations*>& users)
{
    std::string names;
    for (const CMachiningLocations* location : users) {
        // The separator goes before each name but the first, so two users read as "A, B".
        if (!names.empty())
            names += ", ";
        names += location->m_strName;
    }
    std::string text = platform::LoadString(45900);
    // The text comes from the string table; if it has no placeholder it is shown as it is, without
    // the names.
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, names);
    platform::DoMessageBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // The delete methods return this directly, as 0 is their answer for refused.
    return 0;
}
}  // namespace detail_workSetUp

CWorkSetUp::CWorkSetUp()
    : m_dJawPosition(kUndefinedCoordinate),
      m_dClearanceOd(kUndefinedCoordinate),
      m_strPartName(platform::LoadString(25091)),
      m_strPartNumber(platform::LoadString(25091))
{
    // Tool change X is a diameter and the tool position a radius, hence the half: the defaults Z
    // 10 and X 200 give 10 and 100. The third coordinate has no value in turning.
    m_currentToolPosition = {m_dRearToolChangeZ, m_dRearToolChangeX * 0.5, kUndefinedCoordinate};
    RegisterSetUpClasses();
}

void RegisterSetUpClasses()
{
    // Archives create objects through the registry, so a new class stored with the set-up has to
    // be added here.
    static const platform::ClassInfo* const kClasses[] = {
        &CWorkSetUp::classInfo,          &CTablePosition::classInfo,
        &CTablePositionList::classInfo,  &CLocalCoordinates::classInfo,
        &CLocalCoordinatesList::classInfo, &CMachiningLocations::classInfo,
        &CMachiningLocationsList::classInfo, &CWorkCoordinates::classInfo,
        &CWorkCoordinatesList::classInfo, &CWorkCoordSystem::classInfo,
        &CMachiningFaceList::classInfo,
    };
    // Each CWorkSetUp constructor comes through here; the static initialiser makes the
    // registration run once, even when several threads arrive together.
    static const bool registered = [] {
        for (const platform::ClassInfo* info : kClasses)
            platform::ClassRegistry::Global().Register(*info);
        return true;
    }();
    (void)registered;
}

void CWorkSetUp::SerializeWithVersion(platform::Archive& ar, const int* documentVersion)
{
    if (ar.IsStoring())
        StoreRecord(ar);
    else
        LoadRecord(ar, documentVersion);
    // Runs after storing too, because the tolerance is set on each archive operation; the flag
    // limits the tool position reset to loading.
    AfterArchive(ar.IsLoading());
}

void CWorkSetUp::StoreRecord(platform::Archive& ar) const
{
    // This order is the file format and differs from the order of the members in the class.
    // LoadRecord must read the same sequence with the same types, so a new field belongs at the
    // end, behind a version test there.
    ar << m_nDefined << m_nMultipleParts << m_strMaterial << m_strReserved << m_nTableSetUpKind
       << m_dLoadUnloadTime << m_nHolding << m_dJawPosition << m_dJawHeight << m_dJawLength
       << m_dClearanceOd << m_dClearanceId << m_dClearanceZ << m_dFrontToolChangeZ
       << m_dFrontToolChangeX << m_dRearToolChangeZ << m_dRearToolChangeX
       << m_dLimitingSpindleSpeed << m_nUnits << m_nProgramMode << m_nReserved1
       << m_nDefaultTurret << m_nToolMounting << m_strPartName << m_strPartNumber
       << m_strSetUpNumber << m_strFixture << m_strProgrammer << m_strRemarks << m_dReserved2
       << m_dReserved3 << m_dReserved4 << m_nMaterialId << m_dMillClearanceZ
       << m_dMillToolChangeX << m_dMillToolChangeY << m_dMillToolChangeZ
       << m_nStandardBlankState << m_dBlankZHeight << m_dBlankZBase << m_dBlankDiameter
       << m_dBlankLength << m_dBlankFaceZ << m_nPositionThroughClearanceZ;
}

void CWorkSetUp::LoadRecord(platform::Archive& ar, const int* documentVersion)
{
    ar >> m_nDefined >> m_nMultipleParts >> m_strMaterial >> m_strReserved >> m_nTableSetUpKind >>
        m_dLoadUnloadTime >> m_nHolding >> m_dJawPosition >> m_dJawHeight >> m_dJawLength >>
        m_dClearanceOd >> m_dClearanceId >> m_dClearanceZ >> m_dFrontToolChangeZ >>
        m_dFrontToolChangeX >> m_dRearToolChangeZ >> m_dRearToolChangeX >>
        m_dLimitingSpindleSpeed >> m_nUnits >> m_nProgramMode >> m_nReserved1 >>
        m_nDefaultTurret >> m_nToolMounting >> m_strPartName >> m_strPartNumber >>
        m_strSetUpNumber >> m_strFixture >> m_strProgrammer >> m_strRemarks >> m_dReserved2 >>
        m_dReserved3 >> m_dReserved4 >> m_nMaterialId >> m_dMillClearanceZ >>
        m_dMillToolChangeX >> m_dMillToolChangeY >> m_dMillToolChangeZ >>
        m_nStandardBlankState >> m_dBlankZHeight >> m_dBlankZBase >> m_dBlankDiameter >>
        m_dBlankLength >> m_dBlankFaceZ;
    // Files up to version 4 end before this field. For them, for a head without a version (-1) and
    // for a null pointer the member keeps its value, which is 1 in a new set-up.
    if (documentVersion != nullptr && *documentVersion > 4)
        ar >> m_nPositionThroughClearanceZ;
}

void CWorkSetUp::AfterArchive(bool loaded)
{
    // Saving must not move the tool: the next toolpath would start elsewhere.
    // Only a freshly loaded set-up takes its position from the turret.
    if (loaded)
        ResetToolPositionFromTurret();
    // Units 0 means millimetres; anything else is taken as inches.
    SetGeometryTolerance(m_nUnits == 0 ? 0.001 : 0.00005);
}

void CWorkSetUp::SetCurrentToolPosition(double x, double y, double z)
{
    m_currentToolPosition = {x, y, z};
}

void CWorkSetUp::ResetToolPositionFromTurret()
{
    // Turret 1 is the rear one and any other value selects the front one. X is halved from
    // diameter to radius, so a front X of -200 puts the tool at -100.
    if (m_nDefaultTurret == 1)
        m_currentToolPosition = {m_dRearToolChangeZ, m_dRearToolChangeX * 0.5, kUndefinedCoordinate};
    else
        m_currentToolPosition = {m_dFrontToolChangeZ, m_dFrontToolChangeX * 0.5, kUndefinedCoordinate};
}

// Compares against a limit 1 above the marker instead of testing for equality, so a marker that
// was slightly rounded still counts. Real coordinates must therefore lie at least 1 above it.
bool CWorkSetUp::IsUndefinedValue(double value) { return value < kUndefinedCoordinate + 1.0; }

bool CWorkSetUp::ProposeClearances(double& clearanceOd, double& jawPosition, int units, double jawLength,
                                   const BlankExtent& blank)
{
    // Written as negated comparisons so that NaN is refused as well. A blank without radius or
    // with its ends swapped gives no proposal, and both values stay as they were.
    if (!(blank.maxRadius > 0.0) || !(blank.maxZ >= blank.minZ))
        return false;
    bool taken = false;
    if (IsUndefinedValue(clearanceOd)) {
        const double margin = units == 0 ? 5.0 : 0.2;
        // The result is a diameter: a blank of radius 25 mm gives 2 * (25 + 5) = 60.
        clearanceOd = 2.0 * (blank.maxRadius + margin);
        taken = true;
    }
    if (IsUndefinedValue(jawPosition)) {
        // With jaws 20 long, a blank from Z -100 to 0 gives -80. One from -30 to 0 is shorter than
        // two jaw lengths, so half of it counts and the result is -15.
        jawPosition = blank.minZ + std::min(jawLength, 0.5 * (blank.maxZ - blank.minZ));
        // Behind the part, clear of the parting blade's path, when the blank
        // leaves room for the blade and a grip. A blank that ends closer
        // behind the part (a tube cut a few millimetres longer than the part)
        // is still held by a least grip, or halfway into what it leaves when
        // that is shorter: the jaws stay on the blank and off the part, and a
        // parting cut that reaches them says so. Only a part that reaches
        // the blank's end keeps the jaw length (the set-up sheet tells the
        // user that the jaws stand over the part).
        const double bladeRoom = units == 0 ? 5.0 : 0.2;
        const double leastGrip = units == 0 ? 2.0 : 0.08;
        const double room = blank.partMinZ - blank.minZ;
        // Room within the tolerance counts as none, so rounding in the part's end does not pull
        // the jaws back.
        if (blank.hasPart && room > GetGeometryTolerance()) {
            // The order matters: the blade's room pulls the jaws back first, then the least grip
            // has the last word. For a blank from -55 to 0 mm, a part ending at -50 and jaws 20
            // long, the start is -35; the blade's room moves it to -55, which would grip nothing,
            // and the least grip brings it to -53.
            jawPosition = std::min(jawPosition, blank.partMinZ - bladeRoom);
            jawPosition = std::max(jawPosition, blank.minZ + std::min(leastGrip, 0.5 * room));
        }
        taken = true;
    }
    return taken;
}

unsigned ClearanceInsideBlank(double clearanceOd, double clearanceZ, const BlankExtent& blank)
{
    // The answer is a message id, or 0 when both clearances are outside the blank. The diameter is
    // tested first, so only that message comes back when both fail. A clearance equal to the
    // blank's size passes, and so does one short by no more than the tolerance.
    const double tolerance = GetGeometryTolerance();
    if (clearanceOd < 2.0 * blank.maxRadius - tolerance)
        return 40766;
    if (clearanceZ < blank.maxZ - tolerance)
        return 40767;
    return 0;
}

bool CWorkSetUp::JawsReachOverPart(const BlankExtent& blank) const
{
    // Jaws that end exactly at the part's end do not count as over it; the small allowance absorbs
    // rounding. Without a part or a jaw position there is nothing to compare.
    return blank.hasPart && !IsUndefinedValue(m_dJawPosition) && m_dJawPosition > blank.partMinZ + 1e-6;
}

bool CWorkSetUp::ProposeClearancesFromBlank(const BlankExtent& blank)
{
    // Both members are passed by reference and judged separately, so one can be filled in while
    // the other keeps the user's value.
    return ProposeClearances(m_dClearanceOd, m_dJawPosition, m_nUnits, m_dJawLength, blank);
}

void CWorkSetUp::CopyToZezaSheet(SetUpZezaValues& sheet) const
{
    sheet.holding = m_nHolding;
    sheet.jawPositionZ = m_dJawPosition;
    sheet.clearanceZ = m_dClearanceZ;
    sheet.clearanceId = m_dClearanceId;
    sheet.clearanceOd = m_dClearanceOd;
    sheet.limitingSpindleSpeed = m_dLimitingSpindleSpeed;
    sheet.loadUnloadTime = m_dLoadUnloadTime;
    sheet.materialName = m_strMaterial;
    sheet.materialId = m_nMaterialId;
    sheet.units = m_nUnits;
    sheet.jawHeight = m_dJawHeight;
    sheet.jawLength = m_dJawLength;
    sheet.frontX = m_dFrontToolChangeX;
    sheet.frontZ = m_dFrontToolChangeZ;
    sheet.rearX = m_dRearToolChangeX;
    sheet.rearZ = m_dRearToolChangeZ;
    sheet.defaultTurret = m_nDefaultTurret;
    sheet.toolMounting = m_nToolMounting;
    sheet.programMode = m_nProgramMode;
    sheet.multipleParts = m_nMultipleParts;
    // The caller must set existingJob before the copy, as it is read from the sheet here and
    // decides whether the job's texts are shown.
    sheet.documentation = DocumentForSheet(sheet.existingJob);
}

SetUpDocumentValues CWorkSetUp::DocumentForSheet(bool existingJob) const
{
    if (!existingJob)
        return SetUpDocumentValues();
    // The values are matched by position, with the part number before the part name; a change of
    // order in SetUpDocumentValues has to be followed here.
    return {m_strPartNumber, m_strPartName,   m_strSetUpNumber,
            m_strFixture,    m_strProgrammer, m_strRemarks};
}

void CWorkSetUp::CopyDocumentFromSheet(const SetUpDocumentValues& d)
{
    m_strPartNumber = d.partNumber;
    m_strPartName = d.partName;
    m_strSetUpNumber = d.setUpNumber;
    m_strFixture = d.fixture;
    m_strProgrammer = d.programmer;
    m_strRemarks = d.remarks;
}

void CWorkSetUp::CopyFromZezaSheet(const SetUpZezaValues& sheet)
{
    m_nHolding = sheet.holding;
    m_dJawPosition = sheet.jawPositionZ;
    m_dClearanceZ = sheet.clearanceZ;
    m_dClearanceId = sheet.clearanceId;
    m_dClearanceOd = sheet.clearanceOd;
    m_dLimitingSpindleSpeed = sheet.limitingSpindleSpeed;
    m_dLoadUnloadTime = sheet.loadUnloadTime;
    m_strMaterial = sheet.materialName;
    m_nMaterialId = sheet.materialId;
    m_nUnits = sheet.units;
    m_dJawHeight = sheet.jawHeight;
    m_dJawLength = sheet.jawLength;
    m_dFrontToolChangeX = sheet.frontX;
    m_dFrontToolChangeZ = sheet.frontZ;
    m_dRearToolChangeX = sheet.rearX;
    m_dRearToolChangeZ = sheet.rearZ;
    m_nDefaultTurret = sheet.defaultTurret;
    m_nToolMounting = sheet.toolMounting;
    m_nProgramMode = sheet.programMode;
    m_nMultipleParts = sheet.multipleParts;
    CopyDocumentFromSheet(sheet.documentation);
    // Has to come after the turret and the tool change positions are copied, since it computes the
    // tool's place from them.
    ResetToolPositionFromTurret();
    m_nDefined = 1;
}

void CWorkSetUp::CopyToMillSheet(SetUpMillValues& sheet) const
{
    sheet.clearanceZ = m_dMillClearanceZ;
    sheet.toolChangeX = m_dMillToolChangeX;
    sheet.toolChangeY = m_dMillToolChangeY;
    sheet.toolChangeZ = m_dMillToolChangeZ;
    // Units, material and load time are the same members that the turning sheet uses, so a change
    // made in one sheet shows in the other.
    sheet.units = m_nUnits;
    sheet.materialName = m_strMaterial;
    sheet.materialId = m_nMaterialId;
    sheet.loadUnloadTime = m_dLoadUnloadTime;
    sheet.positionThroughClearanceZ = m_nPositionThroughClearanceZ;
    sheet.tableSetUpKind = m_nTableSetUpKind;
    sheet.documentation = DocumentForSheet(sheet.existingJob);
}

void CWorkSetUp::CopyFromMillSheet(const SetUpMillValues& sheet)
{
    m_dMillClearanceZ = sheet.clearanceZ;
    m_dMillToolChangeX = sheet.toolChangeX;
    m_dMillToolChangeY = sheet.toolChangeY;
    m_dMillToolChangeZ = sheet.toolChangeZ;
    m_nUnits = sheet.units;
    m_strMaterial = sheet.materialName;
    m_nMaterialId = sheet.materialId;
    m_dLoadUnloadTime = sheet.loadUnloadTime;
    m_nPositionThroughClearanceZ = sheet.positionThroughClearanceZ;
    m_nTableSetUpKind = sheet.tableSetUpKind;
    CopyDocumentFromSheet(sheet.documentation);
    // Milling takes the tool change point as it is: all three axes have values and X is not a
    // diameter, so nothing is halved.
    m_currentToolPosition = {m_dMillToolChangeX, m_dMillToolChangeY, m_dMillToolChangeZ};
    m_nDefined = 1;
}

int CWorkSetUp::DeleteTablePosition(int id)
{
    // The locations are asked before the list is touched, so a refusal changes nothing. When
    // nobody uses the id, the list's own answer is passed on, 0 for an unknown id.
    const auto users = m_machiningLocations.UsersOfTablePosition(id);
    if (!users.empty())
        return detail_workSetUp::RefuseInUse(users);
    return m_tablePositions.Delete(id);
}

int CWorkSetUp::DeleteWorkOffset(int number)
{
    const auto users = m_machiningLocations.UsersOfWorkOffset(number);
    if (!users.empty())
        return detail_workSetUp::RefuseInUse(users);
    // Unlike the other two deletes, an unknown number also brings up a message here, shown by the
    // offset list.
    return m_workOffsets.Delete(number);
}

int CWorkSetUp::DeleteLocalSystem(int id)
{
    const auto users = m_machiningLocations.UsersOfLocalSystem(id);
    if (!users.empty())
        return detail_workSetUp::RefuseInUse(users);
    return m_localCoordinates.Delete(id);
}

int CWorkSetUp::RenumberWorkOffset(int number, int newNumber, double x, double y, double z)
{
    const auto users = m_machiningLocations.UsersOfWorkOffset(number);
    // The offset is changed first; if the old number does not exist, the message is shown and no
    // location is altered.
    if (m_workOffsets.SetValues(number, newNumber, x, y, z) != 1)
        return 0;
    // After a change from 3 to 12, each location that named 3 names 12. The pointers are still
    // valid because the list of locations itself was not changed.
    for (CMachiningLocations* location : users)
        location->m_nWorkOffset = newNumber;
    return 1;
}

int CWorkSetUp::ResolveLocationOutput(int locationId, SetUpLocationOutput& out) const
{
    const CMachiningLocations* location = m_machiningLocations.Find(locationId);
    if (location == nullptr)
        return 0;
    // Cleared so that nothing from an earlier location remains. A later failure can leave it
    // partly filled, so the caller may use it only when the answer is 1.
    out = SetUpLocationOutput();
    out.name = location->m_strName;
    out.plane = location->m_nPlane;
    // Only -1 means that the location has no table position; any other id has to exist, or the
    // whole resolve fails.
    if (location->m_nTablePositionId != -1) {
        const CTablePosition* table = m_tablePositions.Find(location->m_nTablePositionId);
        if (table == nullptr)
            return 0;
        out.hasTablePosition = true;
        out.tableAngle = table->m_dAngle;
        out.retractZ = table->m_dRetractZ;
    }
    if (location->m_nWorkOffset != -1) {
        // The coordinates go straight into the output, and the flag is set only after the lookup
        // has succeeded.
        if (m_workOffsets.GetCoordinates(location->m_nWorkOffset, out.workX, out.workY, out.workZ) != 1)
            return 0;
        out.hasWorkOffset = true;
        out.workOffset = location->m_nWorkOffset;
    }
    // The flag can be set here with no coordinates filled in. It needs a work offset and at least
    // one local system in the job, since otherwise there is nothing to cancel.
    if (location->m_nLocalCoordinateId == -1) {
        // A work offset alone cancels any local system still active.
        out.hasLocalRecord = out.hasWorkOffset && !m_localCoordinates.GetRecords().empty();
        return 1;
    }
    const CLocalCoordinates* local = m_localCoordinates.Find(location->m_nLocalCoordinateId);
    if (local == nullptr)
        return 0;
    out.hasLocalRecord = true;
    // The same X, Y and Z go into one of two sets of fields, depending on how the local system is
    // to be output; the other set keeps its initial values.
    if (local->m_nOutputAbsolute == 1) {
        out.offsetX = local->m_dX;
        out.offsetY = local->m_dY;
        out.offsetZ = local->m_dZ;
    } else {
        out.localX = local->m_dX;
        out.localY = local->m_dY;
        out.localZ = local->m_dZ;
    }
    return 1;
}
