#pragma once
// The program folder (where the executable lies) and the working folder
// (where every temporary and exchange file goes).
#include <string>

namespace platform {

// The working folder setting when it is not empty, unchanged; otherwise the
// program folder without trailing separators. Callers join file names to it
// with std::filesystem.
std::string GetTempDirectory();
// The program-wide working folder setting (the document loads it from the
// profile; the working folder dialog replaces it).
void SetTempDirectory(const std::string& folder);
std::string GetTempDirectorySetting();

// The folder of the running program, ending with a separator; false and an
// empty text when the executable's path cannot be read.
bool GetAppDirectory(std::string& folder);
// Tests that start the whole program: its program folder is this folder
// instead of the executable's ("" restores the executable's).
void SetAppDirectoryForTesting(const std::string& folder);

// Files the program writes but ships with (databases, post-processor files,
// scripts) belong in the program folder. When it cannot be written, they live
// in the per-user data folder ($XDG_DATA_HOME, else ~/.local/share, then
// "VARNE/Lorvo_Zeza 8.1"), seeded from the program folder on first use.
// The folder that holds them:
std::string GetWritableDataFolder();
// The path of one such file; on first use from the data folder the shipped
// copy is copied there (through a temporary name). The folder is made when
// missing.
std::string GetWritableDataPath(const std::string& fileName);
// Tests: keep these files in this folder ("" restores the normal choice).
void SetWritableDataFolderForTesting(const std::string& folder);

// The PDF reader for the help documents. There is no registry here: the
// desktop's opener (xdg-open, which starts the viewer the desktop chose) or
// else the first of the usual PDF viewers found on the PATH (evince, okular,
// atril, xreader, qpdfview, zathura, mupdf, xpdf) stands in, and the out text is
// the viewer program itself (not its folder), to be started with the
// document as its argument. False, and the text unchanged, when none is found.
bool GetPdfReaderPath(std::string& readerProgram);

// The number of lines of a text file (a last line without a line end counts);
// 0 when it cannot be opened or is empty.
int CountFileLines(const std::string& path);

}  // namespace platform
