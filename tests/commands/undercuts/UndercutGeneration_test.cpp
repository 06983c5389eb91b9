// The profiles of the fifteen undercut types: the parameters entered ->
// the members, and the two lines handed back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/objects/undercuts/CTavUndercut.h"
#include "commands/undercuts/FakeUndercutDialogs.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"

namespace undercutgeneration_test {

// Runs the undercut types from CreateUndercut through Generate and compares the resulting
// geometry, with FakeUndercutDialogs playing the user. Parameters are queued in answers and
// placement choices in codes before the run that consumes them. Generate returns 1 for a finished
// undercut, 0 for a cancel and 2 when the entered values have to be revised. Shoulder types cut
// the corner of two lines, while diameter types cut a groove into one line, which is passed twice,
// and need a reference point first. Profiles are mostly compared as text, so the order of the
// members and the direction of their lines count too.
constexpr double kEps = 1e-4;

// A member as text: "L x1 y1 x2 y2" or "A cx cy r a1 a2" (four decimals).
std::string Describe(const CTavEntity& e)
{
    char buffer[160];
    // Whatever is not a line is read as an arc by the unchecked cast below, so a profile may hold
    // only these two kinds.
    if (e.GetType() == ENTITY_LINE) {
        const auto& l = static_cast<const CTavLine&>(e);
        // Adding 0.0 turns a negative zero into a plain one, because -0.0 + 0.0 is +0.0.
        std::snprintf(buffer, sizeof buffer, "L %.4f %.4f %.4f %.4f", l.StartPoint().x + 0.0,
                      l.StartPoint().y + 0.0, l.EndPoint().x + 0.0, l.EndPoint().y + 0.0);
    } else {
        const arctype_record& a = static_cast<const CTavArc&>(e).GetArcData();
        std::snprintf(buffer, sizeof buffer, "A %.4f %.4f %.4f %.4f %.4f", a.cx + 0.0, a.cy + 0.0,
                      a.radius, a.start_angle, a.end_angle);
    }
    // A tiny negative such as -0.00001 is still rounded to "-0.0000" by the format, so the sign is
    // taken off in the text. Each pass removes one minus, so the loop ends.
    std::string s = buffer;
    for (std::size_t p; (p = s.find("-0.0000")) != std::string::npos;)
        s.replace(p, 7, "0.0000");
    return s;
}

std::vector<std::string> Members(const CTavUndercut& u)
{
    std::vector<std::string> out;
    for (const auto& e : u.GetMemberList().Entities())
        out.push_back(Describe(*e));
    return out;
}

std::string Record(const UndercutLineRecord& r)
{
    char buffer[120];
    // The record holds x, y, z of the start and then of the end, so the indices 2 and 5 that are
    // left out are the z values.
    std::snprintf(buffer, sizeof buffer, "L %.4f %.4f %.4f %.4f", r[0] + 0.0, r[1] + 0.0,
                  r[3] + 0.0, r[4] + 0.0);
    return buffer;
}

struct ShoulderCase {
    const char* name;
    // The id of the type's button in the choice dialog, which CreateUndercut takes to pick the
    // type, such as 6444 for S1.
    int button;
    // In the type's own order, which differs between types. For S1 the 20 is the length along the
    // horizontal, the 45 the flank angle and the 3 the depth.
    std::vector<double> values;
    std::vector<std::string> members;
    // The two picked lines after trimming, in the form Record writes.
    const char* face;
    const char* horizontal;
    // The picked lines: face then horizontal, x1 y1 x2 y2 each.
    std::vector<double> lines = {0, 10, 0, 30, 0, 10, 50, 10};
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the bytes of the struct.
void PrintTo(const ShoulderCase& c, std::ostream* os) { *os << c.name; }

class UndercutShoulder : public ::testing::TestWithParam<ShoulderCase> {};

TEST_P(UndercutShoulder, BuildsTheProfileAtTheCorner)
{
    const ShoulderCase& c = GetParam();
    // The undercut is never handed this object, yet takes its answers from it, so it has to exist
    // before Generate and outlive the call.
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back(c.values);
    auto undercut = CreateUndercut(c.button, 0);
    ASSERT_TRUE(undercut);
    const std::vector<double>& l = c.lines;
    CTavLine face(l[0], l[1], l[2], l[3]), horizontal(l[4], l[5], l[6], l[7]);
    UndercutLineRecord faceOut{}, horizontalOut{};
    // The message of the first recorded failure is added to the output, since a bare return value
    // of 2 would not tell which step of the profile gave up.
    ASSERT_EQ(undercut->Generate(&face, &horizontal, &faceOut, &horizontalOut), 1)
        << (dialogs.failures.empty() ? "" : dialogs.failures[0].message);
    EXPECT_EQ(Members(*undercut), c.members);
    EXPECT_EQ(Record(faceOut), c.face);
    EXPECT_EQ(Record(horizontalOut), c.horizontal);
    // The pictures drawn during the run must be gone again afterwards, or they would show up in
    // the next one.
    EXPECT_EQ(dialogs.PictureList().GetCount(), 0);
}

// S1 traced: the corner is (0, 10), so depth 3 puts the bottom at y = 7, and the 45 degree flank
// climbs those 3 over a run of 3, from x = 17 to 20, where the horizontal now starts. In S2 the
// wall tilted by 30 degrees starts 2 behind the face and reaches it at 7 + 2 / tan 30 = 10.4641. A
// fillet can turn a line round: S1's bottom runs 0 to 17, but with R1 = 1 it runs 17 to 1, ending
// at the tangent point. S5 brings its own lines, with the corner at (70, 30).
INSTANTIATE_TEST_SUITE_P(
    Types, UndercutShoulder,
    ::testing::Values(
        ShoulderCase{"S1", 6444, {20, 0, 0, 45, 3, 0},
                     {"L 0.0000 10.0000 0.0000 7.0000", "L 0.0000 7.0000 17.0000 7.0000",
                      "L 17.0000 7.0000 20.0000 10.0000"},
                     "L 0.0000 10.0000 0.0000 30.0000", "L 20.0000 10.0000 50.0000 10.0000"},
        ShoulderCase{"S1_R1", 6444, {20, 1, 0, 45, 3, 0},
                     {"L 0.0000 10.0000 0.0000 8.0000", "A 1.0000 8.0000 1.0000 180.0000 270.0000",
                      "L 17.0000 7.0000 1.0000 7.0000", "L 17.0000 7.0000 20.0000 10.0000"},
                     "L 0.0000 10.0000 0.0000 30.0000", "L 20.0000 10.0000 50.0000 10.0000"},
        ShoulderCase{"S2_A2_30", 6253, {20, 2, 0, 0, 45, 30, 3, 0},
                     {"L -2.0000 7.0000 0.0000 10.4641", "L -2.0000 7.0000 17.0000 7.0000",
                      "L 17.0000 7.0000 20.0000 10.0000"},
                     "L 0.0000 10.4641 0.0000 30.0000", "L 20.0000 10.0000 50.0000 10.0000"},
        ShoulderCase{"S3", 6325, {0, 2, 45, 3, 0},
                     {"L 0.0000 9.0000 0.0000 10.0000",
                      "A 2.0000 9.0000 2.0000 180.0000 315.0000",
                      "L 3.4142 7.5858 5.8284 10.0000"},
                     "L 0.0000 10.0000 0.0000 30.0000", "L 5.8284 10.0000 50.0000 10.0000"},
        ShoulderCase{"S5", 6448, {60, 10, 15, 15, 15, 10, 0, 50},
                     {"A 75.0000 55.8579 15.0000 109.4712 180.0000",
                      "L 115.8579 20.0000 75.0000 20.0000",
                      "A 75.0000 35.0000 15.0000 180.0000 270.0000",
                      "L 60.0000 35.0000 60.0000 55.8579",
                      "A 115.8579 35.0000 15.0000 270.0000 340.5288"},
                     "L 70.0000 70.0000 70.0000 110.0000", "L 130.0000 30.0000 230.0000 30.0000",
                     {70, 30, 70, 110, 70, 30, 230, 30}},
        ShoulderCase{"S6", 6450, {10, 2, 2, 3, 2, 0},
                     {"A 1.0000 11.0000 3.0000 109.4712 270.0000", "L 8.0000 8.0000 1.0000 8.0000",
                      "A 8.0000 10.0000 2.0000 270.0000 0.0000"},
                     "L 0.0000 13.8284 0.0000 30.0000", "L 10.0000 10.0000 50.0000 10.0000"},
        ShoulderCase{"S7", 6452, {20, 2, 1, 3, 45, 3, 0},
                     {"A 1.0000 10.0000 3.0000 109.4712 270.0000",
                      "L 1.0000 7.0000 16.5858 7.0000",
                      "A 16.5858 8.0000 1.0000 270.0000 315.0000",
                      "L 20.0000 10.0000 17.2929 7.2929"},
                     "L 0.0000 12.8284 0.0000 30.0000", "L 20.0000 10.0000 50.0000 10.0000"},
        ShoulderCase{"S8", 6454, {10, 2, 1, 2, 0},
                     {"L 0.0000 9.0000 0.0000 10.0000", "A 1.0000 9.0000 1.0000 180.0000 270.0000",
                      "L 8.0000 8.0000 1.0000 8.0000", "A 8.0000 10.0000 2.0000 270.0000 0.0000"},
                     "L 0.0000 10.0000 0.0000 30.0000", "L 10.0000 10.0000 50.0000 10.0000"},
        ShoulderCase{"S9", 5004, {4, 1, 3, 8, 7},
                     {"A -1.0000 15.1716 3.0000 70.5288 180.0000",
                      "L -4.0000 11.0000 -4.0000 15.1716",
                      "A -3.0000 11.0000 1.0000 180.0000 270.0000",
                      "L -3.0000 10.0000 0.0000 10.0000"},
                     "L 0.0000 18.0000 0.0000 30.0000", "L 0.0000 10.0000 50.0000 10.0000"},
        ShoulderCase{"S10", 5005, {3, 45, 3, 0, 2},
                     {"L -2.7071 8.7071 0.0000 11.4142",
                      "A -2.0000 8.0000 1.0000 135.0000 315.0000",
                      "L -1.2929 7.2929 1.4142 10.0000"},
                     "L 0.0000 11.4142 0.0000 30.0000", "L 1.4142 10.0000 50.0000 10.0000"},
        ShoulderCase{"S11", 5006, {3, 1, 45, 20, 3, 0},
                     {"L -2.8192 8.5736 0.0000 12.5997",
                      "A -2.0000 8.0000 1.0000 145.0000 305.0000",
                      "L -1.4264 7.1808 2.5997 10.0000"},
                     "L 0.0000 12.5997 0.0000 30.0000", "L 2.5997 10.0000 50.0000 10.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndercutShoulderFrame, S4RelievesTheCornerWithOneArc)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({10.0606, 21.7306, 10.0606, 0});
    auto undercut = CreateUndercut(6446, 0);
    CTavLine face(80, 20, 80, 90), horizontal(80, 20, 210, 20);
    UndercutLineRecord f{}, h{};
    ASSERT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 1);
    // Checked before the cast below, which needs a first member and takes it for an arc.
    ASSERT_EQ(undercut->GetMemberCount(), 1);
    // The expected centre lies radius minus depth from the corner in both directions: 21.7306 -
    // 10.0606 = 11.67, so 80 + 11.67 and 20 + 11.67, or about (91.67, 31.67).
    const arctype_record& a = static_cast<CTavArc*>(undercut->GetFirstMember())->GetArcData();
    // The figures of the example are rounded ("about").
    EXPECT_NEAR(a.cx, 91.667, 0.01);
    EXPECT_NEAR(a.cy, 31.667, 0.01);
    EXPECT_NEAR(a.start_angle, 122.47, 0.02);
    EXPECT_NEAR(a.end_angle, 327.53, 0.02);
    // For S4 both records start at the far end, 90 and 210, and finish at the cut; S1's records
    // run the other way, from the cut outwards.
    EXPECT_NEAR(f[1], 90, kEps);
    // The circle crosses the face 11.67 to the left of its centre, so it does so sqrt(21.7306² -
    // 11.67²) = 18.33 above it, at 31.67 + 18.33 = 50. By symmetry it crosses the horizontal at
    // 91.67 + 18.33 = 110.
    EXPECT_NEAR(f[4], 50, 0.01);
    EXPECT_NEAR(h[0], 210, kEps);
    EXPECT_NEAR(h[3], 110, 0.01);
}

TEST(UndercutShoulderFrame, OtherQuadrantsMirrorTheProfile)
{
    // The corner of quadrant 3: face running down from (0, -10), horizontal
    // running towards -x. S1 of the first case, mirrored through the origin.
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({20, 0, 0, 45, 3, 0});
    auto undercut = CreateUndercut(6444, 3);
    EXPECT_EQ(undercut->GetUndercutOrientation(), 104);
    CTavLine face(0, -10, 0, -30), horizontal(0, -10, -50, -10);
    UndercutLineRecord f{}, h{};
    ASSERT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 1);
    // Both signs of every point change while order and direction stay: the flank from (17, 7) to
    // (20, 10) becomes (-17, -7) to (-20, -10).
    EXPECT_EQ(Members(*undercut),
              (std::vector<std::string>{"L 0.0000 -10.0000 0.0000 -7.0000",
                                        "L 0.0000 -7.0000 -17.0000 -7.0000",
                                        "L -17.0000 -7.0000 -20.0000 -10.0000"}));
    EXPECT_EQ(Record(h), "L -20.0000 -10.0000 -50.0000 -10.0000");
}

TEST(UndercutShoulderFrame, CancelChangesNothingAndFailureReopens)
{
    FakeUndercutDialogs dialogs;
    auto undercut = CreateUndercut(6444, 0);
    CTavLine face(0, 10, 0, 30), horizontal(0, 10, 50, 10);
    UndercutLineRecord f{}, h{};
    // No answer is queued yet, which the fake treats as a cancel of the parameter dialog.
    EXPECT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 0);
    EXPECT_EQ(undercut->GetMemberCount(), 0);
    // A flank parallel to the bottom never meets it: failure 1, code 345.
    dialogs.answers.push_back({20, 0, 0, 0, 3, 0});
    EXPECT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 2);
    ASSERT_EQ(dialogs.failures.size(), 1u);
    EXPECT_EQ(dialogs.failures[0].code, 345);
    // This number names the picture script of S1 that the failure dialog shows, and the code above
    // selects the elements highlighted in it.
    EXPECT_EQ(dialogs.failures[0].required, 25651);
    // The count is taken while the failure is being shown; the list is empty again once Generate
    // has returned, as the next check demands.
    EXPECT_EQ(dialogs.failures[0].pictureCount, 4);
    EXPECT_EQ(dialogs.PictureList().GetCount(), 0);
    // The parameter dialog of the next run shows the values that failed.
    dialogs.answers.push_back({20, 0, 0, 45, 3, 0});
    EXPECT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 1);
    // A request keeps the values with which the dialog opened, not the answer given to it, so the
    // failed angle 0 is seen here and not the 45 just queued.
    EXPECT_DOUBLE_EQ(dialogs.requests.back().values[3], 0.0);
    // The radius is the height of the horizontal line, y = 10, and the second figure below is its
    // length, 50 - 0.
    EXPECT_DOUBLE_EQ(dialogs.requests.back().radius, 10.0);
    EXPECT_DOUBLE_EQ(dialogs.requests.back().second, 50.0);
}

