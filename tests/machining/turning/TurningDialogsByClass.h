/*
 * Routes an EditOperation call to a handler typed by operation class, so a test overrides just the
 * handler it needs and works on the concrete operation without casting. A chain of casts finds the
 * class, the same operation, tool and arguments are passed on, and the handler's int goes back to
 * the caller unchanged. The class keeps no state of its own.
 */
#pragma once
// Test dialogs of the turning commands: a fake answers the dialogs of the
// operation classes it overrides; the others answer Cancel (0).
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningCommands.h"

namespace turning_test {

class TurningDialogsByClass : public CTurningDialogs {
public:
    // An override can change the operation and the tool in place, since both arrive as non-const
    // references.
    virtual int EditContourZezaDialog(CMachContourZeza&, CToolData&, const TurningDialogArgs&) { return 0; }
    virtual int EditPlainZezaDialog(CMachPlainZeza&, CToolData&, const TurningDialogArgs&) { return 0; }
    virtual int EditMultipassDialog(CMachMultipass&, CToolData&, const TurningDialogArgs&) { return 0; }
    virtual int EditSinglePassDialog(CMachSinglePass&, CToolData&, const TurningDialogArgs&) { return 0; }
    virtual int EditThreadDialog(CMachThread&, CToolData&, const TurningDialogArgs&) { return 0; }
    virtual int EditGrooveDialog(CMachGroove&, CToolData&, const TurningDialogArgs&) { return 0; }
    virtual int EditPartingDialog(CMachParting&, CToolData&, const TurningDialogArgs&) { return 0; }

    // The derived classes of the contour family first.
    int EditOperation(int, CMachiningData& o, CToolData& tool, const TurningDialogArgs& args) override
    {
        // The first cast that succeeds decides. A cast to a base class also accepts derived
        // objects, so with the CMachContourZeza test on top, operations derived from it would land
        // in EditContourZezaDialog.
        if (auto* p = dynamic_cast<CMachSinglePass*>(&o))
            return EditSinglePassDialog(*p, tool, args);
        if (auto* p = dynamic_cast<CMachMultipass*>(&o))
            return EditMultipassDialog(*p, tool, args);
        if (auto* p = dynamic_cast<CMachPlainZeza*>(&o))
            return EditPlainZezaDialog(*p, tool, args);
        if (auto* p = dynamic_cast<CMachContourZeza*>(&o))
            return EditContourZezaDialog(*p, tool, args);
        if (auto* p = dynamic_cast<CMachThread*>(&o))
            return EditThreadDialog(*p, tool, args);
        if (auto* p = dynamic_cast<CMachGroove*>(&o))
            return EditGrooveDialog(*p, tool, args);
        if (auto* p = dynamic_cast<CMachParting*>(&o))
            return EditPartingDialog(*p, tool, args);
        // An operation of none of these classes gets the same 0 as a handler left as it is.
        return 0;
    }
};

}  // namespace turning_test
