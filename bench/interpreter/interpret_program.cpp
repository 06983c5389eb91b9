// A whole process that interprets one NC program through the plug-in and
// nothing else, so that its time and peak memory can be measured from
// outside (bench_interpreter's BM_InterpretProcess).
//
//   interpret_program PROGRAM MACHINEDATA WORKFOLDER [PLUGIN]
#include "interpreter/TAVOFanuc.h"

#include "common/ProcessRun.h"

#include <cstdio>
#include <dlfcn.h>

#ifndef FANUC_PLUGIN_PATH
#define FANUC_PLUGIN_PATH "libTAVOFanuc.so"
#endif

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: interpret_program PROGRAM MACHINEDATA WORKFOLDER [PLUGIN]\n");
        return 2;
    }
    void* library = dlopen(argc == 5 ? argv[4] : FANUC_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto interpret = reinterpret_cast<TAVOFanuc_InterpretFn>(dlsym(library, "TAVOFanuc_Interpret"));
    if (!interpret)
        return 2;
    const int result = interpret(argv[1], argv[3], argv[2], nullptr, 0, 0, nullptr);
    dlclose(library);
    benchprocess::PrintPeakMemory();
    return result == TAVOFANUC_OK ? 0 : 1;
}
