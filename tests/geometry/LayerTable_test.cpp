// The layer table: fixed layers, adding and finding layers, and its archive.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "geometry/drawing/CLayerTable.h"
#include "geometry/entities/CLegacyEntityReader.h"
#include "EntityTestSupport.h"

using enttest::Bytes;

namespace layertable_test {

TEST(LayerTable, DefaultLayers)
{
    CLayerTable table;
    EXPECT_EQ(table.GetCurrentLayerId(), 3);
    EXPECT_EQ(table.GetNextLayerId(), 1);
    // The default set replaces what the table holds, so this layer must be missing from the ids
    // compared below.
    table.AddLayer("stale", 1, 1, 0, 0, 1, 0);
    table.CreateDefaultLayers();
    std::vector<int> ids;
    for (const auto& layer : table.GetLayerList())
        ids.push_back(layer->GetId());
    // The list keeps the order of creation, not of ids: Fixture with id 4 stands before
    // Construction with id 3.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 3}));
    std::vector<std::string> names;
    table.GetLayerNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Blank", "Part", "Fixture", "Construction"}));
    EXPECT_EQ(table.GetCurrentLayerId(), 3);
    ASSERT_NE(table.GetCurrentLayer(), nullptr);
    EXPECT_EQ(table.GetCurrentLayer()->GetName(), "Construction");
    int flagged = 0;
    for (const auto& layer : table.GetLayerList())
        flagged += layer->IsCurrent() == 1;
    EXPECT_EQ(flagged, 1);
    const CLayer* fixture = table.FindLayer(4);
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetColor(), 0x8000FFu);
    EXPECT_EQ(fixture->GetColor2(), 0xFF0000u);
    EXPECT_EQ(fixture->GetColor3(), 0xFFFF80u);
    EXPECT_EQ(fixture->GetColor4(), 0x0096FFu);
    EXPECT_EQ(table.FindLayer(2)->GetColor(), 0xFF00FFu);
    // After the defaults the counter stands at 10, so the ids from 5 to 9 are not handed out. An
    // id given by the caller, such as 25, is used as it is and does not move the counter, which
    // therefore ends at 11.
    EXPECT_EQ(table.AddLayer("User", 0, 1, 0xFF, 0, 1, 0xFF0000), 10);
    EXPECT_EQ(table.AddLayer("Given", 0, 1, 0xFF, 0, 1, 0xFF0000, 25), 25);
    EXPECT_EQ(table.GetNextLayerId(), 11);
}

TEST(LayerTable, CurrentVisibilityAndLookups)
{
    CLayerTable table;
    table.CreateDefaultLayers();
    // The arguments after the name are the current flag, the visible flag, the colour, the line
    // style, the line width and the second colour, with an optional id last. A current flag of 1
    // makes the new layer current and takes the flag from the former one, here layer 3.
    const int id = table.AddLayer("Notes", 1, 2, 0x00FF00, 10, 2, 0xFF0000);
    EXPECT_EQ(table.GetCurrentLayerId(), id);
    EXPECT_EQ(table.FindLayer(3)->IsCurrent(), 0);
    EXPECT_EQ(table.FindLayer(id)->IsVisible(), 0);  // only 1 is visible
    // An unknown id yields null, but the flag of the former current layer is cleared all the same,
    // so no layer is flagged afterwards.
    EXPECT_EQ(table.SetCurrentLayer(77), nullptr);
    for (const auto& layer : table.GetLayerList())
        EXPECT_NE(layer->IsCurrent(), 1);

    // Names are compared without regard to case, and -1 means that no layer has the name.
    EXPECT_EQ(table.GetLayerIdByName("PART"), 2);
    EXPECT_EQ(table.GetLayerIdByName("notes"), id);
    EXPECT_EQ(table.GetLayerIdByName("Nothing"), -1);
    // Names longer than any fixed buffer are compared whole.
    const std::string longName(300, 'a');
    // The stored name has 301 characters. The lookups differ from it in case only, in the last
    // character, or by lacking that character, so a comparison that stopped at 300 would wrongly
    // match the last two.
    const int longId = table.AddLayer(longName + "x", 0, 1, 0, 0, 1, 0);
    EXPECT_EQ(table.GetLayerIdByName(longName + "X"), longId);
    EXPECT_EQ(table.GetLayerIdByName(longName + "y"), -1);
    EXPECT_EQ(table.GetLayerIdByName(std::string(300, 'A')), -1);

    table.SetCurrentLayer(id);
    table.RemoveLayer(id);
    EXPECT_EQ(table.FindLayer(id), nullptr);
    EXPECT_EQ(table.GetCurrentLayerId(), id);  // callers never remove the current layer
}

