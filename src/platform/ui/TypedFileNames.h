#pragma once
// The file dialogs' Open (or Save) button for a name typed in full: a file
// that the list leaves out (its type is not the one shown) is still a file
// the dialog takes on Enter, so its button stays usable too.
class QFileDialog;

namespace platform {

// For a dialog that asks for an existing file: whenever the name field
// names one (a whole path, or a name in the folder shown; "~" for the home
// folder), the accept button is enabled. Lives as long as the dialog.
void AcceptTypedFileNames(QFileDialog& dialog);

}  // namespace platform
