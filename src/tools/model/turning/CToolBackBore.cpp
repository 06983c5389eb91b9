/*
 * Stores, copies and sizes a back boring bar, and plans how it gets from its last cut to the tool
 * change. A stored field has to be kept in step in three places: the writing branch, the reading
 * branch and Clone. The motion planner starts its list afresh on every call and returns 1 if it
 * added a motion, otherwise 0.
 */
#include "tools/model/turning/CToolBackBore.h"

#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolBackBore, platform::VERSIONABLE_SCHEMA | 4)

void CToolBackBore::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << dBarDiameter << dBarLength << dCutEdgeAngle << dCutEdgeLength
           << dInscribedCircleDiameter << dToolNoseAngle << dToolNoseRadius
           << dTipDistanceFromEnd << dTipOffset;
        ar << nInsertShape << iToolHand << nBarStyleCode << strISOBarStyle;
    } else {
        ar >> dBarDiameter >> dBarLength >> dCutEdgeAngle >> dCutEdgeLength >>
            dInscribedCircleDiameter >> dToolNoseAngle >> dToolNoseRadius >>
            dTipDistanceFromEnd >> dTipOffset;
        ar >> nInsertShape >> iToolHand >> nBarStyleCode >> strISOBarStyle;
    }
    // Runs after both branches, so the values are checked on storing as well as on loading.
    RefuseDamagedValues(ar,
                        {dBarDiameter, dBarLength, dCutEdgeLength, dInscribedCircleDiameter,
                         dToolNoseRadius, dTipDistanceFromEnd, dTipOffset},
                        {dCutEdgeAngle, dToolNoseAngle});
}

std::unique_ptr<CToolData> CToolBackBore::Clone() const
{
    auto copy = std::make_unique<CToolBackBore>();
    copy->dBarDiameter = dBarDiameter;
    copy->dBarLength = dBarLength;
    copy->dCutEdgeAngle = dCutEdgeAngle;
    copy->dCutEdgeLength = dCutEdgeLength;
    copy->dInscribedCircleDiameter = dInscribedCircleDiameter;
    copy->dToolNoseAngle = dToolNoseAngle;
    copy->dToolNoseRadius = dToolNoseRadius;
    copy->dTipDistanceFromEnd = dTipDistanceFromEnd;
    copy->dTipOffset = dTipOffset;
    copy->nInsertShape = nInsertShape;
    copy->iToolHand = iToolHand;
    copy->nBarStyleCode = nBarStyleCode;
    copy->strISOBarStyle = strISOBarStyle;
    CopyTo(*copy);
    return copy;
}

double CToolBackBore::GetCutterSize(int* kind) const
{
    if (kind)
        *kind = 2;
    return GetNoseRadius();
}

int CToolBackBore::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double,
                                          double)
{
    ClearToolChangeMotions();
    // The bar's front end reaches past the tip, so the tip must stop further out for the end to
    // clear as well: with a clearance of 5 and a tip distance of 12, the tip goes to 17.
    const double clear = setUp.dClearanceZ + dTipDistanceFromEnd;
    // Called where it stops, the bar still leaves the bore along Z first.
    if (bGoToToolChange == 0) {
        // Here x is the position along Z. At or beyond the clearance nothing is added and the list
        // cleared above stays empty.
        if (!(x < clear))
            return 0;
        AddRapidMotion(clear, kToolMotionUnset, kToolMotionUnset);
        return 1;
    }
    AddRapidMotion(clear, kToolMotionUnset, kToolMotionUnset);
    AddMiscFunction(IDS_TOOL_SPINDLE_STOP);
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}
