// Jobs as a shop makes them through the menus (a shaft with a thread relief,
// a tube and a bushing with stepped bores and internal threads, a shaft
// read from a DXF drawing), opened as the program opens them: their
// toolpaths keep each face's own allowance, finish square shoulders square
// and thread into the drawn reliefs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningMotionTrace.h"
#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "job/CJob.h"
#include "job/NCProgramPipeline.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace detail_ShopJobsToolpath {

using namespace turning_test;

// A job file of the shop read into a job of its own: every operation has
// its toolpath as the program made it when the file was opened.
struct ShopJob {
    platform::ScopedRecordingMessages messages;
    CJob job;

    explicit ShopJob(const std::string& name)
    {
        RegisterJobClasses();
        const auto path = tavotest::DataDir() / "machining" / "shopjobs" / (name + ".tav");
        const JobFileResult read = job.ReadJobFile(path.string());
        EXPECT_EQ(read.status, JobFileResult::OK) << path;
    }

    template <class Operation>
    Operation* Find(const std::string& operationName)
    {
        COperationList& list = job.Operations();
        for (CMachiningBase* item = list.GetFirstOperation(); item != nullptr; item = list.GetNextOperation(item))
            if (auto* op = dynamic_cast<Operation*>(item); op != nullptr && op->GetName() == operationName)
                return op;
        ADD_FAILURE() << "no operation " << operationName;
        return nullptr;
    }
};

// The job's NC program through the shipped post-processor, without its
// block numbers: one NC block a line.
std::string ProgramOf(CJob& job)
{
    NCGenerationOptions options;
    options.numbering.programNumber = "1234";
    options.numbering.firstBlock = 10;
    options.numbering.blockIncrement = 10;
    options.numbering.firstSubprogram = 1;
    options.numbering.subprogramIncrement = 1;
    options.postProcessorFile = (tavotest::BinDir() / "gpost" / "FanucLathe.gpt").string();
    const std::string text = GenerateNCProgram(job, options).programText;
    std::string blocks;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line[0] == 'N' && line.find(' ') != std::string::npos)
            line = line.substr(line.find(' ') + 1);
        blocks += line + "\n";
        at = end + 1;
    }
    return blocks;
}

}  // namespace detail_ShopJobsToolpath

using namespace detail_ShopJobsToolpath;

TEST(ShopJobsToolpath, EachFaceKeepsItsOwnAllowance)
{
    // The areas detected as step and pocket (a relief, a circlip groove and
    // a thread relief in the way) kept the larger allowance on every face:
    // the walls of the Z0.1 shaft stood 0.5 off, the bores' steps 0.3 off
    // for Z0.2.
    using toolpath_oracle::KeptFace;
    struct Row {
        const char* job;
        const char* operation;
        std::vector<KeptFace> faces;
    };
    const Row rows[] = {
        {"shaft", "Contour turn",
         {{0, -85, 1, 15.6, 19.5}, {0, -25, 1, 10.6, 14.5}, {1, 15, 1, -80, -30}, {1, 20, 1, -87.5, -86}}},
        {"tube", "Bore contour", {{0, -45, 1, 10.3, 11.4}, {1, 12, -1, -43, -36}, {1, 14.2, -1, -14, -3}}},
        {"bushing", "Bore contour", {{0, -10, 1, 17.6, 19.5}, {0, -32, 1, 15.4, 16.9}, {1, 15, -1, -48, -34}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.job) + ", " + row.operation);
        ShopJob shop(row.job);
        auto* op = shop.Find<CMachContourZeza>(row.operation);
        ASSERT_NE(op, nullptr);
        ASSERT_GT(op->GetMainList().GetCount(), 0u);
        for (const KeptFace& face : row.faces)
            toolpath_oracle::ExpectTheFaceKeeps(op->GetMainList(), face,
                                                face.axis == 0 ? op->m_dFinishAllowanceZ : op->m_dFinishAllowanceX);
    }
}

