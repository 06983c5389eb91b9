#include "documents/legacy/CLegacyDocumentReader.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace detail_legacy_test {

// A record under an old class name, written field by field.
class OldRecord : public platform::Object {
public:
    OldRecord(const char* name, std::function<void(platform::Archive&)> write)
        : info_{name, 1, nullptr}, write_(std::move(write))
    {
    }
    const platform::ClassInfo& GetClassInfo() const override { return info_; }
    void Serialize(platform::Archive& ar) override { write_(ar); }

private:
    platform::ClassInfo info_;
    std::function<void(platform::Archive&)> write_;
};

void ViewBlock(platform::Archive& ar, std::uint32_t marker)
{
    ar.WriteUInt32(marker);
    ar.WriteUInt32(0);
    for (int i = 0; i < 4; ++i)
        ar.WriteDouble(0);
    for (int i = 0; i < 4; ++i)
        ar.WriteInt32(1);
    ar.WriteDouble(5);
    ar.WriteDouble(0);
    ar.WriteDouble(0);
    ar.WriteInt32(32);
    ar.WriteInt32(0);
    ar.WriteInt32(0);
    ar.WriteDouble(-10);
    ar.WriteDouble(-20);
    ar.WriteDouble(110);
    ar.WriteDouble(60);
    for (int i = 0; i < 5; ++i)
        ar.WriteInt32(i & 1);
}

void WorkSetUp(platform::Archive& ar, double clearanceOd, int inch)
{
    ar.WriteInt32(1);
    ar.WriteString("C45");
    ar.WriteString("");
    ar.WriteInt32(0);
    ar.WriteDouble(30);                       // load and unload
    ar.WriteInt32(0);
    for (double v : {0.0, 20.0, 20.0})
        ar.WriteDouble(v);
    ar.WriteDouble(clearanceOd);
    ar.WriteDouble(3);                        // clearance ID
    ar.WriteDouble(5);                        // clearance Z
    for (double v : {10.0, -100.0, 12.0, 150.0})  // tool change front Z, X, rear Z, X
        ar.WriteDouble(v);
    ar.WriteDouble(2500);
    ar.WriteInt32(inch);
    ar.WriteInt32(1);
    ar.WriteInt32(0);
    ar.WriteInt32(1);
    ar.WriteInt32(0);
    for (const char* s : {"Shaft", "S-1", "2", "Chuck", "Me", ""})
        ar.WriteString(s);
    for (double v : {0.0, 1.0, 0.85})
        ar.WriteDouble(v);
    ar.WriteInt32(1);
}

OldRecord Line(int id, double x1, double y1, double x2, double y2)
{
    return OldRecord("CTavLine", [=](platform::Archive& ar) {
        ar.WriteInt32(id);
        for (double v : {x1, y1, x2, y2})
            ar.WriteDouble(v);
        ar.WriteInt32(3);
    });
}

// A file: view block, set-up, one layer with its lines, empty lists.
std::vector<unsigned char> File(std::uint32_t marker, double clearanceOd, int layerNumber,
                                const std::vector<std::array<double, 4>>& lines)
{
    platform::Archive out;
    ViewBlock(out, marker);
    WorkSetUp(out, clearanceOd, 0);
    std::vector<OldRecord> records;
    for (size_t i = 0; i < lines.size(); ++i)
        records.push_back(Line(static_cast<int>(i + 40), lines[i][0], lines[i][1], lines[i][2], lines[i][3]));
    OldRecord layer("CLayer", [&](platform::Archive& ar) {
        ar.WriteString("Old");
        ar.WriteInt32(layerNumber);
        ar.WriteInt32(1);
        ar.WriteUInt32(0x00ff00);
        ar.WriteInt32(0);
        ar.WriteCount(static_cast<std::uint32_t>(records.size()));
        for (const auto& r : records)
            ar.WriteObject(&r);
    });
    out.WriteCount(1);
    out.WriteObject(&layer);
    out.WriteCount(0);
    out.WriteCount(0);
    return out.GetBuffer();
}

class Legacy : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterEntityClasses();
        RegisterContourClasses();
        RegisterMotionClasses();
    }
    platform::ScopedRecordingMessages messages;
    CLegacyDocumentReader reader;
};

}  // namespace detail_legacy_test

using namespace detail_legacy_test;

TEST_F(Legacy, AnOlderMarkerIsRefused)
{
    LegacyJob job;
    EXPECT_EQ(reader.ReadVersion71Bytes(File(9, 25, 2, {}), job), CLegacyDocumentReader::TooOld);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0],
              "This file has been created in TAVOturn version older than 7.1.\n Cannot be read in this version.");
    EXPECT_EQ(GetOldVersionFlag(), 0);
}

