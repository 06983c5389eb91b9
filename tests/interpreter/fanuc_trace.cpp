// Test driver: runs the interpreter plug-in on an NC program and a machine
// data file and prints both record files as readable text.
//
//   fanuc_trace PROGRAM MACHINEDATA [--block-skip] [--plugin LIB]
//   fanuc_trace --write-machine-data lathe|mill|fanuc-lathe|fanuc-lathe-call-l FILE
#include "interpreter/FanucTrace.h"
#include "machinedata/model/MachineData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef FANUC_PLUGIN_PATH
// Used only when the build does not define the path; --plugin replaces either one at run time.
#define FANUC_PLUGIN_PATH "libTAVOFanuc.so"
#endif

namespace detail_fanuc_trace {

// Returns 2 so that callers can pass it straight on as the exit status, distinct from the 1 of a
// failed run.
int Usage()
{
    std::fprintf(stderr,
                 "usage: fanuc_trace PROGRAM MACHINEDATA [--block-skip] [--plugin LIB]\n"
                 "       fanuc_trace --write-machine-data lathe|mill|fanuc-lathe|fanuc-lathe-call-l FILE\n");
    return 2;
}

// Returns the exit status: 0 when written, 1 when the file cannot be written, 2 for an unknown
// kind, which leaves before any file is touched.
int WriteMachineData(const std::string& kind, const std::string& file)
{
    CMachineData data;
    if (kind == "fanuc-lathe" || kind == "fanuc-lathe-call-l")
        data.SetFanucLatheDefaults();
    else if (kind == "lathe" || kind == "mill")
        data.SetDefaultsForKind(kind == "lathe" ? mdid::kMachineLathe : mdid::kMachineMill);
    else
        return Usage();
    // This kind is fanuc-lathe with two addresses changed, so the change has to follow the
    // defaults.
    if (kind == "fanuc-lathe-call-l") {
        // The subprogram number in P and its count in L.
        data.FindNCWordById(mdid::W_SUBPROGRAM_CALL)->SetAddress("P");
        data.FindNCWordById(mdid::W_SUBPROGRAM_REPETITION)->SetAddress("L");
    }
    if (!data.WriteFile(file)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

}  // namespace detail_fanuc_trace

int main(int argc, char** argv)
{
    // Tested first, since four arguments would also pass the check below and the flag would be
    // taken for PROGRAM.
    if (argc == 4 && std::string(argv[1]) == "--write-machine-data")
        return detail_fanuc_trace::WriteMachineData(argv[2], argv[3]);
    if (argc < 3)
        return detail_fanuc_trace::Usage();
    std::string plugin = FANUC_PLUGIN_PATH;
    int blockSkip = 0;
    // Options start behind the two files. A --plugin in last place has no value and ends in the
    // usage text; if repeated, the last one counts.
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--block-skip")
            blockSkip = 1;
        else if (arg == "--plugin" && i + 1 < argc)
            plugin = argv[++i];
        else
            return detail_fanuc_trace::Usage();
    }
    fanuctrace::PluginRunner runner(plugin);
    if (!runner.Loaded()) {
        std::fprintf(stderr, "cannot load %s: %s\n", plugin.c_str(), runner.LoadError().c_str());
        return 1;
    }
    // mkdtemp writes the folder's name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/fanuc-trace-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "cannot make a working folder\n");
        return 1;
    }
    const std::string work = pattern;
    const std::string trace = fanuctrace::RunAndTrace(runner, argv[1], work, argv[2], blockSkip);
    std::fputs(trace.c_str(), stdout);
    // With an error code, remove_all reports a failed cleanup without throwing, and the exit
    // status stays 0.
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    return 0;
}