TEST(UndercutShoulderFrame, S2AndS4FailuresShowTheFailureDialog)
{
    FakeUndercutDialogs dialogs;
    CTavLine face(0, 10, 0, 30), horizontal(0, 10, 50, 10);
    UndercutLineRecord f{}, h{};
    // S2 whose wall is parallel to the bottom (A2 = 90).
    auto s2 = CreateUndercut(6253, 0);
    // The sixth value tilts the wall. At 90 it lies flat like the bottom, so the two have no point
    // in common.
    dialogs.answers.push_back({20, 2, 0, 0, 45, 90, 3, 0});
    EXPECT_EQ(s2->Generate(&face, &horizontal, &f, &h), 2);
    ASSERT_EQ(dialogs.failures.size(), 1u);
    EXPECT_EQ(dialogs.failures[0].required, 25652);
    // S4 whose circle misses the horizontal line within its angles.
    auto s4 = CreateUndercut(6446, 0);
    dialogs.answers.push_back({1, 30, 20, 0});
    CTavLine shortHorizontal(0, 10, 5, 10);
    EXPECT_EQ(s4->Generate(&face, &shortHorizontal, &f, &h), 2);
    ASSERT_EQ(dialogs.failures.size(), 2u);
    EXPECT_EQ(dialogs.failures[1].required, 25654);
}

