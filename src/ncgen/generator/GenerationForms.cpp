/*
 * Prepares and checks the texts around a generation: numbering values, program number, file name,
 * output folder and shortened paths. Nothing here keeps changing state, and only
 * CheckProgramNumberForm looks at the disk. That check stops at the first value it refuses and
 * completes the file name through WithExtension before it looks for an existing file.
 */
#include "ncgen/generator/GenerationForms.h"

#include <filesystem>

namespace ncgen {

const NumberingField* NumberingFields() {
    // The array has exactly kNumberingFieldCount entries: one more does not compile, one fewer
    // leaves a null label for NumberingFieldMessage to append.
    static const NumberingField fields[kNumberingFieldCount] = {
        {5602, "First block number", 1, 2000},
        {5603, "Incremental block number", 1, 2000},
        {5604, "First subprogram number", 1, 99999},
        {5605, "Incremental subprogram number", 1, 2000},
    };
    return fields;
}

// With the range 1 to 2000, 0 gives 1, 5000 gives 2000 and 10 stays 10.
int ProposedNumbering(const NumberingField& field, int value) {
    return value < field.low ? field.low : value > field.high ? field.high : value;
}

std::string NumberingFieldMessage(const std::string& invalidInput, const NumberingField& field) {
    return invalidInput + "\n" + field.label + " must be a whole number from " + std::to_string(field.low) +
           " to " + std::to_string(field.high) + ".";
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    // Leading dots are dropped, so "nc" and ".nc" both turn "shaft" into "shaft.nc"; an extension
    // of dots alone counts as none.
    const std::size_t start = extension.find_first_not_of('.');
    if (start == std::string::npos) return name;
    return name + "." + extension.substr(start);
}

ProgramNumberCheck CheckProgramNumberForm(const std::string& programNumber, std::string& fileName,
                                          const std::string& folder, const std::string& extension) {
    ProgramNumberCheck check;
    if (programNumber.empty()) {
        check.message = 40714;
        check.field = ProgramNumberCheck::PROGRAM_NUMBER;
        return check;
    }
    if (programNumber.find_first_not_of(' ') == std::string::npos) {
        check.message = 40715;
        check.field = ProgramNumberCheck::PROGRAM_NUMBER;
        return check;
    }
    if (fileName.empty()) {
        check.message = 40716;
        check.field = ProgramNumberCheck::FILE_NAME;
        return check;
    }
    // The caller's name is completed here even when the folder is refused next. "shaft.v2" already
    // has a dot and stays as it is.
    if (fileName.find('.') == std::string::npos) fileName = WithExtension(fileName, extension);
    std::error_code ec;
    // The overloads taking an error_code give false instead of throwing when the file system
    // reports an error.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        check.message = 40430;
        check.field = ProgramNumberCheck::OUTPUT_FOLDER;
        return check;
    }
    check.fileExists = std::filesystem::exists(std::filesystem::path(folder) / fileName, ec);
    return check;
}

std::string ShortenPathText(const std::string& path) {
    if (path.size() < 36) return path;
    const auto first = path.find('/');
    const auto last = path.rfind('/');
    if (first == std::string::npos) return path;
    // "/home/work/projects/turning/parts/shaft.nc" has 42 characters and becomes
    // "/home/..../shaft.nc". Without a folder between the second and the last separator there is
    // nothing to drop.
    const auto second = path.find('/', first + 1);
    if (second == std::string::npos || second >= last) return path;
    return path.substr(0, second + 1) + "...." + path.substr(last);
}

ProgramName ProposeProgramName(const std::string& documentPath, const std::string& extension,
                               const std::string& outputFolder, const std::string& currentFolder)
{
    ProgramName out;
    std::string folder;
    std::string file = documentPath;
    const std::size_t slash = documentPath.find_last_of("/\\");
    if (slash != std::string::npos) {
        // A file directly under the root keeps "/" as its folder; cutting at 0 would leave it
        // empty, which means no folder below.
        folder = slash == 0 ? documentPath.substr(0, 1) : documentPath.substr(0, slash);
        file = documentPath.substr(slash + 1);
    }
    // Only the last extension goes: "shaft.v2.prt" with "nc" gives "shaft.v2.nc".
    const std::size_t point = file.find_last_of('.');
    const std::string base = file.empty() ? "Untitled" : point == std::string::npos ? file : file.substr(0, point);
    // A machine without an NC file extension gives a bare name, not one ending in '.'.
    const std::size_t start = extension.find_first_not_of('.');
    out.name = start == std::string::npos ? base : base + "." + extension.substr(start);
    if (!outputFolder.empty())
        out.folder = outputFolder;
    else if (!folder.empty())
        out.folder = folder;
    else
        out.folder = currentFolder;
    return out;
}

}  // namespace ncgen
