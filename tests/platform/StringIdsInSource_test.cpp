// Every string id the program's sources hand to the string table must be in
// the shipped table files: an id that is not there shows as an empty label,
// heading or message, which no compiler notices.
//
// The scan reads every source under src/ with comments and quoted texts
// blanked out and looks at the calls that take a string id first: LoadString
// and every function whose declared first parameter is named as a string id
// (stringId, captionId, labelId, promptId, messageId, textId, titleId,
// questionId, headingId), unless the same name is also declared with an
// integer first parameter of another meaning. Numbers written in such an
// argument (the chosen values of a ?: included), constants named there and
// the numbers of a literal list that a loop hands to such a call are checked.
#include "platform/base/StringTable.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace detail_StringIdsInSource_test {

struct Source {
    std::string path;  // relative to src/
    std::string text;  // comments and quoted texts blanked, line breaks kept
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// A name that reads as a constant: kName or NAME.
bool IsConstantName(const std::string& word)
{
    if (word.size() > 1 && word[0] == 'k' && std::isupper(static_cast<unsigned char>(word[1])))
        return true;
    return word.size() > 1 && std::all_of(word.begin(), word.end(), [](unsigned char c) {
               return std::isupper(c) || std::isdigit(c) || c == '_';
           });
}

// Comments and the insides of string and character literals become blanks,
// so that neither a number in a text nor a call in a comment is read.
std::string Blank(const std::string& in)
{
    std::string out = in;
    std::size_t i = 0;
    const std::size_t n = in.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    while (i < n) {
        const char c = in[i];
        if (c == '/' && i + 1 < n && in[i + 1] == '/') {
            const std::size_t end = in.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (c == '/' && i + 1 < n && in[i + 1] == '*') {
            const std::size_t end = in.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < n && in[i + 1] == '"' && (i == 0 || !IsWordChar(in[i - 1]))) {
            const std::size_t open = in.find('(', i + 2);
            const std::string delimiter = ")" + in.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = in.find(delimiter, open);
            const std::size_t stop = end == std::string::npos ? n : end + delimiter.size();
            blank(i + 1, stop);
            i = stop;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            std::size_t k = i + 1;
            while (k < n && in[k] != c && in[k] != '\n')
                k += in[k] == '\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<Source> ReadSources(const std::filesystem::path& root)
{
    std::vector<Source> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        sources.push_back({std::filesystem::relative(entry.path(), root).generic_string(), Blank(text.str())});
    }
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return sources;
}

std::size_t SkipBlanks(const std::string& t, std::size_t i)
{
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i])))
        ++i;
    return i;
}

std::string WordAt(const std::string& t, std::size_t& i)
{
    const std::size_t from = i;
    while (i < t.size() && IsWordChar(t[i]))
        ++i;
    return t.substr(from, i - from);
}

// The end of the bracketed run that opens at `open` (one past its closer).
std::size_t MatchingEnd(const std::string& t, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i] == '(' || t[i] == '[' || t[i] == '{')
            ++depth;
        else if (t[i] == ')' || t[i] == ']' || t[i] == '}') {
            if (--depth == 0)
                return i + 1;
        }
    }
    return t.size();
}

// The arguments of a call whose '(' is at `open`, split at the top level.
std::vector<std::string> Arguments(const std::string& t, std::size_t open)
{
    std::vector<std::string> args;
    const std::size_t end = MatchingEnd(t, open);
    int depth = 0;
    std::size_t from = open + 1;
    for (std::size_t i = open + 1; i + 1 < end; ++i) {
        const char c = t[i];
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == ',' && depth == 0) {
            args.push_back(t.substr(from, i - from));
            from = i + 1;
        }
    }
    args.push_back(t.substr(from, end - 1 - from));
    return args;
}

