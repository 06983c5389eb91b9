/*
 * Carries one tool choice from the first selection to the finished tool. A sheet starts either as
 * a new tool with free numbers or by taking over an existing tool and cloning it. Library values
 * land in block first; from there PutBlockIntoTool writes them into the working tool m_pTool, for
 * the picture as well as for the final result. The working tool has to exist before the checks can
 * pass, and CreateSelectedTool comes after them, since it hands the tool out and leaves m_pTool
 * empty.
 */
#include "tools/selection/CToolSheetData.h"

#include <algorithm>

#include "platform/base/MessageService.h"
#include "tools/database/CutParaTable.h"
#include "tools/database/DefaultToolTable.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolTable.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/selection/ToolSheetMakers.h"
#include "tools/selection/ToolSheetRules.h"
#include "tools/model/OperationToolRules.h"
#include "tools/model/ToolClasses.h"

namespace detail_CToolSheetData {

// Turns the orientation choice into degrees: 1 gives 90, 2 gives -90, and every other value, 0
// included, gives 0. OrientationChoice is the inverse, so a new choice has to be added to both.
double OrientationAngle(int orientation)
{
    return orientation == 1 ? 90.0 : (orientation == 2 ? -90.0 : 0.0);
}

int OrientationChoice(double angle)
{
    return angle == 90.0 ? 1 : (angle == -90.0 ? 2 : 0);
}

// The internal turning and back boring tools name their insert and bar
// fields alike, though they share no base to hold them.
template <class BarTool>
void LoadBarValues(const BarTool& t, tooldb::ToolSheetFields& block, int& hand, int& styleIndex)
{
    // A field read here needs its twin in PutBarValues, or an edit of it on the sheet would not
    // reach the tool.
    block.noseRadius = t.dToolNoseRadius;
    block.noseAngle = t.dToolNoseAngle;
    block.cuttingEdgeLength = t.dCutEdgeLength;
    block.approachAngle = t.dCutEdgeAngle;
    block.tipOffset = t.dTipOffset;
    block.barDiameter = t.dBarDiameter;
    block.holderStyle = t.strISOBarStyle;
    block.holderLength = t.dBarLength;
    block.insertShape = t.nInsertShape;
    block.inscribedCircleDiameter = t.dInscribedCircleDiameter;
    hand = t.iToolHand;
    styleIndex = t.nBarStyleCode;
}

template <class BarTool>
void PutBarValues(BarTool& t, const tooldb::ToolSheetFields& block, int hand, int styleIndex)
{
    t.dToolNoseRadius = block.noseRadius;
    t.dToolNoseAngle = block.noseAngle;
    t.dCutEdgeLength = block.cuttingEdgeLength;
    t.dCutEdgeAngle = block.approachAngle;
    t.dTipOffset = block.tipOffset;
    t.dBarDiameter = block.barDiameter;
    t.strISOBarStyle = block.holderStyle;
    t.dBarLength = block.holderLength;
    t.nInsertShape = block.insertShape;
    t.dInscribedCircleDiameter = block.inscribedCircleDiameter;
    t.nBarStyleCode = styleIndex;
    t.iToolHand = hand;
}

}  // namespace detail_CToolSheetData

