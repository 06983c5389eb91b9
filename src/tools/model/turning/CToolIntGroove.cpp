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

int CToolIntGroove::BuildToolChangeMotions(const ToolChangeClearances& setUp, double, double,
                                           double)
{
    if (bGoToToolChange == 0)
        return 0;
    ClearToolChangeMotions();
    AddRapidMotion(setUp.dClearanceZ, kToolMotionUnset, kToolMotionUnset);
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}
