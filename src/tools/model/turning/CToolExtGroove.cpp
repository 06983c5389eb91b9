/*
 * Gives the external grooving tool its storage, copy and tool change travel. The class has no
 * fields of its own, so the first two rest on CToolGrooving.
 */
#include "tools/model/turning/CToolExtGroove.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolExtGroove, platform::VERSIONABLE_SCHEMA | 4)

void CToolExtGroove::Serialize(platform::Archive& ar)
{
    CToolGrooving::Serialize(ar);
}

std::unique_ptr<CToolData> CToolExtGroove::Clone() const
{
    auto copy = std::make_unique<CToolExtGroove>();
    CopyGroovingTo(*copy);
    return copy;
}

int CToolExtGroove::BuildToolChangeMotions(const ToolChangeClearances&, double, double, double)
{
    if (bGoToToolChange == 0)
        return 0;
    ClearToolChangeMotions();
    // The change position in X is halved like a diameter, so 200 gives a radial 100.
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}
