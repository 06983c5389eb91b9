#pragma once
// Defaults of the milling operations. No operation of the lathe system
// looks them up, but they are created, stored and read like all others;
// their fields have no names of their own (fixed layouts).
#include "machining/framework/defaults/CTavDefaults.h"

#define TAVO_MILL_DEFAULTS_CLASS(Class, Base)                                   \
    class Class : public Base {                                                 \
        TAVO_DECLARE_SERIAL(Class)                                              \
    public:                                                                     \
        Class() : Class(0) {}                                                   \
        explicit Class(int inch);                                               \
    };

TAVO_MILL_DEFAULTS_CLASS(CTavPocketMillDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavFaceMillDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavSideMillDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavEngraveDefaults, CTavSideMillDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavSideSlotDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavTSlotDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavChamferMillDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavExternalThreadDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavInternalThreadDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavCylinderDefaults, CTavLayoutDefaults)
TAVO_MILL_DEFAULTS_CLASS(CTavGrooveDefaults, CTavLayoutDefaults)

#undef TAVO_MILL_DEFAULTS_CLASS