TEST(UndercutShoulderFrame, S6ReportsTheRadiusThatMissesTheFace)
{
    FakeUndercutDialogs dialogs;
    // In the S6 case of the table the arc of radius 3 reaches 2 behind the face, so its centre is
    // at x = 3 - 2 = 1. With 0.9 the centre would be at -1.1 and the arc would reach no further
    // than -0.2, short of the face at 0.
    dialogs.answers.push_back({10, 2, 2, 0.9, 2, 0});
    auto undercut = CreateUndercut(6450, 0);
    CTavLine face(0, 10, 0, 30), horizontal(0, 10, 50, 10);
    UndercutLineRecord f{}, h{};
    EXPECT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 2);
    ASSERT_EQ(dialogs.failures.size(), 1u);
    EXPECT_EQ(dialogs.failures[0].code, 4);
    EXPECT_EQ(dialogs.failures[0].generated, 40629);
}

TEST(UndercutShoulderFrame, S9StoresNoDiameter)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({4, 1, 3, 8, 7});
    auto undercut = CreateUndercut(5004, 0);
    CTavLine face(0, 10, 0, 30), horizontal(0, 10, 50, 10);
    UndercutLineRecord f{}, h{};
    ASSERT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 1);
    // The fifth answer was 7, but it is not kept as a parameter.
    EXPECT_DOUBLE_EQ(undercut->Parameter(4), 0.0);
    // S9 runs up the face, so the length offered to its dialog is that of the face, 30 - 10 = 20,
    // where S1 gets the 50 of the horizontal.
    EXPECT_DOUBLE_EQ(dialogs.requests[0].second, 20.0);
}

