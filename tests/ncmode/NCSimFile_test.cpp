// The reader of an interpreted program on record files made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CLRecordTrace.h"
#include "machining/motions/CSMCircularMotion.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSMSpindleSpeed.h"
#include "machining/motions/CSMToolOffSetNum.h"
#include "ncmode/NCCycleOperations.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "NCModeTestSupport.h"

namespace detail_NCSimFile_test {

using ncmodetest::Document;
using ncmodetest::RecordFile;

std::unique_ptr<CToolExtZeza> TurningTool()
{
    auto tool = std::make_unique<CToolExtZeza>();
    tool->strToolId = "T-EXT";
    return tool;
}

template <class T>
std::vector<const T*> ItemsOf(const Document& doc)
{
    std::vector<const T*> found;
    for (const CMachiningBase* item : doc.Items())
        if (const auto* t = dynamic_cast<const T*>(item))
            found.push_back(t);
    return found;
}

// A centre-programmed arc (I, K incremental from the start) from the
// current position (Z 0, X 20 radius) about (Z -10, X 20).
void CentreArc(RecordFile& f, int line, double endRadius)
{
    simrec::Arc a;
    a.line = line;
    a.direction = 2;
    a.radiusProgrammed = 0;
    a.centreMode = 1;
    a.xyz[0] = 2.0 * 20.0;
    a.xyz[2] = -10.0 + endRadius;  // on the axis line through the centre
    a.ijk[2] = -10.0;
    a.ijk[0] = 0.0;
    f->Arc(3, a);
}

TEST(NCSimFile, CentreArcsBeyondTheRadiusLimitAreReportedAndLeftOut)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        double endRadius;
        bool appended;
    };
    for (const Case c : {Case{10.03, false}, Case{10.015, true}}) {
        Document doc;
        RecordFile f;
        f.Header();
        f->Line(7, 1);
        f.Motion(1, 2, 40.0, 0.0);
        CentreArc(f, 3, c.endRadius);
        f->Code(301);
        const int result = doc.Read(f.Bytes());
        const auto arcs = ItemsOf<CSMCircularMotion>(doc);
        if (c.appended) {
            EXPECT_EQ(1, result);
            ASSERT_EQ(1u, arcs.size());
            EXPECT_NEAR(10.015, arcs[0]->GetRadius(), 1e-9);
            EXPECT_EQ(0, doc.status.m_nErrorCount);
        } else {
            EXPECT_EQ(0, result);
            EXPECT_TRUE(arcs.empty());
            ASSERT_EQ(1u, doc.status.Rows().size());
            EXPECT_EQ(3, doc.status.Rows()[0].line);
            EXPECT_EQ("Difference in radii between start - centre and centre - end is more than 0.02mm",
                      doc.status.Rows()[0].text);
            EXPECT_EQ(1, doc.status.m_nErrorCount);
        }
    }
}

TEST(NCSimFile, RadiusArcsWithoutAValidCentreAreErrorRows)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        double r;
        double endX;  // diameter
        bool valid;
    };
    // From (Z 0, X 10): a chord of 10 to (Z -10, X 10).
    for (const Case c : {Case{0.0, 20.0, false}, Case{4.0, 20.0, false}, Case{5.001, 20.0, true},
                         Case{4.9995, 20.0, true}}) {
        Document doc;
        RecordFile f;
        f.Header();
        f.Motion(1, 2, 20.0, 0.0);
        simrec::Arc a;
        a.line = 3;
        a.radiusProgrammed = 1;
        a.xyz[0] = c.endX;
        a.xyz[2] = -10.0;
        a.r = c.r;
        f->Arc(3, a);
        f->Code(301);
        doc.Read(f.Bytes());
        const auto arcs = ItemsOf<CSMCircularMotion>(doc);
        EXPECT_EQ(c.valid ? 1u : 0u, arcs.size()) << c.r;
        EXPECT_EQ(c.valid ? 0 : 1, doc.status.m_nErrorCount) << c.r;
        if (c.valid) {
            EXPECT_TRUE(std::isfinite(arcs[0]->GetCenter().x));
            EXPECT_TRUE(std::isfinite(arcs[0]->GetCenter().y));
        }
    }
}

TEST(NCSimFile, RadiusArcTakesTheCentreByDirectionAndRule)
{
    struct Case {
        int direction;
        int rule;
        double r;
        double cz, cx;
    };
    for (const Case c : {Case{1, 0, 5, -5, 10}, Case{1, 1, 5, 0, 15}, Case{2, 1, 5, -5, 10},
                         Case{2, 0, 5, 0, 15}, Case{1, 0, -5, -5, 10}, Case{2, 0, -5, 0, 15}}) {
        Document doc;
        RecordFile f;
        f.Header();
        f.Motion(1, 2, 20.0, 0.0);
        simrec::Arc a;
        a.line = 3;
        a.direction = c.direction;
        a.radiusProgrammed = 1;
        a.negativeRadiusRule = c.rule;
        a.xyz[0] = 30.0;
        a.xyz[2] = -5.0;
        a.r = c.r;
        f->Arc(3, a);
        f->Code(301);
        doc.Read(f.Bytes());
        const auto arcs = ItemsOf<CSMCircularMotion>(doc);
        ASSERT_EQ(1u, arcs.size());
        EXPECT_NEAR(c.cz, arcs[0]->GetCenter().x, 1e-9) << c.direction << c.rule << c.r;
        EXPECT_NEAR(c.cx, arcs[0]->GetCenter().y, 1e-9) << c.direction << c.rule << c.r;
    }
}

