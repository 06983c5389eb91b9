/*
 * Fills a post-processor with fixed contents that the tests know field by field. FillFixture is
 * the way in: it puts numbers, texts, formats and codes at their offsets in m_post, with Fmt and
 * SetCode as shorthand, appends the list entries and builds the variables last. The golden file
 * machine13.gpt must equal what this post writes, so changing a value or the order of entries here
 * calls for a new golden file too.
 */
#pragma once
// A small machine for the post-processor tests: formats, codes, a speed
// table, gear ranges, templates, miscellaneous functions and work coordinates.
#include <memory>

#include "ncgen/engine/PostProcessor.h"

namespace ncgentest {

// Gives all three addresses the same text and both digit pairs the same n and p: Fmt("X", 2, 1, 4,
// 3, 1) sets digits to 4, 3, 4, 3.
inline ncgen::wordformat_record Fmt(const char* address, int type, int sign, int n, int p, int modal,
                                    double factor = 1.0, double tolerance = 0.001) {
    ncgen::wordformat_record f;
    f.address[0] = f.address[1] = f.address[2] = address;
    f.numberType = static_cast<std::int16_t>(type);
    f.signMode = static_cast<std::int16_t>(sign);
    f.digits[0] = f.digits[2] = static_cast<std::int16_t>(n);
    f.digits[1] = f.digits[3] = static_cast<std::int16_t>(p);
    f.modal = static_cast<std::int16_t>(modal);
    f.factor = factor;
    f.tolerance = tolerance;
    return f;
}

// A code is ten bytes of text, end mark included, followed by a 16-bit flag at offset + 10. The
// text can therefore have nine characters at most.
inline void SetCode(ncgen::PostData& p, int offset, const char* text, int always = 0) {
    p.SetText(offset, 10, text);
    p.SetI16(offset + 10, static_cast<std::int16_t>(always));
}

// Appends, so the order of calls becomes the order in the list and in the file. Tests reach
// "Coolant on" and "Chuck" by their positions 0 and 1.
inline void AddMisc(ncgen::CPostProcessor& pp, int kind, double seconds, int number, const char* name,
                    const char* code) {
    auto f = std::make_unique<ncgen::CMiscFunction>();
    f->m_nKind = kind;
    f->m_dTime = seconds;
    f->m_nCodeNumber = number;
    f->m_strName = name;
    f->m_strCode = code;
    pp.m_miscFunctions.push_back(std::move(f));
}

// Expects a post with empty lists: functions and work coordinates are appended, so a second call
// on the same post would double them.
inline void FillFixture(ncgen::CPostProcessor& pp) {
    namespace gpt = ncgen::gpt;
    ncgen::PostData& p = pp.m_post;
    p.SetI32(gpt::kVersion, 13);
    p.SetF64(gpt::kRapidRate1, 10000.0);
    p.SetF64(gpt::kRapidRate2, 8000.0);
    p.SetText(gpt::kExtension, 5, "NC");
    p.SetText(gpt::kProgramStartText, 80, "%");
    p.SetText(gpt::kProgramEndText, 80, "%");
    p.SetChar(gpt::kDecimalChar, '.');
    p.SetI16(gpt::kDropPoint, 1);
    p.SetText(gpt::kCommentStart, 10, "(");
    p.SetText(gpt::kCommentEnd, 10, ")");
    p.SetI16(gpt::kFirstToolSeq, 1);
    p.SetI16(gpt::kFirstBlock, 10);
    p.SetI16(gpt::kBlockStep, 10);
    // 13 and 10 are the character codes of carriage return and line feed.
    p.SetText(gpt::kEndOfBlock, 60, "^13^^10^");
    p.SetI16(gpt::kFrontToolMin, 1);
    p.SetI16(gpt::kFrontToolMax, 12);
    p.SetI16(gpt::kRearToolMin, 1);
    p.SetI16(gpt::kRearToolMax, 24);
    p.SetChar(gpt::kArcCharSmall, 'A');
    p.SetChar(gpt::kArcCharLarge, 'B');
    for (int at : {gpt::kXScaleAbsFront, gpt::kXScaleIncFront, gpt::kXScaleAbsRear, gpt::kXScaleIncRear,
                   gpt::kCentreXScaleFront, gpt::kCentreXScaleRear})
        p.SetF64(at, 1.0);
    p.SetI32(gpt::kSubFirstBlock, 1000);
    p.SetI16(gpt::kSubBlockStep, 5);
    p.SetI32(gpt::kFirstSubNumber, 100);
    p.SetF64(gpt::kMinSpindle, 100.0);
    p.SetF64(gpt::kMaxSpindle, 3000.0);
    p.SetI16(gpt::kDirInSpeedWord, 1);
    // Has to agree with the number of speeds set below, which stand 8 bytes apart as doubles.
    p.SetI16(gpt::kSpeedCount, 3);
    p.SetF64(gpt::kSpeedTable, 500.0);
    p.SetF64(gpt::kSpeedTable + 8, 1000.0);
    p.SetF64(gpt::kSpeedTable + 16, 2000.0);
    p.SetF64(gpt::kGearRanges, 800.0);
    p.SetF64(gpt::kGearRanges + 8, 1600.0);
    // The remaining entries get a limit far above the top speed of 3000, so only the two ranges
    // with codes M41 and M42 have limits that matter.
    for (int i = 2; i < gpt::kMaxSpeedEntries; ++i) p.SetF64(gpt::kGearRanges + 8 * i, 100000.0);
    p.SetText(gpt::kGearCodes, 10, "M41");
    p.SetText(gpt::kGearCodes + 10, 10, "M42");
    p.SetFormat(gpt::kFmtProgramNumber, Fmt("O", 1, 1, 4, 0, 0));
    p.SetFormat(gpt::kFmtBlockNumber, Fmt("N", 0, 1, 5, 0, 0));
    p.SetFormat(gpt::kFmtXAbs, Fmt("X", 2, 1, 4, 3, 1));
    p.SetFormat(gpt::kFmtXInc, Fmt("U", 2, 1, 4, 3, 1));
    p.SetFormat(gpt::kFmtZAbs, Fmt("Z", 2, 1, 4, 3, 1));
    p.SetFormat(gpt::kFmtZInc, Fmt("W", 2, 1, 4, 3, 1));
    p.SetFormat(gpt::kFmtFeed, Fmt("F", 2, 1, 4, 3, 1));
    p.SetFormat(gpt::kFmtSpindle, Fmt("S", 0, 1, 5, 0, 1));
    p.SetFormat(gpt::kFmtTool, Fmt("T", 1, 1, 2, 0, 0));
    p.SetFormat(gpt::kFmtArcRadius, Fmt("R", 2, 1, 4, 3, 0));
    p.SetFormat(gpt::kFmtCentreX, Fmt("I", 2, 1, 4, 3, 0));
    p.SetFormat(gpt::kFmtCentreZ, Fmt("K", 2, 1, 4, 3, 0));
    SetCode(p, gpt::kCodeMetric, "G21");
    SetCode(p, gpt::kCodeInch, "G20");
    SetCode(p, gpt::kCodeAbsolute, "G90");
    SetCode(p, gpt::kCodeIncremental, "G91");
    SetCode(p, gpt::kCodeCrc0, "G40");
    SetCode(p, gpt::kCodeCrc1, "G41");
    SetCode(p, gpt::kCodeCrc2, "G42");
    SetCode(p, gpt::kCodeRapid, "G00");
    SetCode(p, gpt::kCodeLinear, "G01");
    SetCode(p, gpt::kCodeArcFrontCw, "G02");
    SetCode(p, gpt::kCodeArcFrontCcw, "G03");
    // The rear codes are crossed against the front ones, because a rear tool sees the same arc
    // from the other side.
    SetCode(p, gpt::kCodeArcRearCw, "G03");
    SetCode(p, gpt::kCodeArcRearCcw, "G02");
    p.SetTemplate(gpt::kTplLinear, "<#BLOCK_NUM> <#LINEAR_MOTION_CODE> <#X_COORD> <#Z_COORD> <#FEEDRATE>");
    p.SetTemplate(gpt::kTplRapid, "<#BLOCK_NUM> <#RAPID_MOTION_CODE> <#X_COORD> <#Z_COORD>");
    p.PutCycleText(gpt::kSetDrilling, gpt::kCycleCode, 10, "G81");
    p.PutCycleText(gpt::kSetCountersink, gpt::kCycleCode, 10, "G82");
    // Stands just past the short boring set, so the test of version 10, whose files lack it, can
    // tell it from the reader's own value.
    p.PutCycleFormat(gpt::kSetBoring, gpt::kBoringShortSize, Fmt("Q", 2, 1, 4, 3, 0));
    p.sectionE = 7;
    // The 30 seconds come back as 0.5 minutes when the time of function 7 is asked for.
    AddMisc(pp, 0, 30.0, 7, "Coolant on", "M08");
    AddMisc(pp, 0, 0.0, 40, "Chuck", "M68");
    AddMisc(pp, 1, 0.0, 4, "Spindle on CW", "M03");
    AddMisc(pp, 0, 0.0, 5, "Spindle on CCW", "M04");
    AddMisc(pp, 0, 0.0, 8, "Coolant off", "M09");
    for (auto [number, text] : {std::pair<int, const char*>{54, "G54"}, {55, "G55"}}) {
        auto w = std::make_unique<ncgen::WorkCoordCode>();
        w->m_nNumber = number;
        w->m_strText = text;
        pp.m_workCoords.push_back(std::move(w));
    }
    // Old variables go before the table is built, and both steps wait until the fields and lists
    // are filled.
    pp.ClearSysVars();
    pp.BuildSysVarTable();
}

}  // namespace ncgentest
