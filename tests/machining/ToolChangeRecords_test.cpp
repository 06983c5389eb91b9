// Tool change motions against the work set-up: the records and their end
// points.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLRapid.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/ToolChangeRecords.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_toolChangeRecordsTest {
// Marks a coordinate that a record leaves unset; such a coordinate keeps the value of the position
// before the motion.
constexpr double U = kUndefinedCoordinate;

// One expected record: its type, its stored end point (or the function of
// a miscellaneous function) and the position it leaves the tool at.
struct Expected {
    // For CL_MISC_FUNCTION only the function and the reached position are compared; for motions
    // the stored point is compared and the function is ignored.
    int type;
    rxyzcoord_record stored;
    int function;
    rxyzcoord_record reached;
};

// Owns its tool, so a Case can be moved but not copied.
struct Case {
    const char* what;
    std::unique_ptr<CToolData> tool;
    rxyzcoord_record current;
    std::vector<Expected> records;
};

// Builds a tool that is told to go to the tool change. Turret 0 is the front one and 1 the rear
// one. The rotation takes effect only if the class is an external turning tool; for others the
// cast gives null and the value is dropped.
std::unique_ptr<CToolData> Tool(int code, int turret = 1, double rotation = 0.0)
{
    std::unique_ptr<CToolData> tool = CreateToolOfClass(code);
    tool->bGoToToolChange = 1;
    tool->nTurretPosition = turret;
    if (auto* ext = dynamic_cast<CToolExtZeza*>(tool.get()))
        ext->dRotationAngle = rotation;
    return tool;
}

// Sets the go-to-tool-change flag on the base tool and leaves the form's own flag as constructed,
// so the form tool case passes only if the base tool's flag decides.
std::unique_ptr<CToolData> FormTool(int baseClass)
{
    auto form = std::make_unique<CToolForm>();
    // The class has to be set before CreateBaseTool, which takes no argument, and the base tool is
    // dereferenced right after it.
    form->lFormToolClass = baseClass;
    form->CreateBaseTool();
    form->GetBaseTool()->bGoToToolChange = 1;
    return form;
}

void ExpectPoint(const rxyzcoord_record& p, const rxyzcoord_record& q, const char* what)
{
    EXPECT_DOUBLE_EQ(p.x, q.x) << what;
    EXPECT_DOUBLE_EQ(p.y, q.y) << what;
    EXPECT_DOUBLE_EQ(p.z, q.z) << what;
}

// Walks the records from the given position and feeds each end point into the next, as a record
// may leave coordinates undefined. The ASSERT macros need a void function and return from this
// helper only, so the caller goes on with its next case.
void ExpectRecords(const CCLRecordList& list, rxyzcoord_record position,
                   const std::vector<Expected>& expected, const char* what)
{
    // Checked first, because the loop indexes both lists with the same counter.
    ASSERT_EQ(list.GetCount(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CCLRecord* record = list.GetAt(i);
        const Expected& e = expected[i];
        ASSERT_EQ(record->GetType(), e.type) << what << ", record " << i;
        if (e.type == CL_MISC_FUNCTION) {
            auto* function = dynamic_cast<CCLMiscFunction*>(record);
            ASSERT_NE(function, nullptr) << what;
            EXPECT_EQ(function->GetFunction(), e.function) << what;
        } else {
            ExpectPoint(record->GetStoredPoint(), e.stored, what);
            EXPECT_EQ(record->GetMode(), CL_ABSOLUTE) << what;
            // Both kinds of motion are drawn and timed as rapids.
            EXPECT_NE(dynamic_cast<CCLRapid*>(record), nullptr) << what;
        }
        // Also done for a miscellaneous function, which has to leave the position unchanged.
        position = record->ComputeEndPoint(position);
        ExpectPoint(position, e.reached, what);
    }
}
}  // namespace detail_toolChangeRecordsTest