bool NamesAStringId(const std::string& parameter)
{
    static const char* const kStems[] = {"string", "caption", "label", "prompt", "message",
                                         "text",   "title",   "question", "heading"};
    if (parameter.size() < 3 || parameter.compare(parameter.size() - 2, 2, "Id") != 0)
        return false;
    std::string stem = parameter.substr(0, parameter.size() - 2);
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* s : kStems) {
        const std::string suffix(s);
        if (stem.size() >= suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

// Functions declared with an integer first parameter, and whether every such
// declaration names that parameter as a string id.
std::set<std::string> StringIdFunctions(const std::vector<Source>& sources)
{
    static const std::vector<std::string> kIntegerTypes = {"unsigned", "int", "UINT", "long", "std::uint32_t"};
    std::map<std::string, bool> all;
    for (const Source& s : sources) {
        const std::string& t = s.text;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (!IsWordChar(t[i]) || (i > 0 && IsWordChar(t[i - 1])))
                continue;
            std::size_t k = i;
            const std::string name = WordAt(t, k);
            k = SkipBlanks(t, k);
            if (k >= t.size() || t[k] != '(' || name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
                continue;
            std::size_t p = SkipBlanks(t, k + 1);
            if (t.compare(p, 6, "const ") == 0)
                p = SkipBlanks(t, p + 6);
            bool typed = false;
            for (const std::string& type : kIntegerTypes) {
                if (t.compare(p, type.size(), type) == 0 && p + type.size() < t.size() &&
                    std::isspace(static_cast<unsigned char>(t[p + type.size()]))) {
                    p = SkipBlanks(t, p + type.size());
                    if (type == "unsigned" && t.compare(p, 4, "int ") == 0)
                        p = SkipBlanks(t, p + 4);
                    typed = true;
                    break;
                }
            }
            if (!typed)
                continue;
            const std::string parameter = WordAt(t, p);
            p = SkipBlanks(t, p);
            if (parameter.empty() || p >= t.size() || (t[p] != ',' && t[p] != ')' && t[p] != '='))
                continue;
            const bool stringId = NamesAStringId(parameter);
            auto it = all.find(name);
            if (it == all.end())
                all[name] = stringId;
            else
                it->second = it->second && stringId;
        }
    }
    std::set<std::string> names = {"LoadString"};
    for (const auto& [name, stringId] : all)
        if (stringId)
            names.insert(name);
    return names;
}

// Named integer constants (constexpr, const, enumerators): per file and,
// where the name is given one value only, for the whole program.
struct Constants {
    std::map<std::string, std::map<std::string, long>> byFile;
    std::map<std::string, long> unique;
};

Constants CollectConstants(const std::vector<Source>& sources)
{
    Constants constants;
    std::map<std::string, std::set<long>> values;
    for (const Source& s : sources) {
        const std::string& t = s.text;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (!IsWordChar(t[i]) || (i > 0 && IsWordChar(t[i - 1])) || std::isdigit(static_cast<unsigned char>(t[i])))
                continue;
            std::size_t k = i;
            const std::string name = WordAt(t, k);
            k = SkipBlanks(t, k);
            if (k + 1 >= t.size() || t[k] != '=' || t[k + 1] == '=')
                continue;
            k = SkipBlanks(t, k + 1);
            std::size_t d = k;
            while (d < t.size() && std::isdigit(static_cast<unsigned char>(t[d])))
                ++d;
            if (d == k)
                continue;
            std::size_t e = d;
            while (e < t.size() && (t[e] == 'u' || t[e] == 'U'))
                ++e;
            e = SkipBlanks(t, e);
            if (e >= t.size() || (t[e] != ';' && t[e] != ',' && t[e] != '}'))
                continue;
            if (!IsConstantName(name))
                continue;
            const long value = std::stol(t.substr(k, d - k));
            constants.byFile[s.path][name] = value;
            values[name].insert(value);
        }
    }
    for (const auto& [name, set] : values)
        if (set.size() == 1)
            constants.unique[name] = *set.begin();
    return constants;
}

std::string Trim(const std::string& s)
{
    const std::size_t from = s.find_first_not_of(" \t\n");
    if (from == std::string::npos)
        return std::string();
    return s.substr(from, s.find_last_not_of(" \t\n") + 1 - from);
}

// The top-level position of one of `marks` in an expression, npos if none.
std::size_t TopLevel(const std::string& e, const std::string& marks, std::size_t from = 0)
{
    int depth = 0;
    for (std::size_t i = from; i < e.size(); ++i) {
        const char c = e[i];
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (depth == 0 && marks.find(c) != std::string::npos)
            return i;
    }
    return std::string::npos;
}

// The string ids an expression names: a number or a named constant, or the
// ids of either branch of a ?: (not of its condition). A computed id (an
// offset added to a base, an index into a table, a call's result) names
// none here; a call of a string-id function is read on its own.
void IdsIn(const std::string& expression, const std::string& file, const Constants& constants,
           std::vector<long>& ids)
{
    std::string e = Trim(expression);
    while (e.size() >= 2 && e.front() == '(' && MatchingEnd(e, 0) == e.size())
        e = Trim(e.substr(1, e.size() - 2));
    if (e.empty())
        return;
    const std::size_t question = TopLevel(e, "?");
    if (question != std::string::npos) {
        // The ':' that closes this ?: is the first top-level one not taken by a nested ?:.
        int open = 0;
        std::size_t colon = std::string::npos;
        for (std::size_t at = TopLevel(e, "?:", question + 1); at != std::string::npos;
             at = TopLevel(e, "?:", at + 1)) {
            if (e[at] == ':' && at + 1 < e.size() && e[at + 1] == ':') {
                ++at;  // a scope operator
                continue;
            }
            if (e[at] == ':' && at > 0 && e[at - 1] == ':')
                continue;
            if (e[at] == '?')
                ++open;
            else if (open-- == 0) {
                colon = at;
                break;
            }
        }
        if (colon == std::string::npos)
            return;
        IdsIn(e.substr(question + 1, colon - question - 1), file, constants, ids);
        IdsIn(e.substr(colon + 1), file, constants, ids);
        return;
    }
    // A cast keeps the id it converts.
    for (const char* cast : {"static_cast<unsigned>", "static_cast<unsigned int>", "static_cast<UINT>",
                             "static_cast<int>"}) {
        const std::string prefix(cast);
        if (e.compare(0, prefix.size(), prefix) == 0) {
            const std::size_t open = SkipBlanks(e, prefix.size());
            if (open < e.size() && e[open] == '(' && MatchingEnd(e, open) == e.size())
                IdsIn(e.substr(open), file, constants, ids);
            return;
        }
    }
    std::size_t k = 0;
    std::string word = WordAt(e, k);
    while (!word.empty() && e.compare(k, 2, "::") == 0) {  // a qualified name: its last part
        k += 2;
        word = WordAt(e, k);
    }
    if (word.empty() || Trim(e.substr(k)).find_first_not_of("uU") != std::string::npos)
        return;  // not a single number or name
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
        std::string digits = word;
        while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U'))
            digits.pop_back();
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            ids.push_back(std::stol(digits));
        return;
    }
    if (!IsConstantName(word))
        return;
    const auto inFile = constants.byFile.find(file);
    if (inFile != constants.byFile.end() && inFile->second.count(word) != 0)
        ids.push_back(inFile->second.at(word));
    else if (constants.unique.count(word) != 0)
        ids.push_back(constants.unique.at(word));
}

