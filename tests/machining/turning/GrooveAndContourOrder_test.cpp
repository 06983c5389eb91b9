// A V groove on a shaft and the shaft's OD contour, in either order: each
// operation works on the stock the one before it leaves, so the groove
// after the contour grooves what the contour's passes left over it, and the
// contour after the groove turns the shaft on both sides of it and leaves
// the groove as it was cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/ContourTurningFixture.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_GrooveAndContourOrder_test {

using turning_test::Points;

// A bar Ø80 turned to Ø76 from Z0 to Z-60; the groove's walls run from 10
// wide at Ø76 (Z-25 to Z-35) to 4 wide at its Ø66 bottom.
const Points kBar{{2, 0, 0}, {2, 40, 0}, {-80, 40, 0}, {-80, 0, 0}};
const Points kPart{{0, 0, 0},   {0, 38, 0},   {-25, 38, 0}, {-28, 33, 0},
                   {-32, 33, 0}, {-35, 38, 0}, {-60, 38, 0}, {-60, 0, 0}};
// A casting with the groove cast to size, Ø80 beside it.
const Points kCasting{{2, 0, 0},    {2, 40, 0},   {-23.8, 40, 0}, {-25, 38, 0},  {-28, 33, 0},
                      {-32, 33, 0}, {-35, 38, 0}, {-36.2, 40, 0}, {-80, 40, 0}, {-80, 0, 0}};
// The same groove cast 1 over size: more than the contour's allowance
// stands in it, which its 80 degree insert cannot reach down the walls.
const Points kCastOverSize{{2, 0, 0},         {2, 40, 0},   {-24.966, 40, 0}, {-28.565, 34, 0},
                           {-31.435, 34, 0}, {-35.034, 40, 0}, {-80, 40, 0}, {-80, 0, 0}};
constexpr double kAllowance = 0.5;

// The part's radius at z over its outside (Z0 to Z-60).
double PartRadiusAt(double z)
{
    for (std::size_t i = 1; i + 2 < kPart.size(); ++i) {
        const rxyzcoord_record& a = kPart[i];
        const rxyzcoord_record& b = kPart[i + 1];
        if (z <= a.x && z >= b.x && a.x > b.x)
            return a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x);
    }
    return 0.0;
}

// The stock's largest radius at z: where its outline crosses the line
// across the axis there.
double StockRadiusAt(const CContour& stock, double z)
{
    double r = 0.0;
    for (const auto& member : stock.GetMemberList().Entities()) {
        rxyzcoord_record a{}, b{};
        member->GetStartPoint(a);
        member->GetEndPoint(b);
        if ((a.x - z) * (b.x - z) > 0.0 || std::fabs(a.x - b.x) < 1e-9)
            continue;
        r = std::max(r, a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x));
    }
    return r;
}

struct Order {
    const char* name;
    bool grooveFirst;
    // The contour roughs and finishes, or roughs alone and leaves its
    // allowance on the shaft beside the groove.
    bool finishing;
    const Points* stock;
    // The contour is refused saying this; none: every operation is made.
    const char* refusal = nullptr;
};

const Order kOrders[] = {
    {"ContourThenGroove", false, true, &kBar},
    {"ContourRoughingThenGroove", false, false, &kBar},
    {"GrooveThenContour", true, true, &kBar},
    {"GrooveThenContourRoughing", true, false, &kBar},
    {"ContourOverACastGroove", false, true, &kCasting},
    // Its levels over the groove's bottom were taken again and again and
    // the run never ended; the insert that cannot reach the groove's stock
    // is refused, saying so.
    {"ContourOverAGrooveCastOverSize", false, true, &kCastOverSize, "cannot follow the profile"},
};

class GrooveAndContourOrder : public ::testing::TestWithParam<Order> {
protected:
    void SetUp() override
    {
        RegisterJobClasses();
        saved_ = GetGeometryTolerance();
        SetGeometryTolerance(0.001);
        turning_test::AppendBlankAndPart(job_.Drawing(), *GetParam().stock, kPart);
        CWorkSetUp& setUp = job_.WorkSetUp();
        setUp.m_nProgramMode = 1;
        setUp.m_dClearanceOd = 100.0;
        setUp.m_dClearanceId = 4.0;
        setUp.m_dClearanceZ = 5.0;
        setUp.SetCurrentToolPosition(100.0, 100.0, 0.0);
        AddTool(turning_test::ExternalTool(0.4, 1), 1);
        auto blade = std::make_unique<CToolExtGroove>();
        blade->strToolId = "Grooving blade";
        blade->dToolTipWidth = 3.0;
        blade->dToolNoseRadius = 0.2;
        blade->dEffectiveCutLength = 20.0;
        blade->nReferenceCorner = 0;
        AddTool(std::move(blade), 3);
    }
    void TearDown() override { SetGeometryTolerance(saved_); }

    void AddTool(std::unique_ptr<CToolData> tool, int number)
    {
        tool->nToolNumber = number;
        tool->nLengthOffset = number;
        tool->nTurretPosition = 1;
        tool->dToolChangeX = 200.0;
        tool->dToolChangeZ = 100.0;
        job_.Operations().SetNextToolNumber(number);
        job_.Operations().AddTool(tool.release());
    }

