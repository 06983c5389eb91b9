/*
 * Keeps the state that machining operations share: archives it, fills it from the chosen tool and
 * work set-up, and answers simple queries about it. Serialize branches to a storing and a loading
 * half that must agree field by field. GenerateToolpath copies tool and set-up values into members
 * and selects the main list; the output methods and GetOperationInfo then work from those members.
 * Machining locations are owned here as a list of id objects.
 */
#include "machining/framework/operations/CMachiningData.h"

#include <algorithm>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolChamferMill.h"

// LoadCommon decides by schema which fields to read, so a field added to StoreCommon needs a
// higher kCurrentSchema and a matching guard there.
TAVO_IMPLEMENT_SERIAL(CMachiningData, platform::VERSIONABLE_SCHEMA | CMachiningData::kCurrentSchema)

namespace detail_machiningData {
constexpr int kChamferMillClass = 18;
constexpr int kReturnZVariable = 52063;

// The chamfer mill's diameter query gives its large diameter; its stored
// diameter is the small one.
double SmallDiameterOfChamferMill(const CToolData& tool)
{
    // The cast is unchecked, so the caller must first see that the tool class is
    // kChamferMillClass, as GenerateToolpath does.
    return static_cast<const CToolChamferMill&>(tool).dDiameter;
}
}  // namespace detail_machiningData

CMachiningData::CMachiningData()
    : m_dReturnZ(kUndefinedCoordinate)
{
}

CMachiningData::~CMachiningData()
{
    // The lists go in the order the operation has always freed them.
    m_thirdList.Clear();
    m_secondaryList.Clear();
    m_pickedObjects.clear();
    m_machiningLocations.clear();
    m_subprogramToolpaths.clear();
    m_holePoints.clear();
    m_indexArray.clear();
}

void CMachiningData::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring())
        StoreCommon(ar);
    else
        LoadCommon(ar);
}

void CMachiningData::StoreCommon(platform::Archive& ar) const
{
    // This order is the archive layout: LoadCommon reads the same sequence, and a swap on one side
    // would shift the values after it.
    platform::WriteObjectList(ar, m_pickedObjects);
    platform::WriteObjectList(ar, m_machiningLocations);
    ar.WriteString(m_strName);
    ar.WriteDouble(m_dWorkSurfaceZ);
    ar.WriteDouble(m_dReturnZ);
    ar.WriteInt32(m_nToolNumber);
    ar.WriteInt32(m_nConstantSurfaceSpeed);
    ar.WriteInt32(m_nId);
    ar.WriteInt32(m_nWordG);
    ar.WriteInt32(m_nWordH);
    ar.WriteInt32(m_nWordI);
    ar.WriteInt32(m_nWordJ);
    ar.WriteInt32(m_nWordF);
    ar.WriteDouble(m_dSurfaceSpeed);
    ar.WriteInt32(m_nWordK);
    ar.WriteInt32(m_nWordL);
}

void CMachiningData::LoadCommon(platform::Archive& ar)
{
    unsigned schema = ar.GetObjectSchema();
    // Data without a schema is read as the current layout, with the guarded fields below included.
    if (schema == platform::Archive::kNoSchema)
        schema = kCurrentSchema;
    m_nLoadedSchema = static_cast<std::int32_t>(schema);
    platform::ReadObjectList(ar, m_pickedObjects);
    platform::ReadObjectList(ar, m_machiningLocations);
    m_strName = ar.ReadString();
    m_dWorkSurfaceZ = ar.ReadDouble();
    m_dReturnZ = ar.ReadDouble();
    m_nToolNumber = ar.ReadInt32();
    m_nConstantSurfaceSpeed = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_nWordG = ar.ReadInt32();
    m_nWordH = ar.ReadInt32();
    m_nWordI = ar.ReadInt32();
    m_nWordJ = ar.ReadInt32();
    m_nWordF = ar.ReadInt32();
    // When the field is absent the member keeps the value it had, 0.0 in a new object.
    if (schema >= 2)
        m_dSurfaceSpeed = ar.ReadDouble();
    if (schema >= 5) {
        m_nWordK = ar.ReadInt32();
        m_nWordL = ar.ReadInt32();
    }
    // Below schema 6 a stored 1 becomes 0 and a 2 becomes 1; other values stay.
    if (schema < 6 && (m_nWordH == 1 || m_nWordH == 2))
        m_nWordH -= 1;
}

