/*
 * Defines a common tool record of five integers and derives a class from it for each tool class
 * code. The derived classes differ only in the kind their constructor stores, and a macro writes
 * them out complete with inline constructors. None of the five fields is a length, so the unit
 * flag is merely passed on to CTavDefaults.
 */
#pragma once
// Defaults of the tools, one class per tool class code 1 to 19. Only a
// defaults file holds them; the factory creates none.
#include "machining/framework/defaults/CTavDefaults.h"

class CTavToolDefaults : public CTavDefaults {
    TAVO_DECLARE_SERIAL(CTavToolDefaults)
public:
    // Does not forward with 0 as the derived classes do; the default constructor of CTavDefaults
    // applies here.
    CTavToolDefaults() = default;
    explicit CTavToolDefaults(int inch) : CTavDefaults(inch) {}
    void VisitOwnFields(DefaultsFieldVisitor& v) override;

    // The four ids start at -1, so that 0 is not mistaken for an unset id; the fifth value starts
    // at 0.
    std::int32_t m_nId1 = -1;
    std::int32_t m_nId2 = -1;
    std::int32_t m_nId3 = -1;
    std::int32_t m_nId4 = -1;
    std::int32_t m_nValue5 = 0;
};

#define TAVO_TOOL_DEFAULTS_CLASS(Class, kind)                                   \
    class Class : public CTavToolDefaults {                                     \
        TAVO_DECLARE_SERIAL(Class)                                              \
    public:                                                                     \
        Class() : Class(0) {}                                                   \
        explicit Class(int inch) : CTavToolDefaults(inch) { m_nKind = kind; }   \
    };

// The kind is written out on each line, so it does not depend on the order of the lines. It must
// stay unique and keep its value.
TAVO_TOOL_DEFAULTS_CLASS(CTavCenterDrillToolDefaults, 1)
TAVO_TOOL_DEFAULTS_CLASS(CTavDrillToolDefaults, 2)
TAVO_TOOL_DEFAULTS_CLASS(CTavReamerToolDefaults, 3)
TAVO_TOOL_DEFAULTS_CLASS(CTavTapToolDefaults, 4)
TAVO_TOOL_DEFAULTS_CLASS(CTavHoleMillToolDefaults, 5)
TAVO_TOOL_DEFAULTS_CLASS(CTavTrepanningToolDefaults, 6)
TAVO_TOOL_DEFAULTS_CLASS(CTavBoreToolDefaults, 7)
TAVO_TOOL_DEFAULTS_CLASS(CTavCounterSinkToolDefaults, 8)
TAVO_TOOL_DEFAULTS_CLASS(CTavCounterBoreToolDefaults, 9)
TAVO_TOOL_DEFAULTS_CLASS(CTavCombinationToolDefaults, 10)
TAVO_TOOL_DEFAULTS_CLASS(CTavFaceMillToolDefaults, 11)
TAVO_TOOL_DEFAULTS_CLASS(CTavSideFaceMillToolDefaults, 12)
TAVO_TOOL_DEFAULTS_CLASS(CTavEndMillToolDefaults, 13)
TAVO_TOOL_DEFAULTS_CLASS(CTavBallNoseToolDefaults, 14)
TAVO_TOOL_DEFAULTS_CLASS(CTavRoundEndMillToolDefaults, 15)
TAVO_TOOL_DEFAULTS_CLASS(CTavTSlotMillToolDefaults, 16)
TAVO_TOOL_DEFAULTS_CLASS(CTavThreadToolDefaults, 17)
TAVO_TOOL_DEFAULTS_CLASS(CTavChamferMillToolDefaults, 18)
TAVO_TOOL_DEFAULTS_CLASS(CTavDoveTailToolDefaults, 19)

#undef TAVO_TOOL_DEFAULTS_CLASS