namespace toolselection {

CToolSheetData::CToolSheetData(int operationKind, int machineKind, const SheetSetUp& setUp,
                               const std::vector<DocumentTool>& documentTools)
    : m_nOperationType(operationKind), m_nMachineKind(machineKind)
{
    m_nDefaultsKind = DefaultsKindOf(operationKind);
    toolMounting = setUp.toolMounting;
    turretPosition = setUp.turretPosition;
    // Turret position 1 takes the rear change point, any other value the front one.
    // ValidateSelection uses the same split when it tests the sign of X.
    toolChangeX = turretPosition == 1 ? setUp.rearToolChangeX : setUp.frontToolChangeX;
    toolChangeZ = turretPosition == 1 ? setUp.rearToolChangeZ : setUp.frontToolChangeZ;
    safeHeight = setUp.inch != 0 ? 0.12 : 3.0;
    inch = setUp.inch;
    referenceEdge = 0;
    ComputeNextFreeNumbers(documentTools);
}

// Opens an existing tool for a change and owns it from here on. The parameter block is not filled
// here; LoadParametersFromTool does that. With a null tool just the operation, the defaults kind
// and m_bModify are set, and the checks then cannot pass.
CToolSheetData::CToolSheetData(std::unique_ptr<CToolData> tool, int operationKind)
    : m_nOperationType(operationKind), m_bModify(1)
{
    m_nDefaultsKind = DefaultsKindOf(operationKind);
    m_pTool = std::move(tool);
    if (!m_pTool)
        return;
    // Cloned before anything is edited. CreateWorkingTool may replace m_pTool by a blank tool, and
    // the checks then fetch the use count from this copy.
    m_pToolCopy = m_pTool->Clone();
    const CToolData& t = *m_pTool;
    m_nMachineKind = t.nMachineKind;
    // Kept apart from m_nToolId, which holds a library row. This id lets CheckNumbersUnique skip
    // the tool itself and is put back by CreateSelectedTool.
    m_nDocToolId = t.nToolIndex;
    selectedToolName = t.strToolId;
    m_nManufacturerId = t.nManufacturerId;
    m_nToolMaterialId = t.nToolMaterialId;
    m_nToolTypeId = t.nToolTypeId;
    coolant = t.nCoolantType;
    spindleDirection = t.nSpindleDirection;
    toolNumber = t.nToolNumber;
    lengthOffset = t.nLengthOffset;
    diameterOffset = t.nDiameterOffset;
    toolMounting = t.nToolMounting;
    turretPosition = t.nTurretPosition;
    safeHeight = t.dSafeHeight;
    goToToolChange = t.bGoToToolChange;
    stopCoolant = t.bStopCoolant;
    stopSpindle = t.bStopSpindle;
    toolChangeX = t.dToolChangeX;
    toolChangeZ = t.dToolChangeZ;
    toolChangeY = 0.0;
    m_nToolClass = t.GetToolClass();
    // No library row is picked yet. While this stays negative in modify mode, MakeTool does no
    // database lookup for the tool's own cutting data.
    m_nToolId = -1;
    referenceEdge = toolclass::IsGrooving(m_nToolClass) ? static_cast<const CToolGrooving&>(t).nReferenceCorner : -1;
    if (m_nToolClass == toolclass::kForm)
        m_arrFormBaseClasses = {static_cast<unsigned>(static_cast<const CToolForm&>(t).lFormToolClass)};
}

// Defaulted here and not in the header, because the header merely forward declares CToolData and
// unique_ptr needs the complete type to delete it.
CToolSheetData::~CToolSheetData() = default;

void CToolSheetData::LookUpNames(platform::Database* db)
{
    CToolMaterialTable(db).GetMaterialName(m_nToolMaterialId, toolMaterialName);
    CToolTypeTable(db).GetToolTypeName(m_nToolTypeId, treeText);
}

// Proposes one more than the highest number in use, separately for each of the three counters.
// Gaps are not filled: tool numbers 1, 2 and 5 give 6. With no tools in the document all three
// become 1.
void CToolSheetData::ComputeNextFreeNumbers(const std::vector<DocumentTool>& tools)
{
    int number = 0, length = 0, diameter = 0;
    for (const DocumentTool& t : tools) {
        number = std::max(number, t.toolNumber);
        length = std::max(length, t.lengthOffset);
        diameter = std::max(diameter, t.diameterOffset);
    }
    toolNumber = number + 1;
    lengthOffset = length + 1;
    diameterOffset = diameter + 1;
}

void CToolSheetData::CreateWorkingTool()
{
    // The assignment destroys the previous working tool, so a pointer obtained earlier from
    // GetWorkingTool is no longer valid. m_pToolCopy is not touched.
    m_pTool = CreateToolOfClass(m_nToolClass);
}

// Fills the block and the values derived from it, but leaves the working tool as it is;
// UpdateToolPicture or MakeTool carries the block over. On a result of 0, for an unknown class or
// a missing row, the derived values stay as they were.
int CToolSheetData::CopyToolFromDatabase(platform::Database* db)
{
    if (!toolclass::IsKnown(m_nToolClass))
        return 0;
    const long library = m_nManufacturerId;
    CToolTable table(m_nToolClass, db);
    if (table.ReadToolToSheet(block, library, m_nToolTypeId, m_nToolId) == 0)
        return 0;
    coolant = block.coolant;
    if (toolclass::IsTurningInsert(m_nToolClass))
        holderStyleIndex = HolderStyleIndex(m_nToolClass, block.holderStyle);
    DeriveSpindleDirection();
    return 1;
}

void CToolSheetData::DeriveSpindleDirection()
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments. The current direction goes in as the last argument and is replaced by the result.
    spindleDirection = toolselection::DeriveSpindleDirection(m_nToolClass, block.hand, toolMounting,
                                                             turretPosition, spindleDirection);
}

