// Reading a tool of any tool table into the tool data sheet: each column
// goes to the sheet field of its tool parameter.
#include "tools/database/ToolTable.h"

#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/ToolSheetFields.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/model/ToolClasses.h"

#include <cmath>
#include <functional>
#include <map>

namespace detail_toolsheet {

using Setter = std::function<void(tooldb::ToolSheetFields&, const platform::DbValue&)>;

// The setter captures the member pointer, not a sheet, so one setter kept in the shared map serves
// whichever sheet it is later called with.
Setter Real(double tooldb::ToolSheetFields::*field)
{
    return [field](tooldb::ToolSheetFields& f, const platform::DbValue& v) { f.*field = v.AsDouble(); };
}

// Whole numbers; a count kept in a Double column is rounded.
Setter Whole(int tooldb::ToolSheetFields::*field)
{
    // A plain cast would cut 3.9999 to 3; lround gives 4, and takes halves away from zero, so 2.5
    // becomes 3.
    return [field](tooldb::ToolSheetFields& f, const platform::DbValue& v) {
        f.*field = static_cast<int>(std::lround(v.AsDouble()));
    };
}

Setter Text(std::string tooldb::ToolSheetFields::*field)
{
    return [field](tooldb::ToolSheetFields& f, const platform::DbValue& v) { f.*field = v.AsText(); };
}

// One column fills one element of a five-element array, so the setter holds the index as well as
// the member. The index must stay within 0 to 4, which the loop in CommonColumns keeps to.
Setter Step(double (tooldb::ToolSheetFields::*field)[5], int index)
{
    return [field, index](tooldb::ToolSheetFields& f, const platform::DbValue& v) { (f.*field)[index] = v.AsDouble(); };
}

using F = tooldb::ToolSheetFields;

// The tool parameter of a column wherever the column stands.
const std::map<std::string, Setter>& CommonColumns()
{
    // Built once, on the first call, and shared from then on. Several names may lead to one field
    // because the tables name the same parameter differently: nNumTeeth, nNumberOfTeeth and
    // nNumOfTeeth all fill numberOfTeeth. The lookup is case-sensitive, so a key must be spelled
    // exactly as the recordset reports the column.
    static const std::map<std::string, Setter> columns = [] {
        std::map<std::string, Setter> m = {
            {"nHand", Whole(&F::hand)},
            {"iToolHand", Whole(&F::hand)},
            {"nCoolantType", Whole(&F::coolant)},
            {"dLengthFromHolderFace", Real(&F::lengthFromHolderFace)},
            {"dDiameter", Real(&F::diameter)},
            {"dTipDiameter", Real(&F::diameter)},
            {"dFluteLength", Real(&F::fluteLength)},
            {"dNoseAngle", Real(&F::noseAngle)},
            {"dTipAngle", Real(&F::noseAngle)},
            {"dToolNoseAngle", Real(&F::noseAngle)},
            {"dShankDiameter", Real(&F::shankDiameter)},
            {"nDrillType", Whole(&F::centreDrillForm)},
            {"dPriChamferAngle", Real(&F::primaryChamferAngle)},
            {"dSecChamferAngle", Real(&F::secondaryChamferAngle)},
            {"dTipLength", Real(&F::tipLength)},
            {"dThreadPitch", Real(&F::threadPitch)},
            {"dThreadLength", Real(&F::threadLength)},
            {"dLength", Real(&F::length)},
            {"dLargeDiameter", Real(&F::largeDiameter)},
            {"dSmallDiameter", Real(&F::smallDiameter)},
            {"dOuterDiameter", Real(&F::outerDiameter)},
            {"dInnerDiameter", Real(&F::innerDiameter)},
            {"nNumOfSteps", Whole(&F::numberOfSteps)},
            {"dWidth", Real(&F::width)},
            {"dHeightOfNut", Real(&F::heightOfNut)},
            {"dHeight", Real(&F::height)},
            {"dChamferAngle", Real(&F::chamferAngle)},
            {"dInsideDiameter", Real(&F::insideDiameter)},
            {"dOutsideDiameter", Real(&F::outsideDiameter)},
            {"dBodyHeight", Real(&F::bodyHeight)},
            {"dApproachAngle", Real(&F::approachAngle)},
            {"dCuttingAngle", Real(&F::approachAngle)},
            {"dCutEdgeAngle", Real(&F::approachAngle)},
            {"dMaxCuttingLength", Real(&F::maxCuttingLength)},
            {"dThreadAngle", Real(&F::threadAngle)},
            {"dCornerRadius", Real(&F::cornerRadius)},
            {"dAngle", Real(&F::dovetailAngle)},
            {"nNumTeeth", Whole(&F::numberOfTeeth)},
            {"nNumberOfTeeth", Whole(&F::numberOfTeeth)},
            {"nNumOfTeeth", Whole(&F::numberOfTeeth)},
            {"nSingleOrMultiple", Whole(&F::singleOrMultiple)},
            {"dToolNoseRadius", Real(&F::noseRadius)},
            {"dCuttingLength", Real(&F::cuttingEdgeLength)},
            {"dCutEdgeLength", Real(&F::cuttingEdgeLength)},
            {"dHolderWidth", Real(&F::holderWidth)},
            {"dShankWidth", Real(&F::holderWidth)},
            {"dHolderLength", Real(&F::holderLength)},
            {"dShankLength", Real(&F::holderLength)},
            {"dBarLength", Real(&F::holderLength)},
            {"strISOHolderStyle", Text(&F::holderStyle)},
            {"strISOBarStyle", Text(&F::holderStyle)},
            {"dBarDiameter", Real(&F::barDiameter)},
            {"nInsertShape", Whole(&F::insertShape)},
            {"dInscribedCircleDiameter", Real(&F::inscribedCircleDiameter)},
            {"dTipOffset", Real(&F::tipOffset)},
            {"dTipDistanceFromEnd", Real(&F::tipDistanceFromEnd)},
            {"dMaxCutDepth", Real(&F::maxCuttingDepth)},
            {"dEffectiveCutLength", Real(&F::maxCuttingDepth)},
            {"dEffectiveCutDepth", Real(&F::maxThreadDepth)},
            {"dToolTipWidth", Real(&F::toolTipWidth)},
            {"iToolDirection", Whole(&F::toolDirection)},
            {"dMaxGrooveDiaRange", Real(&F::maxGrooveDiameter)},
            {"dMinGrooveDiaRange", Real(&F::minGrooveDiameter)},
            {"strShapeFileName", Text(&F::shapeFileName)},
            {"lFormToolClass", Whole(&F::formToolClass)},
        };
        // Column names count the steps from 1 and the arrays from 0: k = 0 lets dStep1Diameter
        // fill stepDiameter[0], k = 4 lets dStep5Diameter fill stepDiameter[4].
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k + 1);
            m["dStep" + n + "Diameter"] = Step(&F::stepDiameter, k);
            m["dStep" + n + "Length"] = Step(&F::stepLength, k);
            m["dStep" + n + "Angle"] = Step(&F::stepAngle, k);
        }
        return m;
    }();
    return columns;
}