std::vector<long> IdsIn(const std::string& argument, const std::string& file, const Constants& constants)
{
    std::vector<long> ids;
    IdsIn(argument, file, constants, ids);
    ids.erase(std::remove(ids.begin(), ids.end(), 0L), ids.end());
    return ids;
}

struct Use {
    long id;
    std::string place;
};

int LineOf(const std::string& t, std::size_t at) { return 1 + static_cast<int>(std::count(t.begin(), t.begin() + at, '\n')); }

// Calls of the string-id functions, with the ids their first argument names.
void CollectCalls(const Source& s, const std::set<std::string>& functions, const Constants& constants,
                  std::vector<Use>& uses)
{
    const std::string& t = s.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!IsWordChar(t[i]) || (i > 0 && IsWordChar(t[i - 1])))
            continue;
        std::size_t k = i;
        const std::string name = WordAt(t, k);
        const std::size_t open = SkipBlanks(t, k);
        if (open >= t.size() || t[open] != '(' || functions.count(name) == 0) {
            i = k - 1;
            continue;
        }
        const std::vector<std::string> args = Arguments(t, open);
        for (long id : IdsIn(args.front(), s.path, constants))
            uses.push_back({id, s.path + ":" + std::to_string(LineOf(t, i)) + " " + name});
        i = k - 1;
    }
}