void CMachiningData::LoadLegacyData(platform::Archive& ar)
{
    m_strName = ar.ReadString();
    m_nConstantSurfaceSpeed = ar.ReadInt32();
    m_dSurfaceSpeed = ar.ReadDouble();
    m_dSpindleSpeed1 = ar.ReadDouble();
    m_dSpindleSpeed2 = ar.ReadDouble();
    // Three lists of the old layout; their objects stay with the archive.
    for (int list = 0; list < 3 && ar.Ok(); ++list) {
        // The count is read once per list, and the objects are read just to move the archive past
        // them. Testing Ok() on each turn keeps a failed read from running through a large count.
        for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n)
            ar.ReadObject();
    }
}

int CMachiningData::GenerateToolpath(CToolpathContext& context)
{
    CToolData* tool = context.tool;
    // Nothing has been changed yet, so the earlier state survives a 0 result.
    if (tool == nullptr)
        return 0;
    CWorkSetUp* setUp = context.workSetUp;
    m_dSpeedUnitFactor = setUp != nullptr && setUp->m_nUnits != 0 ? 12.0 : 1000.0;
    m_dToolDiameter = tool->GetDiameter();
    // A chamfer mill counts with the mean of its two diameters: 20 and 10 give 15.
    if (tool->GetToolClass() == detail_machiningData::kChamferMillClass)
        m_dToolDiameter =
            (m_dToolDiameter + detail_machiningData::SmallDiameterOfChamferMill(*tool)) / 2.0;
    m_nSpindleDirection = tool->nSpindleDirection;
    m_nCoolant = tool->nCoolantType;
    // AddToolChange multiplies the feed by this: with four teeth 0.1 becomes 0.4. Spot facing
    // takes the tooth count whatever UsesFeedPerRevolution returns.
    m_nFeedMultiplier = UsesFeedPerRevolution() == 0 || GetOperationType() == SPOT_FACING
                            ? tool->GetNumberOfTeeth()
                            : 1;
    m_nOutputToolNumber = -1;
    m_strToolId = tool->GetToolId();
    m_nTurretPosition = tool->nTurretPosition;
    m_pWorkSetUp = setUp;
    // Without a set-up both positions keep their earlier values. SelectMainToolpath goes back to
    // the start position when it leaves the third list.
    if (setUp != nullptr) {
        m_currentPosition = setUp->GetCurrentToolPosition();
        m_startPosition = m_currentPosition;
    }
    SelectMainToolpath();
    return 1;
}

int CMachiningData::IsToolSuitable(const CToolData*) const
{
    return 1;
}

int CMachiningData::OperationCheck(int) const
{
    return 1;
}

int CMachiningData::IsInIdList(const std::vector<std::uint32_t>& ids) const
{
    for (std::uint32_t id : ids) {
        if (static_cast<std::uint32_t>(m_nDisplayFlag) == id)
            return 1;
    }
    return 0;
}

void CMachiningData::GetSpindleSpeeds(double& first, double& second) const
{
    first = m_dSpindleSpeed1;
    second = 0.0;
}

double CMachiningData::GetOperationValue(int) const
{
    return 0.0;
}

void CMachiningData::SetReturnZVariable(CMachineTimeData& postProcessor) const
{
    postProcessor.SetSysVarValue(detail_machiningData::kReturnZVariable, m_dReturnZ);
}

int CMachiningData::OperationQuery(int, int) const
{
    return 1;
}

int CMachiningData::HasSeveralTargets() const
{
    // The two lists are not added together: one location and one picked object still give 0.
    return m_machiningLocations.size() > 1 || m_pickedObjects.size() > 1 ? 1 : 0;
}

void CMachiningData::SetMachiningLocationIds(const std::vector<int>& ids)
{
    m_machiningLocations.clear();
    for (int id : ids)
        AddMachiningLocationId(id);
}

void CMachiningData::AddMachiningLocationId(int id)
{
    // Duplicates are not filtered, so an id given twice is held twice.
    m_machiningLocations.push_back(std::make_unique<CMachiningLocationId>(id));
}

int CMachiningData::RemoveMachiningLocationId(int id)
{
    const auto before = m_machiningLocations.size();
    // Removes every match, not just the first: taking 3 out of 3, 5, 3 leaves 5 and returns 2.
    m_machiningLocations.erase(
        std::remove_if(m_machiningLocations.begin(), m_machiningLocations.end(),
                       [id](const auto& entry) { return entry->m_nLocationId == id; }),
        m_machiningLocations.end());
    return static_cast<int>(before - m_machiningLocations.size());
}

void CMachiningData::GetOperationInfo(OperationInfo& info) const
{
    info.name = m_strName;
    info.toolId = m_strToolId;
    info.toolDiameter = m_dToolDiameter;
    info.currentFeed = m_dCurrentFeed;
    info.position = m_currentPosition;
}
