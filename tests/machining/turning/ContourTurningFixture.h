#pragma once
// The drawings, tools and operations the contour turning tests share: a
// blank and a part contour given by their corner points, one turning tool
// and a contour turning operation with the parameters of the tests.
#include <memory>
#include <string>
#include <vector>

#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachContourZeza.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace turning_test {

// A member of a test profile: a line to the point, or an arc to it about
// the given centre, counter-clockwise unless cw is set.
struct Step {
    double x;
    double y;
    bool arc = false;
    double cx = 0.0;
    double cy = 0.0;
    bool cw = false;
};

inline std::unique_ptr<CContour> MakeContour(rxyzcoord_record start, const std::vector<Step>& steps)
{
    auto contour = std::make_unique<CContour>();
    rxyzcoord_record p = start;
    for (const Step& s : steps) {
        const rxyzcoord_record q{s.x, s.y, 0.0};
        const rxyzcoord_record centre{s.cx, s.cy, 0.0};
        if (s.arc && s.cw) {
            auto arc = std::make_unique<CTavArc>(q, centre, p);
            arc->SetOrientation(CTavArc::CLOCKWISE);
            contour->AppendEntity(std::move(arc));
        } else if (s.arc) {
            contour->AppendEntity(std::make_unique<CTavArc>(p, centre, q));
        } else
            contour->AppendLineFromPoints(p, q);
        p = q;
    }
    return contour;
}

struct Drawing {
    CEntityList list;
    CContour* blank = nullptr;
    CContour* part = nullptr;

    Drawing(rxyzcoord_record blankStart, const std::vector<Step>& blankSteps,
            rxyzcoord_record partStart, const std::vector<Step>& partSteps)
    {
        auto b = MakeContour(blankStart, blankSteps);
        b->SetLayerId(CEntityList::LAYER_BLANK);
        b->SetId(5);
        blank = static_cast<CContour*>(list.Append(std::move(b)));
        auto p = MakeContour(partStart, partSteps);
        p->SetLayerId(CEntityList::LAYER_PART);
        p->SetId(7);
        part = static_cast<CContour*>(list.Append(std::move(p)));
    }
};

inline std::unique_ptr<CToolExtZeza> ExternalTool(double noseRadius, int turret)
{
    auto tool = std::make_unique<CToolExtZeza>();
    tool->dToolNoseRadius = noseRadius;
    tool->dToolNoseAngle = 80.0;
    tool->dCuttingAngle = 95.0;
    tool->strISOHolderStyle = "P";
    tool->dCuttingLength = 12.9;
    tool->dHolderWidth = 25.0;
    tool->dHolderLength = 150.0;
    tool->iToolHand = 0;
    tool->nToolNumber = 3;
    tool->nTurretPosition = turret;
    return tool;
}

// A neutral tool with a 35 degree diamond insert: it reaches down both
// walls of a recess whose walls lean out by more than its half angle.
inline std::unique_ptr<CToolExtZeza> NeutralTool(double noseRadius, int turret)
{
    auto tool = ExternalTool(noseRadius, turret);
    tool->dToolNoseAngle = 35.0;
    tool->dCuttingAngle = 107.5;
    tool->strISOHolderStyle = "V";
    tool->nInsertShape = 5;
    tool->dCuttingLength = 16.6;
    tool->iToolHand = 2;
    return tool;
}

inline std::unique_ptr<CToolIntZeza> InternalTool(double noseRadius, int turret)
{
    auto tool = std::make_unique<CToolIntZeza>();
    tool->dToolNoseRadius = noseRadius;
    tool->dToolNoseAngle = 55.0;
    tool->dCutEdgeAngle = 93.0;
    tool->strISOBarStyle = "S";
    tool->nInsertShape = 1;
    tool->dCutEdgeLength = 11.6;
    tool->dBarDiameter = 16.0;
    tool->dBarLength = 150.0;
    tool->dTipOffset = 8.0;
    tool->iToolHand = 0;
    // The selection sheet gives the tool the bar's hand for its use.
    static_cast<CToolData&>(*tool).iToolHand = 0;
    tool->nToolNumber = 4;
    tool->nTurretPosition = turret;
    return tool;
}

inline void SetUpOperation(CMachContourZeza& op, int command, rxyzcoord_record start,
                           rxyzcoord_record end)
{
    op.SetName("Contour turn");
    op.m_nPickedContourId = 7;
    op.m_nOperationType = command;
    op.m_StartPoint = start;
    op.m_EndPoint = end;
    op.m_dSafeApproachZ = 1.0;
    op.m_dSafeApproachX = 1.0;
    op.m_dRetractDistance = 0.5;
    op.m_dDepthOfCut = 2.0;
    op.m_nProcess = 5;
    op.m_dRoughCuttingSpeed = 200.0;
    op.m_dFinishCuttingSpeed = 240.0;
    op.m_dRoughFeedRate = 0.3;
    op.m_dFinishFeedRate = 0.1;
    op.m_nNoseRadiusCompensation = 2;
    op.m_nAreaShape = 0;
    op.m_nStartJoin = 0;
    op.m_nEndJoin = 1;
    op.m_nPlungeMotion = 1;
    op.m_nApproachMode = 0;
    op.m_nEndPosition = 1;
    op.m_nEndOfCutMotion = 1;
    op.m_nContouringCutInRoughing = 1;
    op.m_nOmitUndercuts = 1;
    op.m_dPlungeFeedFactor = 1.0;
    op.SetConstantCuttingSpeed(0);
    op.SetLimitingSpindleSpeed(3000.0);
}

inline CWorkSetUp MakeSetUp()
{
    CWorkSetUp setUp;
    setUp.m_dClearanceOd = 60.0;
    setUp.m_dClearanceId = 4.0;
    setUp.m_dClearanceZ = 5.0;
    setUp.SetCurrentToolPosition(50.0, 40.0, 0.0);
    return setUp;
}

}  // namespace turning_test

namespace gouge_points {

// The travel points of a contour's members: the start, then every end.
inline std::vector<rxyzcoord_record> Points(const CContour& contour)
{
    std::vector<rxyzcoord_record> out;
    for (const auto& member : contour.GetMemberList().Entities()) {
        rxyzcoord_record s{}, e{};
        member->GetStartPoint(s);
        member->GetEndPoint(e);
        if (out.empty())
            out.push_back(s);
        out.push_back(e);
    }
    return out;
}

}  // namespace gouge_points
