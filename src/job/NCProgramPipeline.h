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
    // Every operation's toolpath generated for NC output first, each on the
    // stock the one before left, as the 'NC program' command does. Without
    // it the toolpaths are taken as they stand.
    bool prepareToolpaths = true;
    // Who answers the questions of the generation (limits of the machine,
    // records without a block format, tools outside the turret); not owned.
    // None: every question is answered No (see HeadlessDecisions).
    ncgen::NCGenerationDecisions* decisions = nullptr;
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
// toolpaths are left as generated for NC output.
NCGenerationResult GenerateNCProgram(CJob& job, const NCGenerationOptions& options);
