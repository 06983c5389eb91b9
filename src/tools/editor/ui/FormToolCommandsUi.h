#pragma once
// File/Form tools/Export and Import: a drawn profile saved as a form tool
// file relative to a reference point, and a saved profile brought back into
// the drawing at a chosen point. The export's selection ends with "End
// selection" (the popup's Done of a selection), which asks for the
// reference point. Modify form tool is answered and does nothing: no
// command opens its dialog.
#include "core/PointRecord.h"

class CommandRegistry;

// What the export keeps in the view that runs it: its pick aperture, the
// window selection's corners and the frame's entry field, and the job's
// unit.
class CFormToolCommandView {
public:
    virtual ~CFormToolCommandView() = default;
    virtual double PickDistance() const = 0;
    // The first corner of a window selection.
    virtual rxyzcoord_record& Anchor() = 0;
    // The window's second corner was given: the rubber band ends there.
    virtual void EndWindow(const rxyzcoord_record& corner) = 0;
    // The frame's entry field repeats the command (on) or no longer does.
    virtual void SetEntryCommand(bool on, int commandId) = 0;
    // 1 when the job is in inches, 0 in millimetres.
    virtual int InchUnits() const = 0;
};

namespace formtoolui {

void RegisterFormToolCommands(CommandRegistry& registry);

}  // namespace formtoolui
