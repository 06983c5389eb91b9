// The default Fanuc controller: every record built from an all-zero image.
#include "machinedata/model/MachineData.h"

#include <iterator>

namespace detail_defaults {

// One row of the G code table. The code may hold several spellings split by ';', so "G00;G0"
// covers both, and an empty code keeps the id in the list without a code text.
struct GCodeDefault {
    int id;
    const char* code;
    int group;
};

// The rows stand in ascending id order and SetListDefaults keeps that order. Ids must be unique,
// because FindGCodeById stops at the first hit, but a code text may occur twice: G50 belongs to id
// 26 and to id 40.
const GCodeDefault kGCodes[] = {
    {1, "G00;G0", 1},  {2, "G01;G1", 1},  {3, "G02;G2", 1},  {4, "G03;G3", 1},  {5, "G04;G4", 0},
    {6, "G20", 6},     {7, "G21", 6},     {8, "G90", 3},     {9, "G91", 3},     {10, "G40", 7},
    {11, "G41", 7},    {12, "G42", 7},    {13, "G94", 5},    {14, "G95", 5},    {15, "G80", 0},
    {16, "G52", 0},    {17, "G53", 14},   {18, "G54", 14},   {19, "G55", 14},   {20, "G56", 14},
    {21, "G57", 14},   {22, "G58", 14},   {23, "G59", 14},   {24, "G96", 2},    {25, "G97", 2},
    {26, "G50", 0},    {27, "", 0},       {28, "", 0},       {29, "G98", 0},    {30, "G99", 0},
    {31, "G27", 0},    {32, "G28", 0},    {33, "G29", 0},    {34, "G43", 0},    {35, "G44", 0},
    {36, "G49", 0},    {37, "G17", 0},    {38, "G18", 0},    {39, "G19", 0},    {40, "G50", 0},
    {41, "G51", 0},    {42, "G33", 0},    {43, "G65", 0},    {44, "G66", 0},    {45, "G67", 0},
    {46, "G68", 0},    {47, "G69", 0},    {48, "G92", 0},
};

struct MCodeDefault {
    int id;
    const char* code;
    int modal;  // 0 modal, 1 not modal
};

const MCodeDefault kMCodes[] = {
    {51, "M00;M0", 1}, {52, "M01;M1", 1}, {53, "M30", 1},    {54, "M03;M3", 0}, {55, "M04;M4", 0},
    {56, "M05;M5", 0}, {57, "M06;M6", 1}, {58, "M07;M7", 1}, {59, "M08;M8", 1}, {60, "M09;M9", 1},
    {61, "M19", 1},    {62, "M98", 1},    {63, "M99", 1},    {64, "M70", 1},    {65, "M80", 1},
    {66, "M71", 1},    {67, "M81", 1},
};

// The format decides the digit counts and limits in MakeWord. kInteger and kToolInteger differ
// only in their digits, 4 against 2, and kAngle is a decimal word with limits of its own.
enum WordFormat { kDecimal, kInteger, kToolInteger, kAngle };

struct WordDefault {
    int id;
    const char* address;
    WordFormat format;
};

// Addresses repeat, such as X for 103 and 116 or F for 113 and 114, so only the id tells these
// words apart.
const WordDefault kNCWords[] = {
    {101, "O", kInteger},  {102, "N", kInteger},  {103, "X", kDecimal}, {104, "Y", kDecimal},
    {105, "Z", kDecimal},  {106, "U", kDecimal},  {107, "V", kDecimal}, {108, "W", kDecimal},
    {109, "I", kDecimal},  {110, "J", kDecimal},  {111, "K", kDecimal}, {112, "R", kDecimal},
    {113, "F", kDecimal},  {114, "F", kDecimal},  {115, "RT", kDecimal}, {116, "X", kDecimal},
    {117, "S", kDecimal},  {118, "T", kToolInteger}, {119, "O", kInteger}, {120, "", kInteger},
    {121, "P", kInteger},  {122, "L", kInteger},  {123, "D", kInteger}, {124, "T", kToolInteger},
    {125, "B", kAngle},
};

// Builds a word from an all-zero record with factor 1. It leaves supported at 0, so the caller
// decides that: SetListDefaults sets it to 1 and CycleWord keeps it at 0.
ncword_record MakeWord(int id, const char* address, WordFormat format)
{
    ncword_record w{};
    w.id = id;
    w.SetAddress(address);
    w.factor = 1.0;
    const bool integer = format == kInteger || format == kToolInteger;
    w.formatType = integer ? 1 : 0;
    // The same count serves before and after the point, in metric and inch. A kToolInteger word
    // such as T gets 2 everywhere, the other formats get 4.
    const int digits = format == kToolInteger ? 2 : 4;
    w.digitsBeforeMetric = w.digitsBeforeInch = digits;
    w.digitsAfterMetric = w.digitsAfterInch = digits;
    if (integer) {
        w.minimumMetric = w.minimumInch = -99999.0;
        w.maximumMetric = w.maximumInch = 99999.0;
    } else if (format == kAngle) {
        w.minimumMetric = w.minimumInch = 0.0;
        w.maximumMetric = w.maximumInch = 360.0;
    } else {
        // Both units span eight digits: five before and three after the point in metric, four and
        // four in inch.
        w.minimumMetric = -99999.999;
        w.minimumInch = -9999.9999;
        w.maximumMetric = 99999.999;
        w.maximumInch = 9999.9999;
    }
    return w;
}

// A word embedded in a cycle: supported 0, decimal unless stated.
ncword_record CycleWord(int id, const char* address, bool integer = false)
{
    ncword_record w = MakeWord(id, address, integer ? kInteger : kDecimal);
    // MakeWord has already left this at 0. The line fixes the rule that a word inside a cycle is
    // not marked supported, even when the cycle is.
    w.supported = 0;
    return w;
}

struct DrillDefault {
    int id;
    const char* code;
    // Addresses of the seven slots (181, 182, 183, 185, 184, 186, 187); "" = empty slot.
    const char* slots[kDrillWordSlots];
};

// Columns follow the slot order, in which 185 comes before 184. In the G83 row, D therefore goes
// to word 185 and Q to word 184.
const DrillDefault kDrillCycles[] = {
    {151, "G81", {"Z", "R", "F", "", "", "", "K"}},
    {152, "G73", {"Z", "R", "F", "D", "Q", "", "K"}},
    {153, "G83", {"Z", "R", "F", "D", "Q", "", "K"}},
    {154, "G85", {"Z", "R", "F", "D", "", "", "K"}},
    {155, "G82", {"Z", "R", "F", "D", "", "", "K"}},
    {156, "G74", {"Z", "R", "F", "P", "", "", "K"}},
    {157, "G84", {"Z", "R", "F", "P", "", "", "K"}},
    {158, "G87", {"Z", "R", "F", "D", "", "L", "K"}},
    {159, "G86", {"Z", "R", "F", "", "", "", "K"}},
    {160, "G76", {"Z", "R", "F", "D", "", "L", "K"}},
};

struct ZezaDefault {
    int id;
    const char* code;
};

// Each code appears twice, for example G77 for 201 and 204, so the code text alone does not
// identify the cycle.
const ZezaDefault kZezaCycles[] = {
    {201, "G77"}, {202, "G79"}, {203, "G78"}, {204, "G77"}, {205, "G79"}, {206, "G78"},
};

struct MultiBlockDefault {
    int id;
    const char* code;
    // Addresses left out of a row are null pointers, not empty strings, so a row needs one address
    // for each slot that MultiBlockSlotCount gives for its id.
    const char* addresses[kMultiBlockMaxSlots];
};

// The rows must keep the file order, with 210 before 209, because SetFanucDefaults pairs row i
// with the record at file position i. Sorted by id, the threading words would land in the multi
// pass record and the other way round.
const MultiBlockDefault kMultiBlocks[] = {
    {207, "G71", {"P", "Q", "U", "W", "D", "I", "K", "R"}},
    {208, "G72", {"P", "Q", "U", "W", "D", "I", "K", "R"}},
    {210, "G73", {"P", "Q", "U", "W", "D", "I", "K"}},
    {209, "G76", {"X", "Z", "I", "K", "D", "F", "P", "P", "P", "R", "Q"}},
    {211, "G74", {"X", "Z", "I", "K", "R", "R"}},
    {212, "G75", {"X", "Z", "I", "K", "R", "R"}},
    {213, "G70", {"P", "Q", "U", "W"}},
};

drillcycle_record MakeDrillCycle(const DrillDefault& d)
{
    drillcycle_record r{};
    r.supported = 1;
    r.SetCode(d.code);
    r.modal = 1;
    r.id = d.id;
    // A slot with an empty address is skipped and stays all zero, its id included. G81 thus fills
    // only the slots of 181, 182, 183 and 187.
    for (int slot = 0; slot < kDrillWordSlots; ++slot)
        if (d.slots[slot][0] != '\0')
            r.words[slot] = CycleWord(DrillWordSlotIds()[slot], d.slots[slot]);
    return r;
}

turncycle_record MakeZezaCycle(const ZezaDefault& d)
{
    turncycle_record r{};
    r.supported = 1;
    r.SetCode(d.code);
    r.modal = 1;
    r.id = d.id;
    r.words[0] = CycleWord(mdid::ZW_X, "X");
    r.words[1] = CycleWord(mdid::ZW_Z, "Z");
    // Cycles with a lower id have no third word, so that slot stays all zero for them.
    if (d.id >= mdid::Z_TAPER)
        r.words[2] = CycleWord(mdid::ZW_TAPER_HEIGHT, "I");
    return r;
}

multiblockcycle_record MakeMultiBlock(const MultiBlockDefault& d)
{
    multiblockcycle_record r{};
    r.id = d.id;
    r.supported = 1;
    r.multipleBlocks = d.id == mdid::Z_FINISHING ? 0 : 1;
    r.SetCode(d.code);
    r.modal = 1;
    const int* ids = MultiBlockSlotIds(d.id);
    for (int slot = 0; slot < MultiBlockSlotCount(d.id); ++slot) {
        // Only the contour start and end are whole-number words here; the other slots get the
        // decimal format and its wider fractional limits.
        const bool integer = ids[slot] == mdid::ZW_CONTOUR_START || ids[slot] == mdid::ZW_CONTOUR_END;
        r.words[slot] = CycleWord(ids[slot], d.addresses[slot], integer);
    }
    return r;
}

}  // namespace detail_defaults