    // As the dialog proposes it: 0.5 left on every face, 3 deep, the
    // insert's edges kept out of the part, feeding back along the contour
    // at the end of each cut.
    std::unique_ptr<CMachiningData> Contour(bool finishing) const
    {
        auto op = std::make_unique<CMachContourZeza>();
        turning_test::SetUpOperation(*op, CMachContourZeza::CONTOUR_TURN, {0, 38, 0}, {-60, 38, 0});
        op->SetName("OD contour");
        op->m_nProcess = finishing ? 5 : 0;
        op->m_dFinishAllowanceX = op->m_dFinishAllowanceZ = kAllowance;
        op->m_dDepthOfCut = 3.0;
        op->m_nCuttingEdgeGougeCheck = 1;
        op->m_nTrailingEdgeGougeCheck = 1;
        op->m_nEndOfCutMotion = 0;
        op->m_nContouringCutInRoughing = 0;
        op->AssignToolNumber(1);
        return op;
    }

    std::unique_ptr<CMachiningData> Groove() const
    {
        auto op = std::make_unique<CMachGroove>();
        op->SetName("V groove");
        op->m_nPickedObjectId = 7;
        op->nGrooveType = CMachGroove::EXTERNAL;
        op->ptFirstPick = {-25, 38, 0};
        op->ptSecondPick = {-35, 38, 0};
        op->dSafeApproach = 1.0;
        op->dRoughFeed = 0.08;
        op->dFinishFeed = 0.05;
        op->dRoughCuttingSpeed = 100.0;
        op->dFinishCuttingSpeed = 120.0;
        op->dWidthOfCut = 0.8;
        op->dDepthOfCut = 1.5;
        op->dRetractDistance = 0.5;
        op->dLateralRetract = 0.3;
        op->dFinishAllowance = 0.2;
        op->nCuttingMethod = 0;
        op->nProcess = 5;
        op->nStartLocation = 0;
        op->dCornerFeedFactor = 0.5;
        op->AssignToolNumber(3);
        return op;
    }

    CJob job_;

private:
    double saved_ = 0.0;
};

}  // namespace detail_GrooveAndContourOrder_test

using detail_GrooveAndContourOrder_test::GrooveAndContourOrder;

// After the groove the contour could not determine its raw material (error
// 1010, or levels that never ended over the groove's bottom): its levels met
// the groove's walls as stock and profile at once. Each operation now
// machines the stock left to it, and the part ends with the groove at size
// and the shaft beside it at size or at the contour's allowance.
TEST_P(GrooveAndContourOrder, EachOperationMachinesTheStockLeftAndThePartEndsAtSize)
{
    namespace d = detail_GrooveAndContourOrder_test;
    const d::Order& order = GetParam();
    platform::ScopedRecordingMessages messages;
    COperationList& list = job_.Operations();
    const bool casting = order.stock != &d::kBar;
    if (!casting && order.grooveFirst)
        list.InsertOperation(Groove(), COperationList::APPEND);
    list.InsertOperation(Contour(order.finishing), COperationList::APPEND);
    if (!casting && !order.grooveFirst)
        list.InsertOperation(Groove(), COperationList::APPEND);
    const RegenerationResult result = job_.RegenerateFrom(list.GetFirstOperation()->GetId());
    if (order.refusal != nullptr) {
        EXPECT_FALSE(result.ok);
        ASSERT_EQ(messages->texts().size(), 1u) << ::testing::PrintToString(messages->texts());
        EXPECT_NE(messages->texts()[0].find(order.refusal), std::string::npos) << messages->texts()[0];
        return;
    }
    ASSERT_TRUE(result.ok) << ::testing::PrintToString(messages->texts());
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    for (const auto& item : list.GetSequence()) {
        const auto* op = dynamic_cast<const CMachiningData*>(item.get());
        ASSERT_NE(op, nullptr);
        EXPECT_GT(op->GetMainList().GetCount(), 0u) << op->GetName() << " has no toolpath";
        // A groove cut to size before the contour is no material the
        // contour leaves, and one left to the groove after it ("Omit
        // undercuts ?" on) is left on purpose: neither is said.
        EXPECT_EQ(op->GetGenerationWarning(), "") << op->GetName();
    }
    const CContour* stock = job_.StockBefore(COperationList::APPEND);
    ASSERT_NE(stock, nullptr);
    for (double z = -0.5; z > -59.6; z -= 0.25) {
        const bool inGroove = z < -25.0 && z > -35.0;
        const bool nearWall = std::fabs(z + 25.0) < 0.6 || std::fabs(z + 35.0) < 0.6;
        if (nearWall && !order.finishing)
            continue;
        const double expected = d::PartRadiusAt(z) + (inGroove || order.finishing ? 0.0 : d::kAllowance);
        EXPECT_NEAR(d::StockRadiusAt(*stock, z), expected, 0.01) << "at Z" << z;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, GrooveAndContourOrder, ::testing::ValuesIn(detail_GrooveAndContourOrder_test::kOrders),
                         [](const ::testing::TestParamInfo<detail_GrooveAndContourOrder_test::Order>& info) {
                             return std::string(info.param.name);
                         });
