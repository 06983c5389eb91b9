/*
 * Holds what the grooving tools share: the archive layout of the blade data, the copying of it and
 * the cutter size. Derived classes call these from their own Serialize, Clone and GetCutterSize.
 */
#include "tools/model/turning/CToolGrooving.h"

#include "geometry/entities/StoredValues.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CToolGrooving, platform::VERSIONABLE_SCHEMA | 4)

void CToolGrooving::Serialize(platform::Archive& ar)
{
    CToolData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << dShankLength << dShankWidth << dToolNoseRadius << dToolTipWidth
           << dEffectiveCutLength << iToolHand << nReferenceCorner;
    } else {
        ar >> dShankLength >> dShankWidth >> dToolNoseRadius >> dToolTipWidth >>
            dEffectiveCutLength >> iToolHand >> nReferenceCorner;
    }
    RefuseDamagedValues(
        ar, {dShankLength, dShankWidth, dToolNoseRadius, dToolTipWidth, dEffectiveCutLength});
}

// Clone in a derived class creates the object and copies its own fields, then calls this for the
// rest. A new blade field must be added here, or copies keep its default.
void CToolGrooving::CopyGroovingTo(CToolGrooving& target) const
{
    target.dToolTipWidth = dToolTipWidth;
    target.dShankWidth = dShankWidth;
    target.dShankLength = dShankLength;
    target.dEffectiveCutLength = dEffectiveCutLength;
    target.dToolNoseRadius = dToolNoseRadius;
    target.nReferenceCorner = nReferenceCorner;
    target.iToolHand = iToolHand;
    CopyTo(target);
}

double CToolGrooving::GroovingCutterSize(int* kind) const
{
    // A caller that needs only the size may pass null; 3 goes with a tip width.
    if (kind)
        *kind = 3;
    return GetTipWidth();
}