TEST(UndercutShoulderFrame, ModifyCancelRestoresParametersAndColour)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({20, 0, 0, 45, 3, 0});
    auto undercut = CreateUndercut(6444, 0);
    undercut->SetColor(0x00FF00);
    CTavLine face(0, 10, 0, 30), horizontal(0, 10, 50, 10);
    UndercutLineRecord f{}, h{};
    ASSERT_EQ(undercut->Generate(&face, &horizontal, &f, &h), 1);
    // Generate reports the trimmed lines in the records. Writing them into the entities gives
    // Modify the state it meets in a drawing, with the horizontal starting at 20.
    face.SetLineData(f[0], f[1], f[2], f[3], f[4], f[5]);
    horizontal.SetLineData(h[0], h[1], h[2], h[3], h[4], h[5]);
    // A failing run, then cancel.
    dialogs.answers.push_back({20, 0, 0, 0, 3, 0});
    dialogs.colour = 0x0000FF;
    // Modify opens the parameters again by itself after the failing run, finds no further answer
    // and returns 0, whereas Generate hands back 2 and leaves the repeat to its caller.
    EXPECT_EQ(undercut->Modify(&face, &horizontal, &f, &h), 0);
    // Neither the 0 of the failed run nor the colour chosen in the dialog may survive the cancel.
    EXPECT_DOUBLE_EQ(undercut->Parameter(3), 45.0);
    EXPECT_EQ(undercut->GetColor(), 0x00FF00u);
    // The lines handed to the new run were joined at the corner again.
    EXPECT_DOUBLE_EQ(dialogs.requests.back().second, 50.0);
    // Modify with new values.
    dialogs.answers.push_back({10, 0, 0, 45, 2, 0});
    ASSERT_EQ(undercut->Modify(&face, &horizontal, &f, &h), 1);
    // The new undercut is 10 long where the old one was 20, so the line has to grow back from 20
    // to 10 and not merely be trimmed further.
    EXPECT_EQ(Record(h), "L 10.0000 10.0000 50.0000 10.0000");
}

