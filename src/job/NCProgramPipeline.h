#pragma once
// The NC program of a job without any window: the job's operations, with
// the tools of its tool list, through the machine's post-processor to NC
// text. The same generator the program runs behind its 'NC program' command
// writes the program, so the bytes are the ones the command writes.
#include <string>
#include <vector>

#include "ncgen/generator/CNCProgramGenerator.h"

class CJob;

namespace ncgen {
class CNCProgramGenerator;
class NCGenerationDecisions;
}

struct NCGenerationOptions {
    // Program number, block and subprogram numbering. numbering.programPath
    // is the main program's file; empty: "program.NC" in a folder
    // of the run's own, removed afterwards (the texts are the result).
    ncgen::ProgramNumbering numbering;
    // Where the generator keeps its working files; empty: the program's folder.
    std::string workingFolder;
    // A post-processor file read into the job's post-processor first; empty:
    // the file of the job's machine, read afresh from the program folder.
    std::string postProcessorFile;
    // The job's post-processor as it stands (the program read it when the
    // machine was chosen, and may have changed it since): nothing is read.
    bool postAsLoaded = false;
    // Every operation's toolpath generated for NC output first, each on the
    // stock the one before left, as the 'NC program' command does. Without
    // it the toolpaths are taken as they stand.
    bool prepareToolpaths = true;
    // What goes wrong while the toolpaths are made is shown through the
    // message service as it happens, as the program's command shows it;
    // otherwise it goes into the report.
    bool showToolpathMessages = false;
    // Who answers the questions of the generation (limits of the machine,
    // records without a block format, tools outside the turret); not owned.
    // None: every question is answered No (see HeadlessDecisions).
    ncgen::NCGenerationDecisions* decisions = nullptr;
    // The generator that writes the program (not owned), so that whoever
    // runs the pipeline on a worker thread can cancel it from another and
    // see its progress: it keeps its progress host, and its cancel flag is
    // the caller's to clear. None: a generator of the run's own. A
    // generator in step mode (a script's generation by operation) writes
    // one step of its program in each WriteNCProgram.
    ncgen::CNCProgramGenerator* generator = nullptr;
};

struct NCGenerationResult {
    enum Status : int {
        OK = 0,
        NO_MACHINE,          // the job has no machine and no post-processor file was given
        POST_UNREADABLE,     // the post-processor file is missing or damaged
        POST_CANNOT_SERVE,   // it lacks block formats the job needs (or is machine data)
        TOOLPATHS_FAILED,    // an operation's toolpath could not be generated
        DECLINED,            // a question was answered No: the generation stopped
        GENERATION_FAILED,   // the generator stopped (a fault of the job, a file that could not be written)
    };
    Status status = GENERATION_FAILED;
    std::string programText;                   // the main program, as written
    std::vector<std::string> subprogramTexts;  // the subprogram files, in their order
    std::string programPath;                   // "" when the files were the run's own
    // What the run has to say: each question with its answer, the messages
    // of failed toolpaths, why the run stopped. Messages of the post-processor
    // reader and the generator's faults go through the message service.
    std::vector<std::string> report;
    bool Ok() const { return status == OK; }
};

// Generates the job's NC program. Not thread-safe for one job; the job's
// toolpaths are left as generated for NC output. It is PrepareNCProgram and
// then WriteNCProgram with the same options.
NCGenerationResult GenerateNCProgram(CJob& job, const NCGenerationOptions& options);

// The two halves of GenerateNCProgram, for a caller that shows windows
// between them. Prepare: the post-processor as the options say, the
// toolpaths for NC output, whether the post-processor can write them (OK, no
// text), and the caller's generator attached to the job. Write: the program
// of a prepared job, written and read back; it touches no window and may run
// on a worker thread. With the caller's generator in step mode it writes the
// next step only (the program's start, one sequence item, or the program's
// end text), into numbering.programPath, which it then needs; the steps
// before the last give OK without text, the last closes the program and
// gives its texts (the generator is out of step mode again).
NCGenerationResult PrepareNCProgram(CJob& job, const NCGenerationOptions& options);
NCGenerationResult WriteNCProgram(CJob& job, const NCGenerationOptions& options);