TEST(NCSimFile, EveryToolWordAddsACopyNumberedAbove500)
{
    Document doc;
    doc.Assign(5, TurningTool());
    const int library = doc.operations.GetTools().front()->nToolNumber;
    ASSERT_EQ(1, library);
    RecordFile f;
    f.Header({5});
    f->Value(118, 3, 5.0);
    f.Motion(1, 4, 40.0, 0.0);
    f->Value(118, 5, 5.0);
    f->Code(301);
    auto bytes = f.Bytes();
    EXPECT_EQ(1, doc.Read(bytes));
    int copies = 0;
    for (const auto& tool : doc.operations.GetTools())
        copies += tool->nToolNumber == 501 ? 1 : 0;
    EXPECT_EQ(2, copies);
    const auto records = ItemsOf<CSMToolOffSetNum>(doc);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(0, doc.host.sheetShown);
    EXPECT_EQ(1, doc.host.toolsEnabled);
    EXPECT_EQ(std::vector<unsigned>{5}, doc.toolNumbers);
    // A second reading first deletes both copies.
    EXPECT_EQ(1, doc.Read(bytes));
    copies = 0;
    for (const auto& tool : doc.operations.GetTools())
        copies += tool->nToolNumber == 501 ? 1 : 0;
    EXPECT_EQ(2, copies);
    EXPECT_EQ(3u, doc.operations.GetTools().size());
}

TEST(NCSimFile, ToolNumbersWithoutARecordAreErrorRows)
{
    platform::ScopedRecordingMessages messages;
    Document doc;
    RecordFile f;
    f.Header({129});
    f->Code(301);
    EXPECT_EQ(0, doc.Read(f.Bytes()));
    ASSERT_EQ(1u, doc.status.Rows().size());
    EXPECT_EQ(1, doc.status.Rows()[0].line);
    EXPECT_NE(std::string::npos, doc.status.Rows()[0].text.find("129"));
    EXPECT_EQ(0, doc.host.toolsEnabled);
}

TEST(NCSimFile, ErrorsAfterReadingKeepTheLibraryTools)
{
    platform::ScopedRecordingMessages messages;
    Document doc;
    doc.Assign(1, TurningTool());
    RecordFile f;
    f.Header({1});
    f->Value(118, 2, 1.0);
    f.Motion(1, 3, 40.0, 0.0);
    CentreArc(f, 4, 10.5);
    f->Code(301);
    EXPECT_EQ(0, doc.Read(f.Bytes()));
    EXPECT_TRUE(doc.Items().empty());
    ASSERT_EQ(1u, doc.operations.GetTools().size());
    EXPECT_EQ(1, doc.operations.GetTools().front()->nToolNumber);
    EXPECT_EQ(1, doc.tools.FindByKey(1)->m_nAssignedTool);
}

TEST(NCSimFile, DamagedRecordFilesAreReadErrors)
{
    platform::ScopedRecordingMessages messages;
    {
        Document doc;
        RecordFile f;
        f.Header();
        f.Motion(1, 2, 40.0, 0.0);
        EXPECT_EQ(0, doc.Read(f.Bytes()));  // no 301
        ASSERT_EQ(1u, doc.status.Rows().size());
        EXPECT_NE(std::string::npos, doc.status.Rows()[0].text.find("without its end record"));
    }
    {
        Document doc;
        RecordFile f;
        f.Header();
        f->Code(9999);
        f->Code(301);
        EXPECT_EQ(0, doc.Read(f.Bytes()));
        ASSERT_EQ(1u, doc.status.Rows().size());
        EXPECT_NE(std::string::npos, doc.status.Rows()[0].text.find("9999"));
    }
}

// Counts are truncated to integers; a count no integer holds (or one that
// would drive millions of passes) is a damaged file, refused at its record.
TEST(NCSimFile, CountsBeyondTheirRangeAreRefusedAtTheirRecord)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        int cycle;
        int code;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {210, 259, 1e10, "number of cuts 1e+10 in the record of code 259 at byte "},
        {210, 259, std::nan(""), "number of cuts nan in the record of code 259 at byte "},
        {210, 259, -2147483649.0, "number of cuts -2.14748e+09 in the record of code 259 at byte "},
        {207, 269, 1e7, "repetitive count 1e+07 in the record of code 269 at byte "},
        {0, 187, 1e300, "number of repetitions 1e+300 in the record of code 187 at byte "},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.Assign(1, TurningTool());
        RecordFile f;
        f.Header({1});
        f->Value(118, 2, 1.0);
        f.Motion(1, 3, 62.0, 2.0);
        if (c.cycle != 0)
            f->Line(c.cycle, 4);
        f->Value(c.code, 4, c.value);
        f.Motion(1, 5, 20.0, -999999.999);
        f->Code(301);
        EXPECT_EQ(0, doc.Read(f.Bytes())) << c.text;
        ASSERT_EQ(1u, doc.status.Rows().size()) << c.text;
        EXPECT_EQ(4, doc.status.Rows()[0].line);
        EXPECT_NE(std::string::npos, doc.status.Rows()[0].text.find(c.text)) << doc.status.Rows()[0].text;
        EXPECT_NE(std::string::npos, doc.status.Rows()[0].text.find("not read completely"));
    }
}