// ---- the diameter types ----------------------------------------------------------------

TEST(UndercutDiameter, D1OnALineRunningLeft)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({10, 0, 0, 0, 0, 3, 34});
    // Placement 3 puts the groove below the line and to the left of the reference point. This does
    // not depend on the way the line runs: D3 further down uses 3 on a line running right and also
    // lies between 50 and 60.
    dialogs.codes.push_back(3);
    auto undercut = CreateUndercut(6455, -1);
    EXPECT_EQ(undercut->GetQuadrant(), -1);
    // The groove is measured from this point, so it is set before Generate.
    undercut->SetReferencePoint({60, 20, 0});
    // Both arguments are the same line, because the groove splits one line into the two pieces
    // returned in the records.
    CTavLine a(100, 20, 0, 20), b(100, 20, 0, 20);
    UndercutLineRecord r1{}, r2{};
    ASSERT_EQ(undercut->Generate(&a, &b, &r1, &r2), 1);
    EXPECT_EQ(Members(*undercut),
              (std::vector<std::string>{"L 60.0000 20.0000 60.0000 17.0000",
                                        "L 60.0000 17.0000 50.0000 17.0000",
                                        "L 50.0000 17.0000 50.0000 20.0000"}));
    // The pieces run from the two outer ends towards the groove, so the second one, 0 to 50, runs
    // against the line it came from.
    EXPECT_EQ(Record(r1), "L 100.0000 20.0000 60.0000 20.0000");
    EXPECT_EQ(Record(r2), "L 0.0000 20.0000 50.0000 20.0000");
    int trim = 0, pieces = 0;
    undercut->GetLinkFields(trim, pieces);
    EXPECT_EQ(trim, 1);
    EXPECT_EQ(pieces, 2);
    EXPECT_DOUBLE_EQ(dialogs.requests[0].radius, 20.0);
    // A1 = A2 = 0 and R1 = R2: the groove is symmetric, two pictures.
    EXPECT_TRUE(dialogs.selections[0].shortDialog);
    // Working list: three lines and the two pieces.
    EXPECT_EQ(dialogs.selectionListSize[0], 5);
    EXPECT_EQ(dialogs.PictureList().GetCount(), 0);
}

