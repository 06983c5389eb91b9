#pragma once
// Showing the error log is an outside program's job, so it lives apart from
// the log writer, which must stay free of process handling.

namespace platform {

// Opens the log in the desktop's text editor (xdg-open stands in for the
// editor); a failure to start it shows the system's text.
void ShowErrorLog();

}  // namespace platform
