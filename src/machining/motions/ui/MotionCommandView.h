#pragma once
// What the single-motion and subprogram commands need of the main view and
// its job beyond the operation commands' view: a service of the command
// context.
#include <vector>

#include "machining/motions/MotionInputModes.h"

class CMotionCommandView {
public:
    virtual ~CMotionCommandView() = default;

    // The pick box's aperture, for the motion picks.
    virtual double Aperture() const = 0;
    // What the view's input and the menu states read of the single motions:
    // an operation begun by Start operation, and whether the motions go into
    // a subprogram (1) or into the sequence (0).
    virtual void SetOperationOpen(int open) = 0;
    virtual void SetSubprogramTarget(int target) = 0;
    // The machine's miscellaneous functions and work coordinate systems,
    // from the job's post-processor in file order.
    virtual MiscFunctionChoices MiscFunctions() const = 0;
    virtual std::vector<int> WorkCoordNumbers() const = 0;
};