TEST(UndercutDiameter, UncheckedTrimKeepsOnlyTheGroove)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({10, 0, 0, 0, 0, 3, 34});
    dialogs.codes.push_back(1);
    dialogs.trimAnswer = 0;
    auto undercut = CreateUndercut(6455, -1);
    undercut->SetReferencePoint({60, 20, 0});
    CTavLine a(100, 20, 0, 20), b(100, 20, 0, 20);
    UndercutLineRecord r1{}, r2{};
    ASSERT_EQ(undercut->Generate(&a, &b, &r1, &r2), 1);
    EXPECT_EQ(undercut->GetMemberCount(), 3);
    // Set to the opposite of what is expected, so the 0 below can only come from the call. The two
    // pieces are still counted although the line is not trimmed.
    int trim = 1, pieces = 0;
    undercut->GetLinkFields(trim, pieces);
    EXPECT_EQ(trim, 0);
    EXPECT_EQ(pieces, 2);
}

TEST(UndercutDiameter, SelectionCancelAndEdit)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({10, 0, 0, 0, 0, 3, 34});
    // The selection dialog ends with this value when its Edit button is pressed. Generate then
    // returns 2, the same as after a failure, so that the caller asks for the parameters again.
    dialogs.codes.push_back(6536);
    auto undercut = CreateUndercut(6455, -1);
    undercut->SetReferencePoint({60, 20, 0});
    CTavLine a(100, 20, 0, 20), b(100, 20, 0, 20);
    UndercutLineRecord r1{}, r2{};
    EXPECT_EQ(undercut->Generate(&a, &b, &r1, &r2), 2);
    // The parameters come before the placement in every run, so the second run needs an answer of
    // its own as well as the code 2, which cancels.
    dialogs.answers.push_back({10, 0, 0, 0, 0, 3, 34});
    dialogs.codes.push_back(2);
    EXPECT_EQ(undercut->Generate(&a, &b, &r1, &r2), 0);
    EXPECT_EQ(undercut->GetMemberCount(), 0);
    EXPECT_EQ(dialogs.PictureList().GetCount(), 0);
}

TEST(UndercutDiameter, D3HalfCircleBelowTheLine)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({5, 5, 30});
    dialogs.codes.push_back(3);
    auto undercut = CreateUndercut(6327, -1);
    undercut->SetReferencePoint({60, 10, 0});
    CTavLine a(0, 10, 100, 10), b(0, 10, 100, 10);
    UndercutLineRecord r1{}, r2{};
    ASSERT_EQ(undercut->Generate(&a, &b, &r1, &r2), 1);
    // The arc starts at the reference point's side and spans 2 * 5 to the left, giving the centre
    // 60 - 5 = 55. The end is stored as 360, not 0, and the text comparison tells the two apart.
    EXPECT_EQ(Members(*undercut),
              (std::vector<std::string>{"A 55.0000 10.0000 5.0000 180.0000 360.0000"}));
    EXPECT_TRUE(dialogs.selections[0].shortDialog);
}