void CToolSheetData::LoadParametersFromTool(const CToolData& tool)
{
    namespace d = detail_CToolSheetData;
    block.hand = tool.iToolHand;
    block.coolant = tool.nCoolantType;
    coolant = tool.nCoolantType;
    safeHeight = tool.dSafeHeight;
    switch (tool.GetToolClass()) {
    case 20: {
        const auto& t = static_cast<const CToolExtZeza&>(tool);
        block.noseRadius = t.dToolNoseRadius;
        block.noseAngle = t.dToolNoseAngle;
        block.cuttingEdgeLength = t.dCuttingLength;
        block.approachAngle = t.dCuttingAngle;
        block.holderWidth = t.dHolderWidth;
        block.holderLength = t.dHolderLength;
        block.holderStyle = t.strISOHolderStyle;
        block.insertShape = t.nInsertShape;
        effectiveHand = t.iToolHand;
        orientation = d::OrientationChoice(t.dRotationAngle);
        holderStyleIndex = HolderStyleIndex(20, block.holderStyle);
        break;
    }
    case 21: {
        d::LoadBarValues(static_cast<const CToolIntZeza&>(tool), block, effectiveHand, holderStyleIndex);
        break;
    }
    case 22: {
        const auto& t = static_cast<const CToolBackBore&>(tool);
        d::LoadBarValues(t, block, effectiveHand, holderStyleIndex);
        block.tipDistanceFromEnd = t.dTipDistanceFromEnd;
        break;
    }
    case 28: {
        const auto& t = static_cast<const CToolForm&>(tool);
        block.shapeFileName = t.strShapeFileName;
        block.formToolClass = t.lFormToolClass;
        orientation = d::OrientationChoice(t.dRotationAngle);
        break;
    }
    default:
        // The reference edge is the tool's already (taken when the sheet
        // was opened on it, perhaps changed since on the page).
        int edge = referenceEdge;
        // edge is a throwaway copy, which keeps referenceEdge from being overwritten. For a class
        // that TakeClassValues does not handle, the tool's general diameter and nose radius are
        // the fallback.
        if (!TakeClassValues(tool, block, edge)) {
            block.diameter = tool.GetDiameter();
            block.noseRadius = tool.GetNoseRadius();
        }
        break;
    }
}

