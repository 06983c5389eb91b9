#pragma once
// Opens the dialog of a pattern kind on the values; 1 when it ended with OK
// (the values taken over), 0 when cancelled.
#include "commands/patterns/PatternCommands.h"

class QWidget;

int RunPatternDialog(QWidget* parent, int kind, CPatternValues& values);
