#pragma once
// The checks of the 'Program Number' dialog and the path texts of the
// 'Generating NC program' dialog, kept apart from the windows.
#include <string>

namespace ncgen {

struct ProgramNumberCheck {
    enum Field { NONE = 0, PROGRAM_NUMBER = 5091, FILE_NAME = 5610, OUTPUT_FOLDER = 5611 };
    unsigned message = 0;  // 0: the values are good
    int field = NONE;      // where the focus goes after the message
    bool fileExists = false;  // the overwrite question is to be asked
};

// Checks the texts of the dialog in its order; a file name without any '.'
// gets "." and the extension appended.
ProgramNumberCheck CheckProgramNumberForm(const std::string& programNumber, std::string& fileName,
                                          const std::string& folder, const std::string& extension);

// A path of 36 characters or more: up to and including its first
// separator, the next folder with its separator, "....", and the text
// from its last separator on.
std::string ShortenPathText(const std::string& path);

}  // namespace ncgen
