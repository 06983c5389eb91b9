/*
 * Creates the machine definition and finds its records by id. The constructor leaves the object
 * filled with the default controller, the id lookups of the five lists share one linear search,
 * and the seven multi-block cycles are plain members reached through a switch on the id. Lookups
 * hand out pointers to the object's own records, so an edit through them changes the machine
 * itself. Pointers into a list go stale when that list is cleared and may do so when it grows.
 */
#include "machinedata/model/MachineData.h"

namespace detail_machinedata {

template <class Record>
Record* FindById(std::vector<Record>& list, int id)
{
    // The loop variable has to stay a reference: with a copy, the returned address would belong to
    // a variable that is gone after the loop.
    for (Record& r : list)
        if (r.id == id)
            return &r;
    return nullptr;
}

template <class Record>
const Record* FindById(const std::vector<Record>& list, int id)
{
    for (const Record& r : list)
        if (r.id == id)
            return &r;
    return nullptr;
}

// File order of the multi-block records.
const int kMultiBlockFileOrder[7] = {207, 208, 210, 209, 211, 212, 213};

}  // namespace detail_machinedata

// The zeros only give each member a defined value. SetFanucDefaults then overwrites the header and
// the multi-block records and fills the lists, so a new object is a complete mill definition, not
// a blank one.
CMachineData::CMachineData()
    : m_nVersion(kCurrentVersion), m_nMachineKind(0), m_szMachineName{}, m_szControllerName{},
      m_dToolChangeX(0), m_dToolChangeY(0), m_dToolChangeZ(0), m_dRapidRateMetric(0),
      m_dRapidRateInch(0), m_cDecimalPoint(0), m_cCommentStart(0), m_cCommentEnd(0),
      m_szEndOfBlock{}, m_cBlockSkip(0), m_nNumberOfTools(0), m_nDiameterOffsets(0),
      m_nLengthOffsets(0), m_nLinesToSkip(0), m_nReserved(0), m_nCentreMode(0),
      m_nNegativeRadiusRule(0), m_nCentreSign(0), m_RoughTurning{}, m_RoughFacing{},
      m_MultiPass{}, m_RoughThreading{}, m_RadialGrooving{}, m_FaceGrooving{}, m_Finishing{}
{
    SetFanucDefaults();
}

CMachineData::~CMachineData() { Clear(); }

void CMachineData::Clear()
{
    m_GCodeList.clear();
    m_MCodeList.clear();
    m_NCWordList.clear();
    m_DrillCycleList.clear();
    m_ZezaCycleList.clear();
}

gmcode_record* CMachineData::FindGCodeById(int id) { return detail_machinedata::FindById(m_GCodeList, id); }
const gmcode_record* CMachineData::FindGCodeById(int id) const
{
    return detail_machinedata::FindById(m_GCodeList, id);
}
gmcode_record* CMachineData::FindMCodeById(int id) { return detail_machinedata::FindById(m_MCodeList, id); }
const gmcode_record* CMachineData::FindMCodeById(int id) const
{
    return detail_machinedata::FindById(m_MCodeList, id);
}
ncword_record* CMachineData::FindNCWordById(int id) { return detail_machinedata::FindById(m_NCWordList, id); }
const ncword_record* CMachineData::FindNCWordById(int id) const
{
    return detail_machinedata::FindById(m_NCWordList, id);
}
drillcycle_record* CMachineData::FindDrillCycleById(int id)
{
    return detail_machinedata::FindById(m_DrillCycleList, id);
}
const drillcycle_record* CMachineData::FindDrillCycleById(int id) const
{
    return detail_machinedata::FindById(m_DrillCycleList, id);
}
turncycle_record* CMachineData::FindZezaCycleById(int id)
{
    return detail_machinedata::FindById(m_ZezaCycleList, id);
}
const turncycle_record* CMachineData::FindZezaCycleById(int id) const
{
    return detail_machinedata::FindById(m_ZezaCycleList, id);
}

multiblockcycle_record* CMachineData::GetMultiBlockCycle(int id)
{
    switch (id) {
    case mdid::Z_ROUGH_TURNING: return &m_RoughTurning;
    case mdid::Z_ROUGH_FACING: return &m_RoughFacing;
    case mdid::Z_MULTI_PASS: return &m_MultiPass;
    case mdid::Z_ROUGH_THREADING: return &m_RoughThreading;
    case mdid::Z_RADIAL_GROOVING: return &m_RadialGrooving;
    case mdid::Z_FACE_GROOVING: return &m_FaceGrooving;
    case mdid::Z_FINISHING: return &m_Finishing;
    default: return nullptr;
    }
}

const multiblockcycle_record* CMachineData::GetMultiBlockCycle(int id) const
{
    // The cast only shares the switch. The non-const version takes an address and writes nothing,
    // so it may run on a const object.
    return const_cast<CMachineData*>(this)->GetMultiBlockCycle(id);
}

multiblockcycle_record* CMachineData::MultiBlockCycleInFileOrder(int index)
{
    // The index is a position, not an id: 2 gives id 210 and 3 gives id 209, as the file order
    // swaps these two.
    if (index < 0 || index >= 7)
        return nullptr;
    return GetMultiBlockCycle(detail_machinedata::kMultiBlockFileOrder[index]);
}

const multiblockcycle_record* CMachineData::MultiBlockCycleInFileOrder(int index) const
{
    return const_cast<CMachineData*>(this)->MultiBlockCycleInFileOrder(index);
}
