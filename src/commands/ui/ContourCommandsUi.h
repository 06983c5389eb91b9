#pragma once
// The contour commands (Auto, Interactive and window contour), Define part,
// Define and Delete blank, Delete part, Explode and Offset contour, Define
// and Delete groove and undercut, Quick shaft, Delete clamp, the curve fits,
// Profile threading, the contour options and their Remove loop back switch,
// and Undo and Redo of the drawing, which step a running chain back and give
// the operations their part contour number back after Delete part.
#include <vector>

class CommandRegistry;

// What the contour commands keep in the view (a service of the context):
// the layer the next finished chain goes to, the kind of the blank, the key
// typed at the first step of a fit, the side Quick shaft draws along, the
// contour switches, and the ids of the objects the view's commands picked.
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
    // The side Quick shaft draws along (10/11 along X, 12/13 along Y).
    virtual int ShaftSide() const = 0;
    virtual void SetShaftSide(int side) = 0;
    // "Remove loop back after offset" and "Update end points".
    virtual int RemoveLoopBack() const = 0;
    virtual void SetRemoveLoopBack(int on) = 0;
    virtual int UpdateEndPoints() const = 0;
    virtual void SetUpdateEndPoints(int on) = 0;
    virtual std::vector<unsigned>& PickedIds() = 0;
};

namespace contourui {

void RegisterContourCommands(CommandRegistry& registry);

}  // namespace contourui
