#include "simulation/control/SimulationController.h"

namespace simulation {

unsigned GetToolColour(int index)
{
    static const unsigned kColours[10] = {0x00FFFF, 0x4080FF, 0x800080, 0x00FF00, 0x808080,
                                          0xFF0000, 0xFFFF00, 0xFF80FF, 0x6A8CA6, 0x12CEA3};
    if (index < 1 || index > 10)
        return 0xFFFF00;
    return kColours[index - 1];
}

}  // namespace simulation
