/*
 * Gives tests scratch folders, fixture and program paths, whole-file reading and writing, and a
 * way to run code under a memory cap. The file helpers work in binary mode, so line ends such as
 * CR LF reach a comparison unchanged. The memory cap is applied in a forked child, which leaves
 * the test process itself unlimited.
 */
#include "common/TestSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavotest {

TempDir::TempDir()
{
    std::random_device rd;
    std::mt19937_64 gen(rd());
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("tavo-test-" + std::to_string(gen()));
        std::error_code ec;
        // create_directory returns false for a name that already exists as well as on an error, so
        // a folder left by another run is never adopted; the loop draws a new name instead.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path DataDir()
{
    if (const char* d = std::getenv("TAVO_TEST_DATA"))
        return d;
    return std::filesystem::path(TAVO_SOURCE_DIR) / "tests" / "data";
}

std::filesystem::path BinDir()
{
    if (const char* d = std::getenv("TAVO_BIN_DIR"))
        return d;
    return std::filesystem::path(TAVO_BINARY_DIR) / "bin";
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

namespace detail_testsupport {

// The data size of this process (VmData), in bytes; 0 when unknown.
std::uint64_t DataBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    unsigned long long kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, "VmData:", 7) == 0 && std::sscanf(line + 7, "%llu", &kb) == 1)
            break;
    std::fclose(status);
    return static_cast<std::uint64_t>(kb) * 1024;
}

}  // namespace detail_testsupport

int RunWithMemoryLimit(std::uint64_t extraBytes, const std::function<int()>& body)
{
    // Output still buffered here would be copied into the child by fork and could then appear
    // twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The limit covers the whole data size, not its growth, so the current size is added: with
        // 50 MB in use and 10 MB extra it becomes 60 MB.
        const rlim_t limit = static_cast<rlim_t>(detail_testsupport::DataBytes() + extraBytes);
        const rlimit data{limit, limit};
        if (::setrlimit(RLIMIT_DATA, &data) != 0)
            std::_Exit(125);
        // _Exit skips the exit handlers and static destructors inherited from the test process.
        // Just the low 8 bits of the result survive, so 256 would arrive as 0.
        std::_Exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tavotest
