// The per-class part of the makers: the parameter block's values of the
// hole, milling, grooving and threading classes into a tool of that class,
// and their cutting data from the database for the job's work material.
#include "tools/selection/ToolSheetMakers.h"

#include "tools/database/CutParaTable.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolBallNoseEndMill.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolChamferMill.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCounterBore.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDoveTailCutter.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolEndMill.h"
#include "tools/model/rotating/CToolFaceMill.h"
#include "tools/model/rotating/CToolHolemill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolRoundedEndMill.h"
#include "tools/model/rotating/CToolSideAndFaceMill.h"
#include "tools/model/rotating/CToolTSlotMill.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/rotating/CToolThreadMill.h"
#include "tools/model/rotating/CToolTrepan.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolThread.h"
#include "tools/model/ToolClasses.h"

namespace detail_ToolSheetMakers {

// One list of the per-class fields serves both directions: x(tool field,
// block value) puts the value into the tool or takes it out.
template <class Exchange>
bool ExchangeClassValues(tooldb::ToolSheetFields& b, int& hand, int& referenceEdge, CToolData& tool, Exchange x)
{
    // Every hole and milling class keeps its length from the holder face and
    // its hand in fields of the same names, though they share no base.
    const auto mounting = [&](auto& t) {
        // The tool field goes first and the block value second in each call of x; the lambda
        // passed in decides which of them is written. The true result lets a case end with return
        // mounting(t).
        x(t.dLengthFromHolderFace, b.lengthFromHolderFace);
        x(t.nHand, hand);
        return true;
    };
    // The class number selects the type for an unchecked cast, so the two must agree. A field
    // listed in a case is carried both ways; one left out is missed both when loading the sheet
    // and when writing the tool.
    switch (tool.GetToolClass()) {
    case 1: {
        auto& t = static_cast<CToolCenterDrill&>(tool);
        // The tip diameter sits in b.diameter, so it is also the size MakeTool uses to look up
        // cutting data for this class. The tip angle shares noseAngle with the drill, which is
        // what pointAngle reads.
        x(t.dTipDiameter, b.diameter);
        x(t.dTipLength, b.tipLength);
        x(t.dTipAngle, b.noseAngle);
        x(t.dShankDiameter, b.shankDiameter);
        x(t.dPriChamferAngle, b.primaryChamferAngle);
        x(t.dSecChamferAngle, b.secondaryChamferAngle);
        x(t.nDrillType, b.centreDrillForm);
        return mounting(t);
    }
    case 2: {
        auto& t = static_cast<CToolDrill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dFluteLength, b.fluteLength);
        x(t.dNoseAngle, b.noseAngle);
        return mounting(t);
    }
    case 3: {
        auto& t = static_cast<CToolReamer&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dFluteLength, b.fluteLength);
        return mounting(t);
    }
    case 4: {
        auto& t = static_cast<CToolTap&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dThreadPitch, b.threadPitch);
        x(t.dThreadLength, b.threadLength);
        return mounting(t);
    }
    case 5: {
        auto& t = static_cast<CToolHolemill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dFluteLength, b.fluteLength);
        return mounting(t);
    }
    case 6: {
        auto& t = static_cast<CToolTrepan&>(tool);
        // Nothing in this case touches b.diameter; MakeTool takes the outer diameter as the key
        // for the cutting data instead.
        x(t.dOuterDiameter, b.outerDiameter);
        x(t.dInnerDiameter, b.innerDiameter);
        x(t.dLength, b.length);
        return mounting(t);
    }
    case 7: {
        auto& t = static_cast<CToolBore&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dLength, b.length);
        return mounting(t);
    }
    case 8: {
        auto& t = static_cast<CToolCountersink&>(tool);
        x(t.dLargeDiameter, b.largeDiameter);
        x(t.dSmallDiameter, b.smallDiameter);
        x(t.dNoseAngle, b.noseAngle);
        x(t.dLength, b.length);
        return mounting(t);
    }
    case 9: {
        auto& t = static_cast<CToolCounterBore&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dShankDiameter, b.shankDiameter);
        x(t.dLength, b.length);
        return mounting(t);
    }
    case 10: {
        auto& t = static_cast<CToolCombination&>(tool);
        double* angles[] = {&t.dStep1Angle, &t.dStep2Angle, &t.dStep3Angle, &t.dStep4Angle, &t.dStep5Angle};
        double* diameters[] = {&t.dStep1Diameter, &t.dStep2Diameter, &t.dStep3Diameter,
                               &t.dStep4Diameter, &t.dStep5Diameter};
        double* lengths[] = {&t.dStep1Length, &t.dStep2Length, &t.dStep3Length, &t.dStep4Length,
                             &t.dStep5Length};
        // All five steps are exchanged whatever numberOfSteps says, so the values of unused steps
        // survive a round trip.
        for (int i = 0; i < 5; ++i) {
            x(*angles[i], b.stepAngle[i]);
            x(*diameters[i], b.stepDiameter[i]);
            x(*lengths[i], b.stepLength[i]);
        }
        x(t.nNumOfSteps, b.numberOfSteps);
        return mounting(t);
    }
    case 11: {
        auto& t = static_cast<CToolFaceMill&>(tool);
        x(t.dShankDiameter, b.shankDiameter);
        x(t.dInsideDiameter, b.insideDiameter);
        x(t.dOutsideDiameter, b.outsideDiameter);
        x(t.dBodyHeight, b.bodyHeight);
        x(t.dApproachAngle, b.approachAngle);
        x(t.nNumTeeth, b.numberOfTeeth);
        x(t.dMaxCuttingLength, b.maxCuttingLength);
        return mounting(t);
    }
    case 12: {
        auto& t = static_cast<CToolSideAndFaceMill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dShankDiameter, b.shankDiameter);
        x(t.dWidth, b.width);
        x(t.dHeightOfNut, b.heightOfNut);
        x(t.nNumTeeth, b.numberOfTeeth);
        return mounting(t);
    }
    case 13: {
        auto& t = static_cast<CToolEndMill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dFluteLength, b.fluteLength);
        x(t.nNumTeeth, b.numberOfTeeth);
        return mounting(t);
    }
    case 14: {
        auto& t = static_cast<CToolBallNoseEndMill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dFluteLength, b.fluteLength);
        x(t.nNumTeeth, b.numberOfTeeth);
        return mounting(t);
    }
    case 15: {
        auto& t = static_cast<CToolRoundedEndMill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dCornerRadius, b.cornerRadius);
        x(t.dFluteLength, b.fluteLength);
        x(t.nNumTeeth, b.numberOfTeeth);
        return mounting(t);
    }
    case 16: {
        auto& t = static_cast<CToolTSlotMill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dShankDiameter, b.shankDiameter);
        x(t.dWidth, b.width);
        x(t.nNumTeeth, b.numberOfTeeth);
        return mounting(t);
    }
    case 17: {
        auto& t = static_cast<CToolThreadMill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dThreadPitch, b.threadPitch);
        x(t.dThreadLength, b.threadLength);
        // The tooth count has a different field name in some classes, nNumTeeth, nNumberOfTeeth or
        // nNumOfTeeth, but it shares the one block value numberOfTeeth.
        x(t.nNumberOfTeeth, b.numberOfTeeth);
        x(t.nSingleOrMultiple, b.singleOrMultiple);
        x(t.dThreadAngle, b.threadAngle);
        return mounting(t);
    }
    case 18: {
        auto& t = static_cast<CToolChamferMill&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dShankDiameter, b.shankDiameter);
        x(t.dHeight, b.height);
        x(t.dChamferAngle, b.chamferAngle);
        x(t.nNumOfTeeth, b.numberOfTeeth);
        return mounting(t);
    }
    case 19: {
        auto& t = static_cast<CToolDoveTailCutter&>(tool);
        x(t.dDiameter, b.diameter);
        x(t.dAngle, b.dovetailAngle);
        x(t.dHeight, b.height);
        x(t.nNumTeeth, b.numberOfTeeth);
        return mounting(t);
    }
    case 23:
    case 24:
    case 25: {
        auto& t = static_cast<CToolGrooving&>(tool);
        // Some block names differ from the tool's own here: the shank width is holderWidth and the
        // effective cut length is maxCuttingDepth. The nose radius goes to cornerRadius, not to
        // noseRadius as it does for classes 20 to 22 in CToolSheetData.
        x(t.dShankWidth, b.holderWidth);
        x(t.dToolTipWidth, b.toolTipWidth);
        x(t.dEffectiveCutLength, b.maxCuttingDepth);
        x(t.dToolNoseRadius, b.cornerRadius);
        x(t.dShankLength, b.holderLength);
        // The grooving and threading cases exchange the hand through iToolHand and have no length
        // from the holder face, so they return true directly and do not call mounting.
        x(t.iToolHand, hand);
        x(t.nReferenceCorner, referenceEdge);
        if (tool.GetToolClass() == toolclass::kFaceGroove) {
            auto& face = static_cast<CToolFaceGroove&>(tool);
            x(face.iToolDirection, b.toolDirection);
            x(face.dMaxGrooveDiaRange, b.maxGrooveDiameter);
            x(face.dMinGrooveDiaRange, b.minGrooveDiameter);
        } else if (tool.GetToolClass() == toolclass::kInternalGroove) {
            x(static_cast<CToolIntGroove&>(tool).dTipOffset, b.tipOffset);
        }
        return true;
    }
    case 26:
    case 27: {
        auto& t = static_cast<CToolThread&>(tool);
        x(t.dShankWidth, b.holderWidth);
        x(t.dMaxThreadDepth, b.maxThreadDepth);
        x(t.dThreadAngle, b.threadAngle);
        x(t.dShankLength, b.holderLength);
        x(t.iToolHand, hand);
        if (tool.GetToolClass() == toolclass::kInternalThread)
            x(static_cast<CToolIntThread&>(tool).dTipOffset, b.tipOffset);
        return true;
    }
    default:
        // Tells the caller that nothing was exchanged. Classes 20, 21, 22 and 28 would end here
        // too, but CToolSheetData handles them in its own switches.
        return false;
    }
}

}  // namespace detail_ToolSheetMakers

