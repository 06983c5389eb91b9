#pragma once
// The command's side of the geometry prompts: a prompt shown as the message
// box the user always saw (the string-table text of its id, else its own
// text, with its buttons and icon) through the message service.
#include "geometry/contour/GeometryPrompt.h"

// The button pressed.
int ShowGeometryPrompt(const CGeometryPrompt& prompt);

// A handler for the algorithms that shows every prompt with ShowGeometryPrompt.
GeometryPromptHandler GeometryPromptBoxes();
