#pragma once
// What the single-motion and subprogram commands need of the main view and
// its document. The view implements it; tests implement it without a window.
#include <functional>
#include <vector>

#include "core/PointRecord.h"
#include "machining/motions/MotionInputModes.h"

class CEntityList;
class COperationList;
class CToolData;
class CWorkSetUp;
class QWidget;
namespace platform {
class Dialog;
}

class CMotionCommandHost {
public:
    virtual ~CMotionCommandHost() = default;

    virtual COperationList& Operations() = 0;
    virtual CWorkSetUp& WorkSetUp() = 0;
    virtual CEntityList* Drawing() = 0;
    virtual double PickAperture() const = 0;
    // 0 metric, 1 inch.
    virtual int Units() const = 0;
    // The machine's miscellaneous functions and work coordinate systems.
    virtual MiscFunctionChoices MiscFunctions() const = 0;
    virtual std::vector<int> WorkCoordNumbers() const = 0;
    // The 'Select tool' sheet: the chosen tool, entered into the tool list, or none.
    virtual CToolData* SelectTool(CToolData* current) = 0;
    // The view's end of input, input mode, prompt and command queue.
    virtual void Done() = 0;
    virtual void SetInputMode(int mode) = 0;
    virtual int GetInputMode() const = 0;
    virtual void SetPrompt(unsigned stringId) = 0;
    virtual void PostCommand(int commandId) = 0;
    // -1 no blank shape, 0 no part shape, 1 both.
    virtual int CheckPartAndBlank() = 0;
    virtual void Redraw() {}
    virtual QWidget* DialogParent() = 0;
    // Runs a modal dialog; tests answer it themselves.
    virtual int RunDialog(platform::Dialog& dialog);
    // The main frame's cursor-shown flag (the preview pane brings it back).
    virtual int* CursorShownFlag() { return nullptr; }
};
