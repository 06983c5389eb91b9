/*
 * Saves, copies, lists and draws a threading tool with a tapered lead at its tip. In the outline
 * the lead depends on the thread pitch, while the silhouette derives its lead from the diameter
 * alone. The outline is laid along x and then turned, and the cutting profile ignores both thread
 * and lead.
 */
#include "tools/model/rotating/CToolTap.h"

#include <cmath>

#include "geometry/entities/CTavLine.h"
#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolTap, platform::VERSIONABLE_SCHEMA | 4)

void CToolTap::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    // Thread length comes before pitch in the stream, and both are doubles, so the two branches
    // must keep the same order.
    if (ar.IsStoring())
        ar << dDiameter << dThreadLength << dThreadPitch << dLengthFromHolderFace << nHand;
    else
        ar >> dDiameter >> dThreadLength >> dThreadPitch >> dLengthFromHolderFace >> nHand;
    RefuseDamagedValues(ar, {dDiameter, dThreadLength, dThreadPitch, dLengthFromHolderFace});
}

std::unique_ptr<CToolData> CToolTap::Clone() const
{
    auto copy = std::make_unique<CToolTap>();
    copy->dDiameter = dDiameter;
    copy->dLengthFromHolderFace = dLengthFromHolderFace;
    copy->dThreadLength = dThreadLength;
    copy->dThreadPitch = dThreadPitch;
    copy->nHand = nHand;
    CopyTo(*copy);
    return copy;
}

int CToolTap::BuildOutline()
{
    const std::size_t count = BeginBuild();
    const double D = dDiameter, P = dThreadPitch, TL = dThreadLength, LH = dLengthFromHolderFace;
    // The radius lost at the tip by a 20 degree slope over two pitches. With a diameter of 10 and
    // a pitch of 1.5, c is about 1.09, so the radius grows from about 3.91 to 5 over the first 3
    // units.
    const double c = 2.0 * P * std::tan(DegToRad(20.0));
    AddPolyline({{0.0, D / 2 - c, 0.0}, {2 * P, D / 2, 0.0}, {TL, D / 2, 0.0}, {LH, D / 2, 0.0}});
    // Comes back along the other side, and its last segment closes the tip. The point at TL lies
    // on a straight side; the cross line added next meets the side there.
    AddPolyline({{LH, -D / 2, 0.0}, {TL, -D / 2, 0.0}, {2 * P, -D / 2, 0.0},
                 {0.0, -D / 2 + c, 0.0}, {0.0, D / 2 - c, 0.0}});
    AddLine2D(TL, D / 2, TL, -D / 2);
    TurnAxisXTool();
    return FinishBuild(count);
}

int CToolTap::ListParameters(CToolParameterList& list) const
{
    int row = 0;
    AddValueRow(list, row, "Diameter", dDiameter);
    AddValueRow(list, row, "Length from holder face", dLengthFromHolderFace);
    AddValueRow(list, row, "Thread length", dThreadLength);
    AddValueRow(list, row, "Thread pitch", dThreadPitch);
    AddHandRow(list, row, nHand);
    return 1;
}

int CToolTap::WriteSilhouette(std::string& file)
{
    const double D = dDiameter, LH = dLengthFromHolderFace;
    // Here the lead is half a diameter long: for a diameter of 10, the radius goes from 4 to 5
    // over 5 units, whatever the pitch.
    return FinishSilhouette(file, {{0.0, 0.0, 0.0}, {0.4 * D, 0.0, 0.0}, {0.5 * D, 0.5 * D, 0.0},
                                   {0.5 * D, LH, 0.0}, {0.0, LH, 0.0}});
}

int CToolTap::BuildCuttingProfile(CToolProfileList* profile, double depth) const
{
    return AppendFlatEndProfile(profile, dDiameter / 2, depth);
}
