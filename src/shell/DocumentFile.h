#pragma once
// Reading and writing the text of an NC program file. The document opens
// and saves NC programs through these; the NC program pane's own load and
// save use them too, so that both apply the same size guard and both write
// through a temporary file.
#include <string>

// The NC program text must be shorter than this many bytes.
constexpr long long kNCProgramTextLimit = 16777215;

// Reads the whole file. A file that cannot be opened shows the file error;
// a file of kNCProgramTextLimit bytes or more shows "The NC program file
// should not be greater than 16 MB". 1 read, 0 refused (text unchanged).
int ReadNCProgramFile(const std::string& path, std::string& text);
// As ReadNCProgramFile, but a file of the limit or more gives the lines
// that fit in the editor (cut at a line end) and `cut` set, with no message:
// the document shows them and reads the whole program from the file.
int ReadNCProgramHead(const std::string& path, std::string& text, bool& cut);
// Copies a program file to a temporary file beside the target and renames
// it over the target. A failure shows the file error; 1 copied, 0 failed.
int CopyNCProgramFile(const std::string& from, const std::string& to);
// Writes the text to a temporary file beside the target and renames it over
// the target. A failure shows the file error; 1 written, 0 failed (the
// target as it was).
int WriteNCProgramFile(const std::string& path, const std::string& text);
