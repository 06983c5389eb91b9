#include "platform/base/StringTable.h"

#include "platform/base/StringTableData.h"

#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
namespace detail_stringtable {

struct Table {
    std::unordered_map<unsigned, std::string> texts;
    std::unordered_map<unsigned, std::string> sources;  // id -> file it came from
    std::vector<std::string> problems;
};

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += next; break;
        }
    }
    return out;
}

bool ParseId(std::string_view text, unsigned& id)
{
    if (text.empty() || text.size() > 9)
        return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    id = value;
    return true;
}

void AddLine(Table& table, const std::string& file, int lineNo, std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
        return;
    const auto tab = line.find('\t');
    unsigned id = 0;
    if (tab == std::string_view::npos || !ParseId(line.substr(0, tab), id)) {
        table.problems.push_back(file + ":" + std::to_string(lineNo) + ": not an id<TAB>text line");
        return;
    }
    std::string text = Unescape(line.substr(tab + 1));
    auto [it, inserted] = table.texts.emplace(id, text);
    if (inserted) {
        table.sources.emplace(id, file);
    } else {
        // One place per text: two copies drift apart when one is reworded.
        table.problems.push_back(file + ":" + std::to_string(lineNo) + ": id " + std::to_string(id) +
                                 (it->second != text ? " differs from its text in " : " is also in ") +
                                 table.sources[id]);
    }
}

void AddFile(Table& table, const EmbeddedStringFile& file)
{
    const std::string_view all(reinterpret_cast<const char*>(file.data), file.size);
    std::size_t start = all.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a byte-order mark
    int lineNo = 1;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        AddLine(table, file.name, lineNo++, all.substr(start, end - start));
        start = end + 1;
    }
}

const Table& TheTable()
{
    static const Table table = [] {
        Table t;
        for (std::size_t i = 0; i < kEmbeddedStringFileCount; ++i)
            AddFile(t, kEmbeddedStringFiles[i]);
        return t;
    }();
    return table;
}

}  // namespace detail_stringtable

std::string LoadString(unsigned id)
{
    const auto& texts = detail_stringtable::TheTable().texts;
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

bool HasString(unsigned id)
{
    return detail_stringtable::TheTable().texts.count(id) != 0;
}

std::vector<std::string> StringTableProblems()
{
    return detail_stringtable::TheTable().problems;
}

std::string YesNoText(int flag)
{
    constexpr unsigned kYesId = 25421;
    constexpr unsigned kNoId = 25422;
    return LoadString(flag != 0 ? kYesId : kNoId);
}

}  // namespace platform
