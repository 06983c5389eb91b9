/*
 * Takes a selected machine for a job, and installs a catalogued post-processor as a file plus a
 * table row. Both run their checks first and record the result last: the job's machine is filled
 * in only once its file has been read or found, and the table row is added only once the file is
 * in place.
 */
#include "ncgen/machines/MachineChoice.h"

#include <filesystem>

#include "ncgen/engine/MachineFile.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/machines/CMachinesDatabase.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Profile.h"

namespace ncgen {

namespace detail_MachineChoice {

// Replaces only the first "%s" and does no other formatting, so percent signs in value stay as
// they are. A text without the mark comes back unchanged.
std::string WithText(unsigned id, const std::string& value) {
    std::string text = platform::LoadString(id);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// "gpost" becomes "gpost/". An empty folder stays empty, since a lone slash would name the root.
void EndWithSeparator(std::string& folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
}

}  // namespace detail_MachineChoice

using namespace detail_MachineChoice;

int SelectMachine(CSelectedMachineTable& table, const std::string& name, const std::string& programFolder,
                  CPostProcessor& post, DocumentMachine& machine) {
    if (name.empty()) return 0;
    std::string folder, fileName;
    if (!table.FindMachine(name, folder, fileName)) {
        platform::ShowMessageId(40428, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    // The name comes from the database and is joined to the program folder below, so it must not
    // bring a folder of its own.
    if (!IsBareFileName(fileName)) {
        platform::DoMessageBox(WithText(40441, fileName), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    const std::string path = (std::filesystem::path(programFolder) / fileName).string();
    // Every kind other than machine data goes to the post reader. A machine data file is only
    // checked for existence, as its contents are not loaded here.
    if (MachineFileKindOf(fileName) != MachineFileKind::MachineData) {
        if (!post.ReadPostFile(path)) return 0;
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            platform::DoMessageBox(WithText(40441, path), platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return 0;
        }
    }
    machine.name = name;
    machine.fileName = fileName;
    machine.outputFolder = folder;
    machine.selected = 1;
    return 1;
}

int InstallPostprocessor(long long catalogueId, const std::string& sourceFolder, const std::string& programFolder,
                         long long& newId, std::string& name, const platform::Decision& replaceFile) {
    CConfiguredMachineTable::Entry entry;
    {
        // The catalogue object ends with this block, before the second table opens its connection;
        // entry is a copy and outlives it.
        CConfiguredMachineTable catalogue;
        if (!catalogue.GetMachine(catalogueId, entry)) {
            platform::ShowMessageId(40428, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return 0;
        }
    }
    CSelectedMachineTable selected;
    // Tested before any file is touched. A second row of the same name could not be reached by
    // name, because lookups stop at the first match.
    if (selected.MachineExists(entry.name)) {
        platform::ShowMessageId(40433, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    if (sourceFolder.empty()) {
        platform::ShowMessageId(40434, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    if (!IsBareFileName(entry.fileName)) {
        platform::DoMessageBox(WithText(40435, entry.fileName), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    const std::filesystem::path source = std::filesystem::path(sourceFolder) / entry.fileName;
    const std::filesystem::path target = std::filesystem::path(programFolder) / entry.fileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec)) {
        platform::DoMessageBox(WithText(40435, entry.fileName), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    const platform::Question replace{40436, WithText(40436, entry.fileName),
                                     platform::MB_YESNO | platform::MB_ICONQUESTION, 0};
    if (std::filesystem::exists(target, ec) && !platform::Decide(replaceFile, replace, false)) return 0;
    // Copied beside the target first, so a failed copy leaves the old file.
    const std::filesystem::path temporary = target.string() + ".part";
    // A failed copy skips the rename. The comma runs the rename and then tests ec, as this rename
    // returns nothing. Overwriting is allowed so that a ".part" file left from an earlier run does
    // not block the copy.
    if (!std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::overwrite_existing, ec) ||
        (std::filesystem::rename(temporary, target, ec), ec)) {
        std::filesystem::remove(temporary, ec);
        platform::ShowMessageId(40437, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    // The new machine starts with an empty output folder. If the row cannot be added, the copied
    // file stays and neither newId nor name is set.
    if (!selected.AddMachine(entry.name, entry.fileName, "", newId)) return 0;
    name = entry.name;
    return 1;
}

int GetPostInstallDirectories(const std::string& programFolder, std::string& sourceFolder,
                              std::string& installFolder) {
    const std::string section = "SOFTWARE\\VARNE\\TAVOmill 8.01\\8.0.0.1";
    installFolder = platform::GetProfileString(section, "installdir", programFolder);
    sourceFolder = platform::GetProfileString(section, "sourcedir", programFolder);
    // Tested before the separators are added. As both settings fall back to programFolder, an
    // empty folder here means that the setting is empty, or that it is absent and programFolder is
    // empty.
    if (installFolder.empty() || sourceFolder.empty()) return 0;
    EndWithSeparator(installFolder);
    EndWithSeparator(sourceFolder);
    return 1;
}

}  // namespace ncgen
