#include "machining/holes/HoleDefaultsStore.h"

#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/holes/HoleCommands.h"

int StoreHoleDefaults(int commandId, const HoleDefaultValues& v, CTavDefaults& defaults)
{
    switch (commandId) {
    case holecmd::kPeckDrilling:
        if (auto* d = dynamic_cast<CTavPeckDrillDefaults*>(&defaults)) {
            d->m_dSafeApproach = v.safeApproach;
            d->m_dDwell = v.dwell;
            d->m_nDwellMode = v.dwellUnit;
            d->m_dPeckReduction = v.peckReduction;
            d->m_dRetractAfterPeck = v.retractAfterPeck;
            d->m_nApproach = v.approachMode;
            d->m_nDoNotOutputAsCycle = v.noCycle;
            return 1;
        }
        return 0;
    case holecmd::kDeepDrilling:
        if (auto* d = dynamic_cast<CTavDeepDrillDefaults*>(&defaults)) {
            d->m_dSafeApproach = v.safeApproach;
            d->m_dDwellAtBottom = v.dwell;
            d->m_dDwellAtStart = v.dwellAtStart;
            d->m_nDwellAtBottomMode = v.dwellUnit;
            d->m_nDwellAtStartMode = v.dwellAtStartUnit;
            d->m_dPeckReduction = v.peckReduction;
            d->m_nValue7 = v.approachMode;
            d->m_nDoNotOutputAsCycle = v.noCycle;
            return 1;
        }
        return 0;
    case holecmd::kCounterboring:
        if (auto* d = dynamic_cast<CTavCounterBoreDefaults*>(&defaults)) {
            d->m_dSafeApproach = v.safeApproach;
            d->m_dDwell = v.dwell;
            d->m_nDwellMode = v.dwellUnit;
            d->m_nApproach = v.approachMode;
            d->m_nDoNotOutputAsCycle = v.noCycle;
            return 1;
        }
        return 0;
    case holecmd::kCountersinking:
    case holecmd::kCenterDrilling:
        if (auto* d = dynamic_cast<CTavSinkFieldsDefaults*>(&defaults)) {
            d->m_dSafeApproach = v.safeApproach;
            d->m_dDwell = v.dwell;
            d->m_nDwellMode = v.dwellUnit;
            d->m_nApproach = v.approachMode;
            d->m_nDoNotOutputAsCycle = v.noCycle;
            return 1;
        }
        return 0;
    case holecmd::kFinishBoring:
        if (auto* d = dynamic_cast<CTavFinishBoreDefaults*>(&defaults)) {
            d->m_dRadialShift = v.radialShift;
            d->m_dSafeApproach = v.safeApproach;
            d->m_nApproach = v.approachMode;
            d->m_nDwellMode = v.dwellUnit;
            d->m_dDwell = v.dwell;
            return 1;
        }
        return 0;
    case holecmd::kReaming:
        if (auto* d = dynamic_cast<CTavReamDefaults*>(&defaults)) {
            d->m_dDwell = v.dwell;
            d->m_dRetractFeed = v.retractFeedRate;
            d->m_dSafeApproach = v.safeApproach;
            d->m_nDwellMode = v.dwellUnit;
            d->m_nApproach = v.approachMode;
            d->m_nDoNotOutputAsCycle = v.noCycle;
            return 1;
        }
        return 0;
    case holecmd::kTapping:
        if (auto* d = dynamic_cast<CTavTapDefaults*>(&defaults)) {
            d->m_dSafeApproach = v.safeApproach;
            d->m_nDwellMode = v.dwellUnit;
            d->m_dDwell = v.dwell;
            d->m_nApproach = v.approachMode;
            d->m_nDoNotOutputAsCycle = v.noCycle;
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}
