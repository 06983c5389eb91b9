#pragma once
// The job and the view that shows it, as the NC program mode's commands use
// them: a service of the command context.
#include <string>
#include <vector>

#include "ncmode/CNCSimFile.h"

class CConfigureToolList;
namespace ncgen {
class CPostProcessor;
}

class CNCModeJob {
public:
    virtual ~CNCModeJob() = default;

    // Where reading the interpreted program puts what it reads: the job's
    // lists, its post-processor and the refill of the tool assignments.
    virtual CNCSimTarget ReaderTarget() = 0;
    virtual CConfigureToolList& ConfigureTools() = 0;
    virtual std::vector<unsigned>& ProgramToolNumbers() = 0;
    virtual ncgen::CPostProcessor& Post() = 0;
    // The arc output form (2 centre words, 1 the radius word).
    virtual int ArcOutputForm() const = 0;
    // The chosen machine's file name, empty while none is chosen.
    virtual std::string MachineFile() const = 0;
    // True for an NC program document, whose operations are the ones the
    // syntax check reads from its program; false for a job, whose operations
    // its machining commands made.
    virtual bool IsNCProgram() const = 0;
    // The job's file, empty before it is first saved.
    virtual std::string PathName() const = 0;
    virtual void SetModified() = 0;
    // The tool assignments or the blank changed: they are kept in the
    // program's tool list file at once, so that opening another program
    // neither asks about them nor loses them; a program not yet saved
    // keeps them until it is.
    virtual void ToolListChanged() = 0;
    // The view: the standard blank (1) or a drawn one, and its toolpath
    // display dropped.
    virtual int BlankKind() const = 0;
    virtual void ClearToolpathDisplay() = 0;
    // The program just read is shown for simulation at once, its text kept
    // in front.
    virtual void PrepareSimulationView() = 0;
};
