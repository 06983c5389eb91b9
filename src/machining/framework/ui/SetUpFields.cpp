/*
 * Shows and checks the number fields of set-up dialogs, with the checks driven by a table of
 * limits that the caller supplies.
 */
#include "machining/framework/ui/SetUpFields.h"

#include <cmath>

#include "geometry/math/MathCore.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FieldEntry.h"

void ShowSetUpNumber(platform::Dialog& dialog, int id, double value, bool blankIfUndefined)
{
    // The undefined coordinate is matched within a tolerance, since a computed value may not equal
    // it exactly.
    if (blankIfUndefined && std::fabs(value - kUndefinedCoordinate) < GetGeometryTolerance()) {
        dialog.SetDlgItemText(id, "");
        return;
    }
    platform::SetDlgItemDouble(dialog, id, "%.5lf", value);
}

bool RunSetUpChecks(platform::Dialog& dialog, const SetUpFieldCheck* checks, int count)
{
    for (int i = 0; i < count; ++i) {
        const SetUpFieldCheck& c = checks[i];
        // Values go straight to the caller's variables, so fields accepted before a failure may
        // already have changed theirs. An allowed empty field gives 0.
        if (!platform::GetDlgItemDoubleId(dialog, c.id, *c.value, c.minimum, c.maximum, c.messageId,
                                          c.emptyAllowed, 0.0))
            return false;
    }
    return true;
}

double GetGeometryToleranceForSetUp()
{
    return GetGeometryTolerance();
}
