#pragma once
// The list control that the fill operations of the tool database write into:
// a combo box, list box, list view or tree view of a dialog, behind the
// dialog's own binding. Each entry carries a text and an integer item.
#include <string>

namespace tooldb {

class ToolDbList {
public:
    virtual ~ToolDbList() = default;
    // Removes every entry (combo box, list box, list view).
    virtual void Clear() = 0;
    // Appends an entry; a list view shows `second` in its second column.
    virtual void AddItem(const std::string& text, long item, const std::string& second = std::string()) = 0;
    // Appends a tree child under `parent` (image -1: none).
    virtual void AddChild(long parent, const std::string& text, long item, int image) = 0;
};

// Finds a dialog's list control by control id; null when it has none.
class ToolDbListHost {
public:
    virtual ~ToolDbListHost() = default;
    virtual ToolDbList* FindList(int controlId) = 0;
};

}  // namespace tooldb
