// The import's layer look-up by name: across many growths of the table, the
// first layer of a name kept whatever its case, names that differ only in
// length or in one byte apart, layers added after the index was made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curves/exchange/DxfLayerIndex.h"

namespace dxflayerindex_test {

int Add(CLayerTable& table, const std::string& name, int id = 0)
{
    return table.AddLayer(name, 0, 1, 0, 0, 1, 0, id);
}

TEST(DxfLayerIndex, NamesAcrossGrowthsKeepTheirFirstLayer)
{
    CLayerTable table;
    table.CreateDefaultLayers();
    DxfLayerIndex index;
    index.Reset(&table);
    EXPECT_EQ(index.FindName("construction"), 3);
    EXPECT_EQ(index.FindName("l0"), -1);
    // Enough that the last tables are large ones, in large pages.
    constexpr int kNames = 40000;
    for (int i = 0; i < kNames; ++i) {
        Add(table, "L" + std::to_string(i), 100 + i);
        index.IndexAdded();
    }
    Add(table, "l7", 9);  // a later layer of the same name
    Add(table, "", 3);
    Add(table, "A", 4);
    Add(table, "aA", 5);
    index.IndexAdded();
    for (int i = 0; i < kNames; ++i)
        ASSERT_EQ(index.FindName("l" + std::to_string(i)), 100 + i) << i;
    EXPECT_EQ(index.FindName("L1"), 101);  // any case finds it
    EXPECT_EQ(index.FindName(""), 3);
    EXPECT_EQ(index.FindName("a"), 4);
    EXPECT_EQ(index.FindName("aa"), 5);
    EXPECT_EQ(index.FindName("AA"), 5);
    EXPECT_EQ(index.FindName("aaa"), -1);
    EXPECT_EQ(index.FindName("l" + std::to_string(kNames)), -1);

    // A table indexed again, and one that lost layers since it was indexed.
    index.Reset(&table);
    EXPECT_EQ(index.FindName("l7"), 107);
    table.RemoveLayer(107);
    index.IndexAdded();
    EXPECT_EQ(index.FindName("l7"), 9);
    EXPECT_EQ(index.FindName("l8"), 108);

    index.Reset(nullptr);
    EXPECT_EQ(index.FindName("l1"), -1);
    index.IndexAdded();
    EXPECT_EQ(index.FindName("l1"), -1);
}

// A name looked for in vain leaves its free slot for the layer made next;
// only a layer of that very name may take it, and a table that grows
// meanwhile has no such slot.
TEST(DxfLayerIndex, ALayerMadeAfterAMissIsIndexedWhateverItsName)
{
    const std::vector<std::vector<std::string>> addedAfterMiss = {
        {"abc"},
        {"xyz"},         // another name: the slot stays free
        {"ABC"},         // the same name in other case
        {"abc", "abd"},  // the second one probes
        {"xyz", "abc"},
        {},
    };
    // The four fixed layers and these fill the first table to where the
    // first, or the second, layer added after the miss grows it.
    for (const int fill : {0, 43, 44}) {
        for (const auto& added : addedAfterMiss) {
            SCOPED_TRACE("fill " + std::to_string(fill) + ", " + std::to_string(added.size()) + " added");
            CLayerTable table;
            table.CreateDefaultLayers();
            DxfLayerIndex index;
            index.Reset(&table);
            for (int i = 0; i < fill; ++i) {
                Add(table, "fill" + std::to_string(i), 100 + i);
                index.IndexAdded();
            }
            EXPECT_EQ(index.FindName("abc"), -1);
            int id = 500;
            for (const std::string& name : added)
                Add(table, name, id++);
            index.IndexAdded();
            for (const std::string& name : added)
                EXPECT_EQ(index.FindName(name), table.GetLayerIdByName(name)) << name;
            EXPECT_EQ(index.FindName("abc"), table.GetLayerIdByName("abc"));
            EXPECT_EQ(index.FindName("construction"), 3);
            if (fill > 0) {
                EXPECT_EQ(index.FindName("FILL" + std::to_string(fill - 1)), 100 + fill - 1);
            }
            EXPECT_EQ(index.FindName("nothing"), -1);
        }
    }
}

// The name looked for last is kept as it was given, so that the next look-up
// of the same name lowers it no more: a name that differs from it in one
// byte anywhere, at any length, is another name.
TEST(DxfLayerIndex, ANameThatDiffersInOneByteIsAnotherName)
{
    CLayerTable table;
    table.CreateDefaultLayers();
    DxfLayerIndex index;
    index.Reset(&table);
    for (std::size_t length = 1; length <= 20; ++length) {
        const std::string name = std::string(length, 'q');
        const int id = Add(table, name, 1000 + static_cast<int>(length));
        index.IndexAdded();
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = name;
            other[at] = 'r';
            SCOPED_TRACE(other);
            ASSERT_EQ(index.FindName(name), id);
            EXPECT_EQ(index.FindName(other), -1);
            EXPECT_EQ(index.FindName(name), id);
        }
        std::string longer = name + "q";
        EXPECT_EQ(index.FindName(longer), -1);
    }
}

