#pragma once
// The Syntax command of the NC program mode: the editor's text is written to
// "NCFile.sim" in the working folder, the interpreter plug-in is loaded from
// the program folder by its full path, its export checks and interprets the
// copy against the document's machine data file, and the plug-in is unloaded
// again. Then the errors are listed and, when the program could be
// interpreted, the interpreted program is read into the document.
#include <string>
#include <vector>

struct TAVOFanucProgress;

// What the Syntax command needs of the frame, the document and the view.
class CNCSyntaxHost {
public:
    virtual ~CNCSyntaxHost() = default;
    virtual std::string ProgramFolder() = 0;
    virtual std::string WorkingFolder() = 0;
    virtual std::string ProgramText() = 0;
    // The program's file when the editor holds only its first part: the
    // check reads the whole program from there. "" otherwise.
    virtual std::string ProgramFile() { return std::string(); }
    // The document's machine data file name (a bare name in the program folder).
    virtual std::string MachineDataName() = 0;
    virtual int BlockSkip() = 0;
    virtual int ImplementCRC() = 0;
    // The plug-in's progress display and Abort button, or null.
    virtual const TAVOFanucProgress* Progress() { return nullptr; }
    virtual void ClearToolpathDisplay() {}
    virtual void ShowErrorPane() {}
    // Loads "Error.sim" into the status page.
    virtual void LoadErrorList() {}
    // The list just loaded is of an aborted check: the page says so.
    virtual void MarkCheckAborted() {}
    // Deletes every item of the machining sequence.
    virtual void ClearMachiningSequence() {}
    // Reads "NCProgram.sim" into the document (the reader).
    virtual void ReadInterpretedProgram() {}
    virtual void ConvertToCompensatedMotions() {}
    virtual void PrepareSimulationView() {}
};

class CNCSyntaxCheck {
public:
    // The plug-in's file in the program folder.
    static const char* PluginFileName();

    // Runs the command. Returns the plug-in's result, or -99 when the
    // command stopped before calling it.
    static int OnSyntax(CNCSyntaxHost& host);

    // The machine data file's full path, or "" when the name is not a bare
    // file name (a path from the document never leaves the program folder).
    static std::string MachineDataPath(const std::string& programFolder, const std::string& name);
    // Load from machine: the machine data file's tool change position
    // through the plug-in. 1 when read; 0 after 40431 (no such file) or the
    // message naming a missing export; 2 when the plug-in cannot read the
    // file (the values stay); -1 when the plug-in is not there.
    static int ReadToolChangePosition(const std::string& programFolder, const std::string& name,
                                      double& x, double& y, double& z);
    // The eight progress texts (string ids 32929 to 32936).
    static std::vector<std::string> ProgressTexts();
};
