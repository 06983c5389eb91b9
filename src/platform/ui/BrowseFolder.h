#pragma once
// The folder browser and the open-file dialog of the program.
#include <string>

class QWidget;

namespace platform {

class CBrowseFolder {
public:
    // Shows the folder browser with the given title; the chosen folder, or
    // "" when cancelled.
    std::string Browse(QWidget* owner, const std::string& title);
    // An open-file dialog; filter as the program writes it
    // ("Text files (*.txt)|*.txt|All files (*.*)|*.*||"). Gives the whole
    // path or only the file name, "" when cancelled.
    std::string BrowseFile(const std::string& filter, bool wholePath, QWidget* owner = nullptr);

    // The filter in the dialog's own notation ("Text files (*.txt);;All files (*)").
    static std::string ConvertFilter(const std::string& filter);
};

}  // namespace platform
