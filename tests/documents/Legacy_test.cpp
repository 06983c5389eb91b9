/*
 * Checks how a whole version 7.1 document is read: its version marker, the set-up values, the part
 * and blank layers, groove markers, damaged bytes and files that cannot be opened. Most tests
 * build the bytes in memory with File or FileWith, pass them to ReadVersion71Bytes and look at the
 * drawing, the set-up and the recorded messages. The old-version flag is state outside the reader,
 * so several tests check that it is back at 0 after success, refusal and corruption alike.
 */
#include "documents/legacy/CLegacyDocumentReader.h"
#include "geometry/objects/shapes/Groove.h"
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
#include <filesystem>
#include <functional>
#include <string>

#include "common/TestSupport.h"

#include "documents/LegacyFixture.h"
#include "documents/legacy/LegacyMarkers.h"

namespace detail_legacy_test {

using namespace legacyfixture;

// The job is not a member here, unlike the reader and the recorder: tests declare their own, and
// those that loop need a new one for each pass.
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
    OwnedLegacyJob job;
    // The first number is the version marker: 9 is refused as too old, while the other tests use
    // 10, which is accepted. Refusal has its own result, separate from Corrupt.
    EXPECT_EQ(reader.ReadVersion71Bytes(File(9, 25, 2, {}), job), CLegacyDocumentReader::TooOld);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0],
              "This file has been created in TAVOturn version older than 7.1.\n Cannot be read in this version.");
    EXPECT_EQ(GetOldVersionFlag(), 0);
}

TEST_F(Legacy, TheWorkSetUpTakesDiametersAndTheRearToolPosition)
{
    OwnedLegacyJob job;
    ASSERT_EQ(reader.ReadVersion71Bytes(File(10, 25, 1, {{0, 0, 10, 10}}), job), CLegacyDocumentReader::Read)
        << (messages->shown().empty() ? "" : messages->texts()[0]);
    const CWorkSetUp& s = *job.workSetUp;
    EXPECT_DOUBLE_EQ(s.m_dClearanceOd, 50);
    EXPECT_DOUBLE_EQ(s.m_dClearanceId, 6);
    EXPECT_DOUBLE_EQ(s.m_dRearToolChangeX, 300);
    EXPECT_DOUBLE_EQ(s.m_dFrontToolChangeX, -200);
    EXPECT_DOUBLE_EQ(s.GetCurrentToolPosition().x, 12);
    // The y of 150 is half the rear tool change X of 300: the set-up keeps a diameter, the tool
    // position a radius.
    EXPECT_DOUBLE_EQ(s.GetCurrentToolPosition().y, 150);
    EXPECT_EQ(s.m_strPartName, "Shaft");
    EXPECT_EQ(s.m_strRemarks, "");
    EXPECT_DOUBLE_EQ(job.xScale, 2.0);
    EXPECT_DOUBLE_EQ(job.tolerance, 0.001);
    EXPECT_DOUBLE_EQ(job.view.maxX, 110);
    EXPECT_EQ(GetOldVersionFlag(), 0);
    // A successful read shows the user nothing.
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Legacy, AnOldBlankProfileGainsALineFromTheAxis)
{
    // The stored profile starts at (10, 25), away from the axis. The read puts a line from (10, 0)
    // to (10, 25) in front of it, so two stored lines become three.
    OwnedLegacyJob job;
    ASSERT_EQ(reader.ReadVersion71Bytes(File(10, 25, 3, {{10, 25, 40, 25}, {40, 25, 40, 0}}), job),
              CLegacyDocumentReader::Read);
    CContour* blank = nullptr;
    CTavEntity* reserved = nullptr;
    for (auto& e : job.drawing->Entities()) {
        // The reserved id is tested before the type because that entity is a contour as well; with
        // the tests swapped it would be taken for the blank.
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
    // The reserved contour has to gain the added line too, so that it matches the blank.
    EXPECT_EQ(static_cast<CContour*>(reserved)->GetMemberCount(), 3);
}

TEST_F(Legacy, AnOldPartLayerNumbersItsLinesFromOne)
{
    OwnedLegacyJob job;
    ASSERT_EQ(reader.ReadVersion71Bytes(File(10, 25, 2, {{0, 10, 20, 10}, {20, 10, 20, 0}}), job),
              CLegacyDocumentReader::Read);
    // The two lines end up inside one contour, so the drawing counts a single entity. This profile
    // also starts off the axis, at (0, 10), but a part gets no added line.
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
    // This file is small enough to try each length from 0 to one byte short of the whole.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        messages->clear();
        OwnedLegacyJob job;
        const std::vector<unsigned char> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_EQ(reader.ReadVersion71Bytes(part, job), CLegacyDocumentReader::Corrupt) << cut;
        // Exactly one message is allowed, so a failure deep in the file must not be reported again
        // on the way out.
        ASSERT_EQ(messages->shown().size(), 1u) << cut;
        EXPECT_EQ(messages->texts()[0], "Invalid file or file may be corrupt");
        EXPECT_EQ(GetOldVersionFlag(), 0);
    }
}