// Where a table gives a column another parameter than the common one.
Setter TableColumn(int toolClass, const std::string& column)
{
    switch (toolClass) {
    case 4:  // a tap's hand is also the hand of the tool to be built
        // The common map would fill hand alone. Both fields get the same number here, taken with
        // AsInt and not rounded from a double as Whole does.
        if (column == "nHand")
            return [](F& f, const platform::DbValue& v) { f.hand = f.toolHand = static_cast<int>(v.AsInt()); };
        break;
    case 23:
    case 24:
    case 25:  // the grooving tools' radius is the corner of the tip
        // Without this exception the value would go to noseRadius through the common map and
        // cornerRadius would keep what the sheet had.
        if (column == "dToolNoseRadius")
            return Real(&F::cornerRadius);
        // The other two classes that share this branch keep the common target, barDiameter, for
        // this column.
        if (toolClass == toolclass::kInternalGroove && column == "dBarDiameter")
            return Real(&F::holderWidth);
        break;
    case 27:
        if (column == "dBarDiameter")
            return Real(&F::holderWidth);
        // In the other classes the common map sends this same column to maxCuttingDepth.
        if (column == "dMaxCutDepth")
            return Real(&F::maxThreadDepth);
        break;
    default:
        break;
    }
    // An empty std::function tests false, which ColumnToSheet takes as "no exception" and goes on
    // to the common map.
    return Setter();
}

bool IsNotForTheSheet(const std::string& column)
{
    // rfind with start position 0 can match only at the beginning, so it works as a prefix test:
    // one test catches both dCutSpeedFactorRough and dCutSpeedFactorFinish.
    return column == "nToolId" || column == "nToolTypeId" || column == "strToolId" || column == "nManufacturerId" ||
           column == "bIsUnitsInInch" || column.rfind("dCutSpeedFactor", 0) == 0 ||
           column.rfind("dFeedRateFactor", 0) == 0;
}

}  // namespace detail_toolsheet

// The lookup order matters: the common map also knows nHand, dToolNoseRadius, dBarDiameter and
// dMaxCutDepth, so asking it first would hide the exceptions of the tool class. For example,
// dBarDiameter sets holderWidth for class 27 but barDiameter for class 20. Whenever the result is
// 0 the sheet has not been touched.
int CToolTable::ColumnToSheet(int toolClass, const std::string& column, const platform::DbValue& value,
                              tooldb::ToolSheetFields& sheet)
{
    if (detail_toolsheet::IsNotForTheSheet(column))
        return 0;
    if (const auto setter = detail_toolsheet::TableColumn(toolClass, column)) {
        setter(sheet, value);
        return 1;
    }
    const auto& common = detail_toolsheet::CommonColumns();
    const auto it = common.find(column);
    if (it == common.end())
        return 0;
    it->second(sheet, value);
    return 1;
}

int CToolTable::ReadToolToSheet(tooldb::ToolSheetFields& sheet, long libraryId, long toolTypeId, long toolId)
{
    if (!FindFirst([&](platform::Recordset& rs) { return Matches(libraryId, toolTypeId) && rs.GetLong("nToolId") == toolId; }))
        return 0;
    platform::Recordset& rs = *recordset();
    // The result of ColumnToSheet is not needed: a column without a sheet field is passed over and
    // the rest of the row is still read. If two columns share a field, the later one in the table
    // stays.
    for (int i = 0; i < rs.FieldCount(); ++i)
        ColumnToSheet(info_->toolClass, rs.FieldName(i), rs.GetField(i), sheet);
    // This relies on the numbering of the tool classes: a class coded at or above kExternalTurning
    // gets the caption, so a new class needs its code on the right side of that limit.
    if (info_->toolClass >= toolclass::kExternalTurning)
        sheet.caption = platform::LoadString(25077);
    return 1;
}
