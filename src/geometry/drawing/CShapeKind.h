#pragma once
// The sub-type code of the parametric shape family (entity type 0x800).
// Shapes answer it through this interface so that the drawing container can
// tell a fixture clamp or a groove from the other shapes.
class CShapeKind {
public:
    enum : int {
        SHAPE_RECTANGLE = 0x4,
        SHAPE_TRACK = 0x40,
        SHAPE_POLYGON = 0x80,
        SHAPE_RECT_RING = 0x100,
        SHAPE_CIRCULAR_RING = 0x200,
        SHAPE_GROOVE = 0x4000,
        SHAPE_SLOT = 0x8000,
        SHAPE_FIXTURE_CLAMP = 0x12000,
        SHAPE_CIRCLE = 0x10000,
    };

    virtual ~CShapeKind() = default;
    virtual int GetShapeSubType() const = 0;
};

class CTavEntity;
// The sub-type code of a shape entity, or 0 for anything else.
int GetShapeSubTypeOf(const CTavEntity* entity);
