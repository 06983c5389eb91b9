#pragma once
// Reading shapes from documents of earlier versions. The read that meets an
// old document hands its mode and its target list down through the
// archive's context: a shape's Serialize that finds the old mode there
// hands the archive to its old reader, which builds a current shape from
// the old record and appends it to the target list. The object whose
// Serialize was called receives nothing.
#include "platform/base/Archive.h"

class CEntityList;

class CLegacyShapeContext : public platform::ArchiveContext {
public:
    // 1 while a document of an earlier version is read.
    int m_nMode = 0;
    // Where the objects built from old ones go (not owned).
    CEntityList* m_pTarget = nullptr;
};

// The context of a loading archive in the old mode, else null.
CLegacyShapeContext* GetLegacyShapeContext(platform::Archive& ar);

// Each reads the old object list into the new shape's boundary (old lines
// and arcs give their current forms), then the old record, and appends the
// shape to the context's target list. A failed read appends nothing.
void LegacyReadTrack(platform::Archive& ar, CLegacyShapeContext& context);
void LegacyReadPolygon(platform::Archive& ar, CLegacyShapeContext& context);
void LegacyReadGroove(platform::Archive& ar, CLegacyShapeContext& context);
void LegacyReadRectRing(platform::Archive& ar, CLegacyShapeContext& context);
void LegacyReadClamp(platform::Archive& ar, CLegacyShapeContext& context);
void LegacyReadCircle(platform::Archive& ar, CLegacyShapeContext& context);
