// The preset "Fanuc lathe (G code system A)": the dialect most lathe programs
// are written in. It starts from the lathe defaults and changes what that
// dialect writes differently: G90, G92 and G94 are turning cycles there (so no
// absolute/incremental codes: X and Z are absolute, U and W incremental),
// G98/G99 select the feed mode, G50 sets coordinates, M02 ends a program as
// M30 does, P of G04 is the dwell in thousandths of a second, I and K of an
// arc go from its start to its centre (I as a radius), and the two-block
// cycles take the words of the dialect.
#include "machinedata/model/MachineData.h"

namespace detail_fanuclathe {

void SetGCode(CMachineData& md, int id, const char* code)
{
    gmcode_record* g = md.FindGCodeById(id);
    g->SetCode(code);
    g->supported = code[0] != '\0' ? 1 : 0;
}

// A word in a cycle slot: its address, and its factor when the dialect writes
// it in thousandths (integer format then).
void SetSlot(ncword_record& slot, const char* address, double factor = 1.0)
{
    slot.SetAddress(address);
    if (factor != 1.0) {
        slot.factor = factor;
        slot.formatType = 1;
        slot.digitsAfterMetric = slot.digitsAfterInch = 0;
        slot.digitsBeforeMetric = slot.digitsBeforeInch = 8;
        slot.minimumMetric = slot.minimumInch = 0.0;
        slot.maximumMetric = slot.maximumInch = 99999.999;
    }
}

constexpr double kThousandths = 0.001;
constexpr const char* kPresetName = "Fanuc lathe (G code system A)";

void SetCodes(CMachineData& md)
{
    SetGCode(md, mdid::G_ABSOLUTE, "");
    SetGCode(md, mdid::G_INCREMENTAL, "");
    SetGCode(md, mdid::G_FEED_PER_MINUTE, "G98");
    SetGCode(md, mdid::G_FEED_PER_REVOLUTION, "G99");
    SetGCode(md, mdid::G_SPINDLE_LIMIT, "");
    SetGCode(md, mdid::G_RETURN_INITIAL, "");
    SetGCode(md, mdid::G_RETURN_SAFE, "");
    SetGCode(md, mdid::G_LENGTH_COMP_PLUS, "");
    SetGCode(md, mdid::G_LENGTH_COMP_MINUS, "");
    SetGCode(md, mdid::G_LENGTH_COMP_CANCEL, "");
    SetGCode(md, mdid::G_SCALING_OFF, "");
    SetGCode(md, mdid::G_SCALING_ON, "");
    SetGCode(md, mdid::G_THREAD_CUTTING, "G32");
    SetGCode(md, mdid::G_ABSOLUTE_ZERO, "G50");
    // M02 ends a program as M30 does; the dialect writes both.
    md.FindMCodeById(mdid::M_END_OF_PROGRAM)->SetCode("M30;M02");
}

// I and K of G02 and G03 are increments from the arc's start to its centre,
// whether X and Z are absolute or not.
void SetArcCentres(CMachineData& md)
{
    md.m_nCentreMode = 1;
    md.m_nCentreSign = 0;
}

void SetWords(CMachineData& md)
{
    ncword_record* dwell = md.FindNCWordById(mdid::W_DWELL);
    dwell->SetAddress("P");
    dwell->formatType = 1;
    dwell->factor = kThousandths;
    dwell->digitsBeforeMetric = dwell->digitsBeforeInch = 8;
    dwell->digitsAfterMetric = dwell->digitsAfterInch = 0;
    dwell->minimumMetric = dwell->minimumInch = 0.0;
    dwell->maximumMetric = dwell->maximumInch = 99999.999;
}

void SetDrillingCycles(CMachineData& md)
{
    for (drillcycle_record& cycle : md.m_DrillCycleList) {
        switch (cycle.id) {
        case mdid::D_DEEP_DRILLING:      // G83 face drilling: Q peck depth, P dwell
            SetSlot(cycle.words[DrillWordSlot(mdid::DW_DWELL)], "P", kThousandths);
            SetSlot(cycle.words[DrillWordSlot(mdid::DW_PECK_DEPTH)], "Q", kThousandths);
            break;
        case mdid::D_RIGHT_TAPPING:      // G84 face tapping
        case mdid::D_REAMING:            // G85 face boring
            SetSlot(cycle.words[DrillWordSlot(mdid::DW_DWELL)], "P", kThousandths);
            break;
        default:                         // the mill's drilling codes are not this dialect's
            cycle.SetCode("");
            cycle.supported = 0;
            break;
        }
    }
    md.FindDrillCycleById(mdid::D_REAMING)->SetCode("G85");
    md.FindDrillCycleById(mdid::D_RIGHT_TAPPING)->SetCode("G84");
    md.FindDrillCycleById(mdid::D_DEEP_DRILLING)->SetCode("G83");
}

void SetSingleBlockCycles(CMachineData& md)
{
    const char* codes[] = {"G90", "G94", "G92", "G90", "G94", "G92"};   // 201 to 206
    for (turncycle_record& cycle : md.m_ZezaCycleList) {
        if (cycle.id < mdid::Z_STRAIGHT || cycle.id > mdid::Z_TAPER_THREAD)
            continue;
        cycle.SetCode(codes[cycle.id - mdid::Z_STRAIGHT]);
        if (cycle.id >= mdid::Z_TAPER)
            cycle.words[ZezaWordSlot(mdid::ZW_TAPER_HEIGHT)].SetAddress("R");
    }
}

ncword_record& Slot(multiblockcycle_record& cycle, int wordId)
{
    return cycle.words[MultiBlockWordSlot(cycle.id, wordId)];
}

void SetMultiBlockCycles(CMachineData& md)
{
    // G71 U(depth) R(retract) / G71 P Q U W F; G72 W(depth) R / G72 P Q U W F.
    SetSlot(Slot(md.m_RoughTurning, mdid::ZW_DEPTH_OF_CUT), "U");
    SetSlot(Slot(md.m_RoughFacing, mdid::ZW_DEPTH_OF_CUT), "W");
    // G73 U(relief X) W(relief Z) R(divisions) / G73 P Q U W F.
    SetSlot(Slot(md.m_MultiPass, mdid::ZW_RELIEF_X), "U");
    SetSlot(Slot(md.m_MultiPass, mdid::ZW_RELIEF_Z), "W");
    SetSlot(Slot(md.m_MultiPass, mdid::ZW_NUMBER_OF_CUTS), "R");
    // G76 P(count, chamfer, angle) Q(minimum depth) R(finish allowance) /
    // G76 X Z R(taper) P(thread depth) Q(first cut) F.
    multiblockcycle_record& thread = md.m_RoughThreading;
    SetSlot(Slot(thread, mdid::ZW_THREAD_RADIUS_DIFFERENCE), "R");
    SetSlot(Slot(thread, mdid::ZW_THREAD_DEPTH), "P", kThousandths);
    SetSlot(Slot(thread, mdid::ZW_THREAD_FIRST_CUT), "Q", kThousandths);
    SetSlot(Slot(thread, mdid::ZW_MINIMUM_CUT_DEPTH), "Q", kThousandths);
    // G74 R(retract) / G74 X Z P(shift) Q(depth) F: P moves along X and Q
    // along Z, so G75, which pecks along X, takes P as its depth of cut and
    // Q as its shift.
    for (multiblockcycle_record* cycle : {&md.m_RadialGrooving, &md.m_FaceGrooving}) {
        const bool pecksAlongX = cycle->Code() == "G75";
        SetSlot(Slot(*cycle, mdid::ZW_WIDTH_OF_CUT), pecksAlongX ? "Q" : "P", kThousandths);
        SetSlot(Slot(*cycle, mdid::ZW_GROOVE_DEPTH_OF_CUT), pecksAlongX ? "P" : "Q", kThousandths);
    }
}

}  // namespace detail_fanuclathe

void CMachineData::SetFanucLatheDefaults()
{
    namespace d = detail_fanuclathe;
    SetLatheDefaults();
    SetMachineName(d::kPresetName);
    // A machine's own figures: rapids of a small lathe (12 m/min), so that
    // the time of an NC program's rapids is not nil; G04 holds for its own
    // block only.
    m_dRapidRateMetric = 12000.0;
    // The tool change position of a job (X200 as a diameter, Z10); a lathe
    // keeps its Z in the second slot as the builder shows it, and in the
    // third, where the interpreter and TAVO read it.
    m_dToolChangeX = 200.0;
    m_dToolChangeY = 10.0;
    m_dToolChangeZ = 10.0;
    m_dRapidRateInch = 472.0;
    FindGCodeById(mdid::G_DWELL)->modal = 1;
    d::SetCodes(*this);
    d::SetArcCentres(*this);
    d::SetWords(*this);
    d::SetDrillingCycles(*this);
    d::SetSingleBlockCycles(*this);
    d::SetMultiBlockCycles(*this);
}
