#pragma once
// Closes the subprogram window of the active view (the single-motion
// subprogram being defined or modified) and ends its input; nothing
// without an active view.
void CloseBlockWindow();
