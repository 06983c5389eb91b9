#pragma once
// The tool library editor's command: the tool database behind the
// configuration password, the take-over of old libraries from it, and the
// 'Select an existing tool / new tool' dialog over a job's tools.
#include <memory>
#include <string>
#include <vector>

class CCopyProgressDlg;
class CToolData;
class CommandRegistry;
class QWidget;

// What the tool database command needs of the open job: the database
// password the job keeps (a service of the command context).
class CJobDatabasePassword {
public:
    virtual ~CJobDatabasePassword() = default;
    virtual std::string Password() const = 0;
};

namespace tooleditorui {

// Command 20016.
constexpr int kConfigureToolDatabase = 20016;
void RegisterToolEditorCommands(CommandRegistry& registry);

// The progress window of one takeover copy: modeless, the program's copy
// progress window while the copy runs (mode 0 overwrite, 1 append, 2 new
// library), deleted when the user closes it after the copy; file is the old
// database the rows come from.
CCopyProgressDlg* OpenTakeoverProgress(QWidget* parent, const std::string& from, const std::string& to, int mode,
                                       const std::string& file = std::string());
// The copy has ended: "&Done" is enabled and the window no longer takes
// progress.
void EndTakeoverProgress(bool copied);

// The dialog for an operation command: IDOK with the chosen tool's number,
// 5011 when the user asked for a new tool, IDCANCEL otherwise.
int RunSelectToolDialog(QWidget* parent, int commandId, std::vector<std::unique_ptr<CToolData>>& tools,
                        int& toolNumber);

}  // namespace tooleditorui
