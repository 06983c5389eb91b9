/*
 * Translates a failed file operation into a cause and the cause into message text. FromErrno and
 * TooLarge build the value; FileExceptionCauseText picks a string by cause and fills in its
 * placeholders, FileExceptionMessage puts the heading and file name in front, and
 * ShowFileException displays the whole.
 */
#include "platform/base/FileException.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {
namespace detail_fileexception {

constexpr unsigned kUnableToOpenFile = 40513;
constexpr unsigned kIsFolder = 46200;
constexpr unsigned kTooLarge = 46201;

// Returns 0 for a cause without a text. The two causes above 14 are handled first because the
// table ends there.
unsigned CauseStringId(int cause)
{
    if (cause == FileException::isFolder)
        return kIsFolder;
    if (cause == FileException::tooLarge)
        return kTooLarge;
    // Indexed by the cause's number, so the order must follow the enum from none (0) to endOfFile
    // (14): badPath (3) gives 40499.
    static const unsigned ids[] = {40512, 40511, 40498, 40499, 40500, 40501, 40502, 40503,
                                   40504, 40505, 40506, 40507, 40508, 40509, 40510};
    if (cause < 0 || cause >= static_cast<int>(sizeof(ids) / sizeof(ids[0])))
        return 0;
    return ids[cause];
}

// Linux reports a missing folder on the way as "no such file"; the program
// tells a bad folder from a missing file.
int MissingCause(const std::string& fileName)
{
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(fileName).parent_path();
    // A bare file name has no parent and counts as a missing file. With the error_code overload a
    // folder that cannot be examined does not throw; it counts as a bad path.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return FileException::badPath;
    return FileException::fileNotFound;
}

// Text without a placeholder stays as it is.
void ReplaceFirst(std::string& text, const std::string& value)
{
    const auto pos = text.find("%s");
    if (pos != std::string::npos)
        text.replace(pos, 2, value);
}

}  // namespace detail_fileexception

FileException FileException::FromErrno(int err, const std::string& fileName)
{
    FileException e;
    e.fileName = fileName;
    // The raw number is kept because several errno values share one cause: ENOSPC, EDQUOT and
    // EFBIG all become diskFull.
    e.osError = err;
    switch (err) {
    case 0: e.cause = none; break;
    case ENOENT: e.cause = detail_fileexception::MissingCause(fileName); break;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: e.cause = badPath; break;
    case EMFILE:
    case ENFILE: e.cause = tooManyOpenFiles; break;
    case EACCES:
    case EPERM:
    case EROFS: e.cause = accessDenied; break;
    case EISDIR: e.cause = isFolder; break;
    case EBADF: e.cause = invalidFile; break;
    case ESPIPE: e.cause = badSeek; break;
    case EIO: e.cause = hardIO; break;
    case EBUSY:
    case ETXTBSY: e.cause = sharingViolation; break;
    case EDEADLK:
    case ENOLCK: e.cause = lockViolation; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: e.cause = diskFull; break;
    default: e.cause = genericException; break;
    }
    return e;
}

// osError stays 0, since no system call failed.
FileException FileException::TooLarge(const std::string& fileName, std::uint64_t fileSize,
                                      std::uint64_t sizeLimit)
{
    FileException e;
    e.cause = tooLarge;
    e.fileName = fileName;
    e.fileSize = fileSize;
    e.sizeLimit = sizeLimit;
    return e;
}

std::string FileExceptionCauseText(const FileException& e)
{
    const unsigned id = detail_fileexception::CauseStringId(e.cause);
    if (id == 0)
        return std::string();
    std::string text = LoadString(id);
    if (e.cause == FileException::accessDenied || e.cause == FileException::isFolder) {
        detail_fileexception::ReplaceFirst(text, e.fileName);
    } else if (e.cause == FileException::tooLarge) {
        // The order matters: the first call uses up the first "%s", so the second call fills the
        // next one. The size therefore comes before the limit in the text.
        detail_fileexception::ReplaceFirst(text, std::to_string(e.fileSize));
        detail_fileexception::ReplaceFirst(text, std::to_string(e.sizeLimit));
    }
    return text;
}

// For a cause without a text the message ends after the file name, full stop and line break.
std::string FileExceptionMessage(const FileException& e)
{
    return LoadString(detail_fileexception::kUnableToOpenFile) + e.fileName + ".\n" +
           FileExceptionCauseText(e);
}

void ShowFileException(const FileException& e)
{
    DoMessageBox(FileExceptionMessage(e), MB_OK);
}

}  // namespace platform
