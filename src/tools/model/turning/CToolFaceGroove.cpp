/*
 * Adds a groove diameter range and a plunge direction to the grooving base, stores and copies
 * them, and plans the way to the tool change. The direction decides whether the tool first backs
 * off along Z or radially.
 */
#include "tools/model/turning/CToolFaceGroove.h"

#include "geometry/entities/StoredValues.h"
#include "geometry/math/GeoMath.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolFaceGroove, platform::VERSIONABLE_SCHEMA | 4)

void CToolFaceGroove::Serialize(platform::Archive& ar)
{
    CToolGrooving::Serialize(ar);
    if (ar.IsStoring())
        ar << dMaxGrooveDiaRange << dMinGrooveDiaRange << iToolDirection;
    else
        ar >> dMaxGrooveDiaRange >> dMinGrooveDiaRange >> iToolDirection;
    RefuseDamagedValues(ar, {dMaxGrooveDiaRange, dMinGrooveDiaRange});
}

std::unique_ptr<CToolData> CToolFaceGroove::Clone() const
{
    auto copy = std::make_unique<CToolFaceGroove>();
    copy->dMaxGrooveDiaRange = dMaxGrooveDiaRange;
    copy->dMinGrooveDiaRange = dMinGrooveDiaRange;
    copy->iToolDirection = iToolDirection;
    CopyGroovingTo(*copy);
    return copy;
}

int CToolFaceGroove::BuildToolChangeMotions(const ToolChangeClearances& setUp, double x,
                                            double y, double)
{
    if (bGoToToolChange == 0)
        return 0;
    ClearToolChangeMotions();
    if (iToolDirection == 1) {
        // The tolerance makes a tool standing on the clearance plane move too; only one clearly
        // beyond it skips this step. The y given by the caller is kept.
        if (x - setUp.dClearanceZ < GetGeometryTolerance())
            AddRapidMotion(setUp.dClearanceZ, y, kToolMotionUnset);
    } else if (setUp.dClearanceDiameter != kToolMotionUnset) {
        // An unset clearance diameter gives no radial retract.
        double r = setUp.dClearanceDiameter * 0.5;
        // Turret position 0 works on the negative side: a clearance diameter of 120 gives 60, and
        // here -60.
        if (nTurretPosition == 0)
            r = -r;
        AddRapidMotion(x, r, kToolMotionUnset);
    }
    AddToolChangeMotion({dToolChangeZ, dToolChangeX * 0.5, kToolMotionUnset}, 0);
    return 1;
}
