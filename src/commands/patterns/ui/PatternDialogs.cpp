/*
 * Picks the dialog class for a pattern kind and carries the values in and out through the shared
 * base's m_values.
 */
#include "commands/patterns/ui/PatternDialogs.h"

#include <memory>

#include "platform/base/MessageService.h"

#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/ui/CPPArcEqualDlg.h"
#include "commands/patterns/ui/CPPArcUnEqualDlg.h"
#include "commands/patterns/ui/CPPCircleDlg.h"
#include "commands/patterns/ui/CPPLineEqualDlg.h"
#include "commands/patterns/ui/CPPLineUnEqualDlg.h"
#include "commands/patterns/ui/CPPSidesDlg.h"

int RunPatternDialog(QWidget* parent, int kind, CPatternValues& values,
                     const std::function<int(platform::Dialog&)>& run)
{
    // Held as the base class, so one piece of code serves all seven dialogs, and destroyed on
    // every return.
    std::unique_ptr<CPatternDlgBase> dialog;
    switch (kind) {
    case CPointPattern::KIND_LINE_EQUAL: dialog = std::make_unique<CPPLineEqualDlg>(parent); break;
    case CPointPattern::KIND_LINE_UNEQUAL: dialog = std::make_unique<CPPLineUnEqualDlg>(parent); break;
    case CPointPattern::KIND_PARALLELOGRAM: dialog = std::make_unique<CPPParallelogramDlg>(parent); break;
    case CPointPattern::KIND_GRID: dialog = std::make_unique<CPPGridDlg>(parent); break;
    case CPointPattern::KIND_CIRCLE: dialog = std::make_unique<CPPCircleDlg>(parent); break;
    case CPointPattern::KIND_ARC_EQUAL: dialog = std::make_unique<CPPArcEqualDlg>(parent); break;
    case CPointPattern::KIND_ARC_UNEQUAL: dialog = std::make_unique<CPPArcUnEqualDlg>(parent); break;
    // An unknown kind gives the same answer as a cancelled dialog, and run is not called.
    default: return 0;
    }
    // Must come before run, as the dialog shows these values on opening. It edits its own copy, so
    // cancelling leaves the caller's values alone.
    dialog->m_values = values;
    if (run(*dialog) != platform::IDOK)
        return 0;
    values = dialog->m_values;
    return 1;
}
