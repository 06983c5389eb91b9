#include "platform/base/StringTable.h"

#include "platform/base/StringTableData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace platform {
namespace detail_stringtable {

// Every text in one buffer and the ids in one sorted array: the table is
// read by every process that shows or logs a text, and a map node and a
// string for each of its thousands of texts cost more to make, and in
// fresh pages to touch, than the look-ups they serve.
struct Entry {
    unsigned id;
    std::uint32_t offset;  // of the text in Table::texts
    std::uint32_t length;
    std::uint32_t file;    // index into kEmbeddedStringFiles
    int line;
};

struct Problem {
    std::uint32_t file;
    int line;
    std::string text;
};

struct Table {
    std::string texts;
    std::vector<Entry> entries;  // by id; the first line of an id only
    std::vector<std::string> problems;
};

void AppendUnescaped(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The run up to the next escape in one piece: most texts hold none.
        const std::size_t escape = text.find('\\', i);
        const std::size_t runEnd = escape == std::string_view::npos ? text.size() : escape;
        if (runEnd > i) {
            out.append(text.data() + i, runEnd - i);
            i = runEnd;
            if (i == text.size())
                break;
        }
        if (i + 1 == text.size()) {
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

std::string Place(std::uint32_t file, int line)
{
    return std::string(kEmbeddedStringFiles[file].name) + ":" + std::to_string(line);
}

void AddLine(Table& table, std::vector<Problem>& problems, std::uint32_t file, int lineNo, std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
        return;
    const auto tab = line.find('\t');
    unsigned id = 0;
    if (tab == std::string_view::npos || !ParseId(line.substr(0, tab), id)) {
        problems.push_back({file, lineNo, Place(file, lineNo) + ": not an id<TAB>text line"});
        return;
    }
    const std::size_t offset = table.texts.size();
    AppendUnescaped(table.texts, line.substr(tab + 1));
    table.entries.push_back({id, static_cast<std::uint32_t>(offset),
                             static_cast<std::uint32_t>(table.texts.size() - offset), file, lineNo});
}

void AddFile(Table& table, std::vector<Problem>& problems, std::uint32_t file)
{
    const EmbeddedStringFile& embedded = kEmbeddedStringFiles[file];
    const std::string_view all(reinterpret_cast<const char*>(embedded.data), embedded.size);
    std::size_t start = all.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a byte-order mark
    int lineNo = 1;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        AddLine(table, problems, file, lineNo++, all.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TextOf(const Table& table, const Entry& entry)
{
    return std::string_view(table.texts).substr(entry.offset, entry.length);
}

// One place per text: the first line of an id gives its text, and every
// later line of the id is a problem (two copies drift apart when one is
// reworded).
void KeepFirstOfEachId(Table& table, std::vector<Problem>& problems)
{
    std::stable_sort(table.entries.begin(), table.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const Entry& entry = table.entries[i];
        if (kept > 0 && table.entries[kept - 1].id == entry.id) {
            const Entry& first = table.entries[kept - 1];
            problems.push_back({entry.file, entry.line,
                                Place(entry.file, entry.line) + ": id " + std::to_string(entry.id) +
                                    (TextOf(table, first) != TextOf(table, entry) ? " differs from its text in "
                                                                                  : " is also in ") +
                                    kEmbeddedStringFiles[first.file].name});
            continue;
        }
        table.entries[kept++] = entry;
    }
    table.entries.resize(kept);
}

const Table& TheTable()
{
    static const Table table = [] {
        Table t;
        std::size_t bytes = 0;
        std::size_t lines = 0;
        for (std::size_t i = 0; i < kEmbeddedStringFileCount; ++i) {
            bytes += kEmbeddedStringFiles[i].size;
            const auto* data = kEmbeddedStringFiles[i].data;
            lines += static_cast<std::size_t>(std::count(data, data + kEmbeddedStringFiles[i].size, '\n')) + 1;
        }
        t.texts.reserve(bytes);
        t.entries.reserve(lines);
        std::vector<Problem> problems;
        for (std::size_t i = 0; i < kEmbeddedStringFileCount; ++i)
            AddFile(t, problems, static_cast<std::uint32_t>(i));
        KeepFirstOfEachId(t, problems);
        // In the order of the files and their lines.
        std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
            return a.file != b.file ? a.file < b.file : a.line < b.line;
        });
        for (Problem& problem : problems)
            t.problems.push_back(std::move(problem.text));
        return t;
    }();
    return table;
}

const Entry* Find(unsigned id)
{
    const Table& table = TheTable();
    const auto it = std::lower_bound(table.entries.begin(), table.entries.end(), id,
                                     [](const Entry& entry, unsigned value) { return entry.id < value; });
    return it != table.entries.end() && it->id == id ? &*it : nullptr;
}

}  // namespace detail_stringtable

std::string LoadString(unsigned id)
{
    const detail_stringtable::Entry* entry = detail_stringtable::Find(id);
    return entry == nullptr ? std::string()
                            : std::string(detail_stringtable::TextOf(detail_stringtable::TheTable(), *entry));
}

bool HasString(unsigned id)
{
    return detail_stringtable::Find(id) != nullptr;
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