TEST(NCSimFile, LineCommentsAndEmptyProgram)
{
    Document doc;
    RecordFile f;
    f.Header();
    f->Line(8, 4);
    f->Line(6, 4);
    f->Code(5);
    f->Value(5, 5, 1.0);
    f->Line(7, 6);
    f->Code(301);
    // The stray 5 without payload would shift the file: write the file anew.
    RecordFile g;
    g.Header();
    g->Line(8, 4);
    g->Line(6, 4);
    g->Value(5, 5, 1.0);
    g->Line(7, 6);
    g->Code(301);
    EXPECT_EQ(1, doc.Read(g.Bytes()));
    const auto comments = ItemsOf<CSMComments>(doc);
    ASSERT_EQ(2u, comments.size());
    EXPECT_EQ(4, comments[0]->GetNCBlockNumber());
    EXPECT_EQ(6, comments[1]->GetNCBlockNumber());
    EXPECT_EQ(2.0, doc.diameterFactor);
    EXPECT_EQ(0, doc.setUp.m_nUnits);
}

TEST(NCSimFile, StraightCuttingCycleIsRapidFeedFeedRapid)
{
    Document doc;
    doc.Assign(1, TurningTool());
    RecordFile f;
    f.Header({1});
    f->Value(118, 2, 1.0);
    f.Motion(1, 3, 50.0, 2.0);
    f->Count(201, 0);
    f->Value(251, 4, 40.0);
    f->Value(252, 4, -30.0);
    f->Value(113, 4, 0.25);
    f->Line(355, 4);
    f->Code(301);
    ASSERT_EQ(1, doc.Read(f.Bytes()));
    const auto ops = ItemsOf<CNCMachSinglePass>(doc);
    ASSERT_EQ(1u, ops.size());
    EXPECT_EQ(4, ops[0]->GetNCLine());
    EXPECT_EQ(20174, ops[0]->GetOperationType());
    const std::string trace = TraceCLRecords(ops[0]->GetMainList());
    EXPECT_EQ(
        "3 feed F=0.25\n"
        "14 rapid at X=2 Y=20 abs\n"
        "13 linear at X=-30 Y=20 abs\n"
        "13 linear at X=-30 Y=25 abs\n"
        "14 rapid at X=2 Y=25 abs\n",
        trace);
}

// The speed a constant cutting speed turns at most: the limit the program
// set (G50 S), kept over a fixed speed in between; without one, the last
// fixed speed.
TEST(NCSimFile, ConstantCuttingSpeedIsLimitedByTheProgramsLimit)
{
    const struct {
        bool limit;
        double expected;
    } cases[] = {{true, 2500.0}, {false, 800.0}};
    for (const auto& c : cases) {
        Document doc;
        RecordFile f;
        f.Header();
        if (c.limit)
            f->Value(26, 2, 2500.0);
        f->Line(25, 3);
        f->Value(117, 3, 800.0);
        f->Line(24, 4);
        f->Value(117, 4, 220.0);
        f->Code(301);
        ASSERT_EQ(1, doc.Read(f.Bytes()));
        const auto speeds = ItemsOf<CSMSpindleSpeed>(doc);
        ASSERT_EQ(2u, speeds.size()) << c.limit;
        EXPECT_EQ(1, speeds[1]->GetConstantCuttingSpeed());
        EXPECT_DOUBLE_EQ(220.0, speeds[1]->GetCuttingSpeed());
        EXPECT_DOUBLE_EQ(c.expected, speeds[1]->GetSpeed()) << c.limit;
    }
}

TEST(NCSimFile, ReadingProposesABlankAroundTheToolpath)
{
    Document doc;
    doc.Assign(1, TurningTool());
    RecordFile f;
    f.Header({1});
    f->Value(118, 2, 1.0);
    f.Motion(1, 3, 50.0, 2.0);
    f.Motion(2, 4, 50.0, -30.0);
    f->Code(301);
    ASSERT_EQ(1, doc.Read(f.Bytes()));
    ASSERT_EQ(1, doc.host.blanksProposed);
    const NCBlankProposal& b = doc.host.proposed;
    EXPECT_GE(b.diameter, 50.0 - 1e-9);
    EXPECT_GE(b.startZ, 2.0 - 1e-9);
    EXPECT_LE(b.startZ - b.length, -30.0 + 1e-9);

    // A program without motions has nothing to hold.
    Document empty;
    RecordFile g;
    g.Header();
    g->Line(8, 4);
    g->Code(301);
    ASSERT_EQ(1, empty.Read(g.Bytes()));
    EXPECT_EQ(0, empty.host.blanksProposed);
}

TEST(NCSimFile, BlankProposalFromTheExtents)
{
    struct Case {
        rxyzcoord_record min, max;
        bool proposed;
        double diameter, length, startZ;
    };
    for (const Case& c : {Case{{-30, 0, 0}, {2, 25, 0}, true, 50, 32, 2},
                          Case{{-30, -40, 0}, {2, 25, 0}, true, 80, 32, 2},
                          Case{{2, 0, 0}, {2, 25, 0}, false, 0, 0, 0},
                          Case{{-30, 0, 0}, {2, 0, 0}, false, 0, 0, 0},
                          Case{{9999.9999, 9999.9999, 0}, {-9999.9999, -9999.9999, 0}, false, 0, 0, 0}}) {
        NCBlankProposal b;
        ASSERT_EQ(c.proposed, ProposeBlankFromExtents(c.min, c.max, b)) << c.min.x << " " << c.max.x;
        if (!c.proposed)
            continue;
        EXPECT_DOUBLE_EQ(c.diameter, b.diameter);
        EXPECT_DOUBLE_EQ(c.length, b.length);
        EXPECT_DOUBLE_EQ(c.startZ, b.startZ);
    }
}

