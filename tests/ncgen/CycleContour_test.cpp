// Contour cycles: the finishing contour that the operation hands in is
// written after the cycle block (or as a subprogram), numbered between the
// cycle block and the blocks after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "ncgen/GeneratorFixture.h"
#include "ncgen/generator/CycleContourSource.h"
#include "platform/base/StringTable.h"

namespace ncgentest {

namespace gpt = ncgen::gpt;

namespace detail_CycleContour_test {

// A plain turning operation written as a cycle: lead-in, one pass, lead-out.
class PlainTurn : public JobOperation {
public:
    PlainTurn() : JobOperation(1, "Plain turn") {}
    int GetOperationType() const override { return 20171; }
    void Build() {
        Rapid(5.0, 30.0);
        AddToolChange(0.2, 0.0, 0);  // tool number 0: no flagged tool change
        Rapid(2.0, 22.0);
        Feed(-30.0, 22.0);
        AddEndOfPass();
        Rapid(5.0, 40.0);
    }
    void GetSpindleSpeeds(double& first, double& second) const override {
        first = 1200.0;
        second = 0.0;
    }
};

// Hands a fixed contour of straight feeds and counts the calls.
class HandedContour : public ncgen::CCycleContourSource {
public:
    int GetCycleContour(CMachiningData&, int option, CCLRecordList& contour) override {
        ++calls;
        lastOption = option;
        for (const auto& p : points) {
            auto r = std::make_unique<CCLLinear>();
            r->SetEndPoint(p.first, p.second, 0.0, CL_ABSOLUTE);
            contour.Append(std::move(r));
        }
        return points.empty() ? 0 : 1;
    }
    std::vector<std::pair<double, double>> points{{2.0, 10.0}, {-10.0, 10.0}, {-20.0, 15.0}};
    int calls = 0;
    int lastOption = -1;
};

void MachineWithPlainTurnCycle(GeneratorJob& job, int placement) {
    ncgen::PostData& p = job.post.m_post;
    const int set = gpt::kSetPlainTurn;
    p.PutCycleI16(set, 0, 0);  // cycle mode 0: the machine has the cycle
    p.PutCycleI16(set, 1012, static_cast<std::int16_t>(placement));
    p.PutCycleI16(set, 1014, 7);
    p.PutCycleText(set, 2050, gpt::kTemplateSize,
                   "<#BLOCK_NUM> G71 P<#CONTOUR_START_BLOCK_NUM> Q<#CONTOUR_END_BLOCK_NUM> <#SPINDLE_SPEED>");
    p.PutCycleText(set, 4098, gpt::kTemplateSize, "<#BLOCK_NUM> G70");
    p.PutCycleText(set, 1026, gpt::kTemplateSize, "");
    p.PutCycleText(set, 3074, gpt::kTemplateSize, "");
    // The speed word is first written by the cycle block: a modal word.
    p.SetTemplate(gpt::kTplSpindleSpeed, "M03");
    p.SetTemplate(gpt::kTplCycleLinear, "<#BLOCK_NUM> <#LINEAR_MOTION_CODE> <#X_COORD> <#Z_COORD>");
}

// A job of one plain turning operation on that machine, its contour handed
// in by the test.
struct CycleJob {
    explicit CycleJob(int placement) {
        MachineWithPlainTurnCycle(job, placement);
        auto op = std::make_unique<PlainTurn>();
        op->Build();
        operation = op.get();
        job.list.InsertOperation(std::move(op), COperationList::APPEND);
        job.generator.SetCycleContourSource(&contour);
    }
    GeneratorJob job;
    HandedContour contour;
    PlainTurn* operation = nullptr;
};

}  // namespace detail_CycleContour_test

using namespace detail_CycleContour_test;

TEST(CycleContour, InlineContourIsNumberedBetweenTheCycleAndTheBlocksAfterIt) {
    CycleJob setUp(1);
    GeneratorJob& job = setUp.job;
    HandedContour& contour = setUp.contour;
    ASSERT_EQ(job.Run(), 1) << (job.messages.texts().empty() ? "" : job.messages.texts().front());
    EXPECT_EQ(contour.calls, 1);
    EXPECT_EQ(contour.lastOption, 7);
    const std::string program = job.Read("shaft.NC");
    const auto cycle = program.find(" G71 ");
    ASSERT_NE(cycle, std::string::npos) << program;
    // The cycle names the contour's first and last block, which follow it.
    const std::string cycleLine = program.substr(program.rfind('\n', cycle) + 1,
                                                 program.find('\r', cycle) - program.rfind('\n', cycle) - 1);
    const int n = std::stoi(cycleLine.substr(1));
    EXPECT_NE(cycleLine.find("PN" + std::to_string(n + 10) + " QN" + std::to_string(n + 30)), std::string::npos)
        << program;
    // The dry run that found the numbers left the modal state as it was:
    // the speed word, new in this block, is still printed.
    EXPECT_NE(cycleLine.find("S1200"), std::string::npos) << program;
    for (int k : {10, 20, 30})
        EXPECT_NE(program.find("N" + std::to_string(n + k) + " "), std::string::npos) << program;
    EXPECT_NE(program.find("N" + std::to_string(n + 40) + " G70"), std::string::npos) << program;
    // Each copied contour line ends the block once.
    EXPECT_EQ(program.find("\r\n\r\n"), std::string::npos) << program;
    EXPECT_EQ(program.find("\r\r"), std::string::npos) << program;
}

TEST(CycleContour, SubprogramPlacementWritesTheContourAsABody) {
    CycleJob setUp(0);
    GeneratorJob& job = setUp.job;
    ASSERT_EQ(job.Run(), 1);
    const std::string program = job.Read("shaft.NC");
    EXPECT_NE(program.find(" G71 "), std::string::npos) << program;
    EXPECT_EQ(program.find("X20 Z-10"), std::string::npos) << program;
    const std::string body = job.Read("shaft.1");
    EXPECT_NE(body.find("O0100"), std::string::npos) << body;
    EXPECT_NE(body.find("X20 Z-10"), std::string::npos) << body;
}

TEST(CycleContour, AnInlineContourFileThatCannotBeMadeStops) {
    CycleJob setUp(1);
    GeneratorJob& job = setUp.job;
    // A folder in the way of the work file.
    std::filesystem::create_directory(job.dir.path() / "tempCycle.txt");
    EXPECT_EQ(job.Run(), ncgen::CNCProgramGenerator::STOP);
    ASSERT_NE(job.messages.last(), nullptr);
    const std::string text = platform::LoadString(40717);
    EXPECT_EQ(job.messages.last()->text.substr(0, text.size()), text);
}

TEST(CycleContour, DoNotOutputAsCycleWritesTheToolpath) {
    CycleJob setUp(1);
    GeneratorJob& job = setUp.job;
    setUp.operation->m_nWordF = 1;
    ASSERT_EQ(job.Run(), 1);
    const std::string program = job.Read("shaft.NC");
    EXPECT_EQ(program.find(" G71 "), std::string::npos) << program;
    EXPECT_NE(program.find("X44 Z-30"), std::string::npos) << program;
    EXPECT_EQ(setUp.contour.calls, 0);
}

TEST(CycleContour, ThreadingHandsItsValuesToThePostProcessor) {
    GeneratorJob job;
    auto thread = std::make_unique<CMachThread>();
    thread->AssignToolNumber(1);
    thread->dThreadPitch = 1.75;
    thread->nCuttingPasses = 6;
    job.list.InsertOperation(std::move(thread), COperationList::APPEND);
    ASSERT_EQ(job.Run(), 1);
    double pitch = 0.0;
    job.post.GetSysVarValue(52079, pitch);
    EXPECT_DOUBLE_EQ(pitch, 1.75);
    int passes = 0;
    job.post.GetSysVarInteger(52226, passes);
    EXPECT_EQ(passes, 6);
}

TEST(CycleContour, TheTurningOperationHandsItsFinishingPass) {
    CMachSinglePass op;
    op.AddToolChange(0.3, 0.0, 0);
    op.AddRapidMotion(2.0, 30.0, 0.0, 0);
    op.AddLinearMotion(2.0, 10.0, 0.0, 0);  // roughing pass
    op.AddEndOfPass();
    op.AddToolChange(0.1, 0.0, 0);
    static_cast<CCLToolChange*>(op.GetMainList().GetTail())->SetPassKind(1);
    op.AddRapidMotion(2.0, 12.0, 0.0, 0);
    op.AddLinearMotion(-10.0, 12.0, 0.0, 0);
    op.AddCircularMotion(-15.0, 17.0, -10.0, 17.0, 0, 0, 1);
    op.AddEndOfPass();
    op.AddRapidMotion(5.0, 40.0, 0.0, 0);
    CCLRecordList contour;
    ASSERT_EQ(ncgen::TurningCycleContours().GetCycleContour(op, 0, contour), 1);
    // It starts where the finishing pass starts to feed, so that its first
    // block moves across the axis only.
    ASSERT_EQ(contour.GetCount(), 3u);
    EXPECT_EQ(contour.GetAt(0)->GetType(), CL_LINEAR);
    EXPECT_DOUBLE_EQ(contour.GetAt(0)->GetStoredPoint().x, 2.0);
    EXPECT_DOUBLE_EQ(contour.GetAt(0)->GetStoredPoint().y, 12.0);
    EXPECT_EQ(contour.GetAt(1)->GetType(), CL_LINEAR);
    EXPECT_DOUBLE_EQ(contour.GetAt(1)->GetStoredPoint().x, -10.0);
    EXPECT_EQ(contour.GetAt(2)->GetType(), CL_CIRCULAR);
    EXPECT_DOUBLE_EQ(static_cast<const CCLCircular*>(contour.GetAt(2))->GetCentre().x, -10.0);
    // An operation of another family hands nothing.
    JobOperation other(1, "Other");
    other.Feed(1.0, 1.0);
    CCLRecordList none;
    EXPECT_EQ(ncgen::TurningCycleContours().GetCycleContour(other, 0, none), 0);
    EXPECT_TRUE(none.IsEmpty());
}

}  // namespace ncgentest
