/*
 * Turns each old marker record into a new marker of the same class, appended to the entity list
 * the archive names as its legacy target.
 */
#include "documents/legacy/LegacyMarkers.h"

#include "geometry/drawing/CEntityList.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"

TAVO_IMPLEMENT_SERIAL(CGrooveBegin, 1)
TAVO_IMPLEMENT_SERIAL(CGrooveEnd, 1)
TAVO_IMPLEMENT_SERIAL(CUndercutBegin, 1)
TAVO_IMPLEMENT_SERIAL(CUndercutEnd, 1)

void CLegacyMarker::Serialize(platform::Archive& ar)
{
    // Only read, and only inside a read of an old document.
    if (ar.IsStoring() || ar.GetLegacyMode() != 1) {
        ar.SetError(platform::Archive::badSchema);
        return;
    }
    const double x = ar.ReadDouble();
    const double y = ar.ReadDouble();
    // Not kept, but read so that the id comes from its own place in the record.
    ar.ReadInt32();
    const int id = ar.ReadInt32();
    auto* target = dynamic_cast<CEntityList*>(ar.GetLegacyTarget());
    // Checked once after the last read, so a cut-off record adds no marker.
    if (!ar.Ok() || !target)
        return;
    auto marker = Create();
    marker->SetPoint(rxyzcoord_record{x, y, 0.0});
    marker->SetId(id);
    target->Append(std::move(marker));
}

void RegisterLegacyMarkerClasses()
{
    for (const platform::ClassInfo* info :
         {&CGrooveBegin::classInfo, &CGrooveEnd::classInfo, &CUndercutBegin::classInfo, &CUndercutEnd::classInfo})
        platform::ClassRegistry::Global().Register(*info);
}
