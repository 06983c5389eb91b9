// Lookups by code text and address, as the interpreter classifies program words.
#include "machinedata/model/MachineData.h"

// Finds controller records by the code text or address of a program word. G codes, M codes and NC
// words may list alternatives separated by ';', which MachineCodeMatches tries one by one, while
// drilling and turning cycles are compared by their whole code. Inside a cycle, words are found by
// address through fixed slot orders, and for most multi-block cycles a phase picks the order.
// Searches run front to back, so the first match wins, and a failed search gives nullptr. Returned
// pointers refer to the searched records and last only as long as these stay in place.
bool MachineCodeMatches(std::string_view codeText, std::string_view word)
{
    std::size_t start = 0;
    while (start < codeText.size()) {
        std::size_t end = codeText.find(';', start);
        if (end == std::string_view::npos)
            end = codeText.size();
        // Compares whole alternatives, never prefixes: with "G02;G2" the word "G2" matches on the
        // second pass, but "G" does not match.
        if (codeText.substr(start, end - start) == word)
            return true;
        // After the last alternative this lies past the end of the text, which stops the loop. An
        // empty code text never enters it and matches nothing.
        start = end + 1;
    }
    return false;
}

namespace detail_lookups {

template <class Record>
const Record* FindByAlternative(const std::vector<Record>& list, const std::string& word)
{
    // The `supported` flag is not looked at, so a record the controller lacks can be returned too;
    // the caller has to test it.
    for (const Record& r : list)
        if (MachineCodeMatches(mdtext::Get(r.code), word))
            return &r;
    return nullptr;
}

template <class Record>
const Record* FindByWholeCode(const std::vector<Record>& list, std::string_view word)
{
    // No splitting at ';' here: a code holding two alternatives matches only the complete text. An
    // empty word equals the first record with an empty code.
    for (const Record& r : list)
        if (mdtext::View(r.code) == word)
            return &r;
    return nullptr;
}

const ncword_record* FirstSlot(const ncword_record* words, const int* order, int count,
                               std::string_view address)
{
    for (int i = 0; i < count; ++i) {
        const ncword_record& w = words[order[i]];
        // Unused slots have an empty address, so an empty search text is refused instead of
        // matching one of them. When several slots share an address, their place in `order`
        // decides.
        if (!address.empty() && mdtext::View(w.address) == address)
            return &w;
    }
    return nullptr;
}

// orders[i] and counts[i] belong together. The pointers carry no length, so each count must equal
// the size of its array.
struct PhaseOrders {
    const int* orders[3];
    int counts[3];
};

const ncword_record* FindInPhase(const multiblockcycle_record& cycle, const PhaseOrders& p,
                                 int phase, std::string_view address)
{
    // Guards the array index; a phase outside 0 to 2 finds nothing.
    if (phase < 0 || phase > 2)
        return nullptr;
    return FirstSlot(cycle.words, p.orders[phase], p.counts[phase], address);
}

// Slot 7 is searched only in phase 1, and slots 5 and 6 only in phase 0.
const int kRoughing0[] = {0, 1, 2, 3, 4, 5, 6};
const int kRoughing1[] = {4, 7};
const int kRoughing2[] = {0, 1, 2, 3};
// Phase 0 is the phase 2 order followed by the phase 1 order; the threading and grooving tables
// are built the same way, so a change to one phase belongs in phase 0 too.
const int kPattern0[] = {0, 1, 2, 3, 5, 6, 4};
const int kPattern1[] = {5, 6, 4};
const int kPattern2[] = {0, 1, 2, 3};
const int kThreading0[] = {0, 1, 2, 3, 4, 5, 7, 10, 6, 8, 9};
const int kThreading1[] = {7, 10, 6, 8, 9};
const int kThreading2[] = {0, 1, 2, 3, 4, 5};
const int kGrooving0[] = {0, 1, 2, 3, 5, 4};
const int kGrooving1[] = {4};
const int kGrooving2[] = {0, 1, 2, 3, 5};
const int kFinishing[] = {0, 1, 2, 3};
// Dwell (slot 3) comes before final depth (slot 0), so it wins when both use the same address.
// Slot 2, the feedrate, is left out and cannot be found this way.
const int kDrillOrder[] = {3, 6, 0, 5, 4, 1};
const int kZezaOrder[] = {0, 1, 2};

}  // namespace detail_lookups

