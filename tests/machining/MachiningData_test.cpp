/*
 * Checks how CMachiningData is stored in and loaded from an archive, and which values it takes
 * over when a toolpath is prepared or a tool change is added. The archive tests compare two
 * independent sources: Bytes spells out the expected bytes by hand, while FillOperation puts the
 * same values into an object that serializes itself. LoadWithSchema puts a class record in front
 * of hand-made bytes so that older schemas can be loaded too. The remaining tests work on live
 * objects and read the results back through getters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/CMachiningLocationId.h"
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/Archive.h"
#include "tools/model/rotating/CToolChamferMill.h"

namespace detail_machiningDataTest {
// The common part written by hand, item by item, as the archive holds it.
class Bytes {
public:
    // Writes the low byte first, so 42 becomes 2A 00 00 00. The cast to unsigned keeps the shifts
    // well defined for negative values.
    Bytes& I32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<unsigned char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& U16(std::uint16_t v)
    {
        data.push_back(static_cast<unsigned char>(v & 0xFF));
        data.push_back(static_cast<unsigned char>(v >> 8));
        return *this;
    }
    Bytes& F64(double v)
    {
        // The bit pattern is copied out with memcpy because shifts need an integer, and reading a
        // double through an integer pointer is undefined behaviour.
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            data.push_back(static_cast<unsigned char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Str(const std::string& s)
    {
        // The length takes a single byte in front of the characters, so this form only suits texts
        // short enough for it; "Face" gives 04 and then four letters.
        data.push_back(static_cast<unsigned char>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<unsigned char> data;
};

// The common part up to word F, with empty lists.
Bytes CommonHead()
{
    Bytes b;
    // Two empty list counts, name, work surface Z, return Z, tool number, constant surface speed
    // and id, in stored order. These values must stay equal to those in FillOperation.
    b.U16(0).U16(0).Str("Face").F64(1.5).F64(-2.25).I32(3).I32(1).I32(42);
    // Words G, H, I, J and F. H is 2 on purpose: that is the value the older schemas turn into 1.
    b.I32(10).I32(2).I32(12).I32(13).I32(9);
    return b;
}

void FillOperation(CMachiningData& op)
{
    op.SetName("Face");
    op.m_dWorkSurfaceZ = 1.5;
    op.m_dReturnZ = -2.25;
    op.AssignToolNumber(3);
    op.m_nConstantSurfaceSpeed = 1;
    op.SetId(42);
    op.m_nWordG = 10;
    op.m_nWordH = 2;
    op.m_nWordI = 12;
    op.m_nWordJ = 13;
    op.m_nWordF = 9;
    // Surface speed and words K and L come after the part CommonHead writes, so a test that
    // expects them has to append them itself.
    op.m_dSurfaceSpeed = 180.0;
    op.m_nWordK = 14;
    op.m_nWordL = 15;
}

// Loads the common part as an archive of the given schema would hand it over
// (the schema reaches Serialize through the object's class record).
std::unique_ptr<CMachiningData> LoadWithSchema(std::vector<unsigned char> common, unsigned schema)
{
    Bytes framed;
    // A class record starts with the tag 0xFFFF, then the schema, the 16-bit name length and the
    // name without a terminator. The object's own bytes follow directly.
    framed.U16(0xFFFF).U16(static_cast<std::uint16_t>(schema));
    const std::string name = "CMachiningData";
    framed.U16(static_cast<std::uint16_t>(name.size()));
    framed.data.insert(framed.data.end(), name.begin(), name.end());
    framed.data.insert(framed.data.end(), common.begin(), common.end());
    platform::Archive ar(framed.data);
    auto op = ar.ReadOwnedObject<CMachiningData>();
    EXPECT_TRUE(ar.Ok());
    // Reaching the end shows that the schema consumed exactly the bytes given, neither stopping
    // early nor reading on. EXPECT is used because ASSERT cannot return from a function that has a
    // result.
    EXPECT_TRUE(ar.AtEnd());
    return op;
}
}  // namespace detail_machiningDataTest

TEST(MachiningDataArchive, CommonPartLayoutByteForByte)
{
    using namespace detail_machiningDataTest;
    CMachiningData op;
    FillOperation(op);
    platform::Archive ar;
    op.Serialize(ar);
    ASSERT_TRUE(ar.Ok());
    Bytes expected = CommonHead();
    expected.F64(180.0).I32(14).I32(15);
    EXPECT_EQ(ar.GetBuffer(), expected.data);

    // Serialize is called directly here, without a class record, so no schema is handed over and
    // the object must report the current one.
    platform::Archive in(ar.GetBuffer());
    CMachiningData back;
    back.Serialize(in);
    ASSERT_TRUE(in.Ok());
    platform::Archive again;
    back.Serialize(again);
    EXPECT_EQ(again.GetBuffer(), expected.data);
    EXPECT_EQ(back.GetLoadedSchema(), CMachiningData::kCurrentSchema);
}

TEST(MachiningDataArchive, OlderSchemasReadLessAndRemapWordH)
{
    using namespace detail_machiningDataTest;
    RegisterMachiningFrameworkClasses();
    // Each row tells which trailing fields its schema holds. Schema 1 ends at word F, 2 adds the
    // surface speed, 5 adds K and L, and 6 has the same fields as 5 but keeps word H at 2.
    struct Case {
        unsigned schema;
        bool surfaceSpeed;
        bool wordsKL;
        int wordH;
    } cases[] = {{1, false, false, 1}, {2, true, false, 1}, {5, true, true, 1}, {6, true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        Bytes common = CommonHead();
        if (c.surfaceSpeed)
            common.F64(180.0);
        if (c.wordsKL)
            common.I32(14).I32(15);
        auto op = LoadWithSchema(common.data, c.schema);
        ASSERT_TRUE(op);
        EXPECT_EQ(op->GetLoadedSchema(), static_cast<int>(c.schema));
        EXPECT_EQ(op->m_nWordH, c.wordH);
        // A field the schema lacks must come out as zero.
        EXPECT_DOUBLE_EQ(op->m_dSurfaceSpeed, c.surfaceSpeed ? 180.0 : 0.0);
        EXPECT_EQ(op->m_nWordK, c.wordsKL ? 14 : 0);
        EXPECT_EQ(op->GetName(), "Face");
        EXPECT_EQ(op->GetId(), 42);
    }
}

TEST(MachiningDataArchive, MachiningLocationsTravelWithTheOperation)
{
    RegisterMachiningFrameworkClasses();
    CMachiningData op;
    op.SetMachiningLocationIds({4, 9});
    EXPECT_EQ(op.HasSeveralTargets(), 1);
    platform::Archive ar;
    op.Serialize(ar);
    platform::Archive in(ar.GetBuffer());
    CMachiningData back;
    back.Serialize(in);
    ASSERT_TRUE(in.Ok());
    ASSERT_EQ(back.GetMachiningLocationIds().size(), 2u);
    EXPECT_EQ(back.GetMachiningLocationIds()[1]->m_nLocationId, 9);

    // A truncated record fails cleanly.
    std::vector<unsigned char> cut(ar.GetBuffer().begin(), ar.GetBuffer().end() - 3);
    // The common part ends with the four bytes of word L, so cutting three leaves that integer
    // incomplete.
    platform::Archive damaged(cut);
    CMachiningData broken;
    broken.Serialize(damaged);
    EXPECT_TRUE(damaged.Failed());
}

TEST(MachiningDataGeneration, CommonPreparationFromToolAndSetUp)
{
    CToolChamferMill tool;
    tool.dDiameter = 10.0;
    tool.dChamferAngle = 90.0;
    tool.dHeight = 5.0;
    tool.nNumOfTeeth = 4;
    tool.nTurretPosition = 0;
    tool.nSpindleDirection = 1;
    tool.nCoolantType = 2;
    tool.strToolId = "CM10";
    CWorkSetUp setUp;
    setUp.m_nUnits = 1;
    setUp.SetCurrentToolPosition(10.0, 50.0, kUndefinedCoordinate);

    CMachiningData op;
    // The context holds plain pointers to the local tool and set-up, and the operation still
    // returns the set-up's address afterwards, so both must outlive their use.
    CToolpathContext context{&tool, &setUp};
    EXPECT_EQ(op.GenerateToolpath(context), 1);
    // The result is 15 although dDiameter is 10, so the operation does not simply copy the stored
    // diameter.
    EXPECT_NEAR(op.GetToolDiameter(), 15.0, 1e-6);
    EXPECT_DOUBLE_EQ(op.GetSpeedUnitFactor(), 12.0);
    // The multiplier equals the four teeth of the tool.
    EXPECT_EQ(op.GetFeedMultiplier(), 4);
    EXPECT_EQ(op.GetTurretPosition(), 0);
    EXPECT_EQ(op.GetSpindleDirection(), 1);
    EXPECT_EQ(op.GetCoolant(), 2);
    EXPECT_EQ(op.GetToolId(), "CM10");
    EXPECT_EQ(op.GetOutputToolNumber(), -1);
    EXPECT_DOUBLE_EQ(op.GetStartPosition().y, 50.0);
    EXPECT_EQ(op.GetCurrentList(), &op.GetMainList());
    EXPECT_EQ(op.GetWorkSetUp(), &setUp);
}

TEST(MachiningDataOutput, ToolChangeTakesTheOperationsValues)
{
    CMachiningData op;
    // The main list is selected first so that both tool changes land in the list counted below.
    op.SelectMainToolpath();
    op.SetToolNumber(7);
    op.AddToolChange(0.1, 3.0);
    // The last two arguments, 2 and 3, become the operation's spindle direction and coolant.
    op.AddToolChange(0.2, 0.0, 9, 2, 3);
    ASSERT_EQ(op.GetMainList().GetCount(), 2u);
    EXPECT_EQ(op.GetSpindleDirection(), 2);
    EXPECT_EQ(op.GetCoolant(), 3);
    EXPECT_DOUBLE_EQ(op.GetCurrentFeed(), 0.2);  // feed times the multiplier 1
}