TEST(UndercutDiameter, D2QuarterCircleFlank)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({10, 0, 3, 45, 3, 34});
    dialogs.codes.push_back(1);
    auto undercut = CreateUndercut(6255, -1);
    undercut->SetReferencePoint({60, 20, 0});
    CTavLine a(0, 20, 100, 20), b(0, 20, 100, 20);
    UndercutLineRecord r1{}, r2{};
    ASSERT_EQ(undercut->Generate(&a, &b, &r1, &r2), 1);
    // With width 10 the groove starts at 50. The 45 degree flank rises 3 over a run of 3 to (53,
    // 23), and the quarter circle of radius 3 about (57, 20) comes down to the reference point at
    // 60. The first radius is 0, so flank and bottom meet without an arc.
    EXPECT_EQ(Members(*undercut),
              (std::vector<std::string>{"L 50.0000 20.0000 53.0000 23.0000",
                                        "L 57.0000 23.0000 53.0000 23.0000",
                                        "A 57.0000 20.0000 3.0000 0.0000 90.0000"}));
    // Flank and quarter circle differ, so mirroring gives a different groove and the dialog with
    // four pictures is needed instead of two.
    EXPECT_FALSE(dialogs.selections[0].shortDialog);
}

TEST(UndercutDiameter, RadiusBelowHalfTheDepthIsRefused)
{
    // D2 with R2 just under D1 / 2 and D2 with R2 = 0, D4 with R1 just under
    // D1 / 2: a message, no NaN outline.
    platform::ScopedRecordingMessages messages;
    FakeUndercutDialogs dialogs;
    CTavLine a(0, 20, 100, 20), b(0, 20, 100, 20);
    UndercutLineRecord r1{}, r2{};
    // An arc of radius 1.49 spans at most 2 * 1.49 = 2.98 in height, which falls short of the
    // depth 3.
    for (const auto& [button, values] :
         std::vector<std::pair<int, std::vector<double>>>{{6255, {10, 0, 1.49, 45, 3, 34}},
                                                          {6255, {10, 0, 0, 45, 3, 34}},
                                                          {6458, {10, 1.49, 3, 34}}}) {
        auto undercut = CreateUndercut(button, -1);
        undercut->SetReferencePoint({60, 20, 0});
        dialogs.answers.push_back(values);
        EXPECT_EQ(undercut->Generate(&a, &b, &r1, &r2), 2);
        EXPECT_EQ(undercut->GetMemberCount(), 0);
    }
    // This refusal comes as one plain message per run, before any placement is offered, so no
    // selection dialog may have been opened.
    EXPECT_EQ(messages->shown().size(), 3u);
    EXPECT_TRUE(dialogs.selections.empty());
}

TEST(UndercutDiameter, D4ArcsThatMeetReportTheLargestRadius)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({20, 15, 4, 32});
    auto undercut = CreateUndercut(6458, -1);
    undercut->SetReferencePoint({60, 20, 0});
    CTavLine a(0, 20, 100, 20), b(0, 20, 100, 20);
    UndercutLineRecord r1{}, r2{};
    EXPECT_EQ(undercut->Generate(&a, &b, &r1, &r2), 2);
    ASSERT_EQ(dialogs.failures.size(), 1u);
    // An arc of radius r that sinks 4 deep runs sqrt(r² - (r - 4)²) = sqrt(8r - 16) sideways. Two
    // of them fill the width 20 when each runs 10, so 8r - 16 = 100 and r = 14.5. The 15 entered
    // would need about 20.4.
    EXPECT_NE(dialogs.failures[0].message.find("14.500"), std::string::npos);
    EXPECT_EQ(dialogs.failures[0].code, 234);
    EXPECT_EQ(dialogs.failures[0].pictureCount, 4);
}

TEST(UndercutDiameter, UncomputableFilletShowsTheFailureDialog)
{
    // D1 of width 0: the bottom has no length, no fillet at all.
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({0, 1, 0, 0, 0, 3, 34});
    auto undercut = CreateUndercut(6455, -1);
    undercut->SetReferencePoint({60, 20, 0});
    CTavLine a(0, 20, 100, 20), b(0, 20, 100, 20);
    UndercutLineRecord r1{}, r2{};
    EXPECT_EQ(undercut->Generate(&a, &b, &r1, &r2), 2);
    ASSERT_EQ(dialogs.failures.size(), 1u);
    EXPECT_EQ(dialogs.failures[0].required, 25662);
    EXPECT_EQ(dialogs.failures[0].code, 3);
}

}  // namespace undercutgeneration_test

