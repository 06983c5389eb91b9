/*
 * Checks which fields the machining records write to an archive, in what order, and what is left
 * after reading them back; fields that are not stored must return as zero. The last test covers a
 * tool path line instead, whose rounding and property text must not follow the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CLDrawState.h"
#include "machining/framework/operations/CRelativePointInfo.h"
#include "machining/framework/operations/CSideFinishInfo.h"
#include "machining/framework/operations/RegisterMachiningFrameworkClasses.h"
#include "platform/base/Archive.h"

TEST(MachiningDataRecords, RelativePointKeepsItsPointOnly)
{
    // Reading by class name needs the classes registered first. WriteObject stores the class with
    // the data, so a read through the base type CPointInfo still yields the derived object.
    RegisterMachiningFrameworkClasses();
    CRelativePointInfo point;
    point.m_nEntityId = 12;
    point.m_nState = 1;
    point.m_dX = 1.5;
    point.m_dY = -2.5;
    point.m_dZ = 3.25;
    platform::Archive out;
    out.WriteObject(&point);
    platform::Archive in(out.GetBuffer());
    auto back = in.ReadOwnedObject<CPointInfo>();
    ASSERT_TRUE(back);
    auto* relative = dynamic_cast<CRelativePointInfo*>(back.get());
    ASSERT_NE(relative, nullptr);
    EXPECT_DOUBLE_EQ(relative->m_dX, 1.5);
    EXPECT_DOUBLE_EQ(relative->m_dY, -2.5);
    EXPECT_DOUBLE_EQ(relative->m_dZ, 3.25);
    // The 12 and the 1 set above are not written by this class.
    EXPECT_EQ(relative->m_nEntityId, 0);
    EXPECT_EQ(relative->m_nState, 0);

    CPointInfo plain;
    plain.m_nEntityId = 7;
    plain.m_nState = 1;
    platform::Archive bytes;
    plain.Serialize(bytes);
    // The base class writes just these two fields, each as four bytes with the lowest first.
    EXPECT_EQ(bytes.GetBuffer(), (std::vector<unsigned char>{7, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(MachiningDataRecords, SideFinishArchiveOrder)
{
    CSideFinishInfo info;
    info.m_nWordA = 1;
    info.m_dValue1 = 10;
    info.m_dValue2 = 20;
    info.m_dValue3 = 30;
    for (int i = 0; i < 5; ++i)
        info.m_dValues4to8[i] = 4 + i;
    info.m_nWordB = 2;
    info.m_nWordC = 3;
    info.m_nWordD = 4;
    platform::Archive out;
    info.Serialize(out);
    // word A, values 4 to 8, words B and C, values 1 and 2.
    EXPECT_EQ(out.GetBuffer().size(), 4u + 5 * 8 + 4 + 4 + 8 + 8);
    platform::Archive in(out.GetBuffer());
    EXPECT_EQ(in.ReadInt32(), 1);
    EXPECT_DOUBLE_EQ(in.ReadDouble(), 4.0);
    for (int i = 0; i < 4; ++i)
        in.ReadDouble();
    EXPECT_EQ(in.ReadInt32(), 2);
    EXPECT_EQ(in.ReadInt32(), 3);
    EXPECT_DOUBLE_EQ(in.ReadDouble(), 10.0);
    EXPECT_DOUBLE_EQ(in.ReadDouble(), 20.0);

    platform::Archive again(out.GetBuffer());
    CSideFinishInfo back;
    back.Serialize(again);
    EXPECT_DOUBLE_EQ(back.m_dValues4to8[4], 8.0);
    EXPECT_DOUBLE_EQ(back.m_dValue3, 0.0);  // not stored
    EXPECT_EQ(back.m_nWordD, 0);
}

TEST(MachiningDataRecords, RoundingAndTextIgnoreTheUserLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma-decimal locale installed";
    CCLLinear line;
    line.SetEndPoint(1.23456, 0, 0, CL_ABSOLUTE);
    const rxyzcoord_record end = line.ComputeEndPoint({0, 0, 0});
    CLPickContext context;
    // The text swaps the axes: its X is this y (12.5) and its Z this x (-3).
    context.nearestStart = {-3, 12.5, 0};
    context.nearestEnd = end;
    const std::string text = line.GetPropertyText(context);
    // Restored before the checks, so a failure does not leave the comma locale to later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_DOUBLE_EQ(end.x, 1.2346);
    EXPECT_NE(text.find("X 12.50000, Z -3.00000"), std::string::npos) << text;
}
