// The default controller and the lookups the interpreter relies on.
#include "machinedata/model/MachineData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

TEST(MachineDataModel, DefaultsHoldEveryRecordInIdOrder)
{
    const CMachineData data;
    ASSERT_EQ(data.m_GCodeList.size(), 48u);
    ASSERT_EQ(data.m_MCodeList.size(), 17u);
    ASSERT_EQ(data.m_NCWordList.size(), 25u);
    ASSERT_EQ(data.m_DrillCycleList.size(), 10u);
    ASSERT_EQ(data.m_ZezaCycleList.size(), 6u);
    for (std::size_t i = 0; i < 48; ++i)
        EXPECT_EQ(data.m_GCodeList[i].id, static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(data.m_DrillCycleList[i].id, 151 + static_cast<int>(i));
    // The index is the place in the file, where 210 stands before 209, so it cannot be worked out
    // from the id.
    const int fileOrder[7] = {207, 208, 210, 209, 211, 212, 213};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(data.MultiBlockCycleInFileOrder(i)->id, fileOrder[i]);

    // Only G code 16 is unsupported; G 27, 28 and word 120 have no text.
    int unsupported = 0;
    // Each comparison adds 0 or 1, and the three loops share one counter. A total of 1 together
    // with the check on code 16 leaves no room for another unsupported code or word.
    for (const auto& g : data.m_GCodeList)
        unsupported += g.supported == 0;
    for (const auto& m : data.m_MCodeList)
        unsupported += m.supported == 0;
    for (const auto& w : data.m_NCWordList)
        unsupported += w.supported == 0;
    EXPECT_EQ(unsupported, 1);
    EXPECT_EQ(data.FindGCodeById(16)->supported, 0);
    EXPECT_EQ(data.FindGCodeById(27)->Code(), "");
    EXPECT_EQ(data.FindNCWordById(120)->Address(), "");
    EXPECT_EQ(data.FindNCWordById(125)->maximumInch, 360.0);
    // Finishing is the exception among the multi-block cycles; its file record has no place for
    // this number.
    EXPECT_EQ(data.m_Finishing.multipleBlocks, 0);
    EXPECT_EQ(data.m_RoughTurning.multipleBlocks, 1);
    EXPECT_EQ(data.m_RoughTurning.words[0].formatType, 1);  // contour start: integer
    EXPECT_EQ(data.m_RoughTurning.words[2].formatType, 0);
}

TEST(MachineDataModel, ClearKeepsHeaderAndMultiBlockRecords)
{
    CMachineData data;
    data.Clear();
    // After Clear a lookup by id gives a null pointer, so callers must test the result before
    // using it.
    EXPECT_EQ(data.FindGCodeById(1), nullptr);
    EXPECT_EQ(data.FindMCodeById(51), nullptr);
    EXPECT_EQ(data.FindNCWordById(101), nullptr);
    EXPECT_EQ(data.FindDrillCycleById(151), nullptr);
    EXPECT_EQ(data.FindZezaCycleById(201), nullptr);
    // The multi-block cycles are fixed members and not list entries, so they can still be reached
    // after Clear, as can the header.
    EXPECT_EQ(data.GetMultiBlockCycle(209)->Code(), "G76");
    EXPECT_EQ(data.MachineName(), "Mach1");
}

TEST(MachineDataModel, LatheDefaultsFreeTheTurningCycleCodes)
{
    CMachineData data;
    data.SetDefaultsForKind(mdid::kMachineLathe);
    EXPECT_TRUE(data.IsLathe());
    // The three drilling cycles whose default codes are G73, G74 and G76. The records stay in the
    // list and can still be found by id; only their text and supported flag are cleared.
    for (int id : {152, 156, 160}) {
        EXPECT_EQ(data.FindDrillCycleById(id)->Code(), "") << id;
        EXPECT_EQ(data.FindDrillCycleById(id)->supported, 0) << id;
    }
    // G73, G74 and G76 now find no drilling cycle, so they reach the turning cycles.
    EXPECT_EQ(data.FindDrillCycle("G73"), nullptr);
    EXPECT_EQ(data.FindDrillCycle("G74"), nullptr);
    EXPECT_EQ(data.FindDrillCycle("G76"), nullptr);
    EXPECT_EQ(data.FindDrillCycle("G83")->id, 153);
    // The lathe T word splits into two digits of tool and two of offset.
    EXPECT_EQ(data.FindNCWordById(118)->digitsBeforeMetric, 2);
    EXPECT_EQ(data.FindNCWordById(124)->digitsBeforeMetric, 2);

    // Going back to the mill must restore the cleared codes as well as change the kind, or G73
    // would stay lost.
    data.SetDefaultsForKind(mdid::kMachineMill);
    EXPECT_FALSE(data.IsLathe());
    EXPECT_EQ(data.FindDrillCycle("G73")->id, 152);
}

TEST(MachineDataModel, TextLookupsMatchAlternativesAndWholeCodes)
{
    CMachineData data;
    EXPECT_EQ(data.FindGCode("G1")->id, 2);
    EXPECT_EQ(data.FindGCode("G01")->id, 2);
    // Alternatives are compared as text, not as numbers: code 2 is stored as G01;G1, so G001
    // matches neither.
    EXPECT_EQ(data.FindGCode("G001"), nullptr);
    EXPECT_EQ(data.FindGCode("G50")->id, 26);  // first in list order
    EXPECT_EQ(data.FindMCode("M3")->id, 54);
    // Words 113 and 114 both have the address F, and the earlier one wins. G77 behaves the same
    // way below: cycles 201 and 204 share it and 201 is found.
    EXPECT_EQ(data.FindNCWord("F")->id, 113);
    EXPECT_EQ(data.FindDrillCycle("G81")->id, 151);
    EXPECT_EQ(data.FindZezaCycle("G77")->id, 201);
    EXPECT_EQ(data.GetZezaCycleThirdAddress(204), "I");
    EXPECT_EQ(data.GetZezaCycleThirdAddress(201), "");

    // A trailing separator leaves an empty alternative after it. G00 must still match, but an
    // empty search text must not match that empty part.
    data.FindGCodeById(1)->SetCode("G00;");
    EXPECT_EQ(data.FindGCode("G00")->id, 1);
    EXPECT_EQ(data.FindGCode(""), nullptr);
    EXPECT_TRUE(MachineCodeMatches("G54;G54.1", "G54.1"));
    // The separator is not part of a code, so a search text that contains it fails even though it
    // is a prefix of the stored text.
    EXPECT_FALSE(MachineCodeMatches("G54;G54.1", "G54;"));
}

TEST(MachineDataModel, CycleWordLookupsFollowTheirSlotOrders)
{
    const CMachineData data;
    const drillcycle_record& drill = *data.FindDrillCycleById(152);
    // The record does have an F in slot 2, but the lookup leaves that slot out.
    EXPECT_EQ(CMachineData::FindDrillCycleWord("F", drill), nullptr);
    EXPECT_EQ(CMachineData::FindDrillCycleWord("D", drill)->id, 185);
    EXPECT_EQ(CMachineData::FindDrillCycleWord("Q", drill)->id, 184);
    // Slots 4 and 5 of a grooving cycle both have the address R, so the address alone is not
    // enough. The last argument decides: 2 leads to slot 5 with id 278, 1 to slot 4 with id 277.
    EXPECT_EQ(CMachineData::FindGroovingCycleWord("R", data.m_RadialGrooving, 2)->id, 278);
    EXPECT_EQ(CMachineData::FindGroovingCycleWord("R", data.m_RadialGrooving, 1)->id, 277);
    // Three slots have the address P: 6, 7 and 8. This phase looks at slot 7 first, so id 269 is
    // found and not 268.
    EXPECT_EQ(CMachineData::FindThreadingCycleWord("P", data.m_RoughThreading, 1)->id, 269);
    EXPECT_EQ(CMachineData::FindRoughingCycleWord("R", data.m_RoughTurning, 1)->id, 277);
    // The R is in slot 7, which phase 0 does not look at.
    EXPECT_EQ(CMachineData::FindRoughingCycleWord("R", data.m_RoughTurning, 0), nullptr);
    EXPECT_EQ(CMachineData::FindFinishingCycleWord("W", data.m_Finishing, 2)->id, 257);
    EXPECT_EQ(CMachineData::FindZezaCycleWord("I", *data.FindZezaCycleById(201)), nullptr);
}

TEST(MachineDataModel, SlotTables)
{
    // Slot numbers do not rise with the ids: 185 is stored before 184 here, and 272 before 271 in
    // cycle 209.
    EXPECT_EQ(DrillWordSlot(185), 3);
    EXPECT_EQ(DrillWordSlot(184), 4);
    EXPECT_EQ(DrillWordSlot(200), -1);
    EXPECT_EQ(MultiBlockWordSlot(209, 271), 10);
    EXPECT_EQ(MultiBlockWordSlot(209, 272), 9);
    // Word 259 belongs to cycle 210; cycle 207 has 258 in that place. An id that is not part of
    // the cycle gives -1.
    EXPECT_EQ(MultiBlockWordSlot(207, 259), -1);
    // 48 bytes of head and tail plus 80 for each slot: 11 slots give 928 and 4 give 368.
    EXPECT_EQ(MultiBlockRecordSize(209), 928);
    EXPECT_EQ(MultiBlockRecordSize(213), 368);
}

// Every phase of every cycle word lookup, against the slot orders the
// interpreter relies on: with the slots order[k..] sharing one address and
// every other slot another, the lookup must give slot order[k]; a slot
// outside the order is never found.
TEST(MachineDataModel, CycleWordLookupsVisitExactlyTheirSlotsInOrder)
{
    using Lookup = const ncword_record* (*)(std::string_view, const multiblockcycle_record&, int);
    struct Case {
        const char* what;
        Lookup lookup;
        int phase;
        std::vector<int> order;
    };
    // Each order lists slot numbers from first looked at to last. A change to a lookup's order
    // must be made here too, because with two slots of the same address the order decides which
    // one is found.
    const Case cases[] = {
        {"roughing 0", CMachineData::FindRoughingCycleWord, 0, {0, 1, 2, 3, 4, 5, 6}},
        {"roughing 1", CMachineData::FindRoughingCycleWord, 1, {4, 7}},
        {"roughing 2", CMachineData::FindRoughingCycleWord, 2, {0, 1, 2, 3}},
        {"pattern 0", CMachineData::FindPatternCycleWord, 0, {0, 1, 2, 3, 5, 6, 4}},
        {"pattern 1", CMachineData::FindPatternCycleWord, 1, {5, 6, 4}},
        {"pattern 2", CMachineData::FindPatternCycleWord, 2, {0, 1, 2, 3}},
        {"threading 0", CMachineData::FindThreadingCycleWord, 0, {0, 1, 2, 3, 4, 5, 7, 10, 6, 8, 9}},
        {"threading 1", CMachineData::FindThreadingCycleWord, 1, {7, 10, 6, 8, 9}},
        {"threading 2", CMachineData::FindThreadingCycleWord, 2, {0, 1, 2, 3, 4, 5}},
        {"grooving 0", CMachineData::FindGroovingCycleWord, 0, {0, 1, 2, 3, 5, 4}},
        {"grooving 1", CMachineData::FindGroovingCycleWord, 1, {4}},
        {"grooving 2", CMachineData::FindGroovingCycleWord, 2, {0, 1, 2, 3, 5}},
        {"finishing 0", CMachineData::FindFinishingCycleWord, 0, {0, 1, 2, 3}},
        {"finishing 1", CMachineData::FindFinishingCycleWord, 1, {0, 1, 2, 3}},
        {"finishing 2", CMachineData::FindFinishingCycleWord, 2, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        multiblockcycle_record cycle{};
        // Takes the slots away from the front one by one. For grooving 0 at k = 4 only slots 5 and
        // 4 still have X, and slot 5 must be found. Resetting all slots to Y first removes the
        // marks of the previous round.
        for (std::size_t k = 0; k < c.order.size(); ++k) {
            for (int s = 0; s < kMultiBlockMaxSlots; ++s)
                cycle.words[s].SetAddress("Y");
            for (std::size_t j = k; j < c.order.size(); ++j)
                cycle.words[c.order[j]].SetAddress("X");
            // Compares addresses in memory, so the lookup must return a pointer into the record it
            // was given.
            EXPECT_EQ(c.lookup("X", cycle, c.phase), &cycle.words[c.order[k]]) << c.what << " position " << k;
        }
        // The first loop cannot show a slot that is looked at after all the listed ones. Here each
        // slot gets an address of its own, so being found depends only on whether the phase lists
        // it.
        for (int s = 0; s < kMultiBlockMaxSlots; ++s) {
            cycle.words[s].SetAddress("S" + std::to_string(s));
            const bool listed = std::find(c.order.begin(), c.order.end(), s) != c.order.end();
            EXPECT_EQ(c.lookup("S" + std::to_string(s), cycle, c.phase) != nullptr, listed) << c.what << " slot " << s;
        }
    }

    // Drilling: slots 3, 6, 0, 5, 4, 1; the feed slot (2) is never matched.
    const std::vector<int> drillOrder = {3, 6, 0, 5, 4, 1};
    drillcycle_record drill{};
    for (std::size_t k = 0; k < drillOrder.size(); ++k) {
        for (ncword_record& w : drill.words)
            w.SetAddress("Y");
        for (std::size_t j = k; j < drillOrder.size(); ++j)
            drill.words[drillOrder[j]].SetAddress("X");
        // Slot 2 has the searched address in every round, so a lookup that looked at it too early
        // would return it instead of the expected slot.
        drill.words[2].SetAddress("X");
        EXPECT_EQ(CMachineData::FindDrillCycleWord("X", drill), &drill.words[drillOrder[k]]) << k;
    }
    for (ncword_record& w : drill.words)
        w.SetAddress("Y");
    // Now slot 2 is the only match, which also rules out that it is tried last.
    drill.words[2].SetAddress("F");
    EXPECT_EQ(CMachineData::FindDrillCycleWord("F", drill), nullptr);

    // An empty slot matches nothing, not even an empty address.
    const multiblockcycle_record empty{};
    EXPECT_EQ(CMachineData::FindFinishingCycleWord("", empty, 0), nullptr);
    const turncycle_record plain{};
    EXPECT_EQ(CMachineData::FindZezaCycleWord("", plain), nullptr);
}