// The index finds what the table's own look-up finds: case is folded for
// A..Z only, at any length and across the words the index lowers at once;
// bytes of UTF-8 names stay as they are.
TEST(DxfLayerIndex, FindsWhatTheTableFindsIgnoringCase)
{
    CLayerTable table;
    table.CreateDefaultLayers();
    const std::vector<std::string> names = {
        "a", "Z", "Lay", "Kontur", "Schnitt8", "Bohrungen", "Layer-12345678", "DREHTEIL_ROHLING_1",
        "\xC3\x84rger", "\xC3\xA4rger_klein", "@[`{", "0123456789abcdefXYZ"};
    for (const std::string& name : names)
        Add(table, name);
    DxfLayerIndex index;
    index.Reset(&table);
    std::vector<std::string> queries;
    for (const std::string& name : names) {
        queries.push_back(name);
        for (std::size_t at = 0; at < name.size(); ++at) {
            std::string toggled = name;
            const char c = toggled[at];
            if (c >= 'a' && c <= 'z')
                toggled[at] = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                toggled[at] = static_cast<char>(c - 'A' + 'a');
            else
                toggled[at] = static_cast<char>(c ^ 0x20);  // no letter: another name
            queries.push_back(toggled);
        }
        std::string upper = name;
        for (char& c : upper)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        queries.push_back(upper);
        queries.push_back(name + " ");
        queries.push_back(name.substr(0, name.size() - 1));
    }
    for (const std::string& query : queries) {
        SCOPED_TRACE(query);
        EXPECT_EQ(index.FindName(query), table.GetLayerIdByName(query));
    }
    EXPECT_EQ(index.FindName("\xC3\xA4RGER"), -1);  // the umlaut's case is not folded
    EXPECT_NE(index.FindName("\xC3\x84RGER"), -1);
}

// The layer made for a name just missed takes the slot of the miss; any
// other change of the table since is indexed as IndexAdded does.
TEST(DxfLayerIndex, ALayerMadeForTheNameMissedTakesItsSlot)
{
    // The four fixed layers and the fill put the next layer below, and at,
    // the size where the first table grows.
    for (const int fill : {0, 43, 44}) {
        SCOPED_TRACE(fill);
        CLayerTable table;
        table.CreateDefaultLayers();
        DxfLayerIndex index;
        index.Reset(&table);
        for (int i = 0; i < fill; ++i) {
            Add(table, "fill" + std::to_string(i), 100 + i);
            index.IndexAdded();
        }
        EXPECT_EQ(index.FindName("Abc"), -1);
        Add(table, "Abc", 500);
        index.IndexMissed();
        EXPECT_EQ(index.FindName("abc"), 500);
        // Two layers since the miss, and none: as IndexAdded.
        EXPECT_EQ(index.FindName("def"), -1);
        Add(table, "def", 501);
        Add(table, "ghi", 502);
        index.IndexMissed();
        index.IndexMissed();
        EXPECT_EQ(index.FindName("DEF"), 501);
        EXPECT_EQ(index.FindName("ghi"), 502);
        EXPECT_EQ(index.FindName("construction"), 3);
        if (fill > 0) {
            EXPECT_EQ(index.FindName("fill0"), 100);
        }
        // No miss before the layer was made.
        Add(table, "jkl", 503);
        index.IndexMissed();
        EXPECT_EQ(index.FindName("jkl"), 503);
        EXPECT_EQ(index.FindName("nothing"), -1);
    }
}

// The import's reader ahead hashes layer values on its own thread with a
// copy of the index's hasher: a value it hashes must land where the index
// itself looks for it, whatever its length, case or bytes.
TEST(DxfLayerIndex, TheHasherHashesAsTheIndex)
{
    CLayerTable table;
    table.CreateDefaultLayers();
    DxfLayerIndex index;
    index.Reset(&table);
    const DxfLayerIndex::Hasher hasher = index.NameHasher();
    const std::string names[] = {"",
                                 "0",
                                 "L7",
                                 "Walls",
                                 "WALLS",
                                 "eight ch",
                                 "nine char",
                                 "a name longer than two words",
                                 "Schnitt-\xC3\x84",
                                 "\xFF\x80",
                                 std::string(300, 'Q') + "x"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(hasher(name), index.NameHash(name));
    }
}

}  // namespace dxflayerindex_test
