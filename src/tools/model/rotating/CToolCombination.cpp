/*
 * Handles a tool of up to five steps, each with its own angle, diameter and length in separate
 * fields. GetStep gathers the three values of one step so that loops can go by index. BuildOutline
 * and WriteSilhouette both climb from the tip, start each step where the one below ended, and
 * carry the last diameter to the holder face. They pick steps differently: the outline takes those
 * of the five with a positive diameter, the silhouette takes the first nNumOfSteps.
 */
#include "tools/model/rotating/CToolCombination.h"

#include <cmath>
#include <string>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolCombination, platform::VERSIONABLE_SCHEMA | 4)

std::unique_ptr<CToolData> CToolCombination::Clone() const
{
    // The fields are copied by name, so a new one has to be added here as well as in both halves
    // of Serialize, or clones lose it.
    auto copy = std::make_unique<CToolCombination>();
    copy->dStep1Angle = dStep1Angle;
    copy->dStep2Angle = dStep2Angle;
    copy->dStep3Angle = dStep3Angle;
    copy->dStep4Angle = dStep4Angle;
    copy->dStep5Angle = dStep5Angle;
    copy->dStep1Diameter = dStep1Diameter;
    copy->dStep2Diameter = dStep2Diameter;
    copy->dStep3Diameter = dStep3Diameter;
    copy->dStep4Diameter = dStep4Diameter;
    copy->dStep5Diameter = dStep5Diameter;
    copy->dStep1Length = dStep1Length;
    copy->dStep2Length = dStep2Length;
    copy->dStep3Length = dStep3Length;
    copy->dStep4Length = dStep4Length;
    copy->dStep5Length = dStep5Length;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    copy->nNumOfSteps = nNumOfSteps;
    CopyTo(*copy);
    return copy;
}

namespace detail_toolCombination {

struct Step {
    double angle;
    double diameter;
    double length;
};

// The index must be 0 to 4, as it goes straight into the arrays. GetStepDiameter checks it, and
// the loops stay within that range.
Step GetStep(const CToolCombination& t, int index)
{
    const double angles[5] = {t.dStep1Angle, t.dStep2Angle, t.dStep3Angle, t.dStep4Angle,
                              t.dStep5Angle};
    const double diameters[5] = {t.dStep1Diameter, t.dStep2Diameter, t.dStep3Diameter,
                                 t.dStep4Diameter, t.dStep5Diameter};
    const double lengths[5] = {t.dStep1Length, t.dStep2Length, t.dStep3Length, t.dStep4Length,
                               t.dStep5Length};
    return {angles[index], diameters[index], lengths[index]};
}

}  // namespace detail_toolCombination

void CToolCombination::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << dStep1Angle << dStep2Angle << dStep3Angle << dStep4Angle << dStep5Angle;
        ar << dStep1Diameter << dStep2Diameter << dStep3Diameter << dStep4Diameter
           << dStep5Diameter;
        ar << dStep1Length << dStep2Length << dStep3Length << dStep4Length << dStep5Length;
        ar << dLengthFromHolderFace << nHand << nNumOfSteps;
        return;
    }
    ar >> dStep1Angle >> dStep2Angle >> dStep3Angle >> dStep4Angle >> dStep5Angle;
    ar >> dStep1Diameter >> dStep2Diameter >> dStep3Diameter >> dStep4Diameter >> dStep5Diameter;
    ar >> dStep1Length >> dStep2Length >> dStep3Length >> dStep4Length >> dStep5Length;
    ar >> dLengthFromHolderFace >> nHand >> nNumOfSteps;
    // A count outside 1 to 5 is replaced by the number of non-zero diameters: a stored 9 with
    // diameters 6, 10, 0, 0, 0 becomes 2. It ends as 0 when no diameter is set, and GetDiameter
    // then returns 0.0.
    if (nNumOfSteps < 1 || nNumOfSteps > 5) {
        nNumOfSteps = 0;
        for (int i = 0; i < 5; ++i)
            if (GetStepDiameter(i) != 0.0)
                ++nNumOfSteps;
    }
    RefuseDamagedValues(ar,
                        {dStep1Diameter, dStep2Diameter, dStep3Diameter, dStep4Diameter,
                         dStep5Diameter, dStep1Length, dStep2Length, dStep3Length, dStep4Length,
                         dStep5Length, dLengthFromHolderFace},
                        {dStep1Angle, dStep2Angle, dStep3Angle, dStep4Angle, dStep5Angle});
}

int CToolCombination::GetValidStepCount() const
{
    return nNumOfSteps >= 1 && nNumOfSteps <= 5 ? nNumOfSteps : 0;
}

double CToolCombination::GetDiameter() const
{
    const int n = GetValidStepCount();
    return n > 0 ? GetStepDiameter(n - 1) : 0.0;
}

double CToolCombination::GetStepDiameter(int index) const
{
    if (index < 0 || index > 4)
        return 0.0;
    return detail_toolCombination::GetStep(*this, index).diameter;
}

