#pragma once
// Opens the dialog of a pattern kind on the values; 1 when it ended with OK
// (the values taken over), 0 when cancelled.
#include <functional>

#include "commands/patterns/PatternCommands.h"

class QWidget;
namespace platform {
class Dialog;
}

// run shows the dialog modally and answers its result.
int RunPatternDialog(QWidget* parent, int kind, CPatternValues& values,
                     const std::function<int(platform::Dialog&)>& run);
