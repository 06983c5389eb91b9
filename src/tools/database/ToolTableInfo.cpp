/*
 * Holds the fixed description of each tool class and hands it out by class code. Build lists the
 * entries in code order, and AddMoreMetricEntries then appends further metric default tools to
 * four of them. All runs both once, on first use, and keeps the result for the rest of the
 * program. ForClass turns a code into a position in that list, so the place of an entry and its
 * code must stay in step. DeletionOrder is a separate list of the same codes in another order.
 */
#include "tools/database/ToolTableInfo.h"
#include "tools/model/ToolClasses.h"

#include <sstream>

namespace tooldb {

namespace detail_tableinfo {

// Splits on any run of white space, so an empty text gives an empty list, as for class 28. A lone
// "-" becomes an empty string instead of being dropped, because the place of a name in the list is
// the place of its value in a default entry.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    // For "strISOHolderStyle - dHolderWidth" the result is {"strISOHolderStyle", "",
    // "dHolderWidth"}: the second value is passed over and the third still meets its own column.
    while (in >> w)
        out.push_back(w == "-" ? std::string() : w);
    return out;
}

// Fills one entry from a row of the table in Build. The four numbers mb, me, ib and ie are two
// pairs of markers, metric then inch, with the default tools between them: 25231 and 25233 for
// class 2 leave the single entry 25232.
ToolTableInfo Info(int code, const char* table, const char* sort, int maxMode, bool factors, unsigned mb, unsigned me,
                   unsigned ib, unsigned ie, const char* order, unsigned message)
{
    ToolTableInfo t;
    t.toolClass = code;
    t.table = table;
    t.sortColumn = sort;
    t.maxListMode = maxMode;
    t.hasCuttingFactors = factors;
    // The hand column follows from the code alone: classes 1 to 19 have nHand, those from 20 on
    // iToolHand. The order text names the column a second time where it has a hand value, so the
    // two must agree.
    t.handColumn = code >= 20 ? "iToolHand" : "nHand";
    t.metricBegin = mb;
    t.metricEnd = me;
    t.inchBegin = ib;
    t.inchEnd = ie;
    t.valueOrder = Words(order);
    t.defaultsFailedMessage = message;
    return t;
}

// The entry of class n must stand at position n - 1, since ForClass and AddMoreMetricEntries index
// by position and do not look at toolClass. A new class goes at the end, or the positions after it
// shift.
std::vector<ToolTableInfo> Build()
{
    // The pieces are joined by the compiler into one text of 17 names. The blank at the end of a
    // piece matters: without it the last name of one line and the first of the next would become
    // one word.
    const char* combination =
        "dStep1Diameter dStep2Diameter dStep3Diameter dStep4Diameter dStep5Diameter dStep1Length dStep2Length "
        "dStep3Length dStep4Length dStep5Length dStep1Angle dStep2Angle dStep3Angle dStep4Angle dStep5Angle "
        "dLengthFromHolderFace nHand";
    // The marker numbers can't be worked out from the class code: class 13 has the lowest ones,
    // the inch block of class 15 lies far from its metric block, and the blocks of classes 24 and
    // 25 are interleaved. Class 28 has zeros and an empty order, as it has no default tools.
    return {
        Info(1, "CentreDrillTbl", "dTipDiameter", 3, false, 25223, 25226, 25227, 25230,
             "dTipDiameter dTipLength dTipAngle dShankDiameter dPriChamferAngle dSecChamferAngle "
             "dLengthFromHolderFace nHand nDrillType", 40266),
        Info(2, "DrillTbl", "dDiameter", 4, false, 25231, 25233, 25234, 25236,
             "dDiameter dLengthFromHolderFace dFluteLength dNoseAngle nHand", 40267),
        Info(3, "ReamerTbl", "dDiameter", 3, false, 25237, 25239, 25240, 25242,
             "dDiameter dLengthFromHolderFace dFluteLength nHand", 40268),
        Info(4, "TapTbl", "dDiameter", 3, false, 25243, 25245, 25246, 25248,
             "dDiameter dLengthFromHolderFace dThreadLength dThreadPitch nHand", 40269),
        Info(5, "HoleMillTbl", "dDiameter", 3, false, 25261, 25263, 25264, 25266,
             "dDiameter dLengthFromHolderFace dFluteLength nHand", 40272),
        Info(6, "TrepanningCutterTbl", "dOuterDiameter", 3, false, 25273, 25275, 25276, 25278,
             "dOuterDiameter dInnerDiameter dLengthFromHolderFace dLength nHand", 40274),
        Info(7, "MillBoreTbl", "dDiameter", 3, false, 25249, 25251, 25252, 25254,
             "dDiameter dLengthFromHolderFace dLength nHand", 40270),
        Info(8, "CounterSinkTbl", "dLargeDiameter", 3, false, 25255, 25257, 25258, 25260,
             "dLargeDiameter dSmallDiameter dLengthFromHolderFace dLength dNoseAngle nHand", 40271),
        Info(9, "CounterBoreTbl", "dDiameter", 3, false, 25267, 25269, 25270, 25272,
             "dDiameter dLengthFromHolderFace dLength nHand dShankDiameter", 40273),
        Info(10, "CombinationToolTbl", "dStep1Diameter", 3, false, 25279, 25282, 25283, 25285, combination, 40275),
        Info(11, "FaceMillTbl", "dOutsideDiameter", 3, false, 25286, 25288, 25289, 25291,
             "dShankDiameter dInsideDiameter dOutsideDiameter dBodyHeight dApproachAngle dMaxCuttingLength "
             "dLengthFromHolderFace nNumTeeth nHand", 40276),
        Info(12, "SideAndFaceMillTbl", "dDiameter", 3, false, 25292, 25294, 25295, 25297,
             "dDiameter dShankDiameter dLengthFromHolderFace dWidth dHeightOfNut nNumTeeth nHand", 40277),
        Info(13, "EndMillTbl", "dDiameter", 4, false, 25216, 25218, 25219, 25221,
             "dDiameter dLengthFromHolderFace dFluteLength nNumTeeth nHand", 40265),
        Info(14, "BallEndTbl", "dDiameter", 3, false, 25323, 25325, 25326, 25328,
             "dDiameter dLengthFromHolderFace dFluteLength nNumTeeth nHand", 40282),
        Info(15, "RoundedEndMillTbl", "dDiameter", 3, false, 25318, 25320, 25665, 25667,
             "dDiameter dCornerRadius dLengthFromHolderFace dFluteLength nNumTeeth nHand", 40281),
        Info(16, "TSlotTbl", "dDiameter", 3, false, 25304, 25306, 25307, 25309,
             "dDiameter dShankDiameter dLengthFromHolderFace dWidth nNumTeeth nHand", 40279),
        Info(17, "ThreadMillTbl", "dDiameter", 3, false, 25310, 25313, 25314, 25317,
             "dDiameter dThreadLength dThreadPitch dLengthFromHolderFace dThreadAngle nSingleOrMultiple "
             "nNumberOfTeeth nHand", 40280),
        Info(18, "ChamferMillTbl", "dDiameter", 3, false, 25298, 25300, 25301, 25303,
             "dDiameter dShankDiameter dLengthFromHolderFace dHeight dChamferAngle nNumOfTeeth nHand", 40278),
        Info(19, "DoveTailCutterTbl", "dDiameter", 3, false, 25329, 25331, 25332, 25334,
             "dDiameter dLengthFromHolderFace dAngle dHeight nNumTeeth nHand", 40283),
        Info(20, "ExtZezaTbl", "strToolId", 4, true, 25344, 25346, 25347, 25349,
             "strISOHolderStyle - dHolderWidth dHolderLength dCuttingAngle dToolNoseRadius dToolNoseAngle "
             "dCuttingLength dInscribedCircleDiameter iToolHand", 40296),
        Info(21, "IntZezaTbl", "strToolId", 4, true, 25350, 25352, 25353, 25355,
             "strISOBarStyle nInsertShape dBarDiameter dBarLength dCutEdgeAngle dToolNoseRadius dToolNoseAngle "
             "dTipOffset dCutEdgeLength dInscribedCircleDiameter iToolHand", 40297),
        Info(22, "BackBoringTbl", "strToolId", 3, true, 25356, 25358, 25359, 25361,
             "strISOBarStyle nInsertShape dBarDiameter dBarLength dCutEdgeAngle dToolNoseRadius dToolNoseAngle "
             "dTipOffset dCutEdgeLength dTipDistanceFromEnd dInscribedCircleDiameter iToolHand", 40298),
        Info(23, "FaceGrooveTbl", "strToolId", 3, true, 25362, 25364, 25365, 25367,
             "dShankWidth dShankLength dToolTipWidth dEffectiveCutLength dToolNoseRadius dMaxGrooveDiaRange "
             "dMinGrooveDiaRange iToolHand iToolDirection", 40299),
        Info(24, "ExtGrooveTbl", "strToolId", 3, true, 25368, 25370, 25374, 25376,
             "dShankWidth dShankLength dToolTipWidth dEffectiveCutLength dToolNoseRadius iToolHand", 40300),
        Info(25, "IntGrooveTbl", "strToolId", 3, true, 25371, 25373, 25377, 25379,
             "dBarDiameter dBarLength dToolTipWidth dMaxCutDepth dToolNoseRadius dTipOffset iToolHand", 40301),
        Info(26, "ExtThreadTbl", "strToolId", 3, false, 25380, 25382, 25383, 25385,
             "dShankWidth dShankLength dEffectiveCutDepth dThreadAngle iToolHand", 40302),
        Info(27, "IntThreadTbl", "strToolId", 3, false, 25386, 25388, 25389, 25391,
             "dBarDiameter dBarLength dMaxCutDepth dThreadAngle dTipOffset iToolHand", 40303),
        Info(28, "FormToolTbl", "strToolId", 3, true, 0, 0, 0, 0, "", 0),
    };
}

// Jobber drills of the usual metric sizes, the tapping drills of M8, M10
// and M12 among them (diameter, length from holder face, flute length,
// nose angle, hand); taps of the usual metric coarse threads (diameter,
// length from holder face, thread length, pitch, hand), right-hand as a
// shop's drills and taps are; a 90° countersink large enough to chamfer a
// Ø25 hole (large and small diameter, length from holder face, length,
// included angle, hand); a parting blade
// 3 mm wide that reaches 26 mm deep, enough to part off a bar of Ø50
// (shank width, shank length, tip width, cutting depth, nose radius, hand).
void AddMoreMetricEntries(std::vector<ToolTableInfo>& all)
{
    // Positions are class codes less one, so all[1] is class 2, all[3] class 4, all[7] class 8 and
    // all[23] class 24. The values after the semicolon follow the valueOrder of that class; a
    // change to the order in Build has to be made in these entries too.
    auto& drills = all[1].moreMetricEntries;
    for (const char* entry : {"Drill 3 dia M;3,65,33,118,1", "Drill 4 dia M;4,75,43,118,1",
                              "Drill 5 dia M;5,85,52,118,1", "Drill 6 dia M;6,95,57,118,1",
                              "Drill 6.8 dia M;6.8,105,69,118,1", "Drill 8 dia M;8,115,75,118,1",
                              "Drill 8.5 dia M;8.5,115,75,118,1", "Drill 10 dia M;10,130,87,118,1",
                              "Drill 10.2 dia M;10.2,130,87,118,1", "Drill 12 dia M;12,150,101,118,1",
                              "Drill 16 dia M;16,180,120,118,1", "Drill 20 dia M;20,200,140,118,1"})
        drills.emplace_back(entry);
    // The fourth value is the pitch, and diameter less pitch gives the matching drill above: M10
    // with 1.5 needs 8.5, M8 with 1.25 needs 6.75, rounded to 6.8.
    auto& taps = all[3].moreMetricEntries;
    for (const char* entry : {"Tap M6 M;6,80,15,1,1", "Tap M8 M;8,90,18,1.25,1", "Tap M10 M;10,100,20,1.5,1",
                              "Tap M12 M;12,110,24,1.75,1", "Tap M16 M;16,120,30,2,1", "Tap M20 M;20,140,35,2.5,1"})
        taps.emplace_back(entry);
    // Read against the order of class 8: large diameter 32, small diameter 8, length from holder
    // face 110, length 45, angle 90, hand 1.
    all[7].moreMetricEntries.emplace_back("Countersink 32 dia M;32,8,110,45,90,1");
    // The depth of 26 is one more than the radius of a Ø50 bar, so the blade passes the centre.
    // The hand goes to iToolHand here, not to nHand as in the entries above.
    all[23].moreMetricEntries.emplace_back("Parting tool 3 M;20,100,3,26,0.2,0");
}

}  // namespace detail_tableinfo

