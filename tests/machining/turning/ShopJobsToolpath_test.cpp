// Jobs as a shop makes them through the menus (a shaft with a thread relief,
// a tube and a bushing with stepped bores and internal threads, a shaft
// read from a DXF drawing), opened as the program opens them: their
// toolpaths keep each face's own allowance, finish square shoulders square
// and thread into the drawn reliefs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningMotionTrace.h"
#include "common/TestSupport.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"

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
        EXPECT_EQ(job.ReadJobFile(path.string()).status, JobFileResult::OK) << path;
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
