#include "ncgen/generator/GenerationForms.h"

#include <filesystem>

namespace ncgen {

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
    if (fileName.find('.') == std::string::npos) fileName += "." + extension;
    std::error_code ec;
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
    const auto second = path.find('/', first + 1);
    if (second == std::string::npos || second >= last) return path;
    return path.substr(0, second + 1) + "...." + path.substr(last);
}

}  // namespace ncgen
