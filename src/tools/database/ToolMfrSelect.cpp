// The choices that start each library copy of an update from an old
// database: the old manufacturer, then its target library.
#include "tools/database/ToolMfrTable.h"

#include "platform/services/Database.h"
#include "platform/base/MessageService.h"
#include "platform/services/Recordset.h"
#include "platform/base/StringTable.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/OldLibraryChooser.h"

namespace detail_mfrselect {

// Compares without regard to case, so "Tools" is taken when a library is called "TOOLS".
bool NameIsTaken(const std::vector<tooldb::ToolLibraryEntry>& libraries, const std::string& name)
{
    for (const auto& library : libraries)
        if (platform::Database::EqualNoCase(library.name, name))
            return true;
    return false;
}

// The naming rule of a new library: the old name unless a library has it;
// then the user may give another name. False when the user declines.
bool ChooseNewName(const std::vector<tooldb::ToolLibraryEntry>& libraries, tooldb::OldLibraryChooser& chooser,
                   std::string& candidate)
{
    // Each name entered is checked again, so the loop ends only with a free name or with the user
    // giving up. The candidate is then free among the libraries in the list passed in.
    while (NameIsTaken(libraries, candidate)) {
        if (!chooser.ChangeTakenName({50222, platform::LoadString(50222), platform::MB_YESNO}))
            return false;
        // The dialog starts from the name that was refused and works on a copy, so declining
        // leaves the candidate unchanged.
        std::string entered = candidate;
        if (!chooser.AskNewName(entered))
            return false;
        candidate = entered;
    }
    return true;
}

}  // namespace detail_mfrselect

int CToolMfrTable::SelectOldManufacturer(tooldb::OldDbCopyContext& context, tooldb::OldLibraryChooser& chooser,
                                         std::string& oldName, long& oldId)
{
    // The flag is cleared only after a successful read, so a failed read is tried again on the
    // next call.
    if (context.readListFlag && context.ReadOldManufacturers() == 1)
        context.readListFlag = false;
    std::vector<tooldb::OldManufacturerEntry> offered;
    for (const auto& entry : context.oldManufacturers)
        if (entry.copied != 1)
            offered.push_back(entry);
    size_t chosen = 0;
    // The index counts in the offered list, which leaves out the copied manufacturers, and not in
    // the context's full list. An index past the end is treated like a cancel; with nothing left
    // to offer, that holds for every index.
    if (!chooser.ChooseOldManufacturer(offered, chosen) || chosen >= offered.size()) {
        // The update ends here.
        context.oldManufacturers.clear();
        context.workMaterials.Clear();
        context.FreeCopyIdMaps();
        context.oldDb.Close();
        return 0;
    }
    oldName = offered[chosen].name;
    oldId = offered[chosen].id;
    return 1;
}

int CToolMfrTable::SelectTargetLibrary(const std::string& oldName, tooldb::OldLibraryChooser& chooser,
                                       std::string& targetName, long& targetId, int& copyMode)
{
    // The list is read once, before the dialog opens. The selection is an index into it, and the
    // name check uses the same entries.
    std::vector<tooldb::ToolLibraryEntry> libraries;
    for (bool more = First(); more; more = Next())
        libraries.push_back({static_cast<long>(recordset()->GetLong("nManufacturerId")),
                             recordset()->GetText("strManufacturerName")});
    for (;;) {
        int selected = -1;
        int mode = 0;
        const auto answer = chooser.ChooseTarget(oldName, libraries, selected, mode);
        if (answer == tooldb::OldLibraryChooser::Target::Cancel)
            return 0;
        // The sign is tested before the cast, since -1 stands for no selection and would become a
        // huge index.
        const bool inList = selected >= 0 && static_cast<size_t>(selected) < libraries.size();
        if (answer == tooldb::OldLibraryChooser::Target::Existing) {
            // An existing library needs a valid selection and mode 0 or 1; otherwise the dialog is
            // shown again.
            if (!inList || (mode != 0 && mode != 1))
                continue;
            targetName = libraries[static_cast<size_t>(selected)].name;
            targetId = libraries[static_cast<size_t>(selected)].id;
            copyMode = mode;
            return 1;
        }
        std::string candidate = oldName;
        if (!detail_mfrselect::ChooseNewName(libraries, chooser, candidate))
            continue;  // the target dialog stays open
        targetName = candidate;
        // For a new library this id is only provisional: CopyOldLibrary replaces it with the id of
        // the row it adds.
        targetId = inList ? libraries[static_cast<size_t>(selected)].id : -1;
        copyMode = 2;
        return 1;
    }
}
