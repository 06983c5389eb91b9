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

// The four numbering fields with their labels and accepted ranges.
struct NumberingField {
    int id;
    const char* label;
    int low;
    int high;
};
const NumberingField* NumberingFields();  // four entries
constexpr int kNumberingFieldCount = 4;
// A default the field would refuse (a post-processor may hold 0) is shown as
// the nearest value the field accepts.
int ProposedNumbering(const NumberingField& field, int value);
// "Invalid input" naming the field and its range.
std::string NumberingFieldMessage(const std::string& invalidInput, const NumberingField& field);
// The file name with "." and the extension; a name alone when the machine
// gives no extension (never a trailing '.').
std::string WithExtension(const std::string& name, const std::string& extension);

// Checks the texts of the dialog in its order; a file name without any '.'
// gets "." and the extension appended (when there is one).
ProgramNumberCheck CheckProgramNumberForm(const std::string& programNumber, std::string& fileName,
                                          const std::string& folder, const std::string& extension);

// A path of 36 characters or more: up to and including its first
// separator, the next folder with its separator, "....", and the text
// from its last separator on.
std::string ShortenPathText(const std::string& path);

// The program file the NC program command offers.
struct ProgramName {
    std::string folder;
    std::string name;
};
// The program file proposed for a document path (empty for an untitled
// document) and the post-processor's program extension: the document's
// name without its extension ("Untitled" for an untitled document), then
// "." and the extension when the post-processor gives one; in the output
// folder when one is set, else in the document's folder, else in the
// current folder.
ProgramName ProposeProgramName(const std::string& documentPath, const std::string& extension,
                               const std::string& outputFolder, const std::string& currentFolder);

}  // namespace ncgen