TEST(NCSimFile, SingleBlockCycleRecordsWithoutWordsRepeatNoPass)
{
    Document doc;
    doc.Assign(1, TurningTool());
    RecordFile f;
    f.Header({1});
    f->Value(118, 2, 1.0);
    f.Motion(1, 3, 50.0, 2.0);
    f->Count(201, 0);
    f->Value(251, 4, 40.0);
    f->Value(252, 4, -30.0);
    f->Line(355, 4);
    f->Count(201, 0);
    f->Comment(351, 5, "ONLY A COMMENT");
    f->Line(355, 5);
    f->Count(201, 0);
    f->Value(251, 6, 36.0);
    f->Line(355, 6);
    f->Code(301);
    ASSERT_EQ(1, doc.Read(f.Bytes()));
    EXPECT_EQ(2u, ItemsOf<CNCMachSinglePass>(doc).size());
}

TEST(NCSimFile, AlongPartCyclesTakeTheirDepthFromTheRelief)
{
    struct Case {
        int code;
        double depth;
        int cuts;
    };
    for (const Case c : {Case{210, 1.0, 3}, Case{213, 3.0, 1}}) {
        Document doc;
        doc.Assign(1, TurningTool());
        RecordFile f;
        f.Header({1});
        f->Value(118, 2, 1.0);
        f.Motion(1, 3, 62.0, 2.0);
        f->Line(c.code, 4);
        f->Value(260, 4, 3.0);
        f->Value(261, 4, 2.0);
        f->Value(259, 4, 3.0);
        f.Motion(1, 5, 20.0, -999999.999);
        f.Motion(2, 6, -999999.999, -20.0);
        f.Motion(2, 7, 40.0, -999999.999);
        f->Line(355, 7);
        f->Code(301);
        ASSERT_EQ(1, doc.Read(f.Bytes())) << c.code;
        const auto ops = ItemsOf<CNCMachAlongPart>(doc);
        ASSERT_EQ(1u, ops.size());
        EXPECT_DOUBLE_EQ(c.depth, ops[0]->m_dDepthOfCut) << c.code;
        EXPECT_EQ(c.cuts, ops[0]->m_nNumberOfCuts) << c.code;
        EXPECT_EQ(2, ops[0]->m_MachiningProfile.GetMemberCount());
    }
}

std::unique_ptr<CToolExtThread> ThreadTool()
{
    auto tool = std::make_unique<CToolExtThread>();
    tool->dThreadAngle = 60.0;
    tool->dMaxThreadDepth = 3.0;
    return tool;
}

// A two-block thread cycle's X is the root: its form is shown standing on
// the root, crests at the bar's diameter (outside) or the bore's (inside),
// not past them.
TEST(NCSimFile, TheThreadFormOfACycleStandsOnItsRoot)
{
    const struct {
        bool internal;
        double startX, rootX;
    } cases[] = {{false, 30.0, 21.8}, {true, 20.0, 30.0}};
    for (const auto& c : cases) {
        Document doc;
        if (c.internal) {
            auto tool = std::make_unique<CToolIntThread>();
            tool->dThreadAngle = 60.0;
            tool->dMaxThreadDepth = 3.0;
            doc.Assign(1, std::move(tool));
        } else {
            doc.Assign(1, ThreadTool());
        }
        RecordFile f;
        f.Header({1});
        f->Value(118, 2, 1.0);
        f.Motion(1, 3, c.startX, 5.0);
        f->Line(209, 4);
        f->Value(262, 4, c.rootX);
        f->Value(263, 4, -20.0);
        f->Value(265, 4, 1.1);
        f->Value(266, 4, 0.3);
        f->Value(267, 4, 1.5);
        f->Line(355, 4);
        f->Code(301);
        doc.Read(f.Bytes());
        const auto ops = ItemsOf<CNCMachThread>(doc);
        ASSERT_EQ(1u, ops.size()) << c.internal;
        ThreadFormValues form;
        ASSERT_TRUE(ops[0]->GetThreadForm(form));
        EXPECT_NEAR(form.start.y, c.rootX / 2.0, 1e-9) << c.internal;
        EXPECT_NEAR(form.end.y, c.rootX / 2.0, 1e-9) << c.internal;
        EXPECT_DOUBLE_EQ(form.depth, 1.1);
    }
}