TEST(ShopJobsToolpath, SquareShouldersAreFinishedSquare)
{
    // The finishing pass came up each shoulder leaning by the clearance the
    // insert's cutting edge was given beyond its own (X30. Z-84.956 to
    // X40. Z-85.): the drawn shoulder is square, and the edge clears it.
    struct Row {
        const char* job;
        const char* operation;
        double z;  // where the shoulder stands
    };
    const Row rows[] = {{"shaft", "Contour turn", -85},
                        {"shaft", "Contour turn", -25},
                        {"dxf-shaft", "Contour turn", -30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.job) + ", shoulder at Z" + std::to_string(row.z));
        ShopJob shop(row.job);
        auto* op = shop.Find<CMachContourZeza>(row.operation);
        ASSERT_NE(op, nullptr);
        const std::vector<Motion> motions = Motions(op->GetMainList(), {50, 40, 0});
        // The feeds that climb onto the shoulder's line: each comes up along it.
        int climbs = 0;
        for (std::size_t i = 1; i < motions.size(); ++i) {
            const Motion& m = motions[i];
            const Motion& from = motions[i - 1];
            if (m.type != CL_LINEAR || std::fabs(m.x - row.z) > 1e-3 || !(m.y > from.y + 1.0))
                continue;
            ++climbs;
            EXPECT_NEAR(from.x, row.z, 1e-3) << "the shoulder is finished from Z" << from.x << " R" << from.y
                                             << " to Z" << m.x << " R" << m.y;
        }
        EXPECT_GT(climbs, 0) << "no feed comes up the shoulder";
    }
}

TEST(ShopJobsToolpath, ThreadsRunUpInFrontAndRunOutIntoTheirReliefs)
{
    // The bolt is cut towards the chuck from three pitches in front of its
    // face into the relief behind it; the nuts from their relief at the
    // bore's bottom out past the face.
    struct Row {
        const char* job;
        double entry, exit;
        double from, to;  // the Z the thread motions run from and to
    };
    const Row rows[] = {{"shaft", 4.5, 1.2, 3.5, -23.2}, {"tube", 2.0, 4.5, -18.0, 3.5}, {"bushing", 2.0, 4.5, -30.0, -5.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.job);
        ShopJob shop(row.job);
        auto* thread = shop.Find<CMachThread>(std::string(row.job) == "shaft" ? "External thread" : "Internal thread");
        ASSERT_NE(thread, nullptr);
        thread->dEntryDistance = row.entry;
        thread->dExitDistance = row.exit;
        ASSERT_TRUE(shop.job.RegenerateFrom(thread->GetId()).ok)
            << (shop.messages->shown().empty() ? "" : shop.messages->shown().back().text);
        const std::vector<Motion> motions = Motions(thread->GetMainList());
        // Every pass runs out to the same Z; entering along the flank, the
        // last and deepest starts at the run-up's end.
        int passes = 0;
        double lastFrom = 0.0;
        for (std::size_t i = 1; i < motions.size(); ++i) {
            if (motions[i].type != CL_THREAD_MOTION)
                continue;
            ++passes;
            lastFrom = motions[i - 1].x;
            EXPECT_NEAR(motions[i].x, row.to, 1e-3);
        }
        ASSERT_GT(passes, 0);
        EXPECT_NEAR(lastFrom, row.from, 1e-3);
    }
}

TEST(ShopJobsToolpath, ARunOutTheReliefCannotTakeIsRefusedWithWhatFits)
{
    // The form of the thread tool is 3 deep at 60 degrees: 1.7 to either
    // side of its tip at the top. Carried 2.0 into the shaft's 3 mm relief
    // it meets the collar at Z-25; the refusal spoke of the thread's end at
    // Z-22 and asked for the relief that is drawn, and the dialog put the
    // user on the entry distance whichever end was at fault.
    struct Row {
        const char* job;
        double entry, exit;
        int refusal;
        const char* says;
    };
    const Row rows[] = {
        {"shaft", 4.5, 2.0, 46162, "the run-out takes the tool's thread form into it at Z-25.000 X22.713, beyond the "
                                   "thread's end at Z-22.000. An exit distance of 2.0 does not fit there, one of at "
                                   "most 1.2 does"},
        {"tube", 4.0, 4.5, 46161, "the run-up takes the tool's thread form into it at Z-20.000 X28.102, in front of the "
                                  "thread's start at Z-16.000. An entry distance of 4.0 does not fit there, one of at "
                                  "most 2.2 does"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.job);
        ShopJob shop(row.job);
        auto* thread = shop.Find<CMachThread>(std::string(row.job) == "shaft" ? "External thread" : "Internal thread");
        ASSERT_NE(thread, nullptr);
        // As the operation dialog tries the values before it takes them.
        std::unique_ptr<CMachiningData> copy = CopyOperation(*thread);
        auto* tried = dynamic_cast<CMachThread*>(copy.get());
        ASSERT_NE(tried, nullptr);
        tried->dEntryDistance = row.entry;
        tried->dExitDistance = row.exit;
        OperationCommitState state;
        state.operations = &shop.job.Operations();
        state.workSetUp = &shop.job.WorkSetUp();
        state.drawing = &shop.job.Drawing();
        state.insertPositionId = thread->GetId();
        state.modifyOperation = 1;
        state.modifiedOperationId = thread->GetId();
        state.modifyMode = 2;
        CToolData* tool = shop.job.Operations().GetToolOfOperation(thread->GetId(), thread);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(TryOperation(state, *tried, *tool), row.refusal);
        ASSERT_FALSE(shop.messages->shown().empty());
        EXPECT_NE(shop.messages->shown().back().text.find(row.says), std::string::npos)
            << shop.messages->shown().back().text;
    }
}

