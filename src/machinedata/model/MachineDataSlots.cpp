// Fixed slot orders of the cycle records.
#include "machinedata/model/MachineDataRecords.h"

namespace detail_slots {

// The position in each array is the slot index inside the record, so the order is data, not style.
// Here 185 stands before 184, which gives 185 slot 3 and 184 slot 4; sorting the list would swap
// the two words.
const int kDrillSlots[kDrillWordSlots] = {181, 182, 183, 185, 184, 186, 187};
const int kZezaSlots[kZezaWordSlots] = {251, 252, 253};
// A word id may occur in several tables at different positions: 277 is slot 7 here and slot 4 in
// the grooving table, so a lookup needs the cycle id as well.
const int kRoughingSlots[] = {254, 255, 256, 257, 258, 260, 261, 277};
const int kPatternSlots[] = {254, 255, 256, 257, 259, 260, 261};
const int kThreadingSlots[] = {262, 263, 264, 265, 266, 267, 268, 269, 270, 272, 271};
const int kGroovingSlots[] = {273, 274, 275, 276, 277, 278};
const int kFinishingSlots[] = {254, 255, 256, 257};

struct SlotTable {
    const int* ids;
    int count;
};

SlotTable MultiBlockTable(int cycleId)
{
    switch (cycleId) {
    case mdid::Z_ROUGH_TURNING:
    case mdid::Z_ROUGH_FACING:
        // The count is typed by hand and must equal the array's length, since IndexIn reads that
        // many entries.
        return {kRoughingSlots, 8};
    case mdid::Z_MULTI_PASS:
        return {kPatternSlots, 7};
    case mdid::Z_ROUGH_THREADING:
        return {kThreadingSlots, 11};
    case mdid::Z_RADIAL_GROOVING:
    case mdid::Z_FACE_GROOVING:
        return {kGroovingSlots, 6};
    case mdid::Z_FINISHING:
        return {kFinishingSlots, 4};
    default:
        // An unknown cycle yields null ids and count 0, which the functions below turn into slot
        // -1 and record size 0.
        return {nullptr, 0};
    }
}

int IndexIn(const int* ids, int count, int wordId)
{
    for (int i = 0; i < count; ++i)
        if (ids[i] == wordId)
            return i;
    return -1;
}

}  // namespace detail_slots

const int* DrillWordSlotIds() { return detail_slots::kDrillSlots; }

int DrillWordSlot(int wordId)
{
    return detail_slots::IndexIn(detail_slots::kDrillSlots, kDrillWordSlots, wordId);
}

const int* ZezaWordSlotIds() { return detail_slots::kZezaSlots; }

int ZezaWordSlot(int wordId)
{
    return detail_slots::IndexIn(detail_slots::kZezaSlots, kZezaWordSlots, wordId);
}

int MultiBlockSlotCount(int cycleId) { return detail_slots::MultiBlockTable(cycleId).count; }

const int* MultiBlockSlotIds(int cycleId) { return detail_slots::MultiBlockTable(cycleId).ids; }

int MultiBlockWordSlot(int cycleId, int wordId)
{
    const detail_slots::SlotTable table = detail_slots::MultiBlockTable(cycleId);
    return table.ids ? detail_slots::IndexIn(table.ids, table.count, wordId) : -1;
}

int MultiBlockRecordSize(int cycleId)
{
    // With 11 threading words the size is 32 + 880 + 16 = 928, with 4 finishing words 368.
    const int count = MultiBlockSlotCount(cycleId);
    // 32-byte head, 80 bytes per word slot, 16-byte tail.
    return count ? 32 + 80 * count + 16 : 0;
}
