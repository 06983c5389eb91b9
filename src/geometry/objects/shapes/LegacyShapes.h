#pragma once
// Reading shapes from documents of earlier versions. The read that meets an
// old document sets the archive's old mode and target list: a shape's
// Serialize that finds the old mode hands the archive to its old reader,
// which builds a current shape from the old record and appends it to the
// target list. The object whose Serialize was called receives nothing.
#include "platform/base/Archive.h"
#include "platform/base/Object.h"

// True while a loading archive reads a document of an earlier version.
bool IsLegacyShapeRead(const platform::Archive& ar);

// Each reads the old object list into the new shape's boundary (old lines
// and arcs give their current forms), then the old record, and appends the
// shape to the archive's target list. A failed read appends nothing.
void LegacyReadTrack(platform::Archive& ar);
void LegacyReadPolygon(platform::Archive& ar);
void LegacyReadGroove(platform::Archive& ar);
void LegacyReadRectRing(platform::Archive& ar);
void LegacyReadClamp(platform::Archive& ar);
void LegacyReadCircle(platform::Archive& ar);

// The old-only shape records: the rectangle and the circular ring of old
// documents. Load only, inside an old read; each builds the current shape.
class CTavRect : public platform::Object {
    TAVO_DECLARE_SERIAL(CTavRect)
public:
    void Serialize(platform::Archive& ar) override;
};

class CTavCircRing : public platform::Object {
    TAVO_DECLARE_SERIAL(CTavCircRing)
public:
    void Serialize(platform::Archive& ar) override;
};

void RegisterLegacyShapeClasses();
