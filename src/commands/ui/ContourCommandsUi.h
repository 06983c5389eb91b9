#pragma once
// The contour commands (Auto, Interactive and window contour), Define part,
// Define and Delete blank, Delete part, Explode and Offset contour, Define and Delete
// groove and undercut, Quick shaft, Delete clamp, the curve fits, and Undo
// and Redo of the drawing, which step a running chain back and give the
// operations their part contour number back after Delete part.
class CommandRegistry;

// What the contour commands keep in the view (a service of the context):
// the layer the next finished chain goes to, the kind of the blank, the key
// typed at the first step of a fit, and the side Quick shaft draws along.
class CContourCommandView {
public:
    virtual ~CContourCommandView() = default;
    virtual int ContourTarget() const = 0;
    virtual void SetContourTarget(int target) = 0;
    // The blank is now the standard blank of the 'Standard blank' dialog.
    virtual void SetStandardBlank() = 0;
    // The blank was deleted: the view forgets its kind, and the wizard, when
    // shown, turns to its page for defining the blank.
    virtual void BlankDeleted() = 0;
    virtual int FitSourceKey() const = 0;
    virtual void SetFitSourceKey(int key) = 0;
    virtual void SetShaftSide(int side) = 0;
};

namespace contourui {

void RegisterContourCommands(CommandRegistry& registry);

}  // namespace contourui