TEST(ShopJobsToolpath, TheProgramsKeepEachFacesAllowanceAndFinishShouldersSquare)
{
    // The blocks the shop's programs had (a wall's allowance of 0.5 and 0.3
    // where 0.1 and 0.2 were asked, shoulders finished out of square) and
    // the ones they have now.
    struct Row {
        const char* job;
        std::vector<std::string> present, absent;
    };
    const Row rows[] = {
        {"shaft",
         {"X38. Z-84.9\n", "X26. Z-24.9\n", "X30. Z-85.\nX40.\n", "X19.21 Z-25.\nX30.\n"},
         {"X38. Z-84.498\n", "X26. Z-24.489\n", "X30. Z-84.956\n", "X19.222 Z-24.953\n"}},
        // (The bore's first feed carries the feed rate: the bore bar no
        // longer feeds to the bore's end through the wall before it.)
        {"tube", {"X23. Z-44.8 F0.2\n"}, {"X23. Z-44.69\n"}},
        {"bushing", {"X32. Z-31.8\n", "X38. Z-9.8\n"}, {"X32. Z-31.695\n", "X38. Z-9.688\n"}},
        {"dxf-shaft", {"X30. Z-30.\nX46.\n"}, {"X30. Z-29.93\n"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.job);
        ShopJob shop(row.job);
        const std::string program = ProgramOf(shop.job);
        for (const std::string& block : row.present)
            EXPECT_NE(program.find(block), std::string::npos) << "no " << block << program;
        for (const std::string& block : row.absent)
            EXPECT_EQ(program.find(block), std::string::npos) << block;
    }
}

namespace detail_ShopJobsToolpath {

// The part's material as a polygon (the part contour's line ends, closed).
std::vector<rxyzcoord_record> PartPolygon(CJob& job)
{
    std::vector<rxyzcoord_record> points;
    for (const auto& e : job.Drawing().Entities())
        if (e != nullptr && !e->IsDeleted() && e->GetType() == ENTITY_CONTOUR &&
            e->GetLayerId() == CEntityList::LAYER_PART) {
            const auto& members = static_cast<const CContour&>(*e).GetMemberList().Entities();
            rxyzcoord_record p{};
            for (const auto& m : members) {
                m->GetStartPoint(p);
                points.push_back(p);
            }
            if (!members.empty()) {
                members.back()->GetEndPoint(p);
                points.push_back(p);
            }
            break;
        }
    return points;
}

// How deep p lies inside the polygon: its distance to the nearest edge when
// inside, 0 outside.
double DepthInside(const std::vector<rxyzcoord_record>& polygon, const rxyzcoord_record& p)
{
    bool inside = false;
    double nearest = 1e9;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const rxyzcoord_record& a = polygon[i];
        const rxyzcoord_record& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return inside ? nearest : 0.0;
}

// The tool's whole outline (blade and holder) as points 0.05 apart on its
// lines and ends of its arcs, relative to the point the NC program moves.
std::vector<rxyzcoord_record> OutlinePoints(CToolData& tool)
{
    tool.GetOutline().DeleteAll();
    tool.BuildOutline();
    std::vector<rxyzcoord_record> points;
    for (const auto& e : tool.GetOutline().Entities()) {
        rxyzcoord_record a{}, b{};
        e->GetStartPoint(a);
        e->GetEndPoint(b);
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 0.05));
        for (int k = 0; k <= steps; ++k) {
            const double t = e->GetType() == ENTITY_LINE ? static_cast<double>(k) / steps : (k == 0 ? 0.0 : 1.0);
            points.push_back({a.x + t * (b.x - a.x) - tool.dTipX, a.y + t * (b.y - a.y) - tool.dTipY, 0.0});
        }
    }
    return points;
}

}  // namespace detail_ShopJobsToolpath