// A missing file, a folder, a file too large to hold and a failing read are
// each reported with their own file error; none of them ends the program.
TEST_F(Legacy, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    tavotest::TempDir dir;
    std::filesystem::create_directory(dir / "folder.tvt");
    const auto huge = dir / "huge.tvt";
    tavotest::WriteText(huge, "");
    // Resizing sets the length without writing the contents. One byte above the limit is the
    // smallest size that must be refused: 268435456 + 1 = 268435457.
    std::filesystem::resize_file(huge, platform::Archive::kMaxFileBytes + 1);
    const struct {
        std::string path;
        std::string cause;
    } cases[] = {
        {"/nonexistent/old.tvt", "Folder specified  is invalid."},
        {(dir / "folder.tvt").string(), (dir / "folder.tvt").string() + " is a folder, not a file."},
        {huge.string(), "The file holds 268435457 bytes; a file of this kind may hold at most 268435456 bytes."},
        {"/proc/self/mem", "There was a hardware error."},
    };
    for (const auto& c : cases) {
        messages->clear();
        OwnedLegacyJob job;
        EXPECT_EQ(reader.ReadVersion71File(c.path, job), CLegacyDocumentReader::NotOpened) << c.path;
        ASSERT_EQ(messages->shown().size(), 1u) << c.path;
        // The message joins the fixed text, the path and the cause, so each case must give its own
        // second line.
        EXPECT_EQ(messages->texts()[0], "Unable to open file." + c.path + ".\n" + c.cause);
        EXPECT_EQ(job.drawing->GetCount(), 0) << c.path;
    }
}

TEST_F(Legacy, GrooveMarkersMakeAGrooveInsideThePartAndALooseUndercutEndStopsTheLayer)
{
    OwnedLegacyJob job;
    const auto bytes = FileWith(2, {Line(1, 0, 20, 10, 20), Marker("CGrooveBegin", 10, 20, 5), Line(2, 10, 20, 10, 15),
                                    Line(3, 10, 15, 14, 15), Line(4, 14, 15, 14, 20), Marker("CGrooveEnd", 14, 20, 6),
                                    Line(5, 14, 20, 30, 20)});
    ASSERT_EQ(reader.ReadVersion71Bytes(bytes, job), CLegacyDocumentReader::Read);
    auto* part = static_cast<CContour*>(job.drawing->Entities().front().get());
    std::vector<unsigned> types;
    CTavGroove* groove = nullptr;
    for (auto& m : part->GetMemberList().Entities()) {
        types.push_back(m->GetType());
        if (auto* g = dynamic_cast<CTavGroove*>(m.get()))
            groove = g;
    }
    ASSERT_NE(groove, nullptr);
    EXPECT_EQ(types.size(), 3u);
    std::vector<int> ids;
    for (auto& m : groove->GetBoundary().Entities())
        ids.push_back(m->GetId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    OwnedLegacyJob stopped;
    ASSERT_EQ(reader.ReadVersion71Bytes(FileWith(5, {Line(1, 0, 0, 1, 1), Marker("CUndercutEnd", 0, 0, 2),
                                                     Line(3, 1, 1, 2, 2)}),
                                        stopped),
              CLegacyDocumentReader::Read);
    EXPECT_EQ(stopped.drawing->GetCount(), 1);
}

TEST_F(Legacy, MarkersRefuseToLoadOutsideAnOldRead)
{
    // The marker classes are registered first so that the archive knows the name, and the failure
    // comes from the marker's own refusal.
    RegisterLegacyMarkerClasses();
    platform::Archive out;
    const OldRecord marker = Marker("CGrooveBegin", 1, 2, 3);
    out.WriteObject(&marker);
    platform::Archive in(out.GetBuffer());
    in.ReadObject();
    EXPECT_TRUE(in.Failed());
}
