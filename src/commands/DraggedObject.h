#pragma once
// The object the main view carries at the cursor until a command's step
// places it (a text being placed, a text being modified): a service of the
// view that the commands reach through their context.
#include <memory>

#include "core/PointRecord.h"
#include "geometry/entities/CTavEntity.h"

class CDraggedObject {
public:
    virtual ~CDraggedObject() = default;

    // Carries the object (the one carried before is dropped) with its drag
    // line from `at` to `at`; the carried object.
    virtual CTavEntity* Carry(std::unique_ptr<CTavEntity> object, const rxyzcoord_record& at) = 0;
    // Gives the carried object up to the caller; null when none.
    virtual std::unique_ptr<CTavEntity> Take() = 0;
    virtual const CTavEntity* Carried() const = 0;
    // Where the drag line ends now (the cursor's last place).
    virtual rxyzcoord_record DragEnd() const = 0;
    // The rubber band's anchor of the next step.
    virtual void SetAnchor(const rxyzcoord_record& at) = 0;
    // The pick box at the cursor, taken off while the carried object
    // stands in for it and put back after.
    virtual void ErasePickBox() = 0;
    virtual void DrawPickBox() = 0;
    // The drawing plane's height.
    virtual double CurrentZ() const = 0;
};