// Counterpart of LoadParametersFromTool, shared by the picture and the final tool. The casts are
// unchecked, so each class number must match the real type of the tool.
void CToolSheetData::PutBlockIntoTool(CToolData& tool) const
{
    namespace d = detail_CToolSheetData;
    switch (tool.GetToolClass()) {
    case 20: {
        auto& t = static_cast<CToolExtZeza&>(tool);
        t.dToolNoseRadius = block.noseRadius;
        t.dToolNoseAngle = block.noseAngle;
        t.dCuttingLength = block.cuttingEdgeLength;
        t.dCuttingAngle = block.approachAngle;
        t.dHolderWidth = block.holderWidth;
        t.dHolderLength = block.holderLength;
        t.strISOHolderStyle = block.holderStyle;
        t.nInsertShape = block.insertShape;
        t.iToolHand = effectiveHand;
        t.dRotationAngle = d::OrientationAngle(orientation);
        break;
    }
    case 21: {
        d::PutBarValues(static_cast<CToolIntZeza&>(tool), block, effectiveHand, holderStyleIndex);
        break;
    }
    case 22: {
        auto& t = static_cast<CToolBackBore&>(tool);
        d::PutBarValues(t, block, effectiveHand, holderStyleIndex);
        t.dTipDistanceFromEnd = block.tipDistanceFromEnd;
        break;
    }
    case 28: {
        auto& t = static_cast<CToolForm&>(tool);
        t.strShapeFileName = block.shapeFileName;
        t.lFormToolClass = block.formToolClass;
        t.dRotationAngle = d::OrientationAngle(orientation);
        break;
    }
    default:
        PutClassValues(block, effectiveHand, referenceEdge, tool);
        break;
    }
    const int toolClass = tool.GetToolClass();
    // In the single dialog these bar, grooving and threading classes are not given the sheet's
    // turret position here. For the picture they keep the one they have, whereas MakeTool has
    // already set it through ApplyCommonToolData.
    const bool keepsTurret = singleDialog && (toolclass::IsBarTurning(toolClass) ||
                                              toolClass == toolclass::kFaceGroove || toolClass == toolclass::kInternalGroove || toolClass == toolclass::kInternalThread);
    if (toolclass::IsLatheInsert(toolClass) && !keepsTurret)
        tool.nTurretPosition = turretPosition;
}

int CToolSheetData::UpdateToolPicture()
{
    const int classForHand = m_nToolClass == toolclass::kForm ? block.formToolClass : m_nToolClass;
    if (!singleDialog)
        effectiveHand = ComputeEffectiveHand(toolMounting, turretPosition, block.hand, classForHand);
    // A class item alone selected leaves the tool of the earlier class alone.
    if (!m_pTool || m_pTool->GetToolClass() != m_nToolClass)
        return 0;
    PutBlockIntoTool(*m_pTool);
    // Set after PutBlockIntoTool and through the base type, so that the common hand ends as the
    // stored block.hand and not as the effective one.
    m_pTool->iToolHand = block.hand;
    m_pTool->DeleteOutline();
    m_pTool->BuildOutline();
    double z = 0.0;
    m_pTool->GetOutline().SetAllZ(&z);
    return 1;
}

SheetCheck CToolSheetData::CheckNumbersUnique(const std::vector<DocumentTool>& tools) const
{
    for (const DocumentTool& t : tools) {
        // In modify mode the document list may still contain the tool being changed; without this
        // skip it would clash with its own numbers.
        if (m_bModify != 0 && t.docToolId == m_nDocToolId)
            continue;
        // The length offset is compared before the tool number, so a document tool that shares
        // both is reported for its offset. Diameter offsets are not compared.
        if (t.lengthOffset == lengthOffset)
            return {m_nMachineKind == 12 || m_nMachineKind == 13 ? 40689u : 40690u,
                    IDC_LENGTH_OFFSET};
        if (t.toolNumber == toolNumber)
            return {40691u, IDC_TOOL_NUMBER};
    }
    return {};
}

