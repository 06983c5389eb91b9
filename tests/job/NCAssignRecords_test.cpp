// The offset records kept beside an NC program: a list stored before the
// tool type was added still reads, its records with tool type 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "job/NCAssignLists.h"
#include "platform/base/Archive.h"

namespace detail_ncassignrecords_test {

// One offset record (number 2, value 0.4, tool type 5) as the object list
// stores it; with `oldSchema` rewritten as the first layout wrote it: class
// schema 1 and no tool type at the end.
std::vector<unsigned char> StoredOffsetList(bool oldSchema)
{
    CConfigureOffsetList list;
    auto record = std::make_unique<CConfigureOffset>();
    record->m_nOffsetNumber = 2;
    record->m_dValue = 0.4;
    record->m_nToolType = 5;
    list.Add(std::move(record));
    platform::Archive out;
    list.Serialize(out);
    std::vector<unsigned char> bytes = out.GetBuffer();
    if (!oldSchema)
        return bytes;
    const std::string name = "CConfigureOffset";
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    EXPECT_NE(at, bytes.end());
    const std::size_t schemaAt = static_cast<std::size_t>(at - bytes.begin()) - 4;
    EXPECT_EQ(bytes[schemaAt], 2);
    bytes[schemaAt] = 1;
    bytes.resize(bytes.size() - 4);
    return bytes;
}

}  // namespace detail_ncassignrecords_test

TEST(NCAssignRecords, OffsetListsOfBothLayoutsRead)
{
    using namespace detail_ncassignrecords_test;
    struct Case { bool oldSchema; int toolType; };
    for (const Case& c : {Case{true, 0}, Case{false, 5}}) {
        SCOPED_TRACE(c.oldSchema ? "schema 1" : "schema 2");
        CConfigureOffsetList list;
        platform::Archive in(StoredOffsetList(c.oldSchema));
        list.Serialize(in);
        ASSERT_TRUE(in.Ok());
        ASSERT_EQ(list.GetCount(), 1);
        const CConfigureOffset& read = *list.GetRecords()[0];
        EXPECT_EQ(read.m_nOffsetNumber, 2);
        EXPECT_DOUBLE_EQ(read.m_dValue, 0.4);
        EXPECT_EQ(read.m_nKey, 1);
        EXPECT_EQ(read.m_nToolType, c.toolType);
    }
}