double CToolCombination::GetTotalStepLength() const
{
    // All five lengths count, whatever nNumOfSteps says.
    return dStep1Length + dStep2Length + dStep3Length + dStep4Length + dStep5Length;
}

double CToolCombination::GetDepthWithPoint(double depth) const
{
    if (!(dStep5Angle > 0.0) || !(dStep5Diameter > 0.0) || !(depth > 0.0))
        return 0.0;
    return depth + (dStep5Diameter / 2) / std::tan(dStep5Angle / 2 * kToolDegToRad);
}

int CToolCombination::BuildView(int view)
{
    // The end view is the circle of the last step in use.
    if (view >= 3 && view <= 5 && GetValidStepCount() == 0)
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    return BuildRotatingView(view);
}

// The wireframe of the steps; the step count stays as stored (the drawing
// counts its own steps).
int CToolCombination::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double tolerance = GetGeometryTolerance();
    rxyzcoord_record S{0.0, 0.0, 0.0};
    // S is the edge where the next step begins, as radius and height. The sum of the lengths so
    // far is in top, while Z is the height drawn so far.
    double Z = 0.0, top = 0.0;
    for (int k = 0; k < 5; ++k) {
        const detail_toolCombination::Step step = detail_toolCombination::GetStep(*this, k);
        // The length counts even when the step has no diameter, so the next drawn step bridges the
        // gap: with lengths 10, 5 and 10 and no second diameter, the third step runs from 10 to
        // 25.
        top += step.length;
        if (!(step.diameter > 0.0))
            continue;
        const double r = step.diameter / 2;
        const rxyzcoord_record sideStart{r, k == 0 ? 0.0 : dStep1Length, 0.0};
        // X is the corner where the flank meets the side. Its preset height gives a flat shoulder
        // when the angle is below the tolerance and no crossing is sought.
        rxyzcoord_record X{r, S.y, 0.0};
        // An angle of 90 sends the flank up at 45 degrees, so a first step of radius 5 gets its
        // corner at height 5; with a length of 20 the side then covers the other 15.
        if (!(step.angle < tolerance) &&
            !IntersectConstruction(S, RayEnd(S, 90.0 - step.angle / 2), sideStart, {r, top, 0.0},
                                   X)) {
            // Earlier steps may already have added sections, so the build is finished before the
            // error is returned.
            FinishBuild(count);
            return FailBuild(IDS_TOOL_BUILD_FAILED);
        }
        AddConeSection(2 * S.x, 2 * X.x, X.y - S.y, S.y, 0);
        AddConeSection(2 * X.x, 2 * X.x, top - X.y, X.y, 0);
        S = {X.x, top, 0.0};
        Z = top;
    }
    AddConeSection(2 * S.x, 2 * S.x, dLengthFromHolderFace - Z, Z, 0);
    TurnAxisYTool();
    return FinishBuild(count);
}

int CToolCombination::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddHandRow(list, row, nHand);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    // All five steps are listed, in use or not, so the number of rows does not depend on
    // nNumOfSteps.
    for (int k = 0; k < 5; ++k) {
        const detail_toolCombination::Step step = detail_toolCombination::GetStep(*this, k);
        const std::string label = "Step " + std::to_string(k + 1);
        AddValueRow(list, row, label + "Diameter", step.diameter);
        AddValueRow(list, row, label + "Length", step.length);
        AddValueRow(list, row, label + "Angle", step.angle);
    }
    return 1;
}

int CToolCombination::WriteSilhouette(std::string& file)
{
    const int n = GetValidStepCount();
    // Without a valid step count there is no profile to write.
    if (n == 0)
        return FailBuild(IDS_TOOL_BUILD_FAILED);
    std::vector<rxyzcoord_record> points{{0.0, 0.0, 0.0}};
    double zPrevious = 0.0, rPrevious = 0.0;
    for (int k = 0; k < n; ++k) {
        const detail_toolCombination::Step step = detail_toolCombination::GetStep(*this, k);
        // An angle of 0 is taken as a flat end; otherwise the first step would divide by tan(0).
        const double a = step.angle == 0.0 ? 180.0 : step.angle;
        const double r = step.diameter / 2;
        // The first cone rises from the axis, later ones from the previous radius. With angles of
        // 90, radii 5 and 10 and a first length of 20, the corners lie at heights 5 and 20 + 5 * 1
        // = 25.
        if (k == 0)
            points.push_back({r, r / std::tan(a / 2 * kToolDegToRad), 0.0});
        else
            points.push_back(
                {r, zPrevious + (r - rPrevious) * std::tan((90.0 - a / 2) * kToolDegToRad), 0.0});
        // A step's length includes its cone, so it is added to the end of the previous step and
        // not to the corner just found.
        zPrevious += step.length;
        rPrevious = r;
        points.push_back({r, zPrevious, 0.0});
    }
    points.push_back({rPrevious, dLengthFromHolderFace, 0.0});
    points.push_back({0.0, dLengthFromHolderFace, 0.0});
    return FinishSilhouette(file, points);
}