namespace detail_defaults {

// Sets every header field, so nothing of an earlier definition, such as the lathe kind or the arc
// centre mode of a preset, survives a return to the defaults.
void SetHeaderDefaults(CMachineData& md)
{
    md.m_nVersion = CMachineData::kCurrentVersion;
    md.m_nMachineKind = mdid::kMachineMill;
    md.SetMachineName("Mach1");
    md.SetControllerName("Fanuc");
    md.m_dToolChangeX = 100.0;
    md.m_dToolChangeY = 100.0;
    md.m_dToolChangeZ = 10.0;
    md.m_dRapidRateMetric = 0.0;
    md.m_dRapidRateInch = 0.0;
    md.m_cDecimalPoint = '.';
    md.m_cCommentStart = '(';
    md.m_cCommentEnd = ')';
    md.SetEndOfBlock("^13^^10^");
    md.m_cBlockSkip = '/';
    md.m_nNumberOfTools = 16;
    md.m_nDiameterOffsets = 5;
    md.m_nLengthOffsets = 5;
    md.m_nLinesToSkip = 1;
    md.m_nReserved = 0;
    md.m_nCentreMode = 0;
    md.m_nNegativeRadiusRule = 0;
    md.m_nCentreSign = 0;
}

// Appends to the lists and does not replace them, so the caller has to empty them first; otherwise
// each id would be there twice.
void SetListDefaults(CMachineData& md)
{
    // Each list is made at its size at once: the defaults are set for every
    // machine data object made.
    md.m_GCodeList.reserve(md.m_GCodeList.size() + std::size(kGCodes));
    md.m_MCodeList.reserve(md.m_MCodeList.size() + std::size(kMCodes));
    md.m_NCWordList.reserve(md.m_NCWordList.size() + std::size(kNCWords));
    md.m_DrillCycleList.reserve(md.m_DrillCycleList.size() + std::size(kDrillCycles));
    md.m_ZezaCycleList.reserve(md.m_ZezaCycleList.size() + std::size(kZezaCycles));
    for (const GCodeDefault& g : kGCodes) {
        // The modal field is not set for G codes and stays 0, the value that means modal in the M
        // code table.
        gmcode_record r{};
        // The local coordinates code keeps its record and its text but starts as not supported.
        r.supported = g.id == mdid::G_LOCAL_COORDINATES ? 0 : 1;
        r.SetCode(g.code);
        r.group = g.group;
        r.id = g.id;
        md.m_GCodeList.push_back(r);
    }
    for (const MCodeDefault& m : kMCodes) {
        gmcode_record r{};
        r.supported = 1;
        r.SetCode(m.code);
        r.modal = static_cast<int16_t>(m.modal);
        r.id = m.id;
        md.m_MCodeList.push_back(r);
    }
    for (const WordDefault& w : kNCWords) {
        ncword_record r = MakeWord(w.id, w.address, w.format);
        r.supported = 1;
        md.m_NCWordList.push_back(r);
    }
    for (const DrillDefault& d : kDrillCycles)
        md.m_DrillCycleList.push_back(MakeDrillCycle(d));
    for (const ZezaDefault& z : kZezaCycles)
        md.m_ZezaCycleList.push_back(MakeZezaCycle(z));
}

}  // namespace detail_defaults

