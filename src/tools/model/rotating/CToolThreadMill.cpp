/*
 * Saves, copies, lists and draws a thread milling cutter with either one tooth or a row of teeth
 * spaced by the pitch. BuildOutline counts the teeth when there is a row, has ComputeTooth find
 * the two corner points of one tooth, and turns these into cone sections. WriteSilhouette works
 * out its own tooth shape and shares only the tooth count. A count that cannot be made fails
 * either drawing.
 */
#include "tools/model/rotating/CToolThreadMill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"
#include "platform/base/StringTable.h"

TAVO_IMPLEMENT_SERIAL(CToolThreadMill, platform::VERSIONABLE_SCHEMA | 4)

void CToolThreadMill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring())
        ar << dDiameter << dThreadPitch << dThreadLength << dLengthFromHolderFace << dThreadAngle << nNumberOfTeeth << nHand << nSingleOrMultiple;
    else
        ar >> dDiameter >> dThreadPitch >> dThreadLength >> dLengthFromHolderFace >> dThreadAngle >> nNumberOfTeeth >> nHand >> nSingleOrMultiple;
    RefuseDamagedValues(ar, {dDiameter, dThreadPitch, dThreadLength, dLengthFromHolderFace},
                        {dThreadAngle});
}

std::unique_ptr<CToolData> CToolThreadMill::Clone() const
{
    auto copy = std::make_unique<CToolThreadMill>();
    copy->dDiameter = dDiameter;
    copy->nNumberOfTeeth = nNumberOfTeeth;
    copy->dThreadPitch = dThreadPitch;
    copy->dThreadLength = dThreadLength;
    copy->dThreadAngle = dThreadAngle;
    copy->nHand = nHand;
    copy->nSingleOrMultiple = nSingleOrMultiple;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    CopyTo(*copy);
    return copy;
}

namespace detail_toolThreadMill {

// More teeth than this cannot be meant (a pitch of next to nothing).
constexpr double kMaxTeeth = 10000.0;

// The whole teeth of the threaded length; false for a length or pitch no
// thread mill has (none, negative, not a number, or more teeth than
// kMaxTeeth), which the integer count could not hold.
bool TeethCount(double length, double pitch, int& count)
{
    const double teeth = length / pitch;
    // Written as a negated condition so that a NaN, which fails every comparison, is refused too.
    // The pitch test also catches the division by zero above. A length of 0 passes and gives no
    // teeth.
    if (!(pitch > 0.0 && teeth >= 0.0 && teeth <= kMaxTeeth))
        return false;
    // The fraction is dropped: a length of 20 with a pitch of 1.5 gives 13. On refusal the
    // caller's count is left untouched.
    count = static_cast<int>(teeth);
    return true;
}

}  // namespace detail_toolThreadMill

// The corners of one tooth in section, with radius in x and height in y. T1 is the tip, standing
// out from the cutter radius, and T2 is where the flank comes back to that radius.
struct CToolThreadMill::ToothPoints {
    rxyzcoord_record T1;
    rxyzcoord_record T2;
};

int CToolThreadMill::ComputeTooth(ToothPoints& tooth)
{
    const double r = dDiameter / 2, A = dThreadAngle;
    const bool single = nSingleOrMultiple == 0;
    // How far the tooth stands out beyond the cutter radius. These are fixed lengths, not derived
    // from the pitch or the diameter.
    const double depth = single ? 1.0 : 1.5;
    const double end1 = single ? dDiameter : dThreadLength;
    const double end2 = single ? dDiameter * 10.0 : dThreadLength;
    const double direction2 = single ? A + 90.0 : A * 0.5 + 90.0;
    const rxyzcoord_record start{r, 0.0, 0.0};
    // The first flank leaves (r, 0) at half the thread angle and ends at x = r + depth. For a
    // single tooth with r = 5 and an angle of 60, T1 is about (6, 0.577).
    if (!IntersectConstruction({r + depth, 0.0, 0.0}, {r + depth, end1, 0.0}, start,
                               RayEnd(start, A * 0.5), tooth.T1))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    // Needs T1, as the second flank starts there. Continuing the example, it leaves at 150 degrees
    // and meets x = 5 at a height of about 1.155.
    if (!IntersectConstruction({r, 0.0, 0.0}, {r, end2, 0.0}, tooth.T1,
                               RayEnd(tooth.T1, direction2), tooth.T2))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return TOOL_BUILD_OK;
}

void CToolThreadMill::AddSingleToothSections(const ToothPoints& t)
{
    const double r = dDiameter / 2, L = dLengthFromHolderFace;
    // The points hold radii and the sections take diameters, hence the doubling. The three
    // sections run from 0 to T1, from T1 to T2 and from T2 to the holder face.
    AddConeSection(2 * r, 2 * t.T1.x, t.T1.y, 0.0, 0);
    AddConeSection(2 * t.T1.x, 2 * t.T2.x, t.T2.y - t.T1.y, t.T1.y, 0);
    AddConeSection(2 * t.T2.x, 2 * r, L - t.T2.y, t.T2.y, 0);
}