const std::vector<ToolTableInfo>& ToolTableInfo::All()
{
    // The list is completed inside the initializer because it is const afterwards. It never grows
    // or moves, so pointers from ForClass stay valid, and the language makes the first call run
    // the initializer only once even with several threads.
    static const std::vector<ToolTableInfo> all = [] {
        std::vector<ToolTableInfo> built = detail_tableinfo::Build();
        detail_tableinfo::AddMoreMetricEntries(built);
        return built;
    }();
    return all;
}

const ToolTableInfo* ToolTableInfo::ForClass(int toolClass)
{
    // The check has to come before the index: code 0 would turn into a huge position after the
    // cast. It also ties IsKnown to the list, which must have an entry for each code that IsKnown
    // accepts.
    if (!toolclass::IsKnown(toolClass))
        return nullptr;
    return &All()[static_cast<size_t>(toolClass - 1)];
}

// The values are class codes, not positions in All. Each of the 28 codes stands here once; a class
// left out would not be visited by a deletion that walks this list.
const std::vector<int>& ToolTableInfo::DeletionOrder()
{
    // CentreDrill, Drill, MillBore, Combination, CounterSink, HoleMill,
    // CounterBore, Reamer, Tap, Trepanning, FaceMill, EndMill, SideAndFace,
    // ChamferMill, ThreadMill, RoundedEndMill, BallEnd, TSlot, DoveTail,
    // ExtZeza, IntZeza, BackBoring, ExtGroove, IntGroove, FaceGroove,
    // ExtThread, IntThread, FormTool.
    static const std::vector<int> order = {1,  2,  7,  10, 8,  5,  9,  3,  4,  6,  11, 13, 12, 18,
                                           17, 15, 14, 16, 19, 20, 21, 22, 24, 25, 23, 26, 27, 28};
    return order;
}

}  // namespace tooldb