// for (unsigned id : {25335u, 25336u}) Function(id ...): each listed number
// goes through the call.
void CollectLoops(const Source& s, const std::set<std::string>& functions, std::vector<Use>& uses)
{
    const std::string& t = s.text;
    for (std::size_t at = t.find("for"); at != std::string::npos; at = t.find("for", at + 3)) {
        if ((at > 0 && IsWordChar(t[at - 1])) || IsWordChar(t[at + 3]))
            continue;
        const std::size_t open = SkipBlanks(t, at + 3);
        if (open >= t.size() || t[open] != '(')
            continue;
        const std::size_t close = MatchingEnd(t, open);
        const std::string head = t.substr(open + 1, close - open - 2);
        const std::size_t colon = head.find(':');
        const std::size_t brace = head.find('{');
        if (colon == std::string::npos || brace == std::string::npos || brace < colon ||
            head.find_first_not_of(" \t\n", colon + 1) != brace)
            continue;
        std::size_t v = head.find_last_not_of(" \t\n", colon - 1);
        std::size_t vStart = v;
        while (vStart > 0 && IsWordChar(head[vStart - 1]))
            --vStart;
        const std::string variable = head.substr(vStart, v + 1 - vStart);
        std::size_t bodyStart = SkipBlanks(t, close);
        std::size_t bodyEnd = bodyStart < t.size() && t[bodyStart] == '{' ? MatchingEnd(t, bodyStart) : t.find(';', bodyStart);
        const std::string body = t.substr(bodyStart, bodyEnd - bodyStart);
        bool feedsACall = false;
        for (const std::string& function : functions) {
            for (std::size_t c = body.find(function); c != std::string::npos && !feedsACall; c = body.find(function, c + 1)) {
                std::size_t k = c + function.size();
                if ((c > 0 && IsWordChar(body[c - 1])) || (k < body.size() && IsWordChar(body[k])))
                    continue;
                k = SkipBlanks(body, k);
                if (k < body.size() && body[k] == '(') {
                    std::string first = Arguments(body, k).front();
                    first.erase(std::remove_if(first.begin(), first.end(), [](unsigned char ch) { return std::isspace(ch); }),
                                first.end());
                    feedsACall = first == variable;
                }
            }
            if (feedsACall)
                break;
        }
        if (!feedsACall)
            continue;
        const std::string list = head.substr(brace);
        std::size_t k = 0;
        while (k < list.size()) {
            if (std::isdigit(static_cast<unsigned char>(list[k])) && (k == 0 || !IsWordChar(list[k - 1]))) {
                std::size_t e = k;
                while (e < list.size() && std::isdigit(static_cast<unsigned char>(list[e])))
                    ++e;
                uses.push_back({std::stol(list.substr(k, e - k)), s.path + ":" + std::to_string(LineOf(t, at)) + " loop"});
                k = e;
            } else {
                ++k;
            }
        }
    }
}

std::filesystem::path SourceRoot() { return tavotest::DataDir().parent_path().parent_path() / "src"; }

}  // namespace detail_StringIdsInSource_test

TEST(StringIdsInSource, EveryIdTheSourcesLoadIsInTheStringFiles)
{
    namespace d = detail_StringIdsInSource_test;
    const auto sources = d::ReadSources(d::SourceRoot());
    ASSERT_GT(sources.size(), 500u) << "the sources were not found under " << d::SourceRoot();
    const auto functions = d::StringIdFunctions(sources);
    // The scan must keep seeing the program's main ways of naming a text.
    for (const char* expected : {"LoadString", "ShowMessageId", "SetPrompt", "CStdSheet"})
        EXPECT_EQ(functions.count(expected), 1u) << expected << " is no longer recognised as taking a string id";
    const auto constants = d::CollectConstants(sources);
    std::vector<d::Use> uses;
    for (const auto& source : sources) {
        d::CollectCalls(source, functions, constants, uses);
        d::CollectLoops(source, functions, uses);
    }
    EXPECT_GT(uses.size(), 1000u) << "the scan found too few string ids to be reading the calls";
    for (const d::Use& use : uses) {
        if (use.id < 0 || !platform::HasString(static_cast<unsigned>(use.id)))
            ADD_FAILURE() << "string " << use.id << " is in no strings file, but " << use.place << " loads it";
    }
}

// The scan itself: what it must see and what it must leave alone.
TEST(StringIdsInSource, TheScanReadsCallsTernariesConstantsAndLoopsButNotTextsOrConditions)
{
    namespace d = detail_StringIdsInSource_test;
    const std::string code = R"CODE(
void ShowIt(unsigned captionId, int x);
void Place(int controlId);
constexpr unsigned kTitle = 111;
void f(int c) {
    ShowIt(c == 222 ? 333 : 444u, 555);   // 666
    LoadString(kTitle);
    Place(777);
    ShowIt(0, 0);
    const char* s = "LoadString(888)";
    for (unsigned id : {901u, 902u}) LoadString(id);
    for (unsigned id : {903u}) Place(id);
    ShowIt(LoadString(c == 26 ? 121 : (c == 27 ? 122 : kTitle)), 0);
    LoadString(kTitle + c);
    LoadString(titles[c - 5]);
    LoadString(static_cast<unsigned>(131));
    /* LoadString(999) */
}
)CODE";
    const std::vector<d::Source> sources = {{"x.cpp", d::Blank(code)}};
    const auto functions = d::StringIdFunctions(sources);
    EXPECT_EQ(functions, (std::set<std::string>{"LoadString", "ShowIt"}));
    const auto constants = d::CollectConstants(sources);
    std::vector<d::Use> uses;
    d::CollectCalls(sources[0], functions, constants, uses);
    d::CollectLoops(sources[0], functions, uses);
    std::vector<long> ids;
    for (const auto& use : uses)
        ids.push_back(use.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<long>{111, 111, 121, 122, 131, 333, 444, 901, 902}));
}