TEST(NCSimFile, RoughThreadingPassCountFromTheFirstCut)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        double firstCut;
        int passes;  // 0: no operation
    };
    for (const Case c : {Case{0.3, 16}, Case{0.35, 11}, Case{0.0, 0}}) {
        Document doc;
        doc.Assign(1, ThreadTool());
        RecordFile f;
        f.Header({1});
        f->Value(118, 2, 1.0);
        f.Motion(1, 3, 30.0, 5.0);
        f->Line(209, 4);
        f->Value(262, 4, 24.0);
        f->Value(263, 4, -20.0);
        f->Value(265, 4, 1.2);
        f->Value(266, 4, c.firstCut);
        f->Value(267, 4, 1.5);
        f->Line(355, 4);
        f->Code(301);
        doc.Read(f.Bytes());
        const auto ops = ItemsOf<CNCMachThread>(doc);
        if (c.passes == 0) {
            EXPECT_TRUE(ops.empty());
            continue;
        }
        ASSERT_EQ(1u, ops.size()) << c.firstCut;
        EXPECT_EQ(c.passes, ops[0]->nCuttingPasses) << c.firstCut;
        // One thread motion a pass, each cut through the threading output.
        const std::string trace = TraceCLRecords(ops[0]->GetMainList());
        int threads = 0;
        for (auto at = trace.find(" thread "); at != std::string::npos; at = trace.find(" thread ", at + 1))
            ++threads;
        EXPECT_EQ(c.passes, threads) << trace;
    }
}

TEST(NCSimFile, ThreadPassDepthsGrowWithTheSquareRoot)
{
    const std::vector<double> depths = ThreadPassDepths(1.2, 4, 0.6, 0, 0.0);
    ASSERT_EQ(4u, depths.size());
    EXPECT_NEAR(0.6, depths[0], 1e-3);
    EXPECT_NEAR(0.849, depths[1], 1e-3);
    EXPECT_NEAR(1.039, depths[2], 1e-3);
    EXPECT_DOUBLE_EQ(1.2, depths[3]);
    // Increments below the least depth give passes of that depth, then D.
    const std::vector<double> small = ThreadPassDepths(1.2, 16, 0.3, 0, 0.2);
    EXPECT_DOUBLE_EQ(1.2, small.back());
    for (std::size_t i = 1; i < small.size(); ++i)
        EXPECT_GT(small[i], small[i - 1] - 1e-12);
    EXPECT_EQ(std::vector<double>{1.2}, ThreadPassDepths(1.2, 0, 0.0, 0, 0.0));
}

// The end points (Z, X) of the feed motions of a CL list.
std::vector<std::pair<double, double>> LinearEnds(const CCLRecordList& list)
{
    std::vector<std::pair<double, double>> ends;
    rxyzcoord_record p{0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CCLRecord* record = list.GetAt(i);
        if (record == nullptr)
            continue;
        p = record->ComputeEndPoint(p);
        if (record->GetType() == CL_LINEAR)
            ends.emplace_back(p.x, p.y);
    }
    return ends;
}

std::unique_ptr<CToolExtGroove> GroovingTool(double width)
{
    auto tool = std::make_unique<CToolExtGroove>();
    tool->dToolTipWidth = width;
    return tool;
}

// The record file of one radial grooving cycle with tool 1: from X50 at
// startZ down to finalX, on to finalZ when it has one (0: none); where
// given (not 0) the width of cut (275), the depth of cut (276), the retract
// (277) and the finish allowance (272); feed 0.1.
struct GroovingCycle {
    double startZ = -10.0;
    double finalX = 40.0;
    double finalZ = -16.0;
    double widthOfCut = 3.0;
    double depthOfCut = 0.0;
    double retract = 0.0;
    double allowance = 0.0;
};

std::vector<unsigned char> GroovingCycleFile(const GroovingCycle& g)
{
    RecordFile f;
    f.Header({1});
    f->Value(118, 2, 1.0);
    f.Motion(1, 3, 50.0, g.startZ);
    f->Line(211, 4);
    simrec::Position end;
    end.line = 4;
    end.xyz[0] = g.finalX;
    end.xyz[2] = g.finalZ;
    f->Position(273, end);
    if (g.finalZ != 0.0)
        f->Position(274, end);
    if (g.widthOfCut != 0.0)
        f->Value(275, 4, g.widthOfCut);
    if (g.depthOfCut != 0.0)
        f->Value(276, 4, g.depthOfCut);
    if (g.retract != 0.0)
        f->Value(277, 4, g.retract);
    if (g.allowance != 0.0)
        f->Value(272, 4, g.allowance);
    f->Value(113, 4, 0.1);
    f->Line(355, 4);
    f->Code(301);
    return f.Bytes();
}

