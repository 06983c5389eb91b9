// The form tool's base tool takes the geometry the tool selection sheet
// shows for its class.
#include "tools/model/form/CToolForm.h"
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
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolGrooving.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "tools/model/turning/CToolThread.h"
#include "tools/model/ToolClasses.h"

namespace detail_toolFormBaseGeometry {

// Diameter, length, length from the holder face and hand of a hole tool.
template <class T>
void SetHole(CToolData& base, double T::*diameter, double T::*length, const CFormBaseGeometry& g)
{
    // The cast is unchecked, so base must really be a T. SetBaseToolGeometry ensures this by
    // comparing the class code before any call, and each case below pairs a code with member
    // pointers of the matching class, from which T is deduced.
    auto& t = static_cast<T&>(base);
    // The member pointers let one body fill fields that are named differently in each class: for
    // code 4 and a sheet length of 20, t.*length is CToolTap::dThreadLength, which becomes 20.
    t.*diameter = g.dDiameter;
    t.*length = g.dCuttingLength;
    // These two fields are reached by name, so a class passed here must have dLengthFromHolderFace
    // and nHand under exactly these names.
    t.dLengthFromHolderFace = g.dLengthFromHolder;
    t.nHand = g.nHand;
}

// The same and the number of teeth of a milling cutter.
template <class T>
void SetMill(CToolData& base, double T::*diameter, double T::*length, int T::*teeth,
             const CFormBaseGeometry& g)
{
    SetHole(base, diameter, length, g);
    // The count needs its own pointer because its name varies: nNumberOfTeeth in the thread mill,
    // nNumOfTeeth in the chamfer mill, nNumTeeth in the others.
    static_cast<T&>(base).*teeth = g.nNumberOfTeeth;
}

// Handles codes 1 to 10; another code leaves base as it is. The sheet's tooth count, angles and
// tip values are not used for these classes.
void SetHoleTool(CToolData& base, int code, const CFormBaseGeometry& g)
{
    switch (code) {
    case 1: SetHole(base, &CToolCenterDrill::dTipDiameter, &CToolCenterDrill::dTipLength, g); break;
    case 2: SetHole(base, &CToolDrill::dDiameter, &CToolDrill::dFluteLength, g); break;
    case 3: SetHole(base, &CToolReamer::dDiameter, &CToolReamer::dFluteLength, g); break;
    case 4: SetHole(base, &CToolTap::dDiameter, &CToolTap::dThreadLength, g); break;
    case 5: SetHole(base, &CToolHolemill::dDiameter, &CToolHolemill::dFluteLength, g); break;
    case 6: SetHole(base, &CToolTrepan::dOuterDiameter, &CToolTrepan::dLength, g); break;
    case 7: SetHole(base, &CToolBore::dDiameter, &CToolBore::dLength, g); break;
    case 8: SetHole(base, &CToolCountersink::dLargeDiameter, &CToolCountersink::dLength, g); break;
    case 9: SetHole(base, &CToolCounterBore::dDiameter, &CToolCounterBore::dLength, g); break;
    case 10:
        // The sheet has one diameter and one length, so only the fields of step 1 are written.
        SetHole(base, &CToolCombination::dStep1Diameter, &CToolCombination::dStep1Length, g);
        break;
    default: break;
    }
}

void SetMillingTool(CToolData& base, int code, const CFormBaseGeometry& g)
{
    using Face = CToolFaceMill;
    using Side = CToolSideAndFaceMill;
    using End = CToolEndMill;
    using Ball = CToolBallNoseEndMill;
    using Round = CToolRoundedEndMill;
    using Slot = CToolTSlotMill;
    using Thread = CToolThreadMill;
    using Chamfer = CToolChamferMill;
    using Dove = CToolDoveTailCutter;
    // The sheet's cutting length lands in the field that plays this part for the cutter: a width
    // for codes 12 and 16, a height for 18 and 19, a flute, thread or maximum cutting length for
    // the rest.
    switch (code) {
    case 11: SetMill(base, &Face::dInsideDiameter, &Face::dMaxCuttingLength, &Face::nNumTeeth, g); break;
    case 12: SetMill(base, &Side::dDiameter, &Side::dWidth, &Side::nNumTeeth, g); break;
    case 13: SetMill(base, &End::dDiameter, &End::dFluteLength, &End::nNumTeeth, g); break;
    case 14: SetMill(base, &Ball::dDiameter, &Ball::dFluteLength, &Ball::nNumTeeth, g); break;
    case 15: SetMill(base, &Round::dDiameter, &Round::dFluteLength, &Round::nNumTeeth, g); break;
    case 16: SetMill(base, &Slot::dDiameter, &Slot::dWidth, &Slot::nNumTeeth, g); break;
    case 17:
        SetMill(base, &Thread::dDiameter, &Thread::dThreadLength, &Thread::nNumberOfTeeth, g);
        break;
    case 18: SetMill(base, &Chamfer::dDiameter, &Chamfer::dHeight, &Chamfer::nNumOfTeeth, g); break;
    case 19: SetMill(base, &Dove::dDiameter, &Dove::dHeight, &Dove::nNumTeeth, g); break;
    default: break;
    }
}

// Turning tools take no diameter, length or tooth count from the sheet. Code 22 matches no branch,
// so such a tool keeps its values.
void SetTurning(CToolData& base, int code, const CFormBaseGeometry& g)
{
    if (code == 20) {
        auto& t = static_cast<CToolExtZeza&>(base);
        t.dCuttingAngle = g.dApproachAngle;
        t.dToolNoseRadius = g.dNoseRadius;
        t.dToolNoseAngle = g.dNoseAngle;
        t.iToolHand = g.nHand;
        // Of the turning branches only this one takes over the rotation angle.
        t.dRotationAngle = g.dRotationAngle;
    } else if (code == 21) {
        auto& t = static_cast<CToolIntZeza&>(base);
        t.dCutEdgeAngle = g.dApproachAngle;
        t.dToolNoseRadius = g.dNoseRadius;
        t.dToolNoseAngle = g.dNoseAngle;
        t.iToolHand = g.nHand;
    } else if (code >= 23 && code <= 25) {
        // Codes 23 to 25 share this cast, so a tool made for one of them must be a CToolGrooving
        // or derive from it.
        auto& t = static_cast<CToolGrooving&>(base);
        t.dToolNoseRadius = g.dNoseRadius;
        t.dToolTipWidth = g.dTipWidth;
        t.dEffectiveCutLength = g.dMaxCutDepth;
        t.iToolHand = g.nHand;
    } else if (code == 26 || code == 27) {
        auto& t = static_cast<CToolThread&>(base);
        // Threading tools reuse two general sheet fields: with dNoseAngle 60 and dSecondValue 2,
        // the thread angle becomes 60 and the maximum thread depth 2.
        t.dThreadAngle = g.dNoseAngle;
        t.dMaxThreadDepth = g.dSecondValue;
        t.iToolHand = g.nHand;
    }
}

}  // namespace detail_toolFormBaseGeometry

int CToolForm::SetBaseToolGeometry(const CFormBaseGeometry& sheet)
{
    // The base tool is of class lFormToolClass whenever CreateBaseTool made it.
    if (!m_baseTool || m_baseTool->GetToolClass() != lFormToolClass)
        return 1;
    // The check above makes the casts valid: lFormToolClass is public and may change after the
    // base tool was made. With a class 2 tool and lFormToolClass 13, a drill would otherwise be
    // written as an end mill. The first limit that holds chooses the group, so the tests must stay
    // in ascending order.
    if (lFormToolClass <= toolclass::kCombination)
        detail_toolFormBaseGeometry::SetHoleTool(*m_baseTool, lFormToolClass, sheet);
    else if (lFormToolClass <= toolclass::kDoveTailCutter)
        detail_toolFormBaseGeometry::SetMillingTool(*m_baseTool, lFormToolClass, sheet);
    else
        detail_toolFormBaseGeometry::SetTurning(*m_baseTool, lFormToolClass, sheet);
    return 1;
}
