/*
 * Adds a tip offset to the grooving base and brings the bar out of the bore before a tool change.
 */
#include "tools/model/turning/CToolIntGroove.h"

#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolIntGroove, platform::VERSIONABLE_SCHEMA | 4)

void CToolIntGroove::Serialize(platform::Archive& ar)
{
    CToolGrooving::Serialize(ar);
    if (ar.IsStoring())
        ar << dTipOffset;
    else
        ar >> dTipOffset;
    RefuseDamagedValues(ar, {dTipOffset});
}

std::unique_ptr<CToolData> CToolIntGroove::Clone() const
{
    auto copy = std::make_unique<CToolIntGroove>();
    copy->dTipOffset = dTipOffset;
    CopyGroovingTo(*copy);
    return copy;
}

int CToolIntGroove::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double,
                                           double)
{
    ClearToolChangeMotions();
    // Called where it stops, the bar still leaves the bore along Z first.
    if (bGoToToolChange == 0) {
        // With a clearance of 5, a bar at Z -20 gets one rapid to 5 and the result is 1; at 5 or
        // more the list stays empty and the result is 0.
        if (!(x < setUp.dClearanceZ))
            return 0;
        AddRapidMotion(setUp.dClearanceZ, kToolMotionUnset, kToolMotionUnset);
        return 1;
    }
    // X is left unset so that this move runs along Z alone; the travel to the change position has
    // to come after it.
    AddRapidMotion(setUp.dClearanceZ, kToolMotionUnset, kToolMotionUnset);
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}