TEST(NCSimFile, RadialGrooveCycles)
{
    // From Z -10, X 50 to X 40 with a 3 mm insert: without a final Z (and
    // without a width of cut) one plunge; with final Z -16 and a width of
    // cut of 3 the grooving operation's own passes cut what the cycle
    // sweeps: its corner (Left) plunges at Z -16, -13 and -10 as the cycle
    // moves it, the insert reaching 3 past the start, each plunge with its
    // way back out (after the tool change with the cycle's tool), and the
    // tool ends at the start.
    struct Case {
        bool finalZ;
        int plungeOnly;
        const char* trace;
    };
    for (const Case& c : {Case{false, 1,
                               "3 feed F=0.1\n"
                               "13 linear at Y=20 abs\n"
                               "14 rapid at Y=25 abs\n"},
                          Case{true, 0,
                               "17 tool-change T=501 coolant=0 dir=0 F=0.1 second=0 first-position none "
                               "second-position none pass=0\n"
                               "14 rapid at X=-16 Y=25 abs\n"
                               "3 feed F=0.1\n"
                               "3 feed F=0.1\n"
                               "13 linear at X=-16 Y=20 abs\n"
                               "3 feed F=0.1\n"
                               "14 rapid at X=-16 Y=25 abs\n"
                               "14 rapid at X=-13 Y=25 abs\n"
                               "13 linear at X=-13 Y=20 abs\n"
                               "3 feed F=0.1\n"
                               "14 rapid at X=-13 Y=25 abs\n"
                               "14 rapid at X=-10 Y=25 abs\n"
                               "13 linear at X=-10 Y=20 abs\n"
                               "3 feed F=0.1\n"
                               "14 rapid at X=-10 Y=25 abs\n"
                               "18 end-of-pass pass=0\n"
                               "14 rapid at X=-10 Y=25 abs\n"}}) {
        platform::ScopedRecordingMessages messages;
        Document doc;
        doc.Assign(1, GroovingTool(3.0));
        GroovingCycle cycle;
        if (!c.finalZ)
            cycle.finalZ = cycle.widthOfCut = 0.0;
        ASSERT_EQ(1, doc.Read(GroovingCycleFile(cycle)));
        const auto ops = ItemsOf<CNCMachGroove>(doc);
        ASSERT_EQ(1u, ops.size());
        EXPECT_DOUBLE_EQ(1.0, ops[0]->dWidthOfCut);
        EXPECT_EQ(c.plungeOnly, ops[0]->m_nPlungeOnly);
        EXPECT_EQ(20176, ops[0]->GetOperationType());
        EXPECT_EQ(3, ops[0]->GetOutline().GetMemberCount());
        bool told = false;
        for (const auto& text : messages->texts())
            told = told || text == "Width of cut not specified in grooving cycle.";
        EXPECT_EQ(!c.finalZ, told);
        EXPECT_EQ(c.trace, TraceCLRecords(ops[0]->GetMainList()));
    }
}

// A radial cycle moves the insert's reference corner from its start to its
// final Z: the groove is what the insert sweeps, its width reaching past
// the corner towards +Z ("Left") or -Z ("Right"), a plunge without a final
// Z as wide as the insert on that side.
TEST(NCSimFile, AGroovingCycleSweepsTheInsertOnTheSideOfItsCorner)
{
    const struct {
        int corner;
        double finalZ;   // 0: none
        double low, high;
    } cases[] = {{0, -20.0, -20.0, -7.0}, {1, -20.0, -23.0, -10.0}, {0, 0.0, -10.0, -7.0}, {1, 0.0, -13.0, -10.0}};
    for (const auto& c : cases) {
        platform::ScopedRecordingMessages messages;
        Document doc;
        auto tool = GroovingTool(3.0);
        tool->nReferenceCorner = c.corner;
        doc.Assign(1, std::move(tool));
        GroovingCycle cycle;
        cycle.finalZ = c.finalZ;
        ASSERT_EQ(1, doc.Read(GroovingCycleFile(cycle)));
        const auto ops = ItemsOf<CNCMachGroove>(doc);
        ASSERT_EQ(1u, ops.size()) << c.corner << " " << c.finalZ;
        const double a = ops[0]->ptFirstPick.x, b = ops[0]->ptSecondPick.x;
        EXPECT_NEAR(c.low, std::min(a, b), 1e-9) << c.corner << " " << c.finalZ;
        EXPECT_NEAR(c.high, std::max(a, b), 1e-9) << c.corner << " " << c.finalZ;
    }
}

