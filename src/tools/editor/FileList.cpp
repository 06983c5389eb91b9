/*
 * Lists the files a file dialog offers and decides what its OK leads to. Both functions only look
 * at the disk and report no errors of their own; messages and questions are left to the caller.
 */
#include "tools/editor/FileList.h"

#include <filesystem>
#include <system_error>

#include "tools/model/form/FormToolFile.h"

namespace filelist {

std::vector<std::string> ListNames(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that can't be opened gives an empty list, and an error on the way ends it with the
    // names found so far.
    std::filesystem::directory_iterator it(folder, ec), end;
    const std::string suffix = "." + extension;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::filesystem::path& path = it->path();
        // Letter case counts, and only the last extension is cut: "a.b.dat" is listed as "a.b" for
        // "dat".
        if (path.extension().string() == suffix && !path.stem().string().empty())
            names.push_back(path.stem().string());
    }
    return names;
}

Choice CheckChoice(bool openMode, const std::string& folder, const std::string& name,
                   const std::string& extension)
{
    if (name.empty())
        return Choice::kStay;
    const std::string path = formtool::FilePathIn(folder, name, extension);
    if (path.empty())
        return Choice::kBadName;
    std::error_code ec;
    const bool isFile = std::filesystem::is_regular_file(path, ec);
    if (openMode)
        return isFile ? Choice::kAccept : Choice::kNotFound;
    return isFile ? Choice::kAskOverwrite : Choice::kAccept;
}

}  // namespace filelist
