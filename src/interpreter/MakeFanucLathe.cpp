// Build step: writes the machine data preset "Fanuc lathe (G code system A)"
// to the file named on the command line (FanucLathe.tfg in the program folder).
#include "machinedata/model/MachineData.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fanuc_lathe FILE\n");
        return 2;
    }
    CMachineData data;
    data.SetFanucLatheDefaults();
    if (!data.WriteFile(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
