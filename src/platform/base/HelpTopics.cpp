/*
 * Turns the tab-separated text of the help table into a map from context number to topic and
 * answers look-ups from it. Load reads a file whole and hands the text to Parse, which goes line
 * by line and drops rows it cannot use, noting why when the caller passed a list. Find gives the
 * row or null; Resolve builds on Find and yields a page to open in either case. Load and Parse
 * both empty the table first, so rows of two texts do not mix.
 */
#include "platform/base/HelpTopics.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace platform {
namespace detail_helptopics {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A line without a tab still gives one field, so the caller may read the first field unchecked.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(Trim(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

void Note(std::vector<std::string>* problems, int lineNumber, const std::string& why)
{
    if (problems != nullptr)
        problems->push_back("line " + std::to_string(lineNumber) + ": " + why);
}

}  // namespace detail_helptopics

bool ParseHelpContext(const std::string& text, unsigned& context)
{
    int base = 10;
    std::size_t start = 0;
    // A digit must follow the prefix: a bare "0x" is taken as decimal, stops at the x and is
    // refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        start = 2;
    }
    if (start >= text.size())
        return false;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, last, value, base);
    // The whole text must be used up: "12a" stops at the a and fails, as does a number too large
    // for unsigned. On failure context keeps its old value.
    if (error != std::errc() || end != last)
        return false;
    context = value;
    return true;
}

void HelpTopicTable::Parse(const std::string& text, std::vector<std::string>* problems)
{
    using namespace detail_helptopics;
    topics_.clear();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Left in place, a UTF-8 byte order mark would stick to the first field and make its
        // number unreadable.
        if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // The untrimmed line is split, so a leading tab counts as an empty first column instead of
        // moving the file name into its place.
        const std::vector<std::string> fields = SplitTabs(line);
        unsigned context = 0;
        if (!ParseHelpContext(fields[0], context)) {
            Note(problems, lineNumber, "\"" + fields[0] + "\" is not a context number");
            continue;
        }
        if (fields.size() < 2 || fields[1].empty() || fields[1][0] == '#') {
            Note(problems, lineNumber, "context " + fields[0] + " names no file");
            continue;
        }
        HelpTopic topic;
        const std::size_t hash = fields[1].find('#');
        topic.file = fields[1].substr(0, hash);
        if (hash != std::string::npos)
            topic.anchor = fields[1].substr(hash + 1);
        if (fields.size() > 2)
            topic.title = fields[2];
        // emplace leaves an existing entry alone, which is how the first row wins.
        if (!topics_.emplace(context, std::move(topic)).second)
            Note(problems, lineNumber, "context " + fields[0] + " is given twice; the first row counts");
    }
}

bool HelpTopicTable::Load(const std::string& path, std::vector<std::string>* problems)
{
    topics_.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    Parse(text.str(), problems);
    return true;
}

// The pointer leads into the map, so the next Parse or Load makes it dangle.
const HelpTopic* HelpTopicTable::Find(unsigned context) const
{
    const auto found = topics_.find(context);
    return found == topics_.end() ? nullptr : &found->second;
}

HelpTarget HelpTopicTable::Resolve(unsigned context) const
{
    if (const HelpTopic* topic = Find(context))
        return HelpTarget{topic->file, topic->anchor, true};
    // Context 0 is the contents page by definition, not a missing row.
    return HelpTarget{kIndexFile, std::string(), context == 0};
}

}  // namespace platform