TEST_F(Legacy, TheWorkSetUpTakesDiametersAndTheRearToolPosition)
{
    LegacyJob job;
    ASSERT_EQ(reader.ReadVersion71Bytes(File(10, 25, 1, {{0, 0, 10, 10}}), job), CLegacyDocumentReader::Read)
        << (messages->shown().empty() ? "" : messages->texts()[0]);
    const CWorkSetUp& s = *job.workSetUp;
    EXPECT_DOUBLE_EQ(s.m_dClearanceOd, 50);
    EXPECT_DOUBLE_EQ(s.m_dClearanceId, 6);
    EXPECT_DOUBLE_EQ(s.m_dRearToolChangeX, 300);
    EXPECT_DOUBLE_EQ(s.m_dFrontToolChangeX, -200);
    EXPECT_DOUBLE_EQ(s.GetCurrentToolPosition().x, 12);
    EXPECT_DOUBLE_EQ(s.GetCurrentToolPosition().y, 150);
    EXPECT_EQ(s.m_strPartName, "Shaft");
    EXPECT_EQ(s.m_strRemarks, "");
    EXPECT_DOUBLE_EQ(job.xScale, 2.0);
    EXPECT_DOUBLE_EQ(job.tolerance, 0.001);
    EXPECT_DOUBLE_EQ(job.view.maxX, 110);
    EXPECT_EQ(GetOldVersionFlag(), 0);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Legacy, AnOldBlankProfileGainsALineFromTheAxis)
{
    LegacyJob job;
    ASSERT_EQ(reader.ReadVersion71Bytes(File(10, 25, 3, {{10, 25, 40, 25}, {40, 25, 40, 0}}), job),
              CLegacyDocumentReader::Read);
    CContour* blank = nullptr;
    CTavEntity* reserved = nullptr;
    for (auto& e : job.drawing->Entities()) {
        if (e->GetId() == CEntityList::RESERVED_BLANK_ID)
            reserved = e.get();
        else if (e->GetType() == ENTITY_CONTOUR)
            blank = static_cast<CContour*>(e.get());
    }
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(blank->GetLayerId(), CEntityList::LAYER_BLANK);
    ASSERT_EQ(blank->GetMemberCount(), 3);
    auto* first = dynamic_cast<CTavLine*>(blank->GetMemberList().Entities().front().get());
    ASSERT_NE(first, nullptr);
    const auto a = first->StartPoint(), b = first->EndPoint();
    EXPECT_DOUBLE_EQ(a.x, 10);
    EXPECT_DOUBLE_EQ(a.y, 0);
    EXPECT_DOUBLE_EQ(b.x, 10);
    EXPECT_DOUBLE_EQ(b.y, 25);
    EXPECT_EQ(static_cast<CContour*>(reserved)->GetMemberCount(), 3);
}

TEST_F(Legacy, AnOldPartLayerNumbersItsLinesFromOne)
{
    LegacyJob job;
    ASSERT_EQ(reader.ReadVersion71Bytes(File(10, 25, 2, {{0, 10, 20, 10}, {20, 10, 20, 0}}), job),
              CLegacyDocumentReader::Read);
    ASSERT_EQ(job.drawing->GetCount(), 1);
    auto* part = static_cast<CContour*>(job.drawing->Entities().front().get());
    EXPECT_EQ(part->GetLayerId(), CEntityList::LAYER_PART);
    std::vector<int> ids;
    for (auto& m : part->GetMemberList().Entities())
        ids.push_back(m->GetId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

TEST_F(Legacy, AFileCutAnywhereIsCorruptNeverACrash)
{
    const auto whole = File(10, 25, 3, {{10, 25, 40, 25}, {40, 25, 40, 0}});
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        messages->clear();
        LegacyJob job;
        const std::vector<unsigned char> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_EQ(reader.ReadVersion71Bytes(part, job), CLegacyDocumentReader::Corrupt) << cut;
        ASSERT_EQ(messages->shown().size(), 1u) << cut;
        EXPECT_EQ(messages->texts()[0], "Invalid file or file may be corrupt");
        EXPECT_EQ(GetOldVersionFlag(), 0);
    }
}

TEST_F(Legacy, AFileThatCannotBeOpenedChangesNothing)
{
    LegacyJob job;
    EXPECT_EQ(reader.ReadVersion71File("/nonexistent/old.tvt", job), CLegacyDocumentReader::NotOpened);
    ASSERT_EQ(messages->shown().size(), 1u);
}
