#pragma once
// Choosing a job's machine and installing a catalogued post-processor: the
// work of the 'Machines list' and 'Install postprocessors' dialogs without
// their windows. Messages go through the message service.
#include <string>

#include "platform/base/Question.h"

namespace ncgen {

class CPostProcessor;
class CSelectedMachineTable;

struct DocumentMachine {
    std::string name;
    std::string fileName;
    std::string outputFolder;
    int selected = 0;
};

// Takes the machine of that name for the job. A ".gpt" machine's file is
// read into post first; the job's machine changes only after a good read.
// A machine data file (".tfg") serves the interpreter only: post is left
// alone. 1 when the job has the machine.
int SelectMachine(CSelectedMachineTable& table, const std::string& name, const std::string& programFolder,
                  CPostProcessor& post, DocumentMachine& machine);

// Copies the catalogue entry's post-processor file from sourceFolder into
// programFolder and adds the machine to [Selected Machines]. 1 installed
// (newId, name set); 0 after a message or a declined overwrite. A file of
// that name already in the program folder is replaced only when replaceFile
// says Yes (40436); without it the file is kept.
int InstallPostprocessor(long long catalogueId, const std::string& sourceFolder, const std::string& programFolder,
                         long long& newId, std::string& name, const platform::Decision& replaceFile = nullptr);

// "installdir" and "sourcedir" of the settings, each ending in a separator.
// Where the settings name none, both are the program folder: the shipped
// post-processors lie in its folder "gpost", the installation source. 1 when
// both folders are known.
int GetPostInstallDirectories(const std::string& programFolder, std::string& sourceFolder,
                              std::string& installFolder);

}  // namespace ncgen