namespace toolselection {

// Writes the block's class values into the tool. hand and referenceEdge are copies, so they can
// bind to the non-const references of the exchange without reaching the caller. Returns false,
// with the tool unchanged, for a class without a case.
bool PutClassValues(const tooldb::ToolSheetFields& block, int hand, int referenceEdge, CToolData& tool)
{
    // Put only reads the block.
    auto& b = const_cast<tooldb::ToolSheetFields&>(block);
    return detail_ToolSheetMakers::ExchangeClassValues(b, hand, referenceEdge, tool,
                                                       [](auto& toolField, const auto& value) { toolField = value; });
}

// Reads the class values out of the tool into the block. referenceEdge is overwritten for the
// grooving classes alone; the others leave the caller's value in place.
bool TakeClassValues(const CToolData& tool, tooldb::ToolSheetFields& block, int& referenceEdge)
{
    // Take only reads the tool. The hand the class field keeps is the
    // mounted one: the stored hand is the tool's common field.
    int mountedHand = 0;
    return detail_ToolSheetMakers::ExchangeClassValues(block, mountedHand, referenceEdge, const_cast<CToolData&>(tool),
                                                       [](const auto& toolField, auto& value) { value = toolField; });
}

// Names the table that serves a class: A the end and face mill table, B the slot and dovetail
// table, C the drill table, D the tap table. E and '-' make TakeRotatingCuttingData write nothing.
// E covers turning, grooving and form classes, whose data CToolSheetData reads itself, while
// threading classes 26 and 27 fall to '-'.
char CuttingDataRule(int toolClass)
{
    switch (toolClass) {
    case 11: case 13: case 14: case 15: case 18: return 'A';
    case 12: case 16: case 17: case 19: return 'B';
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: return 'C';
    case 4: return 'D';
    case 20: case 21: case 22: case 23: case 24: case 25: case 28: return 'E';
    default: return '-';
    }
}

// Writes the main speeds and feeds whether or not a row was found. Values that the table leaves at
// their initial 0 thus replace those of the tool, and ProposeStatedCuttingData, which MakeTool
// calls afterwards, fills them.
void TakeRotatingCuttingData(const CuttingKeys& k, CToolData& tool, platform::Database* db)
{
    const char rule = CuttingDataRule(tool.GetToolClass());
    const double d = k.diameter;
    // Starts at 1 so that the feeds stay unscaled if the lookup sets nothing.
    double ratio = 1.0;
    CToolTypeTable(db).GetFeedRatio(k.library, k.toolType, ratio);
    if (rule == 'A' || rule == 'B') {
        double vr = 0.0, vf = 0.0, fr = 0.0, ff = 0.0, depth = 0.0;
        int found = 0;
        if (rule == 'A')
            found = CEndFaceParaTable(db).GetCuttingParameters(k.toolType, k.toolMaterial,
                                                               k.workMaterial, k.library, d, d, d,
                                                               &vr, &vf, &fr, &ff, &depth);
        else
            found = CSlotDoveTable(db).GetCuttingParameters(k.toolType, k.toolMaterial,
                                                            k.workMaterial, k.library, d, d, &vr,
                                                            &vf, &fr, &ff);
        tool.dCutSpeedRough = vr;
        tool.dCutSpeedFinish = vf;
        tool.dFeedRateRough = fr;
        tool.dFeedRateFinish = ff;
        if (rule == 'A')
            tool.dDepthOfCut = depth;
        // The Z feeds are the table feeds scaled by the ratio: 0.08 with a ratio of 0.5 gives
        // 0.04. Without a match they keep their value, and the stated ones step in if that is 0 or
        // less.
        if (found != 0) {
            tool.dZFeedRateRough = fr * ratio;
            tool.dZFeedRateFinish = ff * ratio;
        }
        tool.dFeedRatio = ratio;
    } else if (rule == 'C') {
        double v = 0.0, f = 0.0;
        CDrillParaTable(db).GetCuttingParameters(k.toolType, k.toolMaterial, k.workMaterial,
                                                 k.library, d, d, &v, &f);
        // One speed and one feed serve these classes; the roughing and finishing pairs can be
        // filled from them in ProposeStatedCuttingData.
        tool.dCutSpeed = v;
        tool.dFeedRate = f;
        // The boring class is left without the ratio, so its dFeedRatio keeps what it had.
        if (tool.GetToolClass() != toolclass::kBore)
            tool.dFeedRatio = ratio;
    } else if (rule == 'D') {
        double v = 0.0;
        CTapTrdTable(db).GetCuttingParameters(k.toolType, k.toolMaterial, k.workMaterial,
                                              k.library, d, &v);
        // The tap lookup yields a speed but no feed, so dFeedRate is not touched.
        tool.dCutSpeed = v;
        tool.dFeedRatio = ratio;
    }
}

namespace detail_toolsheetmakers {

// Speeds m/min and ft/min, feeds mm and inch.
struct StatedData {
    // A feed of 0 means that nothing is proposed, since Fill can then put in no more than 0.
    double speedRough, speedFinish, feedRough, feedFinish;
};

// Chooses the fallback values by class, and the first match wins. kTap and kBore are tested ahead
// of the drilling group, so they get their own values even where that group covers them. A class
// that matches no test gets zeros.
StatedData Stated(int toolClass, bool inch)
{
    using namespace toolclass;
    // The inch rows are rounded equivalents of the metric ones: 100 m/min is about 328 ft/min and
    // stands as 330, and 0.1 mm is about 0.0039 inch and stands as 0.004.
    const auto pick = [inch](StatedData metric, StatedData imperial) { return inch ? imperial : metric; };
    if (IsGrooving(toolClass))
        return pick({120.0, 120.0, 0.08, 0.05}, {400.0, 400.0, 0.003, 0.002});
    if (IsThreading(toolClass))
        return pick({100.0, 100.0, 0.0, 0.0}, {330.0, 330.0, 0.0, 0.0});
    if (IsTurningInsert(toolClass) || IsForm(toolClass))
        return pick({200.0, 250.0, 0.25, 0.1}, {650.0, 820.0, 0.010, 0.004});
    if (toolClass == kTap)
        return pick({10.0, 10.0, 0.0, 0.0}, {33.0, 33.0, 0.0, 0.0});
    if (toolClass == kBore)
        return pick({100.0, 120.0, 0.1, 0.08}, {330.0, 400.0, 0.004, 0.003});
    if (IsDrilling(toolClass))
        return pick({25.0, 25.0, 0.1, 0.1}, {80.0, 80.0, 0.004, 0.004});
    if (IsMilling(toolClass))
        return pick({100.0, 120.0, 0.05, 0.03}, {330.0, 400.0, 0.002, 0.001});
    return {0.0, 0.0, 0.0, 0.0};
}

void Fill(double& value, double stated)
{
    // Zero or less counts as not set, so a positive value from a table or from the tool's earlier
    // state survives.
    if (value <= 0.0)
        value = stated;
}

}  // namespace detail_toolsheetmakers

void ProposeStatedCuttingData(CToolData& tool, int inch)
{
    namespace d = detail_toolsheetmakers;
    const int toolClass = tool.GetToolClass();
    const d::StatedData s = d::Stated(toolClass, inch != 0);
    if (toolclass::IsLatheInsert(toolClass) || toolclass::IsForm(toolClass) || toolclass::IsMilling(toolClass)) {
        d::Fill(tool.dCutSpeedRough, s.speedRough);
        d::Fill(tool.dCutSpeedFinish, s.speedFinish);
        d::Fill(tool.dFeedRateRough, s.feedRough);
        d::Fill(tool.dFeedRateFinish, s.feedFinish);
    }
    if (toolclass::IsMilling(toolClass)) {
        d::Fill(tool.dZFeedRateRough, s.feedRough);
        d::Fill(tool.dZFeedRateFinish, s.feedFinish);
        return;
    }
    // Threading and parting take the tool's one speed and feed; a lathe
    // tool's are its roughing speed and its finer feed.
    if (toolclass::IsLatheInsert(toolClass) || toolclass::IsForm(toolClass)) {
        // These two depend on the pairs filled just above. An empty grooving tool in metric units
        // gets speeds of 120 and 120 and feeds of 0.08 and 0.05, and from these a single speed of
        // 120 and a single feed of 0.05.
        d::Fill(tool.dCutSpeed, tool.dCutSpeedRough);
        d::Fill(tool.dFeedRate, tool.dFeedRateFinish);
        return;
    }
    if (toolclass::IsDrilling(toolClass)) {
        // The single values come first because the pairs are copied from them. A drill with empty
        // pairs whose table gave speed 30 and feed 0 keeps the 30, takes the stated 0.1 in metric
        // units, and ends with 30 in both speeds and 0.1 in both feeds.
        d::Fill(tool.dCutSpeed, s.speedRough);
        d::Fill(tool.dFeedRate, s.feedRough);
        // The hole operations read the roughing and finishing pairs.
        d::Fill(tool.dCutSpeedRough, tool.dCutSpeed);
        d::Fill(tool.dCutSpeedFinish, tool.dCutSpeed);
        d::Fill(tool.dFeedRateRough, tool.dFeedRate);
        d::Fill(tool.dFeedRateFinish, tool.dFeedRate);
    }
}

}  // namespace toolselection
