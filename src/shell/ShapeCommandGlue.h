#pragma once
// The main view as the window side of the shape commands: it opens the
// shape dialogs, asks the questions and draws the drag image of the shape
// being placed at the cursor. The command table's starters and step
// handlers of the shape, clamp and groove commands are here too.
#include <memory>
#include <vector>

#include "commands/shapes/ShapeDialogs.h"

class CCommandHost;
class CTAVOView;
class COpenGL;

class ShapeCommandGlue : public CShapeDialogs {
public:
    explicit ShapeCommandGlue(CTAVOView& view);
    ~ShapeCommandGlue() override;

    bool EditShape(int commandId, CShapeValues& values, bool modify) override;
    int Ask(unsigned stringId) override;
    void SetPreview(std::unique_ptr<CShapeBase> shape) override;

    // Draws the drag image with its reference point at the cursor; the
    // display list is compiled once, on the first draw after the dialog.
    void DrawPreview(COpenGL& gl, const rxyzcoord_record& cursor);
    // Takes the drag image away without a repaint.
    void DropPreview();

private:
    CTAVOView& view_;
    std::unique_ptr<CShapeBase> preview_;
    unsigned listId_ = 0;
    // Lists of earlier drag images, released on the next draw (with the
    // rendering context current).
    std::vector<unsigned> stale_;
};

namespace shapecommandglue {

// Starter of a shape command of the table.
template <int Id>
void Start(CTAVOView& view);
// Step handler of the shape, clamp and groove commands.
void OnStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// The drag image while a shape command or Modify object of a shape runs.
void DrawPreview(CTAVOView& view, const rxyzcoord_record& cursor);
// The view's shape dialogs for Modify object's modifiers.
CShapeDialogs* DialogsFor(CCommandHost& host);

}  // namespace shapecommandglue
