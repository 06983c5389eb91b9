#pragma once
// Golden traces: a test compares the text trace it made (one line a record)
// with a file under tests/data. On a mismatch the failure lists the lines
// that differ, unified-diff style ("-" golden, "+" actual, with their line
// numbers). Run the tests with TAVO_UPDATE_GOLDEN=1 to write the actual
// traces over the golden files instead (review the change before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavotest {

// The environment switch that rewrites golden files.
inline constexpr const char* kUpdateGoldenVariable = "TAVO_UPDATE_GOLDEN";

// Compares actual with the golden file, a path relative to tests/data (or an
// absolute path). Line ends are compared as they are.
::testing::AssertionResult MatchesGoldenFile(const std::string& actual, const std::filesystem::path& golden);

// The differing lines of two texts with up to two lines of context,
// at most maxLines lines; "" when the texts are equal.
std::string DiffLines(const std::string& expected, const std::string& actual, int maxLines = 60);

}  // namespace tavotest