// The blank proposed for a grooving program holds the groove the blade cuts,
// not only the line its reference corner runs along: the cycle moves the
// corner from Z -10 to -16 (or plunges at -10), and the 3 mm blade reaches
// past it towards +Z ("Left") or -Z ("Right"). A single plunge is a groove
// too, not a line without length that gets no blank. The rapids hold
// nothing: the blank starts at the groove, not where the tool comes from.
TEST(NCSimFile, TheProposedBlankHoldsTheGrooveTheBladeCuts)
{
    const struct {
        int corner;
        double finalZ;  // 0: a single plunge
        double startZ, endZ;
    } cases[] = {{0, -16.0, -7.0, -16.0}, {1, -16.0, -10.0, -19.0}, {0, 0.0, -7.0, -10.0}, {1, 0.0, -10.0, -13.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("corner " + std::to_string(c.corner) + ", final Z " + std::to_string(c.finalZ));
        platform::ScopedRecordingMessages messages;
        Document doc;
        auto tool = GroovingTool(3.0);
        tool->nReferenceCorner = c.corner;
        doc.Assign(1, std::move(tool));
        GroovingCycle cycle;
        cycle.finalZ = c.finalZ;
        ASSERT_EQ(1, doc.Read(GroovingCycleFile(cycle)));
        ASSERT_EQ(1, doc.host.blanksProposed);
        const NCBlankProposal& b = doc.host.proposed;
        EXPECT_NEAR(c.startZ, b.startZ, 1e-9);
        EXPECT_NEAR(c.endZ, b.startZ - b.length, 1e-9);
        EXPECT_NEAR(50.0, b.diameter, 1e-9);
    }
}

// The operation a grooving cycle becomes pecks every plunge, the first one
// too, by the cycle's depth of cut, retracts by its retract amount between
// lateral cuts, and takes the recognised groove's ends as its picks; a cycle
// that forms no groove (no depth) is refused and makes no operation.
TEST(NCSimFile, AGroovingCycleIsRecognisedAndPecksByItsDepthOfCut)
{
    struct Case {
        double finalX;
        bool made;
    };
    for (const Case& c : {Case{40.0, true}, Case{50.0, false}}) {
        platform::ScopedRecordingMessages messages;
        Document doc;
        doc.Assign(1, GroovingTool(3.0));
        GroovingCycle cycle;
        cycle.finalX = c.finalX;
        cycle.depthOfCut = 2.0;
        cycle.retract = 0.5;
        ASSERT_EQ(1, doc.Read(GroovingCycleFile(cycle)));
        const auto ops = ItemsOf<CNCMachGroove>(doc);
        ASSERT_EQ(c.made ? 1u : 0u, ops.size()) << c.finalX;
        bool refused = false;
        for (const auto& text : messages->texts())
            refused = refused || text == "The objects selected do not form a valid groove";
        EXPECT_EQ(!c.made, refused) << c.finalX;
        if (!c.made)
            continue;
        const CNCMachGroove& op = *ops[0];
        EXPECT_EQ(op.nGrooveType, CMachGroove::EXTERNAL);
        EXPECT_EQ(op.bPeckingRequired, 1);
        EXPECT_EQ(op.bFirstPlungePecking, 1);
        EXPECT_DOUBLE_EQ(op.dFirstPlungePeckDepth, 2.0);
        EXPECT_DOUBLE_EQ(op.dDepthOfCut, 2.0);
        EXPECT_DOUBLE_EQ(op.dRetractDistance, 0.5);
        EXPECT_DOUBLE_EQ(op.dLateralRetract, 0.5);
        EXPECT_EQ(op.bToolRadiusAtEntryExit, 0);
        EXPECT_EQ(op.nProcess, 0);
        EXPECT_EQ(op.nCuttingMethod, 0);
        // The far side of the insert at the start, the corner at the end.
        EXPECT_NEAR(op.ptFirstPick.x, -7.0, 1e-9);
        EXPECT_NEAR(op.ptSecondPick.x, -16.0, 1e-9);
    }
}

// The grooving passes know the insert: a groove deeper than its edge cuts
// is warned of, and a finish allowance keeps the plunges off the walls and
// the bottom.
TEST(NCSimFile, AGroovingCycleIsCutWithinTheInsertsReachAndTheAllowance)
{
    platform::ScopedRecordingMessages messages;
    Document doc;
    auto tool = GroovingTool(3.0);
    tool->dEffectiveCutLength = 2.0;
    doc.Assign(1, std::move(tool));
    GroovingCycle cycle;
    cycle.finalZ = -20.0;
    cycle.depthOfCut = 5.0;
    cycle.allowance = 0.5;
    ASSERT_EQ(1, doc.Read(GroovingCycleFile(cycle)));
    const auto ops = ItemsOf<CNCMachGroove>(doc);
    ASSERT_EQ(1u, ops.size());
    bool warned = false;
    for (const auto& text : messages->texts())
        warned = warned || text == "Groove depth is more than the maximum possible with this tool";
    EXPECT_TRUE(warned) << ::testing::PrintToString(messages->texts());
    // The insert's corner goes from Z -10 to -20 and the insert reaches 3
    // past it: the groove spans Z -20..-7 down to X 20 (radius); with 0.5
    // left on every side the plunges stay within Z -19.5..-7.5 and reach
    // X 20.5.
    double lowest = 1e9, least = 1e9, most = -1e9;
    for (const auto& m : LinearEnds(ops[0]->GetMainList())) {
        lowest = std::min(lowest, m.second);
        least = std::min(least, m.first);
        most = std::max(most, m.first);
    }
    EXPECT_NEAR(lowest, 20.5, 1e-6);
    EXPECT_NEAR(least, -19.5, 1e-6);
    EXPECT_NEAR(most, -7.5 - 3.0, 1e-6);
}

// A grooving cycle counts the plunges that cut its groove across: one at
// the start wall, one more per plunge step (the cycle's width of cut), the
// last against the far wall, the finish allowance kept off the walls; a
// groove no wider than the insert, or a cycle without a final Z, is one.
// The passes go down to the bottom that often; a groove at most two
// inserts wide is first plunged in its middle.
TEST(NCSimFile, AGroovingCycleCountsItsPlunges)
{
    struct Case {
        double startZ;
        double finalZ;  // 0: no final Z
        double widthOfCut;
        double allowance;
        int plunges;
        int toTheBottom;  // plunges of the passes
    };
    const Case cases[] = {
        {-10.0, -16.0, 3.0, 0.0, 3, 3}, {-10.0, -20.0, 2.5, 0.0, 5, 5}, {-20.0, -10.0, 2.5, 0.0, 5, 5},
        {-10.0, -20.0, 3.0, 0.5, 4, 4}, {-10.0, -13.0, 3.0, 0.0, 2, 3}, {-10.0, -20.6, 2.5, 0.0, 6, 6},
        {-10.0, 0.0, 3.0, 0.0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Z" + std::to_string(c.startZ) + " to Z" + std::to_string(c.finalZ) + " by " +
                     std::to_string(c.widthOfCut));
        platform::ScopedRecordingMessages messages;
        Document doc;
        doc.Assign(1, GroovingTool(3.0));
        GroovingCycle cycle;
        cycle.startZ = c.startZ;
        cycle.finalZ = c.finalZ;
        cycle.widthOfCut = c.widthOfCut;
        cycle.allowance = c.allowance;
        ASSERT_EQ(1, doc.Read(GroovingCycleFile(cycle)));
        const auto ops = ItemsOf<CNCMachGroove>(doc);
        ASSERT_EQ(1u, ops.size());
        EXPECT_EQ(c.plunges, ops[0]->m_nPlungeCount);
        int bottoms = 0;
        for (const auto& m : LinearEnds(ops[0]->GetMainList()))
            bottoms += std::fabs(m.second - (20.0 + c.allowance)) < 1e-6 ? 1 : 0;
        EXPECT_EQ(c.toTheBottom, bottoms) << TraceCLRecords(ops[0]->GetMainList());
    }
}

TEST(NCSimFile, GroovingToolWithoutInsertWidthMakesNoOperation)
{
    platform::ScopedRecordingMessages messages;
    Document doc;
    doc.Assign(1, GroovingTool(0.0));
    RecordFile f;
    f.Header({1});
    f->Value(118, 2, 1.0);
    f.Motion(1, 3, 50.0, -10.0);
    f->Line(211, 4);
    f->Line(355, 4);
    f->Code(301);
    doc.Read(f.Bytes());
    EXPECT_TRUE(ItemsOf<CNCMachGroove>(doc).empty());
}

TEST(NCSimFile, RegeneratingASinglePassKeepsItsTwoLines)
{
    Document doc;
    doc.Assign(1, TurningTool());
    CNCMachSinglePass op;
    op.m_cycleStart = rxyzcoord_record{2.0, 25.0, 0.0};
    op.m_dEndX = 20.0;
    op.m_dEndZ = -30.0;
    CToolpathContext context;
    context.tool = doc.operations.GetTools().front().get();
    context.workSetUp = &doc.setUp;
    context.drawing = &doc.drawing;
    ASSERT_EQ(1, op.GenerateToolpath(context));
    const std::string first = TraceCLRecords(op.GetMainList());
    op.ClearToolpath();
    ASSERT_EQ(1, op.GenerateToolpath(context));
    EXPECT_EQ(2, op.m_MachiningProfile.GetMemberCount());
    EXPECT_EQ(first, TraceCLRecords(op.GetMainList()));
}

TEST(SyntaxStatus, EmptyErrorFileGivesTheCleanSummary)
{
    std::vector<unsigned char> bytes = {0x2C, 0x01, 0, 0, 0x2D, 0x01, 0, 0};
    CSyntaxStatus status;
    ASSERT_TRUE(status.LoadErrorBytes(bytes));
    EXPECT_TRUE(status.Rows().empty());
    EXPECT_EQ("0 error(s) , 0 warning(s)", status.SummaryText());
    EXPECT_EQ(platform::RGB(0, 128, 128), status.SummaryColour());
}

TEST(SyntaxStatus, TheInterpretersOwnKindsSayWhatIsWrong)
{
    const struct {
        int kind;
        const char* begins;
    } kinds[] = {{25, "Repetition count in L is not this control's form"},
                 {26, "Radius(R) too small"},
                 {27, "Centre of the circular motion lies on its start or end point"},
                 {28, "Custom macros are not supported"},
                 {29, "Warning : Coordinate setting after a motion: the simulation ends at this block"},
                 {30, "Warning : End of subprogram in the main program starts it again"}};
    for (const auto& k : kinds) {
        const std::string text = CSyntaxStatus::Describe(k.kind, "W1");
        EXPECT_EQ(0u, text.find(k.begins)) << text;
        EXPECT_EQ(text.size() - 4, text.rfind("(W1)")) << text;
    }
    // The loop of a main program is a warning: its blocks are still simulated.
    EXPECT_TRUE(CSyntaxStatus::IsWarning(30));
    EXPECT_TRUE(CSyntaxStatus::IsWarning(29));
}

TEST(SyntaxStatus, RowsByKindAndDamagedFiles)
{
    tavotest::TempDir dir;
    CRecordWriter w;
    ASSERT_TRUE(w.Create((dir / "Error.sim").string()));
    w.Code(300);
    w.Error(12, 20, "G41");
    w.Error(13, 21, "M98");
    w.Error(14, 77, "X");
    w.Code(301);
    ASSERT_TRUE(w.Close());
    CSyntaxStatus status;
    ASSERT_TRUE(status.LoadErrorFile(dir.path().string()));
    ASSERT_EQ(3u, status.Rows().size());
    EXPECT_EQ(12, status.Rows()[0].line);
    EXPECT_EQ("Diameter offset number must be programmed with Tool radius compensation command  (G41)",
              status.Rows()[0].text);
    EXPECT_EQ(0u, status.Rows()[1].text.find("Program runs away"));
    EXPECT_EQ("Unknown error (X)", status.Rows()[2].text);
    EXPECT_EQ(2, status.m_nErrorCount);
    EXPECT_EQ(1, status.m_nWarningCount);
    EXPECT_EQ(platform::RGB(255, 0, 0), status.SummaryColour());

    // Cut off inside a record: the whole records, and a row saying so.
    auto bytes = tavotest::ReadBytes(dir / "Error.sim");
    bytes.resize(4 + 64 + 10);
    ASSERT_TRUE(status.LoadErrorBytes(bytes));
    ASSERT_EQ(2u, status.Rows().size());
    EXPECT_EQ(1, status.m_nErrorCount);
    EXPECT_EQ(1, status.m_nWarningCount);
    EXPECT_FALSE(status.LoadErrorFile((dir / "missing").string()));
    EXPECT_EQ(-1, status.m_nErrorCount);
}

}  // namespace detail_NCSimFile_test
