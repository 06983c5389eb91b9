#pragma once
// The rows a tool database fill operation hands out, collected as (text,
// item) pairs so that the editor's windows place them themselves.
#include "tools/database/ToolDbList.h"

#include <string>
#include <utility>
#include <vector>

namespace tooleditor {

class CollectedRows : public tooldb::ToolDbList, public tooldb::ToolDbListHost {
public:
    void Clear() override { rows.clear(); }
    void AddItem(const std::string& text, long item, const std::string&) override { rows.emplace_back(text, item); }
    void AddChild(long, const std::string& text, long item, int) override { rows.emplace_back(text, item); }
    tooldb::ToolDbList* FindList(int) override { return this; }

    std::vector<std::pair<std::string, long>> rows;
};

}  // namespace tooleditor