TEST(ShopJobsToolpath, GroovingBladesAndTheirHoldersStayOutOfThePart)
{
    // The parting blade (3 wide, its holder 26 above its edge towards the
    // part) parts the shaft off beside its Ø40 collar, the end face at Z-88;
    // the internal blade (2 wide, its reference the corner towards the
    // chuck) cuts the tube's thread relief Z-20..-16 and circlip groove
    // Z-34.5..-32, roughing alone as the shop saved them and with a
    // finishing pass after an allowance. Everything the tool's outline
    // passes over lies outside the part, and its cutting edge comes to both
    // walls of the cut: a blade placed from its other corner would cut a
    // width into the part or leave one standing.
    struct Row {
        const char* job;
        const char* operation;
        int process;  // -1: as saved
        double allowance;
        double fromZ, toZ;  // the span the cutting edge sweeps
    };
    const Row rows[] = {{"shaft", "External groove", -1, 0.0, -25.0, -22.0},
                        {"shaft", "Parting", -1, 0.0, -91.0, -88.0},
                        {"tube", "Thread relief", -1, 0.0, -20.0, -16.0},
                        {"tube", "Circlip groove", -1, 0.0, -34.5, -32.0},
                        {"tube", "Circlip groove", 5, 0.1, -34.5, -32.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.job) + ", " + row.operation + ", process " + std::to_string(row.process));
        ShopJob shop(row.job);
        CMachiningData* op = shop.Find<CMachiningData>(row.operation);
        ASSERT_NE(op, nullptr);
        if (row.process >= 0) {
            auto* groove = dynamic_cast<CMachGroove*>(op);
            ASSERT_NE(groove, nullptr);
            groove->nProcess = row.process;
            groove->dFinishAllowance = row.allowance;
            ASSERT_TRUE(shop.job.RegenerateFrom(op->GetId()).ok);
        }
        CToolData* tool = shop.job.Operations().GetToolOfOperation(op->GetId(), op);
        ASSERT_NE(tool, nullptr);
        const double width = tool->GetTipWidth();
        const std::vector<rxyzcoord_record> outline = OutlinePoints(*tool);
        const std::vector<rxyzcoord_record> part = PartPolygon(shop.job);
        ASSERT_GT(part.size(), 3u);
        const std::vector<Motion> motions = Motions(op->GetMainList());
        double deepest = 0.0;
        rxyzcoord_record where{};
        double low = 1e9, high = -1e9;
        // The first motion comes from the tool change: its end is where
        // the sweep starts.
        const Motion* from = nullptr;
        for (const Motion& to : motions) {
            if (to.type != CL_LINEAR && to.type != CL_RAPID)
                continue;
            if (from == nullptr)
                from = &to;
            const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from->x, to.y - from->y) / 0.1));
            for (int k = 0; k <= steps; ++k) {
                const double t = static_cast<double>(k) / steps;
                const rxyzcoord_record at{from->x + t * (to.x - from->x), from->y + t * (to.y - from->y), 0.0};
                for (const rxyzcoord_record& q : outline) {
                    const rxyzcoord_record p{at.x + q.x, at.y + q.y, 0.0};
                    const double depth = DepthInside(part, p);
                    if (depth > deepest) {
                        deepest = depth;
                        where = p;
                    }
                }
            }
            if (to.type == CL_LINEAR) {
                for (const rxyzcoord_record& q : outline)
                    if (std::fabs(q.y) <= tool->NoseRadius() + 1e-9 && std::fabs(q.x) <= width + 1e-9) {
                        low = std::min(low, to.x + q.x);
                        high = std::max(high, to.x + q.x);
                    }
            }
            from = &to;
        }
        EXPECT_LT(deepest, 0.01) << "the tool is " << deepest << " inside the part at Z" << where.x << " R"
                                 << where.y;
        EXPECT_NEAR(low, row.fromZ, 1e-3);
        EXPECT_NEAR(high, row.toZ, 1e-3);
    }
}
