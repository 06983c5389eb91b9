#include "fuzz/FuzzSupport.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/services/Profile.h"

namespace detail_fuzzsupport {

// A folder in memory when there is one: the readers' writers sync every file
// they write, which on a disk costs more than the reading that is searched.
std::filesystem::path ScratchParent()
{
    std::error_code ec;
    const std::filesystem::path memory("/dev/shm");
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory(memory, ec) &&
        ::access(memory.c_str(), W_OK | X_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path MakeScratch()
{
    std::string pattern = (ScratchParent() / "tavo-fuzz-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        std::abort();
    return std::filesystem::path(name.data());
}

// The logs of one input: kept in memory, since opening, appending to and
// closing a log file for each entry cost more than the reading searched.
std::string& Logs()
{
    static std::string logs;
    return logs;
}

const std::string& WorkFolder()
{
    static const std::string folder = (tavofuzz::Scratch() / "work").string();
    return folder;
}

void RemoveScratch()
{
    std::error_code ec;
    std::filesystem::remove_all(tavofuzz::Scratch(), ec);
}

}  // namespace detail_fuzzsupport

// AddressSanitizer's quarantine keeps each freed block out of use until
// 256 MB more were freed: every input then works in memory the process has
// not touched for hundreds of inputs, and readers of many small allocations
// (the interpreter, the post) spend four times their reading on it. 16 MB
// still holds what dozens of inputs free, so a use after free within an
// input, or reaching back several inputs, is still caught. The allocator
// keeps the memory it got back instead of handing it to the system every
// few seconds: a fuzzer takes the same memory again at once, and giving it
// back cost a flush of every core's address cache and a page fault for
// each page taken again (7 % of the interpreter target's time).
// ASAN_OPTIONS still overrides both.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1";
}

namespace tavofuzz {

const std::filesystem::path& Scratch()
{
    static const std::filesystem::path folder = [] {
        std::setlocale(LC_ALL, "C");
        const std::filesystem::path made = detail_fuzzsupport::MakeScratch();
        // The profile (QSettings) and the per-user data folder live in the
        // scratch folder too, should a reader ask for them.
        setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (made / "data").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::filesystem::create_directories(made / "work");
        platform::SetTempDirectory((made / "work").string());
        // A new document takes its working folder from the profile and would
        // otherwise fall back to the program folder: the profile names the
        // scratch folder too.
        platform::SetProfileFileForTesting((made / "profile.ini").string());
        if (!platform::WriteProfileString("Config", "Temp directory", (made / "work").string()))
            std::abort();
        platform::SetLogSinkForTesting(&detail_fuzzsupport::Logs());
        return made;
    }();
    static const bool removeAtExit = [] { return std::atexit(&detail_fuzzsupport::RemoveScratch) == 0; }();
    (void)removeAtExit;
    return folder;
}

std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    std::string path = detail_fuzzsupport::WorkFolder() + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        std::abort();  // the scratch folder is always writable
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote <= 0)
            std::abort();
        done += static_cast<std::size_t>(wrote);
    }
    ::close(fd);
    return path;
}

bool IsFolderInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t length = sizeof(kFolderInput) - 1;
    return size == length && std::memcmp(data, kFolderInput, length) == 0;
}

std::string WriteInputOrFolder(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    if (!IsFolderInput(data, size))
        return WriteInput(name, data, size);
    const std::filesystem::path path = Scratch() / "work" / name;
    std::error_code ec;
    std::filesystem::create_directories(path / "inside", ec);
    return path.string();
}

std::vector<unsigned char> Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::vector<unsigned char>(data, data + size);
}

InputRun::InputRun()
{
    Scratch();
}

InputRun::~InputRun()
{
    detail_fuzzsupport::Logs().clear();
    // One stream over the working folder for the whole run, read again from
    // its start after each input: opening the folder anew costs more than
    // a small reader's whole run.
    static DIR* const folder = ::opendir(detail_fuzzsupport::WorkFolder().c_str());
    if (folder == nullptr)
        std::abort();
    std::vector<std::string> names;
    ::rewinddir(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    for (const std::string& name : names) {
        const std::string path = detail_fuzzsupport::WorkFolder() + "/" + name;
        if (::unlink(path.c_str()) != 0) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }
}

}  // namespace tavofuzz
