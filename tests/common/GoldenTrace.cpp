/*
 * Checks a trace against its stored file, or replaces that file when the environment asks for it.
 * MatchesGoldenFile settles the path and the mode; on a mismatch DiffLines splits both texts, has
 * EditScript align them, and prints the changes with nearby lines.
 */
#include "common/GoldenTrace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "common/TestSupport.h"

namespace tavotest {

namespace detail_goldentrace {

// Marks an unterminated last line, so texts that differ only in the final newline still show a
// differing line: "a\nb" gives "a" and "b (no line end)". Empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + " (no line end)");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// One line of the edit script: ' ' both, '-' golden only, '+' actual only.
struct Edit {
    char kind;
    std::size_t expectedLine;  // 1-based line of the golden text ('-', ' ')
    std::size_t actualLine;    // 1-based line of the actual text ('+', ' ')
    // Points into the vectors given to EditScript, which must outlive the script unchanged.
    const std::string* text;
};

// The longest common subsequence of lines; beyond the size limit the texts
// are compared line by line instead.
std::vector<Edit> EditScript(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<Edit> script;
    const std::size_t n = a.size(), m = b.size();
    constexpr std::size_t kLimit = 4'000'000;
    // The table below needs about n * m cells; 2000 by 2000 lines still uses it. Past that, lines
    // pair by index, so one inserted line can make all later ones differ.
    if (n * m > kLimit) {
        for (std::size_t i = 0; i < std::max(n, m); ++i) {
            if (i < n && i < m && a[i] == b[i]) {
                script.push_back({' ', i + 1, i + 1, &a[i]});
                continue;
            }
            if (i < n)
                script.push_back({'-', i + 1, std::min(i + 1, m), &a[i]});
            if (i < m)
                script.push_back({'+', std::min(i + 1, n), i + 1, &b[i]});
        }
        return script;
    }
    // common[i][j] is the longest match between a from i on and b from j on. The extra row and
    // column stay 0 for the exhausted ends, and filling backwards has each cell's neighbours
    // ready.
    std::vector<std::vector<unsigned>> common(n + 1, std::vector<unsigned>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::size_t i = 0, j = 0;
    // On a tie the golden line goes first: {x, y} against {x, z} gives ' ' x, '-' y, '+' z.
    // Testing j == m first keeps common[i][j + 1] inside the table.
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            script.push_back({' ', i + 1, j + 1, &a[i]});
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            script.push_back({'-', i + 1, j, &a[i]});
            ++i;
        } else {
            script.push_back({'+', i, j + 1, &b[j]});
            ++j;
        }
    }
    return script;
}

bool UpdateRequested()
{
    const char* value = std::getenv(kUpdateGoldenVariable);
    // Unset, empty and "0" mean no; any other value, even "false", means yes.
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace detail_goldentrace

std::string DiffLines(const std::string& expected, const std::string& actual, int maxLines)
{
    namespace d = detail_goldentrace;
    if (expected == actual)
        return std::string();
    const auto a = d::SplitLines(expected);
    const auto b = d::SplitLines(actual);
    const auto script = d::EditScript(a, b);
    constexpr std::size_t kContext = 2;
    std::vector<bool> shown(script.size(), false);
    for (std::size_t k = 0; k < script.size(); ++k) {
        if (script[k].kind == ' ')
            continue;
        // Avoids unsigned wrap-around at the first two entries. A change at entry 5 marks 3 to 7.
        const std::size_t from = k >= kContext ? k - kContext : 0;
        const std::size_t to = std::min(script.size(), k + kContext + 1);
        for (std::size_t s = from; s < to; ++s)
            shown[s] = true;
    }
    std::string out;
    int written = 0;
    bool gap = false;
    for (std::size_t k = 0; k < script.size(); ++k) {
        if (!shown[k]) {
            gap = true;
            continue;
        }
        // Checked only when another entry is due, so exactly maxLines entries end without the
        // note. The "..." separators are not counted.
        if (written >= maxLines) {
            out += "... (more differences)\n";
            break;
        }
        if (gap && !out.empty())
            out += "...\n";
        gap = false;
        const d::Edit& e = script[k];
        const std::size_t number = e.kind == '+' ? e.actualLine : e.expectedLine;
        out += e.kind;
        out += ' ';
        out += std::to_string(number);
        out += ": ";
        out += *e.text;
        out += '\n';
        ++written;
    }
    return out;
}

::testing::AssertionResult MatchesGoldenFile(const std::string& actual, const std::filesystem::path& golden)
{
    namespace fs = std::filesystem;
    const fs::path path = golden.is_absolute() ? golden : DataDir() / golden;
    if (detail_goldentrace::UpdateRequested()) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // Written beside the target and then renamed over it, so the golden file is not itself
        // written piecemeal.
        const fs::path temp = path.string() + ".new";
        WriteText(temp, actual);
        fs::rename(temp, path, ec);
        if (ec)
            return ::testing::AssertionFailure() << "cannot rewrite " << path << ": " << ec.message();
        // Nothing is compared in this mode: a rewrite passes whatever the trace holds.
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return ::testing::AssertionFailure() << "golden file " << path << " is missing; run with "
                                             << kUpdateGoldenVariable << "=1 to write it. Actual trace:\n"
                                             << actual;
    const std::string expected = ReadText(path);
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "trace differs from " << path << " (- golden, + actual; "
                                         << kUpdateGoldenVariable << "=1 rewrites it):\n"
                                         << DiffLines(expected, actual);
}

}  // namespace tavotest
