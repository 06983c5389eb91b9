#pragma once
// An undercut of a turned part: a recess drawn as a chain of members and
// declared an undercut. It is an ordinary contour with its own type code, so
// that a part contour can hold it as one member and the machining
// preparation can recognise it (and replace it by straight lines or expand
// it into its members). Code that needs to know whether an entity is an
// undercut tests the type code, never the class.
#include "geometry/contour/Contour.h"

class CContourUndercut : public CContour {
    TAVO_DECLARE_SERIAL(CContourUndercut)
public:
    enum : int { SUBTYPE_UNDERCUT = 0x20000 };

    CContourUndercut() = default;
    CContourUndercut(const CContourUndercut&) = delete;
    CContourUndercut& operator=(const CContourUndercut&) = delete;

    // Own members deleted; the other contour's orientation code, winding and
    // a clone of each of its members taken. Colour, layer and id stay.
    void CopyFrom(const CContour& other);

    // Same archive layout as a contour; the archived id is left alone and
    // old documents are converted by the legacy reader itself.
    void Serialize(platform::Archive& ar) override;
    int GetType() const override { return ENTITY_UNDERCUT; }
    int GetSubTypeCode() const override { return SUBTYPE_UNDERCUT; }
    // Layer, id, style, colour, width and cloned members; everything else at
    // the defaults of a new contour.
    std::unique_ptr<CTavEntity> Clone() const override;
};