SheetCheck CToolSheetData::ValidateSelection(const std::vector<DocumentTool>& tools, const Ask& ask)
{
    if (m_bApplied != 0)
        return {};
    const toolselection::OperationToolRule* rule = toolselection::FindOperationToolRule(m_nOperationType);
    if (rule != nullptr && rule->pointedTip && pointAngle() == 180.0)
        return {40875u, 0};
    if (!m_pTool)
        return {SheetCheck::kSilentStop, 0};
    // The copy stays until every check has passed: a refused OK keeps the
    // sheet open, and a second OK or Cancel must still find it.
    const SheetCheck unique = CheckNumbersUnique(tools);
    if (!unique.Passed())
        return unique;
    auto answer = [&](unsigned id) { return ask ? ask(id) : platform::IDNO; };
    const int spindle = CheckSpindleForHand(m_nToolClass, block.hand, spindleDirection);
    // Result 0 is a mere warning: Yes keeps the chosen direction. Result -1 below is a mismatch,
    // where Yes changes the direction to the one for the hand.
    if (spindle == 0 && answer(50226) != platform::IDYES)
        return {SheetCheck::kSilentStop, 0};
    if (spindle == -1) {
        if (answer(40854) != platform::IDYES)
            return {SheetCheck::kSilentStop, 0};
        spindleDirection = SpindleDirectionForHand(block.hand);
    }
    if (IsValidHandMounting(toolMounting, turretPosition, block.hand, m_nToolClass) == 0)
        return {40745u, 0};
    // The sign of X must fit the turret side: position 1 refuses a negative X, the others a
    // positive one, and 0 passes for both. With X = 50, position 1 passes and position 0 is
    // refused.
    if (turretPosition != 1 && toolChangeX > 0.0)
        return {40894u, IDC_TOOL_CHANGE_X};
    if (turretPosition == 1 && toolChangeX < 0.0)
        return {40156u, IDC_TOOL_CHANGE_X};
    if (m_bModify != 0 && m_pToolCopy) {
        // The working tool may be a fresh one, so the use count is carried over from the tool as
        // it was before the copy is released.
        const int count = m_pToolCopy->GetUseCount();
        m_pTool->SetUseCount(&count);
        m_pToolCopy.reset();
    }
    m_bApplied = 1;
    return {};
}

SheetCheck CToolSheetData::ValidateDialog(const std::vector<DocumentTool>& tools,
                                          bool mountingOffered, const Ask& ask)
{
    if (!m_pTool)
        return {SheetCheck::kSilentStop, 0};
    const SheetCheck unique = CheckNumbersUnique(tools);
    if (!unique.Passed())
        return unique;
    auto answer = [&](unsigned id) { return ask ? ask(id) : platform::IDNO; };
    if (mountingOffered) {
        // The spindle is expected to be 1 when mounting and turret differ, and 0 when they match
        // or when either is not 0 or 1. Mounting 0 with turret 1 expects 1; mounting 1 with turret
        // 1 expects 0.
        const bool set = (toolMounting == 0 || toolMounting == 1) &&
                         (turretPosition == 0 || turretPosition == 1);
        const int expected = set && toolMounting != turretPosition ? 1 : 0;
        if (spindleDirection != expected) {
            if (answer(40854) != platform::IDYES)
                return {SheetCheck::kSilentStop, 0};
            if (spindleDirection == 0 || spindleDirection == 1)
                spindleDirection = 1 - spindleDirection;
        }
    }
    const int spindle = CheckSpindleForHand(m_nToolClass, block.hand, spindleDirection);
    if (spindle == 0 && answer(50226) != platform::IDYES)
        return {SheetCheck::kSilentStop, 0};
    if (spindle == -1) {
        if (answer(40854) != platform::IDYES)
            return {SheetCheck::kSilentStop, 0};
        spindleDirection = SpindleDirectionForHand(block.hand);
    }
    // As in the sheet, the copy goes only once every check has passed.
    if (m_bModify != 0 && m_pToolCopy) {
        const int count = m_pToolCopy->GetUseCount();
        m_pTool->SetUseCount(&count);
        m_pToolCopy.reset();
    }
    return {};
}

