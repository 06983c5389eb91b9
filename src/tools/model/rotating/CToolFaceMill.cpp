/*
 * Saves, copies, lists and draws a milling cutter described by a handful of dimensions.
 * BuildOutline stacks cone sections along the axis, while WriteSilhouette passes on a half profile
 * as points, with radius in x and height in y. Both work from the fields as they stand at the
 * call; within this class only Serialize passes them through a check.
 */
#include "tools/model/rotating/CToolFaceMill.h"

#include <cmath>
#include <vector>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolFaceMill, platform::VERSIONABLE_SCHEMA | 4)

void CToolFaceMill::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    // Both branches must name the fields in the same order, because the stream order is the only
    // thing that tells them apart here. Most are doubles, so a swap in one branch would still
    // compile and load values into the wrong fields.
    if (ar.IsStoring())
        ar << dInsideDiameter << dOutsideDiameter << dShankDiameter << dApproachAngle << dBodyHeight << nNumTeeth << dLengthFromHolderFace << dMaxCuttingLength << nHand;
    else
        ar >> dInsideDiameter >> dOutsideDiameter >> dShankDiameter >> dApproachAngle >> dBodyHeight >> nNumTeeth >> dLengthFromHolderFace >> dMaxCuttingLength >> nHand;
    RefuseDamagedValues(ar,
                        {dInsideDiameter, dOutsideDiameter, dShankDiameter, dBodyHeight,
                         dLengthFromHolderFace, dMaxCuttingLength},
                        {dApproachAngle});
}

std::unique_ptr<CToolData> CToolFaceMill::Clone() const
{
    auto copy = std::make_unique<CToolFaceMill>();
    copy->dInsideDiameter = dInsideDiameter;
    copy->dOutsideDiameter = dOutsideDiameter;
    copy->dShankDiameter = dShankDiameter;
    copy->dApproachAngle = dApproachAngle;
    copy->dBodyHeight = dBodyHeight;
    copy->nNumTeeth = nNumTeeth;
    copy->dMaxCuttingLength = dMaxCuttingLength;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->nHand = nHand;
    // CopyTo is given the new object once this class's own fields are set. A field added to the
    // class needs its own line above, or the clone keeps the default.
    CopyTo(*copy);
    return copy;
}

int CToolFaceMill::BuildOutline()
{
    DeleteOutline();
    const std::size_t count = BeginBuild();
    const double di = dInsideDiameter, Do = dOutsideDiameter, ds = dShankDiameter;
    const double MD = dMaxCuttingLength, BH = dBodyHeight, L = dLengthFromHolderFace;
    // The sections stack end to end. With a cutting length of 5, a body height of 40 and 100 to
    // the holder face, they start at 0, 5, 35 and 40, and the last one ends at 100.
    AddConeSection(di, Do, MD, 0.0, 0);
    AddConeSection(Do, Do, BH - (MD + MD), MD, 0);
    AddConeSection(Do, di, MD, BH - MD, 0);
    AddConeSection(ds, ds, L - BH, BH, 0);
    return FinishBuild(count);
}

int CToolFaceMill::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Inside dia", dInsideDiameter);
    AddValueRow(list, row, "Outside dia", dOutsideDiameter);
    AddValueRow(list, row, "Shank diameter", dShankDiameter);
    AddValueRow(list, row, "Approach angle", dApproachAngle);
    AddValueRow(list, row, "Body height", dBodyHeight);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Maximum depth of cut", dMaxCuttingLength);
    AddCountRow(list, row, "Number of teeth", nNumTeeth);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolFaceMill::WriteSilhouette(std::string& file)
{
    const double di = dInsideDiameter, Do = dOutsideDiameter, ds = dShankDiameter;
    const double BH = dBodyHeight, L = dLengthFromHolderFace;
    // The tangent would be enormous at 90 degrees, so 90 is drawn as a flat end, and so is 180.
    const double AA = (dApproachAngle == 180.0 || dApproachAngle == 90.0) ? 0.0 : dApproachAngle;
    // For diameters 80 and 100, a body height of 50 and an angle of 45, h1 is 10 and h2 is 40. The
    // side then runs from (50, 10) to (50, 40) and tapers to (46, 50).
    const double h1 = std::tan(AA * kToolDegToRad) * (Do * 0.5 - di * 0.5);
    const double h2 = BH - h1;
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {di * 0.5, 0.0, 0.0}, {Do * 0.5, h1, 0.0},
                                   {Do * 0.5, h2 * 0.75 + h1, 0.0}, {Do * 0.5 - h2 * 0.1, BH, 0.0},
                                   {ds * 0.5, BH, 0.0}, {ds * 0.5, L, 0.0}, {0.0, L, 0.0}});
}