TEST(LayerTable, ArchiveBytesAndRoundTrip)
{
    CLayerTable table;
    table.AddLayer("Blank", 0, 1, 0x00FFFF, 0, 1, 0x00FFFF, 1);
    table.AddLayer("Mine", 1, 0, 0x123456, 20, 3, 0x654321, 12);
    // AddLayer takes no third and fourth colour, so they are set afterwards. The first layer keeps
    // the defaults 0xFFFF80 and 0x0096FF, which the expected bytes show.
    table.FindLayer(12)->SetColor3(0x111111);
    table.FindLayer(12)->SetColor4(0x222222);
    table.SetNextLayerId(13);

    Bytes expected;
    expected.u16(2);  // element count
    // A layer record holds id, name, visible flag, current flag, colour, line style, line width
    // and then colours two to four. The visible flag comes before the current flag here, the
    // reverse of their order in AddLayer.
    expected.newClass("CLayer", 1).i32(1).str("Blank").i32(1).i32(0).u32(0x00FFFF).i32(0).i32(1);
    expected.u32(0x00FFFF).u32(0xFFFF80).u32(0x0096FF);
    // The high bit marks a reference to a class already met and the low bits give its index, 1 for
    // CLayer.
    expected.u16(0x8001);  // the class again, by its index
    expected.i32(12).str("Mine").i32(0).i32(1).u32(0x123456).i32(20).i32(3);
    expected.u32(0x654321).u32(0x111111).u32(0x222222);
    expected.i32(12).i32(13);  // current id, next id
    platform::Archive out;
    table.Serialize(out);
    ASSERT_EQ(out.GetBuffer(), expected.data);

    CLayerTable loaded;
    platform::Archive in(expected.data);
    loaded.Serialize(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(loaded.GetLayerList().size(), 2u);
    const CLayer* mine = loaded.FindLayer(12);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetName(), "Mine");
    EXPECT_EQ(mine->IsCurrent(), 1);
    EXPECT_EQ(mine->GetVisibleFlag(), 0);
    EXPECT_EQ(mine->GetColor(), 0x123456u);
    EXPECT_EQ(mine->GetColor2(), 0x654321u);
    EXPECT_EQ(mine->GetColor3(), 0x111111u);
    EXPECT_EQ(mine->GetColor4(), 0x222222u);
    EXPECT_EQ(mine->GetLineStyle(), 20);
    EXPECT_EQ(mine->GetLineWidth(), 3);
    EXPECT_EQ(loaded.GetCurrentLayerId(), 12);
    EXPECT_EQ(loaded.GetNextLayerId(), 13);

    // A damaged table leaves the one being loaded as it was.
    std::vector<unsigned char> cut(expected.data.begin(), expected.data.end() - 6);
    CLayerTable untouched;
    untouched.CreateDefaultLayers();
    platform::Archive damaged(cut);
    untouched.Serialize(damaged);
    EXPECT_TRUE(damaged.Failed());
    EXPECT_EQ(untouched.GetLayerList().size(), 4u);
    EXPECT_EQ(untouched.GetNextLayerId(), 10);
}

// The first layer in list order with the id, as a walk through the list finds it.
const CLayer* FirstWithId(const CLayerTable& table, int id)
{
    for (const auto& layer : table.GetLayerList())
        if (layer->GetId() == id)
            return layer.get();
    return nullptr;
}

void ExpectFindsAsAWalk(const CLayerTable& table, int from, int to)
{
    // The end is inclusive, so it must stay below INT_MAX or the increment would overflow; the
    // extreme ids are therefore looked up one by one in the test. An id without a layer gives null
    // on both sides, which covers gaps too.
    for (int id = from; id <= to; ++id)
        ASSERT_EQ(table.FindLayer(id), FirstWithId(table, id)) << "id " << id;
}