namespace undercutgeneration_test {

TEST(UndercutRoutines, JoinFilletAndArcThroughPoint)
{
    UndercutLineRecord face{0, 5, 0, 0, 20, 0}, horizontal{3, 4.8, 0, 40, 4.8, 0};
    // The lines meet at the x of the face and the y of the horizontal, (0, 4.8). The face is
    // lengthened by 0.2 and the horizontal by 3, so a gap at the corner is closed as well.
    EXPECT_EQ(CTavUndercut::JoinAtCorner(&face, &horizontal, 0), 1);
    EXPECT_EQ(Record(face), "L 0.0000 4.8000 0.0000 20.0000");
    EXPECT_EQ(Record(horizontal), "L 0.0000 4.8000 40.0000 4.8000");

    // Lines that share no end give no fillet; a trimmed fillet leaves both
    // lines ending at their tangent points, even when given from the corner.
    CTavLine a(0, 0, 10, 0), b(0, 1, 0, 10);
    EXPECT_EQ(CTavUndercut::FilletTwoLines(&a, &b, 1, 0), nullptr);
    CTavLine c(0, 0, 10, 0), d(0, 0, 0, 10);
    // Radius 2 in a square corner puts the centre at (2, 2) and the tangent points at (2, 0) and
    // (0, 2), which the arc reaches at 270 and 180 degrees.
    auto arc = CTavUndercut::FilletTwoLines(&c, &d, 2, 0);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(Describe(c), "L 10.0000 0.0000 2.0000 0.0000");
    EXPECT_EQ(Describe(d), "L 0.0000 10.0000 0.0000 2.0000");
    EXPECT_EQ(Describe(*arc), "A 2.0000 2.0000 2.0000 180.0000 270.0000");

    // A point on the line gives no arc.
    CTavLine e(0, 0, 10, 0);
    EXPECT_EQ(CTavUndercut::ArcThroughPointTangentToLine({5, 0, 0}, &e, 1, 1), nullptr);
    rxyzcoord_record out{};
    // A negative distance goes against the angle: 90 degrees points up, so -2 leads from (1, 1)
    // down to (1, -1). The cosine of 90 degrees is not exactly 0 in floating point, hence the
    // tolerance.
    CTavUndercut::PointAtAngle(90, {1, 1, 0}, &out, -2);
    EXPECT_NEAR(out.x, 1, 1e-9);
    EXPECT_NEAR(out.y, -1, 1e-9);
}

}  // namespace undercutgeneration_test

namespace undercutgeneration_test {

TEST(UndercutDiameter, D3ForcesTrimWhenTheFirstPieceExists)
{
    FakeUndercutDialogs dialogs;
    dialogs.answers.push_back({5, 5, 30});
    auto undercut = CreateUndercut(6327, -1);
    undercut->SetReferencePoint({60, 10, 0});
    // Stores a trim flag of 0, which D3 overrides in the selection below: the line starts at 0,
    // well before the groove, so there is a first piece to trim.
    undercut->SetLinkFields(0, 0);
    undercut->SetModifyFlag(1);
    CTavLine a(0, 10, 100, 10), b(0, 10, 100, 10);
    UndercutLineRecord r1{}, r2{};
    ASSERT_EQ(undercut->Generate(&a, &b, &r1, &r2), 1);
    ASSERT_EQ(dialogs.selections.size(), 1u);
    EXPECT_EQ(dialogs.selections[0].trimState, 1);
    // The modify flag reaches the selection dialog as it was set, unlike the trim flag.
    EXPECT_EQ(dialogs.selections[0].modifyFlag, 1);
    // D1 keeps a stored trim flag of 0.
    dialogs.answers.push_back({10, 0, 0, 0, 0, 3, 14});
    auto d1 = CreateUndercut(6455, -1);
    d1->SetReferencePoint({60, 10, 0});
    d1->SetLinkFields(0, 0);
    ASSERT_EQ(d1->Generate(&a, &b, &r1, &r2), 1);
    EXPECT_EQ(dialogs.selections[1].trimState, 0);
}

}  // namespace undercutgeneration_test
