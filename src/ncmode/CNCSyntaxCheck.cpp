/*
 * Runs the syntax check of an NC program through an interpreter plug-in that is loaded for one
 * call and unloaded again. OnSyntax gathers what the call needs step by step, and a step that
 * fails ends the command with -99 before the plug-in runs. The result code then decides what the
 * host is told to do: list the errors, read the interpreted program, or only show a message.
 * Details of the errors travel through files in the working folder, not through the call.
 * ReadToolChangePosition loads the same plug-in separately for a single query.
 */
#include "ncmode/CNCSyntaxCheck.h"

#include <cerrno>
#include <filesystem>

#include "interpreter/TAVOFanuc.h"
#include "ncmode/CNCSimFile.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/AtomicFileStream.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/SharedLibrary.h"
#include "platform/base/StringTable.h"

namespace detail_CNCSyntaxCheck {

// __LINE__ expands here, so the entries all carry this one line number and only the text tells
// them apart.
void Log(const std::string& text) { platform::WriteErrorLog("MainFrmNC", __LINE__, text); }

void Show(unsigned id) { platform::ShowMessageId(id, platform::MB_OK | platform::MB_ICONEXCLAMATION); }

// Replaces the first "%s" only, by plain search and not as a printf format, so percent signs in a
// path do no harm. A text without the placeholder comes back unchanged.
std::string Filled(std::string text, const std::string& value)
{
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// Blanks, tabs and line ends alone count as no program, just as an empty text does.
bool HoldsText(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

// A job's check: the errors and warnings listed, the job left as it is.
int ListOnly(CNCSyntaxHost& host, int result)
{
    switch (result) {
    case TAVOFANUC_NO_MACHINE_DATA:
        Log("Return value from dll -- Machine config file not found");
        Show(40431);
        return result;
    case TAVOFANUC_FILE_FAILED:
        Log("Return value from dll -- File not readable or writable");
        platform::DoMessageBox("The NC program could not be checked: a file of the check could not be "
                               "read or written in the working folder.",
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return result;
    case TAVOFANUC_ERRORS:
    case TAVOFANUC_OK:
    case TAVOFANUC_WARNINGS:
    case TAVOFANUC_ABORTED:
        Log(result == TAVOFANUC_ERRORS  ? "Return value from dll -- Fail"
            : result == TAVOFANUC_OK    ? "Return value from dll -- Success"
            : result == TAVOFANUC_ABORTED ? "Return value from dll -- Aborted"
                                          : "Return value from dll -- Ignore");
        // The pane is shown before the list is loaded, in the same order as in OnSyntax. The four
        // results differ here only in their log text.
        host.ShowErrorPane();
        host.LoadErrorList();
        return result;
    default:
        return result;
    }
}

}  // namespace detail_CNCSyntaxCheck

const char* CNCSyntaxCheck::PluginFileName() { return "libTAVOFanuc.so"; }

std::string CNCSyntaxCheck::MachineDataPath(const std::string& programFolder, const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path given(name);
    // A name with a folder in it differs from its own filename part: "sub/a.dat" gives "a.dat" and
    // is refused. "." and ".." equal theirs, so they need their own test.
    if (name.empty() || given.filename() != given || name == "." || name == "..")
        return std::string();
    return (fs::path(programFolder) / given).string();
}

std::vector<std::string> CNCSyntaxCheck::ProgressTexts()
{
    std::vector<std::string> texts;
    // Both ends are included, and the order of the ids is the order in which the plug-in receives
    // the texts.
    for (unsigned id = 32929; id <= 32936; ++id)
        texts.push_back(platform::LoadString(id));
    return texts;
}

int CNCSyntaxCheck::OnSyntax(CNCSyntaxHost& host)
{
    namespace fs = std::filesystem;
    using namespace detail_CNCSyntaxCheck;
    Log("Checking syntax of the NC program");
    const std::string programFolder = host.ProgramFolder();
    const std::string pluginPath = (fs::path(programFolder) / PluginFileName()).string();
    platform::SharedLibrary plugin;
    // The plug-in is taken from the program folder only, never searched for.
    if (programFolder.empty() || !plugin.Load(pluginPath)) {
        // An empty program folder ends the command silently; only a failed load is reported, with
        // the full path tried.
        if (!programFolder.empty())
            platform::DoMessageBox(Filled(platform::LoadString(40441), pluginPath),
                                   platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return -99;
    }
    // A missing export is reported further down, after the program and machine data checks, so
    // their messages come first.
    const auto interpret = plugin.Resolve<TAVOFanuc_InterpretFn>("TAVOFanuc_Interpret");
    const std::string workingFolder = host.WorkingFolder();
    if (workingFolder.empty())
        return -99;
    // A host that names a file has that file checked directly; the editor's text is copied only
    // when the name is empty.
    std::string copy = host.ProgramFile();
    if (copy.empty()) {
        const std::string text = host.ProgramText();
        if (!HoldsText(text)) {
            Show(50289);
            return -99;
        }
        // A copy that cannot be written must not let an older copy be checked.
        // Every check remakes it, so it is renamed into place without waiting
        // for the disk, as the record files are.
        copy = (fs::path(workingFolder) / "NCFile.sim").string();
        platform::AtomicFileStream file;
        // The chain stops at the first step that fails, and Commit comes last so that only a
        // completely written copy takes the name.
        const bool written = file.Open(copy, platform::AtomicFileStream::Sync::Never) &&
                             file.Write(text.data(), text.size()) && file.Finish() && file.Commit();
        if (!written) {
            // errno is saved before Discard, which could change it. EIO stands in when the failure
            // left errno at 0, so the message still has an error to show.
            const int error = errno != 0 ? errno : EIO;
            file.Discard();
            platform::ShowFileException(platform::FileException::FromErrno(error, copy));
            return -99;
        }
    }
    const std::string machineData = MachineDataPath(programFolder, host.MachineDataName());
    // With an error code given, is_regular_file returns false instead of throwing, so an
    // unreadable path ends in message 40431 like a missing file.
    std::error_code ec;
    if (machineData.empty() || !fs::is_regular_file(machineData, ec)) {
        Show(40431);
        return -99;
    }
    const std::vector<std::string> texts = ProgressTexts();
    // These pointers refer into the strings of texts, which must stay alive and unchanged until
    // interpret has returned.
    std::vector<const char*> pointers;
    for (const std::string& t : texts)
        pointers.push_back(t.c_str());
    if (interpret == nullptr) {
        Show(50290);
        return -99;
    }
    // Block skip is on for exactly 1; any other value from the host is passed as 0.
    const int result = interpret(copy.c_str(), workingFolder.c_str(), machineData.c_str(), pointers.data(),
                                 static_cast<int>(pointers.size()), host.BlockSkip() == 1 ? 1 : 0,
                                 host.Progress());
    // interpret must not be called from here on. The result is a plain number and outlives the
    // plug-in.
    plugin.Unload();
    host.ClearToolpathDisplay();
    if (!host.ReadsIntoDocument())
        return ListOnly(host, result);
    switch (result) {
    case TAVOFANUC_NO_MACHINE_DATA:
        Log("Return value from dll -- Machine config file not found");
        Show(40431);
        // Returning skips PrepareSimulationView; the cases that break go on to it, unknown results
        // included.
        return result;
    case TAVOFANUC_ERRORS:
        Log("Return value from dll -- Fail");
        host.ShowErrorPane();
        host.LoadErrorList();
        host.ClearMachiningSequence();
        break;
    case TAVOFANUC_OK:
    case TAVOFANUC_WARNINGS:
        Log(result == TAVOFANUC_OK ? "Return value from dll -- Success" : "Return value from dll -- Ignore");
        host.ShowErrorPane();
        host.LoadErrorList();
        // The flag is shared static state: cleared before the read and tested after it, so a 1
        // left by an earlier program cannot start a conversion.
        CNCSimFile::s_nCompensationUsed = 0;
        if (result == TAVOFANUC_OK)
            Log("Success -- Creating CLD nodes");
        host.ReadInterpretedProgram();
        if (CNCSimFile::s_nCompensationUsed == 1 && host.ImplementCRC() == 1)
            host.ConvertToCompensatedMotions();
        break;
    case TAVOFANUC_ABORTED:
        // The record files hold only part of the program: the errors found
        // so far are listed, the program is not read.
        Log("Return value from dll -- Aborted");
        host.ShowErrorPane();
        host.LoadErrorList();
        // Marking follows loading because CSyntaxStatus clears its aborted flag whenever it loads
        // a list.
        host.MarkCheckAborted();
        host.ClearMachiningSequence();
        break;
    case TAVOFANUC_FILE_FAILED:
        Log("Return value from dll -- File not readable or writable");
        platform::DoMessageBox("The NC program could not be checked: a file of the check could not be "
                               "read or written in the working folder.",
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return result;
    default:
        break;
    }
    host.PrepareSimulationView();
    return result;
}

int CNCSyntaxCheck::ReadToolChangePosition(const std::string& programFolder, const std::string& name,
                                           double& x, double& y, double& z)
{
    namespace fs = std::filesystem;
    platform::SharedLibrary plugin;
    // Fails without a message, unlike OnSyntax; the caller learns of it from -1 alone.
    if (programFolder.empty() || !plugin.Load((fs::path(programFolder) / PluginFileName()).string()))
        return -1;
    const auto read = plugin.Resolve<TAVOFanuc_ToolChangePositionFn>("TAVOFanuc_ToolChangePosition");
    const std::string path = MachineDataPath(programFolder, name);
    std::error_code ec;
    // The file is tested before the export, so when both are missing only 40431 is shown.
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        detail_CNCSyntaxCheck::Show(40431);
        return 0;
    }
    if (read == nullptr) {
        platform::DoMessageBox(std::string("The function TAVOFanuc_ToolChangePosition not found in ") +
                                   PluginFileName() + ".",
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return 0;
    }
    // The plug-in writes the coordinates through the three pointers; any result other than
    // TAVOFANUC_POSITION_READ becomes 2.
    return read(path.c_str(), &x, &y, &z) == TAVOFANUC_POSITION_READ ? 1 : 2;
}