TEST(ToolChangeRecords, EachFamilyMovesToItsToolChangePosition)
{
    using namespace detail_toolChangeRecordsTest;
    // Only the two clearances are set here. The change position (350, 50) comes from defaults, so
    // changing those defaults breaks all the cases below.
    CWorkSetUp setUp;
    setUp.m_dClearanceZ = 5.0;
    setUp.m_dClearanceOd = 200.0;
    const rxyzcoord_record change{350.0, 50.0, 0.0};

    // Filled one by one, since an initializer list would have to copy the tools.
    std::vector<Case> cases;
    // At 2 the drill is short of the clearance of 5, so it first moves to 5 and keeps its 20 in Y.
    cases.push_back({"drill below the clearance Z retracts along Z first",
                     Tool(2),
                     {2.0, 20.0, 0.0},
                     {{CL_RAPID, {5.0, 20.0, U}, 0, {5.0, 20.0, 0.0}},
                      {CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    cases.push_back({"drill clear of the work goes straight to the tool change",
                     Tool(2),
                     {30.0, 20.0, 0.0},
                     {{CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    // The clearance diameter 200 is halved to a radius of 100, and the front turret makes it -100.
    cases.push_back({"external tool rotated +90 on the front turret leaves radially",
                     Tool(20, 0, 90.0),
                     {12.0, 30.0, 0.0},
                     {{CL_RAPID, {12.0, -100.0, U}, 0, {12.0, -100.0, 0.0}},
                      {CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    cases.push_back({"external tool not rotated: no retract",
                     Tool(20, 1, 0.0),
                     {12.0, 30.0, 0.0},
                     {{CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    // Y is left undefined in the retract, so the tool stays at its 8 while it leaves the bore. The
    // function record stands between the two motions: the spindle stops once the tool is out.
    cases.push_back({"boring bar leaves the bore along Z and stops the spindle",
                     Tool(21),
                     {-40.0, 8.0, 0.0},
                     {{CL_RAPID, {5.0, U, U}, 0, {5.0, 8.0, 0.0}},
                      {CL_MISC_FUNCTION, {U, U, U}, 25143, {5.0, 8.0, 0.0}},
                      {CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    // Kept in a variable, because the distance has to be set before the tool is moved into its
    // case. The retract then goes to 5 + 7 = 12.
    auto back = Tool(22);
    static_cast<CToolBackBore&>(*back).dTipDistanceFromEnd = 7.0;
    cases.push_back({"back boring tool clears its head beyond the clearance Z",
                     std::move(back),
                     {-30.0, 8.0, 0.0},
                     {{CL_RAPID, {12.0, U, U}, 0, {12.0, 8.0, 0.0}},
                      {CL_MISC_FUNCTION, {U, U, U}, 25143, {12.0, 8.0, 0.0}},
                      {CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    // Starts at 30, from where the drill above goes straight to the change, yet this tool still
    // gets its rapid to 5. No spindle function follows it.
    cases.push_back({"internal threading tool always leaves along Z",
                     Tool(27),
                     {30.0, 8.0, 0.0},
                     {{CL_RAPID, {5.0, U, U}, 0, {5.0, 8.0, 0.0}},
                      {CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    // The same halved diameter as for the rotated external tool, but positive on the rear turret.
    cases.push_back({"left-face grooving tool leaves radially to the clearance diameter",
                     Tool(23, 1),
                     {-4.0, 30.0, 0.0},
                     {{CL_RAPID, {-4.0, 100.0, U}, 0, {-4.0, 100.0, 0.0}},
                      {CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});
    cases.push_back({"form tool moves as its base tool",
                     FormTool(21),
                     {-40.0, 8.0, 0.0},
                     {{CL_RAPID, {5.0, U, U}, 0, {5.0, 8.0, 0.0}},
                      {CL_MISC_FUNCTION, {U, U, U}, 25143, {5.0, 8.0, 0.0}},
                      {CL_TOOL_CHANGE_MOTION, {350.0, 50.0, U}, 0, change}}});

    for (Case& c : cases) {
        // A new list for each case, so no record of an earlier case can be counted.
        CCLRecordList records;
        EXPECT_EQ(BuildToolChangeRecords(*c.tool, setUp, c.current.x, c.current.y,
                                         c.current.z, records),
                  1)
            << c.what;
        ExpectRecords(records, c.current, c.records, c.what);
    }
}

TEST(ToolChangeRecords, ClearancesComeFromTheWorkSetUp)
{
    using namespace detail_toolChangeRecordsTest;
    CWorkSetUp setUp;
    // A fresh set-up: clearance Z 5, no outer clearance diameter yet.
    ToolChangeClearances clearances = GetToolChangeClearances(setUp);
    EXPECT_EQ(clearances.dClearanceZ, 5.0);
    EXPECT_EQ(clearances.dClearanceDiameter, U);

    setUp.m_dClearanceZ = 12.5;
    setUp.m_dClearanceOd = 80.0;
    clearances = GetToolChangeClearances(setUp);
    EXPECT_EQ(clearances.dClearanceZ, 12.5);
    EXPECT_EQ(clearances.dClearanceDiameter, 80.0);

    auto drill = Tool(2);
    CCLRecordList records;
    // The drill stands exactly on the clearance of 12.5 and still gets its retract, so the
    // comparison includes equality.
    BuildToolChangeRecords(*drill, setUp, 12.5, 3.0, 0.0, records);
    ASSERT_EQ(records.GetCount(), 2u);
    EXPECT_EQ(records.GetAt(0)->GetStoredPoint().x, 12.5);

    auto ext = Tool(20, 1, 90.0);  // rotated +90 on the rear turret
    // The list still holds the drill's two records; the count of 2 below shows that they were
    // replaced. The retract goes to 80 / 2 = 40.
    BuildToolChangeRecords(*ext, setUp, 7.0, 3.0, 0.0, records);
    ASSERT_EQ(records.GetCount(), 2u);
    EXPECT_EQ(records.GetAt(0)->GetStoredPoint().y, 40.0);
}

TEST(ToolChangeRecords, ToolThatStaysLeavesTheRecordsAsTheyWere)
{
    using namespace detail_toolChangeRecordsTest;
    CWorkSetUp setUp;
    auto drill = Tool(2);
    CCLRecordList records;
    ASSERT_EQ(BuildToolChangeRecords(*drill, setUp, 0.0, 0.0, 0.0, records), 1);
    ASSERT_EQ(records.GetCount(), 2u);
    // Kept to prove identity: a list rebuilt with equal records would have the same count but
    // another first record.
    CCLRecord* first = records.GetAt(0);

    drill->bGoToToolChange = 0;
    EXPECT_EQ(BuildToolChangeRecords(*drill, setUp, 100.0, 0.0, 0.0, records), 0);
    ASSERT_EQ(records.GetCount(), 2u);
    EXPECT_EQ(records.GetAt(0), first);

    // A second build replaces the records, it does not add to them.
    drill->bGoToToolChange = 1;
    // From 100 the drill is clear of the work and needs one record, so a build that added to the
    // list would give 3.
    BuildToolChangeRecords(*drill, setUp, 100.0, 0.0, 0.0, records);
    EXPECT_EQ(records.GetCount(), 1u);
}

TEST(ToolChangeRecords, MotionsOfUnknownTypeMakeNoRecord)
{
    CToolMotionRecord motion;
    motion.nType = 13;
    EXPECT_EQ(MakeToolChangeRecord(motion), nullptr);

    // The two outer motions keep their default type and become records; the middle one is skipped
    // without ending the run, and the return value counts the records made.
    CToolMotionList motions(3);
    motions[1].nType = 13;
    CCLRecordList records;
    EXPECT_EQ(AppendToolChangeRecords(motions, records), 2);
    EXPECT_EQ(records.GetCount(), 2u);
}