void CToolSheetData::ApplyCommonToolData(CToolData& tool) const
{
    tool.strToolId = selectedToolName;
    tool.iToolHand = block.hand;
    tool.nSpindleDirection = spindleDirection;
    tool.nCoolantType = coolant;
    tool.nToolNumber = toolNumber;
    tool.nLengthOffset = lengthOffset;
    tool.nDiameterOffset = diameterOffset;
    tool.nManufacturerId = static_cast<int>(m_nManufacturerId);
    tool.nToolMaterialId = static_cast<int>(m_nToolMaterialId);
    tool.nToolTypeId = static_cast<int>(m_nToolTypeId);
    tool.nToolIndex = static_cast<int>(m_nToolId);
    tool.nToolMounting = toolMounting;
    tool.nTurretPosition = turretPosition;
    tool.bGoToToolChange = goToToolChange;
    tool.bStopCoolant = stopCoolant;
    tool.bStopSpindle = stopSpindle;
    tool.dSafeHeight = safeHeight;
    if (singleDialog)
        return;
    tool.dToolChangeX = toolChangeX;
    tool.dToolChangeZ = toolChangeZ;
    tool.dToolChangeY = 0.0;
}

// Multiplies the table's speed and feed by the factors of the library tool. If either lookup fails
// the tool is left untouched, and ProposeStatedCuttingData can fill the gaps later. For example, a
// speed of 200 with factors 1.0 and 1.2 gives 200 for roughing and 240 for finishing.
void CToolSheetData::TakeTurningCuttingData(CToolData& tool, platform::Database* db) const
{
    double speedRough = 1.0, speedFinish = 1.0, feedRough = 1.0, feedFinish = 1.0;
    CToolTable table(m_nToolClass, db);
    if (table.GetCuttingFactors(m_nToolId, speedRough, speedFinish, feedRough, feedFinish) == 0)
        return;
    double v = 0.0, f = 0.0;
    CZezaParaTable parameters(db);
    if (parameters.GetCuttingParameters(m_nToolTypeId, m_nToolMaterialId, m_nWPMaterialId,
                                        m_nManufacturerId, &v, &f) == 0)
        return;
    tool.dCutSpeedRough = v * speedRough;
    tool.dCutSpeedFinish = v * speedFinish;
    tool.dFeedRateRough = f * feedRough;
    tool.dFeedRateFinish = f * feedFinish;
}

// Needs a working tool, which CreateSelectedTool makes sure of. The order counts: common data,
// block values, then database data, and the stated values last, since those replace just what is
// still 0 or less.
void CToolSheetData::MakeTool(platform::Database* db)
{
    CToolData& tool = *m_pTool;
    ApplyCommonToolData(tool);
    PutBlockIntoTool(tool);
    if (m_nToolClass == toolclass::kForm) {
        auto& form = static_cast<CToolForm&>(tool);
        form.CreateBaseTool();
        CToolData* base = singleDialog ? nullptr : form.GetBaseTool();
        if (base != nullptr) {
            ApplyCommonToolData(*base);
            TakeTurningCuttingData(*base, db);
            ProposeStatedCuttingData(*base, inch);
        }
    }
    // A tool opened for a change keeps its cutting data until another tool
    // of the library is picked for it.
    const bool fromLibrary = m_bModify == 0 || m_nToolId >= 0;
    // The test depends on the class numbers running without a break from external turning to
    // internal grooving. Threading classes 26 and 27 lie outside the range, so they make no lookup
    // here and rely on the stated data.
    if (fromLibrary && m_nToolClass >= toolclass::kExternalTurning && m_nToolClass <= toolclass::kInternalGroove)
        TakeTurningCuttingData(tool, db);
    if (fromLibrary && toolclass::IsRotating(m_nToolClass)) {
        CuttingKeys keys;
        keys.toolType = m_nToolTypeId;
        keys.toolMaterial = m_nToolMaterialId;
        keys.workMaterial = m_nWPMaterialId;
        keys.library = m_nManufacturerId;
        // The countersink cuts at its large diameter.
        switch (m_nToolClass) {
        // These four classes do not exchange block.diameter with the tool, so the default branch
        // would look up a size that is not theirs. Class 10 goes by its first step.
        case 6: keys.diameter = block.outerDiameter; break;
        case 8: keys.diameter = block.largeDiameter; break;
        case 10: keys.diameter = block.stepDiameter[0]; break;
        case 11: keys.diameter = block.outsideDiameter; break;
        default: keys.diameter = block.diameter; break;
        }
        TakeRotatingCuttingData(keys, tool, db);
    }
    if (fromLibrary && m_nToolClass == toolclass::kForm)
        TakeTurningCuttingData(tool, db);
    ProposeStatedCuttingData(tool, inch);
}