void CMachineData::SetFanucDefaults()
{
    // Has to come before SetListDefaults, which appends. It also ends the life of pointers
    // obtained earlier from the list lookups.
    Clear();
    detail_defaults::SetHeaderDefaults(*this);
    detail_defaults::SetListDefaults(*this);
    // Assigns whole records, so changes made to a multi-block cycle are lost, including words a
    // preset has altered.
    for (int i = 0; i < 7; ++i)
        *MultiBlockCycleInFileOrder(i) = detail_defaults::MakeMultiBlock(detail_defaults::kMultiBlocks[i]);
}

void CMachineData::SetLatheDefaults()
{
    // Must run before the kind is set, because the header defaults put the kind back to mill.
    SetFanucDefaults();
    m_nMachineKind = mdid::kMachineLathe;
    // On a lathe G73, G74 and G76 select the multi pass, radial grooving and
    // rough threading cycles; drilling cycles with those codes would take them over.
    for (drillcycle_record& cycle : m_DrillCycleList) {
        const int id = cycle.id;
        // The records stay in the list with their words, so a lookup by id still finds them; only
        // the code text and the supported flag are taken away.
        if (id == mdid::D_PECK_DRILLING || id == mdid::D_LEFT_TAPPING || id == mdid::D_FINISH_BORING) {
            cycle.SetCode("");
            cycle.supported = 0;
        }
    }
}

void CMachineData::SetDefaultsForKind(int machineKind)
{
    // Only the lathe kind is tested, so a value that is neither mill nor lathe also gives the mill
    // defaults, with the kind stored as mill.
    if (machineKind == mdid::kMachineLathe)
        SetLatheDefaults();
    else
        SetFanucDefaults();
}
