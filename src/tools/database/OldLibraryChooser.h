#pragma once
// The choices of an update from an old database that the tool library
// editor asks the user for with its dialogs: which old manufacturer comes
// next, where it goes, and a new name when the old one is taken.
#include <string>
#include <vector>

#include "platform/base/Question.h"

namespace tooldb {

struct OldManufacturerEntry;

// One current library offered as a target.
struct ToolLibraryEntry {
    long id = 0;
    std::string name;
};

class OldLibraryChooser {
public:
    virtual ~OldLibraryChooser() = default;

    // "Tool manufacturers from old version": false when the user is done,
    // else true with the index of the chosen entry.
    virtual bool ChooseOldManufacturer(const std::vector<OldManufacturerEntry>& offered, size_t& chosen) = 0;

    enum class Target { Cancel, Existing, NewLibrary };
    // "Existing tool libraries" for the old manufacturer's name. Existing:
    // `selected` is the chosen library's index and `copyMode` 0 overwrite or
    // 1 append. NewLibrary: `selected` is the selected index or -1.
    virtual Target ChooseTarget(const std::string& oldName, const std::vector<ToolLibraryEntry>& libraries,
                                int& selected, int& copyMode) = 0;

    // "New name of manufacturer", showing `name` for editing: false on
    // Cancel, else true with the entered name (the dialog refuses an empty
    // name and one of blanks only).
    virtual bool AskNewName(std::string& name) = 0;

    // A library has the name the old manufacturer would get (50222 with
    // Yes/No): true when the user will give another name.
    virtual bool ChangeTakenName(const platform::Question& question) = 0;
};

}  // namespace tooldb
