/*
 * Checks turning operations as stored data, as calculators and as objects built from defaults. The
 * archive tests fill an operation, serialize it, read fields at byte offsets counted from the end
 * of the base class part, then load the bytes into a new object and compare. The value tests cover
 * feeds, cutting speeds and rounded, capped spindle speeds. The creation tests build operations
 * from defaults and a tool, with or without a previous operation whose values carry over when its
 * tool number matches. The post and layout tests hand an operation a recording sink or device
 * context. The geometry tolerance is global, so the layout tests set it themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/RegisterTurningClasses.h"
#include "geometry/math/MathCore.h"
#include "platform/base/Archive.h"
#include "platform/base/DeviceContext.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace detail_turningDataTest {

// Measures the base class part by serializing a default CMachiningData, so the offsets in the
// tests start where the derived fields begin. This holds as long as the base part of a filled
// operation takes as many bytes as that of a default one.
std::size_t BaseSize()
{
    CMachiningData base;
    platform::Archive ar;
    base.Serialize(ar);
    return ar.GetBuffer().size();
}

// The operation comes in as a non-const base reference because the same Serialize both stores and
// loads: an archive built empty collects bytes, one built from bytes gives them back. The check is
// an EXPECT, since a gtest ASSERT cannot be used in a function that returns a value, so the bytes
// are returned even after a failure.
std::vector<unsigned char> Store(CMachiningData& op)
{
    platform::Archive ar;
    op.Serialize(ar);
    EXPECT_TRUE(ar.Ok());
    return ar.GetBuffer();
}

// Copies the bytes instead of casting the pointer, because the packed fields need not be aligned:
// doubles lie at base + 8 and base + 196, which are 188 bytes apart, so they cannot both fall on a
// multiple of eight. There is no bounds check; callers assert the buffer's size first.
double DoubleAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    double v = 0.0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// The fixed-width type matters, because an integer field takes four bytes in the archive: the
// picked id is at base and the operation type at base + 4.
std::int32_t IntAt(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    std::int32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// Fills just the fields of CMachContourZeza, so the plain and multipass tests can use it too and
// then set their own. Related fields get different values, such as 0.5 and 0.2 for the two finish
// allowances, so that a swapped pair would show.
void FillContour(CMachContourZeza& op)
{
    op.m_nPickedContourId = 77;
    op.m_nOperationType = CMachContourZeza::CONTOUR_TURN;
    // The z of 9 does not survive storing; the layout test relies on it differing from kUnset.
    op.m_StartPoint = {0.0, 15.0, 9.0};
    op.m_EndPoint = {-80.0, 20.0, 9.0};
    op.m_dSafeApproachZ = 1.0;
    op.m_dSafeApproachX = 1.5;
    op.m_dFinishAllowanceX = 0.5;
    op.m_dFinishAllowanceZ = 0.2;
    op.m_dDepthOfCut = 2.0;
    op.m_nNoseRadiusCompensation = 2;
    op.m_dFinishCuttingSpeed = 240.0;
    op.m_dRoughCuttingSpeed = 200.0;
    op.m_dRoughFeedRate = 0.3;
    op.m_dFinishFeedRate = 0.1;
    op.m_nProcess = 5;
    op.m_dRetractDistance = 0.5;
    op.m_dPlungeFeedFactor = 0.7;
    op.m_nAreaShape = 2;
    op.m_nApproachMode = 1;
    op.m_dCuttingEdgeClearance = 1.5;
    op.m_dTrailingEdgeClearance = 2.5;
    op.m_nSimpleBlankSection = 1;
    op.m_MachiningStart = {3.0, 26.0, 4.0};
    op.m_nOrientationCode = 101;
    op.m_nOmitUndercuts = 1;
    op.m_nEndOfCutMotion = 1;
}

// Compares a sample of fields spread over the stored range, from the first one to the last. Exact
// equality of doubles is right here, since the values are copied bit for bit and not computed.
// Fields left out are covered where a test also compares the bytes of a second store.
void ExpectSameStored(const CMachContourZeza& a, const CMachContourZeza& b)
{
    EXPECT_EQ(a.m_nPickedContourId, b.m_nPickedContourId);
    EXPECT_EQ(a.m_StartPoint.x, b.m_StartPoint.x);
    EXPECT_EQ(a.m_EndPoint.y, b.m_EndPoint.y);
    EXPECT_EQ(a.m_dFinishAllowanceZ, b.m_dFinishAllowanceZ);
    EXPECT_EQ(a.m_nProcess, b.m_nProcess);
    EXPECT_EQ(a.m_dTrailingEdgeClearance, b.m_dTrailingEdgeClearance);
    EXPECT_EQ(a.m_MachiningStart.y, b.m_MachiningStart.y);
    EXPECT_EQ(a.m_nEndOfCutMotion, b.m_nEndOfCutMotion);
}

}  // namespace detail_turningDataTest

// Pins the byte layout that stored operations depend on. A field inserted, removed or moved shifts
// the offsets after it and makes data stored earlier unreadable, so the expectations sample
// positions along the whole range.
TEST(TurningOperationArchive, ContourLayoutAfterTheBase)
{
    using namespace detail_turningDataTest;
    CMachContourZeza op;
    FillContour(op);
    const auto bytes = Store(op);
    const std::size_t base = BaseSize();
    // The last integer starts at 232 and takes four bytes, which gives 236. The check is fatal
    // because the reads below would run past the end of a shorter buffer.
    ASSERT_EQ(bytes.size(), base + 236);
    EXPECT_EQ(IntAt(bytes, base), 77);
    // The archive holds the number behind CONTOUR_TURN, so renumbering that enumerator would
    // change the meaning of stored data.
    EXPECT_EQ(IntAt(bytes, base + 4), 20208);
    EXPECT_EQ(DoubleAt(bytes, base + 8), 0.0);
    EXPECT_EQ(DoubleAt(bytes, base + 16), 15.0);
    // The end point's x follows directly after the start point's y at 16, which shows that a point
    // is stored as two doubles without its z.
    EXPECT_EQ(DoubleAt(bytes, base + 24), -80.0);
    EXPECT_EQ(DoubleAt(bytes, base + 40), 1.0);    // safe approach Z first
    EXPECT_EQ(DoubleAt(bytes, base + 72), 2.0);    // depth of cut
    EXPECT_EQ(IntAt(bytes, base + 80), 2);         // compensation
    EXPECT_EQ(IntAt(bytes, base + 116), 5);        // process
    EXPECT_EQ(DoubleAt(bytes, base + 144), 0.7);   // plunge feed factor
    // FillContour does not set this one; the 1 is what a new operation holds.
    EXPECT_EQ(IntAt(bytes, base + 152), 1);        // contouring cut
    EXPECT_EQ(IntAt(bytes, base + 160), 2);        // area shape
    EXPECT_EQ(DoubleAt(bytes, base + 196), 2.5);   // trailing edge clearance
    EXPECT_EQ(IntAt(bytes, base + 204), 1);        // simple blank section
    // Again two doubles and no z: x at 208, y at 216, and the orientation code follows at 224.
    EXPECT_EQ(DoubleAt(bytes, base + 216), 26.0);  // machining start y
    EXPECT_EQ(IntAt(bytes, base + 224), 101);
    EXPECT_EQ(IntAt(bytes, base + 232), 1);        // end of cut motion

    platform::Archive in(bytes);
    CMachContourZeza back;
    back.Serialize(in);
    ASSERT_TRUE(in.Ok());
    // Loading must use up exactly what storing wrote; bytes left over would mean that the two
    // directions disagree.
    EXPECT_TRUE(in.AtEnd());
    ExpectSameStored(op, back);
    // The z was 9 in the stored operation. Since it is not in the archive, the reloaded one keeps
    // the mark a new object starts with.
    EXPECT_EQ(back.m_StartPoint.z, CMachContourZeza::kUnset);
    // Storing the reloaded operation again must give identical bytes, which covers the stored
    // fields that ExpectSameStored does not look at.
    EXPECT_EQ(Store(back), bytes);
}

// The derived operations write the whole contour part first and their own fields after it, so
// these start at base + 236 in both classes.
TEST(TurningOperationArchive, PlainAndMultipassAppendTheirFields)
{
    using namespace detail_turningDataTest;
    const std::size_t base = BaseSize();

    CMachPlainZeza plain;
    FillContour(plain);
    plain.m_dOvershoot = 1.0;
    plain.m_CornerPoint = {-40.0, 15.0, 3.0};
    plain.m_nStartOnPart = 1;
    plain.m_nEndOnPart = 0;
    plain.m_nOvershootRequired = 1;
    const auto plainBytes = Store(plain);
    // The plain operation adds 36 bytes: 8 for the overshoot, 16 for the corner's x and y, and 12
    // for three integers, so 236 becomes 272.
    ASSERT_EQ(plainBytes.size(), base + 272);
    EXPECT_EQ(DoubleAt(plainBytes, base + 236), 1.0);
    EXPECT_EQ(DoubleAt(plainBytes, base + 244), -40.0);
    EXPECT_EQ(DoubleAt(plainBytes, base + 252), 15.0);
    EXPECT_EQ(IntAt(plainBytes, base + 260), 1);
    // The 0 between two 1s would expose this flag being swapped with either neighbour.
    EXPECT_EQ(IntAt(plainBytes, base + 264), 0);
    EXPECT_EQ(IntAt(plainBytes, base + 268), 1);
    platform::Archive plainIn(plainBytes);
    CMachPlainZeza plainBack;
    plainBack.Serialize(plainIn);
    ASSERT_TRUE(plainIn.Ok());
    ExpectSameStored(plain, plainBack);
    EXPECT_EQ(plainBack.m_CornerPoint.x, -40.0);
    EXPECT_EQ(plainBack.m_nStartOnPart, 1);
    EXPECT_EQ(Store(plainBack), plainBytes);

    CMachMultipass multipass;
    FillContour(multipass);
    multipass.m_dTotalDepth = 3.0;
    const auto multiBytes = Store(multipass);
    // One double more than the contour: 236 + 8 = 244.
    ASSERT_EQ(multiBytes.size(), base + 244);
    EXPECT_EQ(DoubleAt(multiBytes, base + 236), 3.0);
    platform::Archive multiIn(multiBytes);
    CMachMultipass multiBack;
    multiBack.Serialize(multiIn);
    ASSERT_TRUE(multiIn.Ok());
    EXPECT_EQ(multiBack.m_dTotalDepth, 3.0);
}

// An object written with WriteObject carries its class, so reading it as the base type must give
// back the derived object. The same data cut short must put the archive into the failed state.
TEST(TurningOperationArchive, ObjectsReloadByClassNameAndShortDataFails)
{
    using namespace detail_turningDataTest;
    // Registration comes before the reload, which has to find the class by its name.
    EXPECT_EQ(RegisterTurningClasses(), 7);
    CMachPlainZeza plain;
    FillContour(plain);
    // Must come after FillContour, which sets the type to CONTOUR_TURN.
    plain.m_nOperationType = CMachPlainZeza::PLAIN_TURN;
    plain.m_dOvershoot = 0.5;
    platform::Archive ar;
    ar.WriteObject(&plain);
    ASSERT_TRUE(ar.Ok());
    platform::Archive in(ar.GetBuffer());
    auto back = in.ReadOwnedObject<CMachContourZeza>();
    ASSERT_TRUE(in.Ok());
    // Fatal, because the static_cast below is valid only if the object really is a CMachPlainZeza.
    ASSERT_NE(dynamic_cast<CMachPlainZeza*>(back.get()), nullptr);
    EXPECT_EQ(back->GetOperationType(), CMachPlainZeza::PLAIN_TURN);
    EXPECT_EQ(static_cast<CMachPlainZeza&>(*back).m_dOvershoot, 0.5);

    auto cut = ar.GetBuffer();
    // Dropping three bytes leaves the object's data incomplete, and the failure is read from the
    // archive's state.
    cut.resize(cut.size() - 3);
    platform::Archive damaged(cut);
    auto none = damaged.ReadOwnedObject<CMachContourZeza>();
    EXPECT_FALSE(damaged.Ok());
}

// Pass 0 is roughing and pass 1 is finishing. The accessors return 0 for other passes, whereas
// GetCuttingData leaves the caller's variables alone when it finds no match.
TEST(TurningOperationValues, PassAccessorsAndCuttingData)
{
    using namespace detail_turningDataTest;
    CMachContourZeza op;
    FillContour(op);
    EXPECT_EQ(op.GetPassFeedRate(0), 0.3);
    EXPECT_EQ(op.GetPassFeedRate(1), 0.1);
    EXPECT_EQ(op.GetPassFeedRate(2), 0.0);
    EXPECT_EQ(op.GetPassCuttingSpeed(-1), 0.0);
    EXPECT_EQ(op.GetPassCuttingSpeed(1), 240.0);
    EXPECT_EQ(op.GetKind(), 2);
    EXPECT_EQ(op.Clone(), nullptr);
    EXPECT_EQ(op.IsAreaOperation(12345), 1);

    struct Case {
        int process;
        int pass;
        double feed;
        double speed;
    };
    // Pass -1 lets the process decide: 5 and 0 give the roughing values, 1 the finishing ones. An
    // explicit pass 1 gives the finishing values even for process 5. Process 3 with pass -1, and
    // pass 4, match nothing, so the starting values -7 and -8 must still be there.
    const Case cases[] = {
        {5, -1, 0.3, 200.0}, {0, -1, 0.3, 200.0}, {1, -1, 0.1, 240.0},
        {5, 1, 0.1, 240.0},  {3, -1, -7.0, -8.0}, {1, 4, -7.0, -8.0},
    };
    for (const Case& c : cases) {
        op.m_nProcess = c.process;
        // Negative starting values cannot be mistaken for a real feed or speed, nor for a 0
        // written by the call.
        double feed = -7.0;
        double speed = -8.0;
        // The call goes through the base type, the way code that knows only CMachiningData would
        // make it.
        static_cast<CMachiningData&>(op).GetCuttingData(&feed, &speed, c.pass);
        EXPECT_EQ(feed, c.feed) << c.process << " " << c.pass;
        EXPECT_EQ(speed, c.speed) << c.process << " " << c.pass;
    }
}

// The speed is 1000 x cutting speed / (pi x mean diameter), rounded to a whole number and then
// held to the limiting speed if one is set.
TEST(TurningOperationValues, SpindleSpeedsRoundAndCap)
{
    CContour profile;  // mean diameter 40: y 15 and 25
    profile.AppendLineFromPoints({0.0, 15.0, 0.0}, {-40.0, 15.0, 0.0});
    profile.AppendLineFromPoints({-40.0, 15.0, 0.0}, {-40.0, 25.0, 0.0});
    CMachContourZeza op;
    op.m_dRoughCuttingSpeed = 200.0;
    op.m_dFinishCuttingSpeed = 240.0;
    op.m_nProcess = 1;
    ASSERT_EQ(op.ComputeSpindleSpeeds(&profile), 1);
    // 1000 x 200 / (pi x 40) = 1591.55, which rounds to 1592; the finishing speed of 240 gives
    // 1909.86 and so 1910.
    EXPECT_EQ(op.m_dSpindleSpeed1, 1592.0);
    EXPECT_EQ(op.m_dSpindleSpeed2, 1910.0);
    double first = 0.0;
    op.GetFirstSpindleValue(&first);
    // With process 1, finishing alone, the first value is the finishing speed and not
    // m_dSpindleSpeed1.
    EXPECT_EQ(first, 1910.0);

    // The limit is itself rounded, to 1700. It caps the finishing speed of 1910 and leaves the
    // roughing speed of 1592, which is below it.
    op.SetLimitingSpindleSpeed(1700.4);
    ASSERT_EQ(op.ComputeSpindleSpeeds(&profile), 1);
    EXPECT_EQ(op.GetLimitingSpindleSpeed(), 1700.0);
    EXPECT_EQ(op.m_dSpindleSpeed1, 1592.0);
    EXPECT_EQ(op.m_dSpindleSpeed2, 1700.0);

    op.SetConstantCuttingSpeed(1);
    ASSERT_EQ(op.ComputeSpindleSpeeds(&profile), 1);
    // With constant cutting speed the limit takes the place of the computed value, so even 1592,
    // which was under the cap, becomes 1700.
    EXPECT_EQ(op.m_dSpindleSpeed1, 1700.0);

    EXPECT_EQ(RoundSpindleValue(1590.5), 1591.0);
    EXPECT_EQ(RoundSpindleValue(2.4999), 2.0);
    // Halves round away from zero on both sides: 1590.5 goes up to 1591 and -2.5 goes down to -3.
    EXPECT_EQ(RoundSpindleValue(-2.5), -3.0);
}

// The mean y of this profile is 0, and the speed formula divides by the diameter. The call has to
// return 0 and leave the speeds already held as they were.
TEST(TurningOperationValues, SpindleSpeedsKeepValuesOnAxisProfile)
{
    CContour profile;  // y from -10 to 10: no mean diameter
    profile.AppendLineFromPoints({0.0, -10.0, 0.0}, {0.0, 10.0, 0.0});
    CMachContourZeza op;
    op.m_dRoughCuttingSpeed = 200.0;
    op.m_dSpindleSpeed1 = 123.0;
    op.m_dSpindleSpeed2 = 456.0;
    EXPECT_EQ(op.ComputeSpindleSpeeds(&profile), 0);
    EXPECT_EQ(op.m_dSpindleSpeed1, 123.0);
    EXPECT_EQ(op.m_dSpindleSpeed2, 456.0);
}

namespace detail_turningDataTest {

// Gives the tool its number, which decides whether a previous operation's values carry over, and
// the cutting data that a new operation takes from it.
void SetUpExternal(CToolExtZeza& tool, int number, double noseRadius)
{
    tool.nToolNumber = number;
    tool.SetNoseRadius(noseRadius);
    tool.dCutSpeedRough = 200.0;
    tool.dCutSpeedFinish = 240.0;
    tool.dFeedRateRough = 0.3;
    tool.dFeedRateFinish = 0.1;
}

}  // namespace detail_turningDataTest

// Three operations are made in turn: one without a predecessor, one after an operation with the
// same tool, and one after an operation with a different tool.
TEST(TurningOperationCreation, ContourFromDefaultsAndFromPrevious)
{
    using namespace detail_turningDataTest;
    CTavContourZezaDefaults defaults(0);
    defaults.m_nFinishingPass = 0;
    defaults.m_nRoughingPass = 0;
    CWorkSetUp setUp;
    setUp.m_dLimitingSpindleSpeed = 2500.0;
    CToolExtZeza tool;
    SetUpExternal(tool, 3, 0.8);

    CMachContourZeza first;
    first.InitializeFromDefaults(nullptr, &defaults, &tool, &setUp);
    EXPECT_EQ(first.GetName(), "Contour turn");
    EXPECT_EQ(first.m_nProcess, -1);  // both switches off keep it
    EXPECT_EQ(first.m_nNoseRadiusCompensation, 2);
    EXPECT_EQ(first.m_dRoughCuttingSpeed, 200.0);
    EXPECT_EQ(first.GetLimitingSpindleSpeed(), 2500.0);
    EXPECT_EQ(first.m_nPlungeMotion, 0);

    // The number must equal that of the tool handed in below, otherwise the second operation would
    // start from the defaults as the third one does.
    first.AssignToolNumber(3);
    first.SetName("Mine");
    // This and the name, the end-of-cut motion and the process are changed from what the first
    // operation was given, so finding them in the second shows where they came from.
    first.m_dDepthOfCut = 1.25;
    first.m_nEndOfCutMotion = 1;
    first.m_nProcess = 1;
    CMachContourZeza second;
    second.InitializeFromDefaults(&first, &defaults, &tool, &setUp);
    EXPECT_EQ(second.GetName(), "Mine");
    EXPECT_EQ(second.m_dDepthOfCut, 1.25);
    EXPECT_EQ(second.m_nEndOfCutMotion, 1);
    EXPECT_EQ(second.m_nProcess, 1);

    CToolExtZeza other;
    SetUpExternal(other, 4, 0.8);
    CMachContourZeza third;
    third.InitializeFromDefaults(&first, &defaults, &other, &setUp);
    // Tool 4 does not match the previous operation's tool 3, so the name "Mine" is not taken over.
    EXPECT_EQ(third.GetName(), "Contour turn");
}

// Covers the overshoot in three settings: switched on by the defaults, carried over from a
// previous operation, and left out in facing.
TEST(TurningOperationCreation, PlainOvershootAndNames)
{
    using namespace detail_turningDataTest;
    CTavPlainZezaDefaults defaults(0);
    defaults.m_nOption23 = 1;  // overshoot required
    CWorkSetUp setUp;
    CToolExtZeza tool;
    SetUpExternal(tool, 3, 0.8);

    CMachPlainZeza first;
    first.InitializeFromDefaults(nullptr, &defaults, &tool, &setUp);
    EXPECT_EQ(first.GetName(), "Plain turn");
    EXPECT_EQ(first.m_nOvershootRequired, 1);
    EXPECT_DOUBLE_EQ(first.m_dOvershoot, 1.0);

    first.AssignToolNumber(3);
    CMachPlainZeza second;
    second.InitializeFromDefaults(&first, &defaults, &tool, &setUp);
    EXPECT_DOUBLE_EQ(second.m_dOvershoot, 1.0);
    // The overshoot distance carries over from the first operation, but the switch does not.
    EXPECT_EQ(second.m_nOvershootRequired, 0);

    CTavPlainFaceDefaults face(0);
    CToolIntZeza internal;
    internal.nToolNumber = 5;
    CMachPlainZeza facing;
    facing.InitializeFromDefaults(nullptr, &face, &internal, &setUp);
    EXPECT_EQ(facing.GetName(), "Plain face");
    EXPECT_EQ(facing.m_dOvershoot, 0.0);
}

// The total depth belongs to work done with one tool: it carries over while the tool number stays
// the same and starts again at 0 when it changes.
TEST(TurningOperationCreation, MultipassTotalDepthFollowsTheTool)
{
    using namespace detail_turningDataTest;
    CTavMultipassFaceDefaults defaults(0);
    CWorkSetUp setUp;
    CToolExtZeza tool;
    SetUpExternal(tool, 3, 0.4);

    CMachMultipass first;
    first.InitializeFromDefaults(nullptr, &defaults, &tool, &setUp);
    EXPECT_EQ(first.GetName(), "Contour face - along part");
    EXPECT_EQ(first.m_nNoseRadiusCompensation, 2);
    EXPECT_EQ(first.m_dTotalDepth, 0.0);

    first.AssignToolNumber(3);
    first.m_dTotalDepth = 3.0;
    first.m_dPlungeFeedFactor = 0.9;
    CMachMultipass same;
    same.InitializeFromDefaults(&first, &defaults, &tool, &setUp);
    EXPECT_EQ(same.m_dTotalDepth, 3.0);
    // The 0.9 set above stays behind, although the total depth from the same operation is carried
    // over.
    EXPECT_EQ(same.m_dPlungeFeedFactor, 0.0);  // not taken over

    CToolExtZeza other;
    SetUpExternal(other, 9, 0.4);
    CMachMultipass fresh;
    fresh.InitializeFromDefaults(&first, &defaults, &other, &setUp);
    EXPECT_EQ(fresh.m_dTotalDepth, 0.0);
    EXPECT_EQ(fresh.m_nNoseRadiusCompensation, 2);
}

namespace detail_turningDataTest {

// Records the post-processor variables an operation sets.
struct RecordingPostSink : CMachContourZeza::PostVariableSink {
    // Kept in the order of the calls, since a test also checks which variable came last.
    std::vector<std::pair<int, double>> variables;
    void SetSysVarValue(int id, double value) override { variables.emplace_back(id, value); }
    void SetTurningCycleValues(int, int, double, int, int) override {}
    // Returns the first value recorded for the id, or -1 if it was not set, so a test should not
    // use -1 as a real value.
    double Value(int id) const
    {
        for (const auto& v : variables)
            if (v.first == id) return v.second;
        return -1.0;
    }
};

// Records the centres of the markers (rectangles) a layout drawing makes.
class MarkerDC : public platform::DeviceContext {
public:
    // The select and set calls return their own argument instead of the previous setting. Nothing
    // is remembered, so code that restores the old pen or mode afterwards runs without effect.
    platform::Pen SelectPen(const platform::Pen& pen) override { return pen; }
    platform::Brush SelectBrush(const platform::Brush& b) override { return b; }
    platform::Font SelectFont(const platform::Font& f) override { return f; }
    int SetROP2(int mode) override { return mode; }
    int GetROP2() const override { return platform::R2_COPYPEN; }
    platform::COLORREF SetTextColor(platform::COLORREF c) override { return c; }
    platform::COLORREF SetBkColor(platform::COLORREF c) override { return c; }
    int SetBkMode(int mode) override { return mode; }
    unsigned SetTextAlign(unsigned flags) override { return flags; }
    platform::Point MoveTo(int x, int y) override { return {x, y}; }
    void LineTo(int, int) override {}
    // A marker's edges depend on its size, so the midpoint is kept, which can be compared directly
    // with the point drawn.
    void Rectangle(int l, int t, int r, int b) override { centres.push_back({(l + r) / 2, (t + b) / 2}); }
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Polyline(const platform::Point*, int) override {}
    void SetPixel(int, int, platform::COLORREF) override {}
    void FillSolidRect(const platform::Rect&, platform::COLORREF) override {}
    void TextOut(int, int, const std::string&) override {}
    platform::Size GetTextExtent(const std::string&) const override { return {0, 0}; }
    int GetDeviceCaps(int) const override { return 96; }

    // In drawing order: the contour operation makes two markers, and a plain turn adds its corner
    // as the third.
    std::vector<platform::Point> centres;
};

}  // namespace detail_turningDataTest

using detail_turningDataTest::MarkerDC;
using detail_turningDataTest::RecordingPostSink;

// The multipass operation sends what a contour sends and adds its total depth as variable 52206,
// after the others.
TEST(TurningOperationPost, AlongPartOperationsAddTheTotalDepth)
{
    CMachMultipass multipass;
    multipass.m_dDepthOfCut = 1.0;
    multipass.m_dTotalDepth = 3.0;
    RecordingPostSink sink;
    // Called through the contour type, so the extra variable shows that the derived class takes
    // part in the call.
    CMachContourZeza& asContour = multipass;
    asContour.SetPostVariables(sink);
    EXPECT_DOUBLE_EQ(sink.Value(52019), 1.0);
    EXPECT_DOUBLE_EQ(sink.Value(52206), 3.0);
    EXPECT_EQ(sink.variables.back().first, 52206);

    CMachContourZeza contour;
    RecordingPostSink plainSink;
    contour.SetPostVariables(plainSink);
    EXPECT_DOUBLE_EQ(plainSink.Value(52206), -1.0);  // only the along-part operations set it
}

// Layout coordinates are model coordinates divided by the geometry tolerance, so with 0.001 a
// length of 1 becomes 1000 units.
TEST(TurningOperationLayout, PlainTurnMarksTheCornerPoint)
{
    SetGeometryTolerance(0.001);
    CMachPlainZeza plain;
    plain.m_StartPoint = {0.0, 10.0, 4.0};
    plain.m_EndPoint = {-40.0, 17.0, 4.0};
    plain.m_CornerPoint = {-40.0, 10.0, 5.0};
    MarkerDC dc;
    CMachContourZeza& asContour = plain;
    asContour.DrawLayoutDC(nullptr, nullptr, 0, 0, &dc);
    ASSERT_EQ(dc.centres.size(), 3u);
    // -40 / 0.001 = -40000, and the corner's y of 10 gives 10000 in the same way.
    EXPECT_EQ(dc.centres[2].x, -40000);
    EXPECT_EQ(dc.centres[2].y, 10000);
    // Drawing also changes the operation: the corner's z, set to 5 above, is put to 0.
    EXPECT_DOUBLE_EQ(plain.m_CornerPoint.z, 0.0);

    CMachContourZeza contour;
    MarkerDC contourDc;
    contour.DrawLayoutDC(nullptr, nullptr, 0, 0, &contourDc);
    EXPECT_EQ(contourDc.centres.size(), 2u);
}

TEST(TurningOperationLayout, UnpickedPointsAtAFineToleranceLandFarOffThePage)
{
    // The unset mark over a tenth of a micron is beyond the range of int: the
    // marker must land far off, not wrap round onto the page.
    SetGeometryTolerance(0.0001);
    CMachContourZeza contour;
    MarkerDC dc;
    contour.DrawLayoutDC(nullptr, nullptr, 0, 0, &dc);
    // Restored before the assertion below, because a failing ASSERT leaves the test at once and
    // the fine tolerance would stay set for later tests.
    SetGeometryTolerance(0.001);
    ASSERT_EQ(dc.centres.size(), 2u);
    for (const auto& c : dc.centres) {
        // Both coordinates must stay far on the negative side. A conversion that wrapped round
        // could give a positive or a small value, and either would fail here.
        EXPECT_LE(c.x, -100000000);
        EXPECT_LE(c.y, -100000000);
    }
}
