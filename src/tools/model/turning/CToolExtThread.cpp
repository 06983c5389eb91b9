/*
 * Lets the external threading tool be stored, copied and sent to the tool change. It adds no
 * fields, so storing and copying rest on CToolThread.
 */
#include "tools/model/turning/CToolExtThread.h"

#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolExtThread, platform::VERSIONABLE_SCHEMA | 4)

void CToolExtThread::Serialize(platform::Archive& ar)
{
    CToolThread::Serialize(ar);
}

std::unique_ptr<CToolData> CToolExtThread::Clone() const
{
    auto copy = std::make_unique<CToolExtThread>();
    CopyThreadTo(*copy);
    return copy;
}

int CToolExtThread::BuildToolChangeMotions(const ToolChangeClearances&, double, double, double)
{
    if (bGoToToolChange == 0)
        return 0;
    ClearToolChangeMotions();
    // X is halved from a diameter to a radius, and the third coordinate stays unset.
    AddToolChangeMotion({dToolChangeZ, 0.5 * dToolChangeX, kToolMotionUnset}, 0);
    return 1;
}
