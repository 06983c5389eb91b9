/*
 * Turns the defaults lists and the geometry defaults into one byte buffer and back, and decides
 * which file in the working folder holds them. Init picks the file at start-up and records its
 * name in m_name; TargetPath builds the path that later saves write to from that name. Reading
 * goes through Load, which hands over new values only after the whole buffer has passed. At
 * start-up an unreadable file leads to factory lists and a backup copy; if the copy fails, its
 * path goes into m_protected, which WriteOnSaveOrClose consults before writing.
 */
#include "machining/framework/defaults/DefaultsFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"

#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Profile.h"

namespace detail_defaultsfile {
namespace fs = std::filesystem;

const char* const kDefaultName = "Tavo.dft";

// Replaces the first occurrence of the marker only; a text without the marker comes back
// unchanged, so the value is then not shown.
std::string WithArgument(unsigned id, const char* marker, const std::string& value)
{
    std::string text = platform::LoadString(id);
    const auto at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(marker), value);
    return text;
}

void Show(const std::string& text, unsigned type = platform::MB_OK | platform::MB_ICONEXCLAMATION)
{
    platform::DoMessageBox(text, type);
}

// The file system is asked first, so two spellings or links that lead to one file match. That test
// cannot succeed for a file that does not exist, so the normalised absolute paths are compared
// next: "/a/./b" and "/a/b" are then equal.
bool SamePath(const std::string& a, const std::string& b)
{
    std::error_code ec;
    if (fs::equivalent(a, b, ec))
        return true;
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// Reads four bytes, lowest first: 02 00 00 00 gives 2. There is no bounds check, so the caller
// must ensure at + 4 bytes exist, as Load does with its size test. Widening to unsigned before
// shifting keeps a top byte of 0x80 or more out of the sign bit of an int.
std::int32_t Int32At(const std::vector<unsigned char>& bytes, std::size_t at)
{
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[at]) |
                                static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                                static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                                static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

// "<file>.bak", or "<file>.bak2", "<file>.bak3" ... when that is taken.
std::string FreeBackupName(const std::string& path)
{
    std::error_code ec;
    std::string candidate = path + ".bak";
    // An error from exists counts as "not there" and ends the loop.
    for (int n = 2; fs::exists(candidate, ec); ++n)
        candidate = path + ".bak" + std::to_string(n);
    return candidate;
}
}  // namespace detail_defaultsfile

// The order, lists and then geometry, is the one Load reads in; change both together. Serialize is
// not const because the same function also reads, hence the casts.
std::vector<unsigned char> DefaultsFile::Store(const CTavDefaultsList& list,
                                               const CTAVGeometryDefaults& geometry)
{
    platform::Archive ar;
    const_cast<CTavDefaultsList&>(list).Serialize(ar);
    const_cast<CTAVGeometryDefaults&>(geometry).Serialize(ar);
    return ar.GetBuffer();
}

int DefaultsFile::Load(const std::vector<unsigned char>& bytes, CTavDefaultsList& list,
                       CTAVGeometryDefaults& geometry)
{
    // The lists do not check their version when they read; a file that does
    // not begin with it (a file of zero bytes reads as two empty lists) is
    // refused here, as is one with bytes after the geometry defaults.
    if (bytes.size() < 4 || bytes.size() > kMaxFileBytes ||
        detail_defaultsfile::Int32At(bytes, 0) != kVersion)
        return 0;
    RegisterDefaultsClasses();
    platform::Archive ar(bytes);
    // Reading goes into local objects, so a buffer that turns out bad halfway leaves the caller's
    // objects untouched.
    CTavDefaultsList readList;
    CTAVGeometryDefaults readGeometry;
    readList.Serialize(ar);
    readGeometry.Serialize(ar);
    if (ar.Failed() || !ar.AtEnd())
        return 0;
    list.TakeListsFrom(readList);
    geometry = readGeometry;
    return 1;
}

int DefaultsFile::WriteTo(const std::string& path, const CTavDefaultsList& list,
                          const CTAVGeometryDefaults& geometry)
{
    const std::vector<unsigned char> bytes = Store(list, geometry);
    return platform::WriteFileAtomically(path, bytes.data(), bytes.size()).Failed() ? 0 : 1;
}

std::string DefaultsFile::TargetPath() const
{
    const std::string name = m_name.empty() ? detail_defaultsfile::kDefaultName : m_name;
    return (std::filesystem::path(platform::GetTempDirectory()) / name).string();
}

// Gives 1 when read, 0 when the file could not be read at all, and -1 when it is there but its
// content is refused. Both objects keep their values unless the result is 1.
int DefaultsFile::ReadInto(const std::string& path, CTavDefaultsList& list,
                           CTAVGeometryDefaults& geometry)
{
    std::vector<unsigned char> bytes;
    const platform::FileException error = platform::ReadWholeFile(path, bytes, kMaxFileBytes);
    if (error.cause == platform::FileException::tooLarge)
        return -1;  // there, but no defaults file: set aside like a damaged one
    if (error.Failed())
        return 0;
    return Load(bytes, list, geometry) == 1 ? 1 : -1;
}

