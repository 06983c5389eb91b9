#pragma once
// The tool library copy progress of the program: the one progress window
// of a running copy (the tool library editor's copy progress dialog), the
// functions that fill it, and the same window as the progress of a take-over
// from an old tool database. The copy operation creates the window and sets
// it here; the functions only use it. They may be called from the copying
// thread: every change reaches the window through its own queue.
#include <string>

class CCopyProgressDlg;
namespace tooldb {
class ToolDbProgress;
}

namespace copyprogress {

// Copy modes: 0 overwrite an existing manufacturer's data, 1 append to it,
// 2 add a new manufacturer, anything else copy from an existing library.
unsigned ModeTextId(int mode);

void SetCurrentWindow(CCopyProgressDlg* window);
CCopyProgressDlg* CurrentWindow();

// The window's fixed texts: its status field says what the mode does.
void InitCopyProgress(int mode);
void AddCopyProgressRow(const std::string& table, long processed, long added);
void SetCopyProgressTable(const std::string& table);
void SetCopyProgressCount(unsigned long record);

// The current window as the progress of an old database's take-over.
tooldb::ToolDbProgress& WindowProgress();

}  // namespace copyprogress
