#pragma once
// The table from help context numbers to topics of the user guide
// ("topics.tsv" in the guide's folder). One row a context:
//     <context> TAB <file.html>#<anchor> TAB <short title>
// The context is decimal or 0x-hex; empty lines and lines starting with '#'
// are comments. The title may be left out, the anchor too (the file's top).
#include <map>
#include <string>
#include <vector>

namespace platform {

struct HelpTopic {
    std::string file;    // relative to the guide's folder
    std::string anchor;  // empty: the top of the file
    std::string title;
};

// Where a context leads: its row, or the contents page when it has none.
struct HelpTarget {
    std::string file;
    std::string anchor;
    bool known = false;  // false: the context has no row (the caller logs it)
};

class HelpTopicTable {
public:
    // The page that opens for context 0, the Help topics command and any
    // context the table does not know.
    static constexpr const char* kIndexFile = "index.html";

    // Reads the table's text. Rows that cannot be read are left out and
    // described in problems ("line N: why"); a context given twice keeps
    // its first row.
    void Parse(const std::string& text, std::vector<std::string>* problems = nullptr);
    // Reads the file; false when it cannot be opened (the table is then empty).
    bool Load(const std::string& path, std::vector<std::string>* problems = nullptr);

    const HelpTopic* Find(unsigned context) const;
    HelpTarget Resolve(unsigned context) const;
    const std::map<unsigned, HelpTopic>& Topics() const { return topics_; }

private:
    std::map<unsigned, HelpTopic> topics_;
};

// "12" or "0x2BFF" as a context number; false for anything else.
bool ParseHelpContext(const std::string& text, unsigned& context);

}  // namespace platform
