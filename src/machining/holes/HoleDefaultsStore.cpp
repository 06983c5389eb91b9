/*
 * Writes one set of hole values into the defaults record of a command. StoreHoleDefaults picks the
 * record type by the command id, Store checks that the record really is of that type and has
 * StoreShared fill the common fields, and a small function then adds the fields of that kind
 * alone. A result of 0 means that nothing was written.
 */
#include "machining/holes/HoleDefaultsStore.h"

#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/holes/HoleCommands.h"

namespace detail_holeDefaultsStore {

// The approach, dwell and cycle fields that most hole records share under
// the same names.
template <class Record>
void StoreShared(Record& r, const HoleDefaultValues& v, bool noCycle)
{
    r.m_dSafeApproach = v.safeApproach;
    r.m_dDwell = v.dwell;
    r.m_nDwellMode = v.dwellUnit;
    r.m_nApproach = v.approachMode;
    // Tested at run time, so each Record type needs m_nDoNotOutputAsCycle to compile, even where
    // the flag is false. Finish boring passes false, and its record keeps the value it had.
    if (noCycle)
        r.m_nDoNotOutputAsCycle = v.noCycle;
}

// The shared fields and then the record's own; 0 for a record of another kind.
template <class Record, class Own>
int Store(CTavDefaults& defaults, const HoleDefaultValues& v, bool noCycle, Own own)
{
    auto* record = dynamic_cast<Record*>(&defaults);
    if (record == nullptr)
        return 0;
    StoreShared(*record, v, noCycle);
    own(*record);
    return 1;
}

}  // namespace detail_holeDefaultsStore

int StoreHoleDefaults(int commandId, const HoleDefaultValues& v, CTavDefaults& defaults)
{
    namespace d = detail_holeDefaultsStore;
    switch (commandId) {
    case holecmd::kDrilling:
        return d::Store<CTavDrillDefaults>(defaults, v, true, [](CTavDrillDefaults&) {});
    case holecmd::kPeckDrilling:
        return d::Store<CTavPeckDrillDefaults>(defaults, v, true, [&v](CTavPeckDrillDefaults& r) {
            r.m_dPeckReduction = v.peckReduction;
            r.m_dRetractAfterPeck = v.retractAfterPeck;
        });
    case holecmd::kDeepDrilling:
        // The deep drilling record names its fields apart.
        if (auto* r = dynamic_cast<CTavDeepDrillDefaults*>(&defaults)) {
            r->m_dSafeApproach = v.safeApproach;
            r->m_dDwellAtBottom = v.dwell;
            r->m_dDwellAtStart = v.dwellAtStart;
            r->m_nDwellAtBottomMode = v.dwellUnit;
            r->m_nDwellAtStartMode = v.dwellAtStartUnit;
            r->m_dPeckReduction = v.peckReduction;
            // In this record the approach mode goes into m_nValue7, where the others take it in
            // m_nApproach.
            r->m_nValue7 = v.approachMode;
            r->m_nDoNotOutputAsCycle = v.noCycle;
            return 1;
        }
        return 0;
    case holecmd::kCounterboring:
        return d::Store<CTavCounterBoreDefaults>(defaults, v, true, [](CTavCounterBoreDefaults&) {});
    case holecmd::kCountersinking:
    case holecmd::kCenterDrilling:
        // Two commands share this record type, so the cast cannot tell one from the other; the
        // caller has to pass the record that belongs to the command.
        return d::Store<CTavSinkFieldsDefaults>(defaults, v, true, [](CTavSinkFieldsDefaults&) {});
    case holecmd::kFinishBoring:
        return d::Store<CTavFinishBoreDefaults>(defaults, v, false,
                                                [&v](CTavFinishBoreDefaults& r) { r.m_dRadialShift = v.radialShift; });
    case holecmd::kReaming:
        return d::Store<CTavReamDefaults>(defaults, v, true,
                                          [&v](CTavReamDefaults& r) { r.m_dRetractFeed = v.retractFeedRate; });
    case holecmd::kTapping:
        return d::Store<CTavTapDefaults>(defaults, v, true, [](CTavTapDefaults&) {});
    // Ids without a case, kBoring among them, leave the record unchanged.
    default:
        return 0;
    }
}
