/*
 * Holds the table layouts of the program's databases as compact strings and turns them into table
 * definitions. Table parses one such string; the group functions join shared beginnings and
 * endings with a table's own columns, and BuildToolDatabase puts the groups together. Each public
 * list is built on its first request and then kept for later callers. The compiler does not check
 * the layout strings, so a mistake in one shows up at run time at the earliest.
 */
#include "tools/database/ToolDbSchema.h"

#include <sstream>

namespace tooldb {

namespace detail_schema {

using platform::DbColumnDef;
using platform::DbTableDef;
using platform::DbType;

// Columns written as "name:code" separated by blanks. Codes: A Long
// auto-increment id, L Long, I Integer (16-bit), D Double, B Boolean,
// T Text of the table's size, Tnnn Text of nnn characters, Z Text that
// allows empty text (255), M Memo, W Date.
DbTableDef Table(const std::string& name, const std::string& columns, int size = 60)
{
    // Splits the string at white space, then each item at its first colon: "strToolNumber:T60"
    // gives the name strToolNumber and the code T60, a Text of 60 characters whatever size was
    // passed. Columns keep the order of the string.
    DbTableDef def;
    def.name = name;
    std::istringstream in(columns);
    std::string item;
    while (in >> item) {
        const auto colon = item.find(':');
        DbColumnDef c;
        c.name = item.substr(0, colon);
        // Each item needs a colon. Without one, find gives npos, npos + 1 wraps to 0, and the
        // whole item is read as its own code.
        const std::string code = item.substr(colon + 1);
        c.size = size;
        switch (code[0]) {
        case 'A': c.type = DbType::Long; c.autoIncrement = true; break;
        case 'L': c.type = DbType::Long; break;
        case 'I': c.type = DbType::Integer; break;
        case 'D': c.type = DbType::Double; break;
        case 'B': c.type = DbType::Boolean; break;
        // A plain T keeps the table's size set above. After T, stoi throws on anything that does
        // not start as a number.
        case 'T':
            c.type = DbType::Text;
            if (code.size() > 1)
                c.size = std::stoi(code.substr(1));
            break;
        case 'Z': c.type = DbType::Text; c.size = 255; c.allowZeroLength = true; break;
        case 'M': c.type = DbType::Memo; break;
        case 'W': c.type = DbType::Date; break;
        // The letters are case-sensitive, and an unknown one leaves the type as DbColumnDef starts
        // it.
        default: break;
        }
        def.columns.push_back(std::move(c));
    }
    return def;
}

// The head ends in a blank and the other pieces begin with one, because the parser needs it
// between items: "nToolTypeId:L" run together with "dDiameter:D" would be read as a single Long
// column and dDiameter would be lost.
const char* const kToolHead = "nToolId:A nToolTypeId:L strToolId:T ";
const char* const kHoleTail = " dLengthFromHolderFace:D nHand:I nManufacturerId:L bIsUnitsInInch:B nCoolantType:L";
const char* const kFactors = " dCutSpeedFactorRough:D dCutSpeedFactorFinish:D dFeedRateFactorRough:D dFeedRateFactorFinish:D";
// The last three columns of kHoleTail, for tables that place dLengthFromHolderFace and nHand
// elsewhere or do without them.
const char* const kOwnerTail = " nManufacturerId:L bIsUnitsInInch:B nCoolantType:L";

// Writes numbered Double columns, each block running from 1 to 10 before the next one starts.
// {feed2, speed2} gives dDiaRangeFeed1, dCuttingFeed1, dDiaRangeFeed2 and so on to dCuttingFeed10,
// then dDiaRangeSpeed1: 2 x 10 x 2 = 40 columns.
std::string Blocks(const std::vector<std::vector<std::string>>& blocks)
{
    std::string out;
    for (const auto& block : blocks)
        for (int k = 1; k <= 10; ++k)
            for (const auto& col : block)
                out += " " + col + std::to_string(k) + ":D";
    return out;
}

DbTableDef ParamTable(const std::string& name, const std::string& values)
{
    // The values have to begin with a blank, as Blocks makes them. No column has the code A, so
    // these rows get no id of their own from the store.
    return Table(name, "nWPMaterialId:L nToolMaterialId:L nToolTypeId:L" + values + " nManufacturerId:L bIsUnitsInInch:B");
}

std::vector<DbTableDef> HoleTables()
{
    const std::string h = kToolHead;
    // CentreDrillTbl passes 32, so its strToolId is shorter than the 60 characters of the other
    // tables in this list. It already names the holder length and the hand before nDrillType, so
    // it ends in kOwnerTail; kHoleTail would name both twice.
    return {
        Table("CentreDrillTbl", h + "dTipDiameter:D dTipLength:D dTipAngle:D dShankDiameter:D dPriChamferAngle:D "
                                    "dSecChamferAngle:D dLengthFromHolderFace:D nHand:I nDrillType:I" + kOwnerTail, 32),
        Table("DrillTbl", h + "dDiameter:D dFluteLength:D dNoseAngle:D" + kHoleTail),
        Table("ReamerTbl", h + "dDiameter:D dFluteLength:D" + kHoleTail),
        Table("TapTbl", h + "dDiameter:D dThreadPitch:D dThreadLength:D" + kHoleTail),
        Table("HoleMillTbl", h + "dDiameter:D dFluteLength:D" + kHoleTail),
        Table("TrepanningCutterTbl", h + "dOuterDiameter:D dInnerDiameter:D dLength:D" + kHoleTail),
        Table("MillBoreTbl", h + "dDiameter:D dLength:D" + kHoleTail),
        Table("CounterSinkTbl", h + "dLargeDiameter:D dSmallDiameter:D dNoseAngle:D dLength:D" + kHoleTail),
        Table("CounterBoreTbl", h + "dDiameter:D dShankDiameter:D dLength:D" + kHoleTail),
        Table("CombinationToolTbl", h +
                                        "dStep1Diameter:D dStep2Diameter:D dStep3Diameter:D dStep4Diameter:D "
                                        "dStep5Diameter:D dStep1Length:D dStep2Length:D dStep3Length:D dStep4Length:D "
                                        "dStep5Length:D dStep1Angle:D dStep2Angle:D dStep3Angle:D dStep4Angle:D "
                                        "dStep5Angle:D nNumOfSteps:I" + kHoleTail),
    };
}

std::vector<DbTableDef> MillTables()
{
    const std::string h = kToolHead;
    // The tooth count differs by table in name and type: nNumTeeth is a Double in FaceMillTbl, a
    // Long in EndMillTbl and an Integer in DoveTailCutterTbl, while ThreadMillTbl has
    // nNumberOfTeeth and ChamferMillTbl nNumOfTeeth.
    return {
        Table("FaceMillTbl", h + "dShankDiameter:D dInsideDiameter:D dOutsideDiameter:D dBodyHeight:D "
                                 "dApproachAngle:D nNumTeeth:D dMaxCuttingLength:D" + kHoleTail),
        Table("SideAndFaceMillTbl", h + "dDiameter:D dWidth:D nNumTeeth:L dShankDiameter:D dHeightOfNut:D" + kHoleTail),
        Table("EndMillTbl", h + "dDiameter:D dFluteLength:D nNumTeeth:L" + kHoleTail),
        Table("BallEndTbl", h + "dDiameter:D dFluteLength:D nNumTeeth:L" + kHoleTail),
        Table("RoundedEndMillTbl", h + "dDiameter:D dCornerRadius:D dFluteLength:D nNumTeeth:L" + kHoleTail),
        Table("TSlotTbl", h + "dDiameter:D nNumTeeth:L dWidth:D dShankDiameter:D" + kHoleTail),
        Table("ThreadMillTbl", h + "dDiameter:D nNumberOfTeeth:I dThreadPitch:D dThreadLength:D "
                                   "dLengthFromHolderFace:D nHand:I nSingleOrMultiple:I dThreadAngle:D" + kOwnerTail),
        Table("ChamferMillTbl", h + "dDiameter:D dShankDiameter:D dHeight:D dLengthFromHolderFace:D "
                                    "dChamferAngle:D nNumOfTeeth:I nHand:I" + kOwnerTail),
        Table("DoveTailCutterTbl", h + "dDiameter:D dAngle:D dHeight:D nNumTeeth:I" + kHoleTail),
    };
}

std::vector<DbTableDef> TurnTables()
{
    const std::string h = kToolHead;
    // The hand is iToolHand here, not nHand as in the hole and mill tables. The two thread tables
    // are the ones without kFactors.
    return {
        Table("ExtZezaTbl", h + "dToolNoseRadius:D dToolNoseAngle:D dCuttingLength:D dCuttingAngle:D "
                                "dHolderWidth:D strISOHolderStyle:T iToolHand:I" + kFactors +
                                " dHolderLength:D nInsertShape:I dInscribedCircleDiameter:D" + kOwnerTail),
        Table("IntZezaTbl", h + "dToolNoseRadius:D dToolNoseAngle:D dCutEdgeLength:D dCutEdgeAngle:D "
                                "dTipOffset:D dBarDiameter:D strISOBarStyle:T iToolHand:I" + kFactors +
                                " dBarLength:D nInsertShape:I dInscribedCircleDiameter:D" + kOwnerTail),
        Table("BackBoringTbl", h + "dToolNoseRadius:D dToolNoseAngle:D dCutEdgeLength:D dCutEdgeAngle:D "
                                   "dTipOffset:D dBarDiameter:D dBarLength:D nInsertShape:I "
                                   "dInscribedCircleDiameter:D dTipDistanceFromEnd:D strISOBarStyle:T iToolHand:I" +
                                   kFactors + kOwnerTail),
        Table("FaceGrooveTbl", h + "dShankWidth:D dToolTipWidth:D dEffectiveCutLength:D iToolHand:I" + kFactors +
                                   " dToolNoseRadius:D dShankLength:D dMinGrooveDiaRange:D dMaxGrooveDiaRange:D "
                                   "iToolDirection:I" + kOwnerTail),
        Table("ExtGrooveTbl", h + "dShankWidth:D dToolTipWidth:D dEffectiveCutLength:D iToolHand:I" + kFactors +
                                  " dToolNoseRadius:D dShankLength:D" + kOwnerTail),
        Table("IntGrooveTbl", h + "dBarDiameter:D dTipOffset:D dToolTipWidth:D dMaxCutDepth:D iToolHand:I" +
                                  kFactors + " dToolNoseRadius:D dBarLength:D" + kOwnerTail),
        Table("ExtThreadTbl", h + "dShankWidth:D dEffectiveCutDepth:D dThreadAngle:D iToolHand:I dShankLength:D" +
                                  kOwnerTail),
        Table("IntThreadTbl", h + "dBarDiameter:D dTipOffset:D dMaxCutDepth:D dThreadAngle:D iToolHand:I "
                                  "dBarLength:D" + kOwnerTail),
        Table("FormToolTbl", h + "lFormToolClass:L strShapeFileName:T dToolNoseAngle:D dToolNoseRadius:D "
                                 "dCutEdgeAngle:D dToolTipWidth:D iToolHand:I dMaxCutDepth:D" + kFactors + kOwnerTail),
    };
}

std::vector<DbTableDef> ParamTables()
{
    const std::vector<std::string> feed2 = {"dDiaRangeFeed", "dCuttingFeed"};
    const std::vector<std::string> speed2 = {"dDiaRangeSpeed", "dCuttingSpeed"};
    const std::vector<std::string> feed3 = {"dDiaRangeFeed", "dRoughCuttingFeed", "dFinishCuttingFeed"};
    const std::vector<std::string> speed3 = {"dDiaRangeSpeed", "dRoughCuttingSpeed", "dFinishCuttingSpeed"};
    const std::vector<std::string> depth = {"dDiaRangeCut", "dDepthCut"};
    // With the five shared columns, the tables have 45, 65, 85, 25 and 7 columns. ZezaCutParamTbl
    // has no numbered ranges, so its two values carry the leading blank themselves.
    return {
        ParamTable("DrillCutParaTbl", Blocks({feed2, speed2})),
        ParamTable("SlotSideDoveCutParaTbl", Blocks({feed3, speed3})),
        ParamTable("EndFaceCutParaTbl", Blocks({feed3, speed3, depth})),
        ParamTable("TapThreadCutParaTbl", Blocks({speed2})),
        ParamTable("ZezaCutParamTbl", " dCutSpeed:D dFeedRate:D"),
    };
}

std::vector<DbTableDef> BuildToolDatabase()
{
    std::vector<DbTableDef> all = {
        Table("ToolManufacturerTbl", "nManufacturerId:A strManufacturerName:T bIsUnitsInInch:B strRemarks:M"),
        Table("ToolTypeTbl", "nToolTypeId:A strToolType:T lToolClass:L dMMSafeHeight:D dFeedRatio:D "
                             "nManufacturerId:L dInchSafeHeight:D"),
        Table("ToolMaterialTbl", "nToolMaterialId:A strToolMaterial:T nManufacturerId:L nToolTypeId:L"),
        Table("WorkPieceTbl", "nWPMaterialId:A strWorkPiece:T dDrillSpCutForce:D dGrooveSpCutForce:D "
                              "dMillSpCutForce:D dZezaSpCutForce:D dMillSpCutFactor:D"),
        Table("MachineTbl", "strMachineName:T strGPTFilename:T strOutputFolder:T nMachineId:A"),
    };
    // The vector that group() returns lives until the inner loop ends, so its tables can be moved
    // instead of copied. The groups bring 10, 9, 9 and 5 tables, which with 5 before and 3 after
    // makes 41.
    for (auto* group : {&HoleTables, &MillTables, &TurnTables, &ParamTables})
        for (auto& t : group())
            all.push_back(std::move(t));
    all.push_back(Table("DefaultTools", "nOPerationType:I lToolClass:L nManuFacturerId:L nToolTypeId:D"));
    all.push_back(Table("SurfaceFinishMMTbl", "Ra:D Rmax:D"));
    all.push_back(Table("SurfaceFinishINCHTbl", "Ra:D Rmax:D"));
    return all;
}

}  // namespace detail_schema

const std::vector<platform::DbTableDef>& ToolDbSchema::ToolDatabaseTables()
{
    // A function-local static is built once, even when threads race for the first call. The vector
    // is const, so references and pointers into it stay valid afterwards.
    static const std::vector<platform::DbTableDef> tables = detail_schema::BuildToolDatabase();
    return tables;
}

const std::vector<platform::DbTableDef>& ToolDbSchema::MachinesTables()
{
    using detail_schema::Table;
    // The blanks in these table names are kept, since only the column string is split.
    // strOutputFolder has the code Z, so a machine can be stored with an empty folder.
    static const std::vector<platform::DbTableDef> tables = {
        Table("Selected Machines", "strMachineName:T255 strGPTFilename:T255 strOutputFolder:Z nMachineId:A"),
        Table("Configured machines", "nMachineId:A strMachineName:T60 strGPTFilename:T60 strDescription:M"),
    };
    return tables;
}

const std::vector<platform::DbTableDef>& ToolDbSchema::TimeStudyTables()
{
    using detail_schema::Table;
    // The closing 255 is the size of the plain T columns; strToolNumber and strCuttingSpeedInRPM
    // state 60 themselves. strDate is a Date despite its prefix.
    static const std::vector<platform::DbTableDef> tables = {
        Table("Operation",
              "strMachineName:T strPartNumber:T strPartName:T strWorkPieceMaterial:T strFixtureName:T "
              "strProgrammer:T strSetupNumber:T strDate:W dTotalCuttingTime:D dTotalATCTime:D dTotalRapidTime:D "
              "dTotalMiscTime:D dTotalCycleTime:D nSerialNo:L strOperationDescription:T strToolIdentification:T "
              "strToolNumber:T60 dCuttingSpeedInMtsPerMin:D strCuttingSpeedInRPM:T60 dFeedRateinMMPerMin:D "
              "dFeedRateinMMPerRev:D dCuttingLengthInMM:D dCuttingTimeInMin:D dAirCutTimeRapid:D "
              "dAirCutTimeTC:D dTotalTime:D dDepthOfCut:D nNumberOfPasses:L",
              255),
    };
    return tables;
}

const std::vector<platform::DbTableDef>& ToolDbSchema::MachineStandardsTables()
{
    using detail_schema::Table;
    // The store numbers nMachTypeId in StdMachTbl; in ThreadTbl it is a plain Long that can hold
    // such a number.
    static const std::vector<platform::DbTableDef> tables = {
        Table("StdMachTbl", "nMachTypeId:A strMachTypeName:T bIsInternal:B bIsUnitsInInch:B"),
        Table("ThreadTbl", "nThreadId:A nMachTypeId:L dThreadDepth:D dThreadPitch:D dThreadsPerInches:D "
                           "nNoOfCutPass:I"),
    };
    return tables;
}

const platform::DbTableDef* ToolDbSchema::FindToolDbTable(const std::string& name)
{
    // The comparison is exact, so "drilltbl" does not find DrillTbl. The pointer leads into the
    // static list, and the caller must not delete it.
    for (const auto& t : ToolDatabaseTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

}  // namespace tooldb
