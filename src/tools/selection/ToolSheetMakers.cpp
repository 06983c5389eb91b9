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

// Every hole and milling class keeps its length from the holder face and its
// hand in fields of the same names, though they share no base to hold them.
template <class Tool>
bool PutMounting(Tool& t, const tooldb::ToolSheetFields& b, int hand)
{
    t.dLengthFromHolderFace = b.lengthFromHolderFace;
    t.nHand = hand;
    return true;
}

}  // namespace detail_ToolSheetMakers

namespace toolselection {

bool PutClassValues(const tooldb::ToolSheetFields& b, int hand, int referenceEdge, CToolData& tool)
{
    switch (tool.GetToolClass()) {
    case 1: {
        auto& t = static_cast<CToolCenterDrill&>(tool);
        t.dTipDiameter = b.diameter;
        t.dTipLength = b.tipLength;
        t.dTipAngle = b.noseAngle;
        t.dShankDiameter = b.shankDiameter;
        t.dPriChamferAngle = b.primaryChamferAngle;
        t.dSecChamferAngle = b.secondaryChamferAngle;
        t.nDrillType = b.centreDrillForm;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 2: {
        auto& t = static_cast<CToolDrill&>(tool);
        t.dDiameter = b.diameter;
        t.dFluteLength = b.fluteLength;
        t.dNoseAngle = b.noseAngle;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 3: {
        auto& t = static_cast<CToolReamer&>(tool);
        t.dDiameter = b.diameter;
        t.dFluteLength = b.fluteLength;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 4: {
        auto& t = static_cast<CToolTap&>(tool);
        t.dDiameter = b.diameter;
        t.dThreadPitch = b.threadPitch;
        t.dThreadLength = b.threadLength;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 5: {
        auto& t = static_cast<CToolHolemill&>(tool);
        t.dDiameter = b.diameter;
        t.dFluteLength = b.fluteLength;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 6: {
        auto& t = static_cast<CToolTrepan&>(tool);
        t.dOuterDiameter = b.outerDiameter;
        t.dInnerDiameter = b.innerDiameter;
        t.dLength = b.length;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 7: {
        auto& t = static_cast<CToolBore&>(tool);
        t.dDiameter = b.diameter;
        t.dLength = b.length;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 8: {
        auto& t = static_cast<CToolCountersink&>(tool);
        t.dLargeDiameter = b.largeDiameter;
        t.dSmallDiameter = b.smallDiameter;
        t.dNoseAngle = b.noseAngle;
        t.dLength = b.length;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 9: {
        auto& t = static_cast<CToolCounterBore&>(tool);
        t.dDiameter = b.diameter;
        t.dShankDiameter = b.shankDiameter;
        t.dLength = b.length;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 10: {
        auto& t = static_cast<CToolCombination&>(tool);
        double* angles[] = {&t.dStep1Angle, &t.dStep2Angle, &t.dStep3Angle, &t.dStep4Angle, &t.dStep5Angle};
        double* diameters[] = {&t.dStep1Diameter, &t.dStep2Diameter, &t.dStep3Diameter,
                               &t.dStep4Diameter, &t.dStep5Diameter};
        double* lengths[] = {&t.dStep1Length, &t.dStep2Length, &t.dStep3Length, &t.dStep4Length,
                             &t.dStep5Length};
        for (int i = 0; i < 5; ++i) {
            *angles[i] = b.stepAngle[i];
            *diameters[i] = b.stepDiameter[i];
            *lengths[i] = b.stepLength[i];
        }
        t.nNumOfSteps = b.numberOfSteps;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 11: {
        auto& t = static_cast<CToolFaceMill&>(tool);
        t.dShankDiameter = b.shankDiameter;
        t.dInsideDiameter = b.insideDiameter;
        t.dOutsideDiameter = b.outsideDiameter;
        t.dBodyHeight = b.bodyHeight;
        t.dApproachAngle = b.approachAngle;
        t.nNumTeeth = b.numberOfTeeth;
        t.dMaxCuttingLength = b.maxCuttingLength;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 12: {
        auto& t = static_cast<CToolSideAndFaceMill&>(tool);
        t.dDiameter = b.diameter;
        t.dShankDiameter = b.shankDiameter;
        t.dWidth = b.width;
        t.dHeightOfNut = b.heightOfNut;
        t.nNumTeeth = b.numberOfTeeth;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 13: {
        auto& t = static_cast<CToolEndMill&>(tool);
        t.dDiameter = b.diameter;
        t.dFluteLength = b.fluteLength;
        t.nNumTeeth = b.numberOfTeeth;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 14: {
        auto& t = static_cast<CToolBallNoseEndMill&>(tool);
        t.dDiameter = b.diameter;
        t.dFluteLength = b.fluteLength;
        t.nNumTeeth = b.numberOfTeeth;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 15: {
        auto& t = static_cast<CToolRoundedEndMill&>(tool);
        t.dDiameter = b.diameter;
        t.dCornerRadius = b.cornerRadius;
        t.dFluteLength = b.fluteLength;
        t.nNumTeeth = b.numberOfTeeth;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 16: {
        auto& t = static_cast<CToolTSlotMill&>(tool);
        t.dDiameter = b.diameter;
        t.dShankDiameter = b.shankDiameter;
        t.dWidth = b.width;
        t.nNumTeeth = b.numberOfTeeth;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 17: {
        auto& t = static_cast<CToolThreadMill&>(tool);
        t.dDiameter = b.diameter;
        t.dThreadPitch = b.threadPitch;
        t.dThreadLength = b.threadLength;
        t.nNumberOfTeeth = b.numberOfTeeth;
        t.nSingleOrMultiple = b.singleOrMultiple;
        t.dThreadAngle = b.threadAngle;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 18: {
        auto& t = static_cast<CToolChamferMill&>(tool);
        t.dDiameter = b.diameter;
        t.dShankDiameter = b.shankDiameter;
        t.dHeight = b.height;
        t.dChamferAngle = b.chamferAngle;
        t.nNumOfTeeth = b.numberOfTeeth;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 19: {
        auto& t = static_cast<CToolDoveTailCutter&>(tool);
        t.dDiameter = b.diameter;
        t.dAngle = b.dovetailAngle;
        t.dHeight = b.height;
        t.nNumTeeth = b.numberOfTeeth;
        return detail_ToolSheetMakers::PutMounting(t, b, hand);
    }
    case 23:
    case 24:
    case 25: {
        auto& t = static_cast<CToolGrooving&>(tool);
        t.dShankWidth = b.holderWidth;
        t.dToolTipWidth = b.toolTipWidth;
        t.dEffectiveCutLength = b.maxCuttingDepth;
        t.dToolNoseRadius = b.cornerRadius;
        t.dShankLength = b.holderLength;
        t.iToolHand = hand;
        t.nReferenceCorner = referenceEdge;
        if (tool.GetToolClass() == toolclass::kFaceGroove) {
            auto& face = static_cast<CToolFaceGroove&>(tool);
            face.iToolDirection = b.toolDirection;
            face.dMaxGrooveDiaRange = b.maxGrooveDiameter;
            face.dMinGrooveDiaRange = b.minGrooveDiameter;
        } else if (tool.GetToolClass() == toolclass::kInternalGroove) {
            static_cast<CToolIntGroove&>(tool).dTipOffset = b.tipOffset;
        }
        return true;
    }
    case 26:
    case 27: {
        auto& t = static_cast<CToolThread&>(tool);
        t.dShankWidth = b.holderWidth;
        t.dMaxThreadDepth = b.maxThreadDepth;
        t.dThreadAngle = b.threadAngle;
        t.dShankLength = b.holderLength;
        t.iToolHand = hand;
        if (tool.GetToolClass() == toolclass::kInternalThread)
            static_cast<CToolIntThread&>(tool).dTipOffset = b.tipOffset;
        return true;
    }
    default:
        return false;
    }
}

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

void TakeRotatingCuttingData(const CuttingKeys& k, CToolData& tool, platform::Database* db)
{
    const char rule = CuttingDataRule(tool.GetToolClass());
    const double d = k.diameter;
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
        if (found != 0) {
            tool.dZFeedRateRough = fr * ratio;
            tool.dZFeedRateFinish = ff * ratio;
        }
        tool.dFeedRatio = ratio;
    } else if (rule == 'C') {
        double v = 0.0, f = 0.0;
        CDrillParaTable(db).GetCuttingParameters(k.toolType, k.toolMaterial, k.workMaterial,
                                                 k.library, d, d, &v, &f);
        tool.dCutSpeed = v;
        tool.dFeedRate = f;
        if (tool.GetToolClass() != toolclass::kBore)
            tool.dFeedRatio = ratio;
    } else if (rule == 'D') {
        double v = 0.0;
        CTapTrdTable(db).GetCuttingParameters(k.toolType, k.toolMaterial, k.workMaterial,
                                              k.library, d, &v);
        tool.dCutSpeed = v;
        tool.dFeedRatio = ratio;
    }
}

namespace detail_toolsheetmakers {

// Speeds m/min and ft/min, feeds mm and inch.
struct StatedData {
    double speedRough, speedFinish, feedRough, feedFinish;
};

StatedData Stated(int toolClass, bool inch)
{
    using namespace toolclass;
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
        d::Fill(tool.dCutSpeed, tool.dCutSpeedRough);
        d::Fill(tool.dFeedRate, tool.dFeedRateFinish);
        return;
    }
    if (toolclass::IsDrilling(toolClass)) {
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