std::unique_ptr<CToolData> CToolSheetData::CreateSelectedTool(int workMaterialId,
                                                              platform::Database* db)
{
    m_nWPMaterialId = workMaterialId;
    if (!m_pTool)
        return nullptr;
    MakeTool(db);
    // ApplyCommonToolData has put the library row, possibly -1, into nToolIndex; a changed tool
    // must return with its document id.
    if (m_bModify != 0)
        m_pTool->nToolIndex = m_nDocToolId;
    // The member is moved out, so a second call finds no working tool and returns null.
    return std::move(m_pTool);
}

void CToolSheetData::Cancel()
{
    m_pTool.reset();
    m_pToolCopy.reset();
}

bool CToolSheetData::ApplyDefaults(const ToolDefaultsChoice* defaults, platform::Database* db)
{
    m_nDefaultsKind = DefaultsKindOf(m_nOperationType);
    bool given = false;
    long library = m_nManufacturerId, type = m_nToolTypeId, toolClass = m_nToolClass;
    // A row that names no tool type (a fresh database keeps such rows)
    // proposes nothing: there is no type to look for in the tree.
    if (CDefaultToolTable(db).GetDefaultTool(m_nOperationType, library, type, toolClass) != 0 && type > 0) {
        m_nManufacturerId = library;
        m_nToolTypeId = type;
        m_nToolClass = static_cast<int>(toolClass);
        given = true;
    }
    // The document's defaults come second and win over the table row. The call must stay on the
    // left: behind given it would be skipped whenever a row was accepted.
    return ApplyDocumentDefaults(defaults) || given;
}

bool CToolSheetData::ApplyDocumentDefaults(const ToolDefaultsChoice* defaults)
{
    if (defaults == nullptr || defaults->library == -1 || defaults->toolMaterial == -1 ||
        defaults->toolType == -1 || defaults->toolId == -1)
        return false;
    m_nManufacturerId = defaults->library;
    m_nToolMaterialId = defaults->toolMaterial;
    m_nToolTypeId = defaults->toolType;
    m_nToolId = defaults->toolId;
    coolant = defaults->coolant;
    goToToolChange = defaults->goToToolChange;
    stopCoolant = defaults->stopCoolant;
    stopSpindle = defaults->stopSpindle;
    m_nToolClass = defaults->toolClass;
    if (m_nDefaultsKind == 83 || m_nDefaultsKind == 81)
        referenceEdge = defaults->referenceEdge;
    return true;
}

// Mirror of ApplyDocumentDefaults. Saving before a library tool is picked stores a tool id of -1,
// which that method then refuses to apply.
void CToolSheetData::SaveAsDefault(ToolDefaultsChoice& defaults) const
{
    defaults.library = static_cast<int>(m_nManufacturerId);
    defaults.toolMaterial = static_cast<int>(m_nToolMaterialId);
    defaults.toolType = static_cast<int>(m_nToolTypeId);
    defaults.toolId = static_cast<int>(m_nToolId);
    defaults.coolant = coolant;
    defaults.toolClass = m_nToolClass;
    defaults.goToToolChange = goToToolChange;
    defaults.stopCoolant = stopCoolant;
    defaults.stopSpindle = stopSpindle;
    if (m_nDefaultsKind == 83 || m_nDefaultsKind == 81)
        defaults.referenceEdge = referenceEdge;
}

}  // namespace toolselection