const gmcode_record* CMachineData::FindGCode(const std::string& word) const
{
    return detail_lookups::FindByAlternative(m_GCodeList, word);
}

const gmcode_record* CMachineData::FindMCode(const std::string& word) const
{
    return detail_lookups::FindByAlternative(m_MCodeList, word);
}

// Addresses of NC words may hold alternatives, unlike the words inside cycles, which are compared
// whole.
const ncword_record* CMachineData::FindNCWord(const std::string& address) const
{
    for (const ncword_record& r : m_NCWordList)
        if (MachineCodeMatches(r.Address(), address))
            return &r;
    return nullptr;
}

const drillcycle_record* CMachineData::FindDrillCycle(std::string_view word) const
{
    return detail_lookups::FindByWholeCode(m_DrillCycleList, word);
}

const turncycle_record* CMachineData::FindZezaCycle(std::string_view word) const
{
    return detail_lookups::FindByWholeCode(m_ZezaCycleList, word);
}

// An empty result means either that no cycle has this id or that its code is empty.
std::string CMachineData::GetZezaCycleCode(int id) const
{
    const turncycle_record* r = FindZezaCycleById(id);
    return r ? r->Code() : std::string();
}

// Slot 2 holds the taper height word, id 253.
std::string CMachineData::GetZezaCycleThirdAddress(int id) const
{
    const turncycle_record* r = FindZezaCycleById(id);
    return r ? r->words[2].Address() : std::string();
}

const ncword_record* CMachineData::FindDrillCycleWord(std::string_view address,
                                                      const drillcycle_record& cycle)
{
    return detail_lookups::FirstSlot(cycle.words, detail_lookups::kDrillOrder, 6, address);
}

const ncword_record* CMachineData::FindZezaCycleWord(std::string_view address,
                                                     const turncycle_record& cycle)
{
    return detail_lookups::FirstSlot(cycle.words, detail_lookups::kZezaOrder, 3, address);
}

// The address alone may be ambiguous, so the phase narrows the slots: phase 2 looks at slots 0 to
// 3, phase 1 at slot 4 and then slot 7.
const ncword_record* CMachineData::FindRoughingCycleWord(std::string_view address,
                                                         const multiblockcycle_record& cycle, int phase)
{
    using namespace detail_lookups;
    const PhaseOrders p{{kRoughing0, kRoughing1, kRoughing2}, {7, 2, 4}};
    return FindInPhase(cycle, p, phase, address);
}

const ncword_record* CMachineData::FindPatternCycleWord(std::string_view address,
                                                        const multiblockcycle_record& cycle, int phase)
{
    using namespace detail_lookups;
    const PhaseOrders p{{kPattern0, kPattern1, kPattern2}, {7, 3, 4}};
    return FindInPhase(cycle, p, phase, address);
}

const ncword_record* CMachineData::FindThreadingCycleWord(std::string_view address,
                                                          const multiblockcycle_record& cycle, int phase)
{
    using namespace detail_lookups;
    const PhaseOrders p{{kThreading0, kThreading1, kThreading2}, {11, 5, 6}};
    return FindInPhase(cycle, p, phase, address);
}

const ncword_record* CMachineData::FindGroovingCycleWord(std::string_view address,
                                                         const multiblockcycle_record& cycle, int phase)
{
    using namespace detail_lookups;
    const PhaseOrders p{{kGrooving0, kGrooving1, kGrooving2}, {6, 1, 5}};
    return FindInPhase(cycle, p, phase, address);
}

// The phase is ignored: the same four slots are searched for any value, even one outside 0 to 2.
const ncword_record* CMachineData::FindFinishingCycleWord(std::string_view address,
                                                          const multiblockcycle_record& cycle, int)
{
    return detail_lookups::FirstSlot(cycle.words, detail_lookups::kFinishing, 4, address);
}