void CToolThreadMill::AddMultipleToothSections(const ToothPoints& t, int n)
{
    const double r = dDiameter / 2, L = dLengthFromHolderFace, p = dThreadPitch;
    // Starts at 1 because the first tooth is added after the loop. Tooth i is the first one
    // shifted by i pitches.
    for (int i = 1; i < n; ++i) {
        const double base = i * p + t.T1.y;
        AddConeSection(2 * t.T1.x, 2 * t.T2.x, std::fabs(base - ((i - 1) * p + t.T2.y)), base, 0);
        AddConeSection(2 * t.T1.x, 2 * t.T2.x, std::fabs((i * p + t.T2.y) - base), base, 0);
    }
    // Index of the last tooth, above which the shank begins. It is held at 0 when the length is
    // shorter than one pitch and n is 0, so one tooth is still drawn. With 13 teeth and a pitch of
    // 1.5, the shank starts at 18 + T2.y.
    const int m = std::max(n - 1, 0);
    AddConeSection(2 * t.T2.x, 2 * r, std::fabs(L - (m * p + t.T2.y)), m * p + t.T2.y, 0);
    AddConeSection(2 * t.T1.x, 2 * t.T2.x, std::fabs(t.T2.y - t.T1.y), t.T1.y, 0);
    AddConeSection(2 * r, 2 * t.T1.x, std::fabs(t.T1.y), 0.0, 0);
}

int CToolThreadMill::BuildOutline()
{
    const std::size_t count = BeginBuild();
    // Any other value, including the default -1, adds no sections and still reports success.
    if (nSingleOrMultiple != 0 && nSingleOrMultiple != 1)
        return TOOL_BUILD_OK;
    int teeth = 0;
    if (nSingleOrMultiple == 1 && !detail_toolThreadMill::TeethCount(dThreadLength, dThreadPitch, teeth))
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    ToothPoints tooth;
    // ComputeTooth has already called FailBuild, so only the result is passed on here.
    if (ComputeTooth(tooth) != TOOL_BUILD_OK)
        return TOOL_BUILD_FAILED;
    if (nSingleOrMultiple == 0)
        AddSingleToothSections(tooth);
    else
        AddMultipleToothSections(tooth, teeth);
    return FinishBuild(count);
}

int CToolThreadMill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Thread pitch", dThreadPitch);
    AddValueRow(list, row, "Threaded length", dThreadLength);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Thread angle", dThreadAngle);
    AddCountRow(list, row, "Number of flutes", nNumberOfTeeth);
    AddHandRow(list, row, nHand);
    // Stays empty when the choice is neither 0 nor 1; the row is added all the same.
    std::string teeth;
    if (nSingleOrMultiple == 0)
        teeth = platform::LoadString(IDS_TOOL_TEETH_SINGLE);
    else if (nSingleOrMultiple == 1)
        teeth = platform::LoadString(IDS_TOOL_TEETH_MULTIPLE);
    AddTextRow(list, row, "Teeth", teeth);
    return 1;
}

int CToolThreadMill::WriteSilhouette(std::string& file)
{
    const double r = dDiameter / 2, A = dThreadAngle, p = dThreadPitch;
    const double a = 3.141592653 * (1.0 / 180.0);
    // Outside this range the tangent below gives no usable tooth, so a square one is drawn
    // instead.
    const bool pointed = A > 0.0 && A < 180.0;
    const bool multiple = nSingleOrMultiple == 1;
    double s, h;
    int n = 1;
    if (multiple) {
        if (!detail_toolThreadMill::TeethCount(dThreadLength, p, n))
            return FailBuild(IDS_TOOL_BUILD_FAILED);
        // s is half the tooth spacing along the axis and h the tooth height. With a pitch of 2 and
        // an angle of 60, s is 1 and h about 1.73.
        s = p * 0.5;
        h = pointed ? p / (2 * std::tan(A * 0.5 * a)) : s;
    } else {
        // Taken for every value other than 1, so the default -1 is drawn as a single tooth. With a
        // diameter of 10 and an angle of 60, h is 1 and s about 0.58.
        h = dDiameter * 0.1;
        s = pointed ? std::tan(A * 0.5 * a) * h : h;
    }
    // The teeth reach out to the cutter radius and the body is narrowed to q, whereas ComputeTooth
    // leaves the body at the cutter radius and adds the tooth outside it.
    const double q = r - h;
    std::vector<rxyzcoord_record> points{{0.0, 0.0, 0.0}, {q, 0.0, 0.0}};
    double y = 0.0;
    for (int i = 0; i < n; ++i) {
        if (pointed) {
            points.insert(points.end(), {{r, y + s, 0.0}, {q, y + 2 * s, 0.0}});
        } else {
            // A square tooth takes the first half of the spacing and a gap the second half.
            points.insert(points.end(), {{r, y, 0.0}, {r, y + s, 0.0}, {q, y + s, 0.0},
                                         {q, y + 2 * s, 0.0}});
        }
        y += 2 * s;
    }
    points.insert(points.end(), {{q, dLengthFromHolderFace, 0.0}, {0.0, dLengthFromHolderFace, 0.0}});
    return FinishSilhouette(file, points);
}