// Ids handed out in order, given ids in and out of order, ids given twice,
// gaps, removals and a reload: the layer of an id is always the first in the
// list, as a walk finds it.
TEST(LayerTable, FindsTheFirstLayerOfAnIdWhateverTheOrderOfIds)
{
    CLayerTable table;
    table.CreateDefaultLayers();
    // The counter starts at 10, so the layer named L plus i gets the id i + 10: L999 has 1009 and
    // L690 has 700.
    for (int i = 0; i < 2000; ++i)
        table.AddLayer("L" + std::to_string(i), 0, 1, 0, 0, 1, 0);
    // The range runs past both ends of the ids in use, 1 to 2009, so misses on either side are
    // compared as well.
    ExpectFindsAsAWalk(table, -3, 2100);
    EXPECT_EQ(table.FindLayer(1009)->GetName(), "L999");

    table.RemoveLayer(500);  // a gap in the ids
    table.AddLayer("after gap", 0, 1, 0, 0, 1, 0, 5000);
    table.AddLayer("again 700", 0, 1, 0, 0, 1, 0, 700);   // an id given twice: the first stays
    table.AddLayer("again 3", 0, 1, 0, 0, 1, 0, 3);
    table.AddLayer("below", 0, 1, 0, 0, 1, 0, -5);
    table.AddLayer("next", 0, 1, 0, 0, 1, 0);
    table.AddLayer("largest", 0, 1, 0, 0, 1, 0, INT_MAX);
    table.AddLayer("smallest", 0, 1, 0, 0, 1, 0, INT_MIN);
    ExpectFindsAsAWalk(table, -10, 5010);
    EXPECT_EQ(table.FindLayer(500), nullptr);
    EXPECT_EQ(table.FindLayer(700)->GetName(), "L690");
    EXPECT_EQ(table.FindLayer(3)->GetName(), "Construction");
    EXPECT_EQ(table.FindLayer(INT_MAX)->GetName(), "largest");
    EXPECT_EQ(table.FindLayer(INT_MIN)->GetName(), "smallest");

    // The first of a doubled id removed: the second is found.
    table.RemoveLayer(700);
    EXPECT_EQ(table.FindLayer(700)->GetName(), "again 700");
    ExpectFindsAsAWalk(table, -10, 5010);

    platform::Archive out;
    table.Serialize(out);
    CLayerTable loaded;
    platform::Archive in(out.GetBuffer());
    loaded.Serialize(in);
    ASSERT_TRUE(in.Ok());
    // The reloaded table has to find the same way, although its layers came from the archive and
    // not through AddLayer.
    ExpectFindsAsAWalk(loaded, -10, 5010);

    table.RemoveAll();
    // Id 10 belonged to L0, so a lookup that still remembered the removed layers would show here.
    EXPECT_EQ(table.FindLayer(10), nullptr);
    table.AddLayer("alone", 0, 1, 0, 0, 1, 0, 42);
    EXPECT_EQ(table.FindLayer(42)->GetName(), "alone");
    EXPECT_EQ(table.FindLayer(41), nullptr);
}

class LayerLegacyReader : public CLegacyEntityReader {
public:
    void ReadOldLine(platform::Archive&) override {}
    void ReadOldArc(platform::Archive&) override {}
    void ReadOldPoint(platform::Archive&) override {}
    void ReadOldText(platform::Archive&) override {}
    // The reads must follow the order of the old record built in the test below: name, id, visible
    // flag, colour, current flag. Line style, line width and the other colours do not occur in it.
    void ReadOldLayer(platform::Archive& ar, CLayer& layer) override
    {
        layer.SetName(ar.ReadString());
        layer.SetId(ar.ReadInt32());
        layer.SetVisible(ar.ReadInt32());
        layer.SetColor(ar.ReadUInt32());
        layer.SetCurrentFlag(ar.ReadInt32());
        // The count has to be consumed even though it is zero. Its two bytes would otherwise shift
        // the ids that follow, and the next id 8 would be read as 524288.
        ar.ReadCount();  // an empty list of old contents
    }
};

TEST(LayerTable, OldLayersGoToTheLegacyReader)
{
    LayerLegacyReader reader;
    SetLegacyEntityReader(&reader);
    Bytes old;
    old.u16(1).newClass("CLayer", 1).str("Old").i32(7).i32(1).u32(0xAB).i32(0).u16(0);
    old.i32(3).i32(8);
    CLayerTable table;
    {
        // Old-version reading applies while this object lives, so the block limits it to the one
        // Serialize call.
        COldVersionReadScope oldRead;
        platform::Archive in(old.data);
        table.Serialize(in);
        EXPECT_TRUE(in.Ok());
    }
    // The registered reader is a local object of this test, so the pointer is withdrawn before the
    // object goes away.
    SetLegacyEntityReader(nullptr);
    ASSERT_NE(table.FindLayer(7), nullptr);
    EXPECT_EQ(table.FindLayer(7)->GetName(), "Old");
    EXPECT_EQ(table.FindLayer(7)->GetColor(), 0xABu);
    EXPECT_EQ(table.GetNextLayerId(), 8);
}

}  // namespace layertable_test
