/*
 * Stores, loads and copies the thread and holder values that threading tools share, passing the
 * inherited part on to CToolData each time, and answers the queries for offset value and cutter
 * size.
 */
#include "tools/model/turning/CToolThread.h"

#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"
#include "platform/base/ErrorLog.h"

TAVO_IMPLEMENT_SERIAL(CToolThread, platform::VERSIONABLE_SCHEMA | 4)

void CToolThread::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << dThreadAngle << dMaxThreadDepth << dMinDepthOfCut << dShankWidth << dShankLength
           << iToolHand;
    } else {
        // Reads in the same order as the write above; a change to one side alone would put values
        // into the wrong fields.
        ar >> dThreadAngle >> dMaxThreadDepth >> dMinDepthOfCut >> dShankWidth >> dShankLength >>
            iToolHand;
    }
    // Runs after both branches, so it applies on storing as well as loading.
    RefuseDamagedValues(ar, {dMaxThreadDepth, dMinDepthOfCut, dShankWidth, dShankLength},
                        {dThreadAngle});
}

double CToolThread::GetOffsetValue() const
{
    platform::WriteErrorLog("ToolThread", 100, "Error here -- GetOffsetValue.");
    return 0.0;
}

void CToolThread::CopyThreadTo(CToolThread& target) const
{
    target.dThreadAngle = dThreadAngle;
    target.dMaxThreadDepth = dMaxThreadDepth;
    target.dMinDepthOfCut = dMinDepthOfCut;
    target.dShankWidth = dShankWidth;
    target.dShankLength = dShankLength;
    target.iToolHand = iToolHand;
    CopyTo(target);
}

double CToolThread::ThreadCutterSize(int* kind) const
{
    if (kind)
        *kind = 4;
    return dThreadAngle;
}
