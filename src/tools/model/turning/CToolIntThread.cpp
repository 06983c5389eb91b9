/*
 * Stores and copies the internal threading tool, whose one extra field is the tip offset, and
 * plans its way out of the bore.
 */
#include "tools/model/turning/CToolIntThread.h"

#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolIntThread, platform::VERSIONABLE_SCHEMA | 4)

void CToolIntThread::Serialize(platform::Archive& ar)
{
    // The thread data precedes the tip offset in the archive, so this call must stay first for
    // reading to match writing.
    CToolThread::Serialize(ar);
    if (ar.IsStoring())
        ar << dTipOffset;
    else
        ar >> dTipOffset;
    RefuseDamagedValues(ar, {dTipOffset});
}

std::unique_ptr<CToolData> CToolIntThread::Clone() const
{
    auto copy = std::make_unique<CToolIntThread>();
    copy->dTipOffset = dTipOffset;
    CopyThreadTo(*copy);
    return copy;
}

int CToolIntThread::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x, double,
                                           double)
{
    ClearToolChangeMotions();
    // Called where it stops, the bar still leaves the bore along Z first.
    if (bGoToToolChange == 0) {
        // The test is strict: a bar standing exactly on the clearance plane counts as out and gets
        // no motion.
        if (!(x < setUp.dClearanceZ))
            return 0;
        AddRapidMotion(setUp.dClearanceZ, kToolMotionUnset, kToolMotionUnset);
        return 1;
    }
    // The retract must precede the tool change motion, which also moves in X and would otherwise
    // start inside the bore.
    AddRapidMotion(setUp.dClearanceZ, kToolMotionUnset, kToolMotionUnset);
    AddToolChangeMotion({dToolChangeZ, 0.5 * dToolChangeX, kToolMotionUnset}, 0);
    return 1;
}