// Copies the file instead of moving it: the original stays under its name, and the next save may
// replace it because the copy holds its content. Without a copy the path is remembered, and
// WriteOnSaveOrClose leaves that file alone.
void DefaultsFile::SetAside(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path, ec))
        return;
    const std::string backup = detail_defaultsfile::FreeBackupName(path);
    // Without options copy_file fails when the target exists, so an older backup is not
    // overwritten even if it appears after the name was chosen.
    fs::copy_file(path, backup, ec);
    if (ec) {
        m_protected.push_back(path);
        detail_defaultsfile::Show(detail_defaultsfile::WithArgument(45902, "%s", path));
        return;
    }
    detail_defaultsfile::Show(detail_defaultsfile::WithArgument(45901, "%s", backup),
                              platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Resets the lists only; the geometry defaults keep the values the caller passed in.
void DefaultsFile::ReportReadFailure(const std::string& path, CTavDefaultsList& list)
{
    const std::string name = std::filesystem::path(path).filename().string();
    detail_defaultsfile::Show(detail_defaultsfile::WithArgument(40897, "%s", name));
    list.CreateFactoryDefaults(0);
}

void DefaultsFile::ReadAtStartUp(const std::string& path, CTavDefaultsList& list,
                                 CTAVGeometryDefaults& geometry)
{
    const int read = ReadInto(path, list, geometry);
    if (read == 1)
        return;
    // A file that could not be read gets this message in addition to the one from
    // ReportReadFailure; refused content gets only the latter.
    if (read == 0)
        platform::ShowMessageId(40679, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    ReportReadFailure(path, list);
    SetAside(path);
}

void DefaultsFile::Init(CTavDefaultsList& list, CTAVGeometryDefaults& geometry)
{
    namespace fs = std::filesystem;
    const std::string name = platform::GetProfileString("Defaults", "Defaults file");
    const fs::path folder(platform::GetTempDirectory());
    std::error_code ec;
    // A name from the profile whose file is missing is treated like no name and falls through to
    // "Tavo.dft".
    if (!name.empty() && fs::exists(folder / name, ec)) {
        m_name = name;
        ReadAtStartUp((folder / name).string(), list, geometry);
    } else {
        // A "Tavo.dft" that is there holds the defaults the user saved last:
        // it is read, not replaced by the built-in values.
        m_name = detail_defaultsfile::kDefaultName;
        // m_name has to be set before this call, since TargetPath builds the path from it.
        const std::string path = TargetPath();
        if (fs::exists(path, ec)) {
            ReadAtStartUp(path, list, geometry);
        } else {
            list.CreateFactoryDefaults(0);
            if (WriteTo(path, list, geometry) != 1)
                platform::ShowMessageId(40818, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        }
    }
    // Comes last because the branches above may replace the lists. Any non-zero profile value
    // selects 1.
    list.SetUnits(platform::GetProfileInt("Defaults", "Units", 0) != 0 ? 1 : 0);
}

int DefaultsFile::WriteOnSaveOrClose(const CTavDefaultsList& list,
                                     const CTAVGeometryDefaults& geometry)
{
    const std::string path = TargetPath();
    // Compared by file and not by text, so another spelling of a protected path is still
    // recognised.
    for (const std::string& kept : m_protected) {
        if (detail_defaultsfile::SamePath(kept, path))
            return 0;  // already reported when it could not be set aside
    }
    if (WriteTo(path, list, geometry) == 1)
        return 1;
    platform::ShowMessageId(40679, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return 0;
}

// The comparison ignores case: "a.DFT" is returned as it is, "a" becomes "a.dft" with changed
// false, and "a.txt" becomes "a.dft" with changed true. Only the last extension counts, so
// "part.v2" becomes "part.dft".
std::string DefaultsFile::WithDefaultsExtension(const std::string& chosenPath, bool& changed)
{
    std::filesystem::path path(chosenPath);
    changed = false;
    std::string ext = path.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can have.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".dft")
        return chosenPath;
    if (ext.empty())
        return chosenPath + ".dft";
    changed = true;
    path.replace_extension(".dft");
    return path.string();
}

int DefaultsFile::SaveAs(const std::string& chosenPath, const CTavDefaultsList& list,
                         const CTAVGeometryDefaults& geometry, const platform::Decision& overwrite,
                         platform::FileException* writeError)
{
    bool changed = false;
    const std::string path = WithDefaultsExtension(chosenPath, changed);
    if (changed)
        detail_defaultsfile::Show(detail_defaultsfile::WithArgument(45903, "%s", path),
                                  platform::MB_OK | platform::MB_ICONINFORMATION);
    std::error_code ec;
    // Tests the final path, after the extension was settled, so typing "a" still asks before
    // replacing "a.dft".
    if (std::filesystem::exists(path, ec)) {
        const platform::Question question{50140, detail_defaultsfile::WithArgument(50140, "%1", path)};
        if (!platform::Decide(overwrite, question, false))
            return 0;
    }
    const std::vector<unsigned char> bytes = Store(list, geometry);
    const platform::FileException error = platform::WriteFileAtomically(path, bytes.data(), bytes.size());
    // Set on success too, then holding a result that has not failed. It is not touched when the
    // user keeps the existing file.
    if (writeError != nullptr)
        *writeError = error;
    return error.Failed() ? 0 : 1;
}

int DefaultsFile::LoadFrom(const std::string& path, CTavDefaultsList& list,
                           CTAVGeometryDefaults& geometry)
{
    std::vector<unsigned char> bytes;
    const platform::FileException error = platform::ReadWholeFile(path, bytes, kMaxFileBytes);
    if (error.cause == platform::FileException::tooLarge) {
        platform::ShowFileException(error);
        return 0;
    }
    if (error.Failed())
        return 0;
    if (Load(bytes, list, geometry) == 1) {
        // Only the file name is kept. TargetPath joins it to the working folder, so later saves go
        // there and not to the folder the file was loaded from.
        m_name = std::filesystem::path(path).filename().string();
        return 1;
    }
    // The defaults in use stay as they were and so does the remembered name:
    // the file written at the next save keeps what the user had, not the
    // built-in values. When the unreadable file is that one, it is set aside.
    detail_defaultsfile::Show(detail_defaultsfile::WithArgument(46208, "%s", path));
    if (detail_defaultsfile::SamePath(path, TargetPath()))
        SetAside(path);
    return 0;
}
