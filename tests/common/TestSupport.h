#pragma once
// Small helpers shared by every test executable.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavotest {

// A fresh, empty folder under the system temp folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Folder of the checked-in fixtures (tests/data).
std::filesystem::path DataDir();
// The program folder of this build (build/bin).
std::filesystem::path BinDir();

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);

// Runs body in a child process whose data may grow by at most extraBytes
// beyond what this process holds: an allocation past that fails in the child,
// so a reader that allocates what a damaged file merely claims ends it
// abnormally. The result is body's return value as the child's exit code, or
// -1 when the child ended any other way.
int RunWithMemoryLimit(std::uint64_t extraBytes, const std::function<int()>& body);

}  // namespace tavotest
