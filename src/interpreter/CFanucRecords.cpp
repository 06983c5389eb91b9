// Record emission and modal state: turns a block's items into records.
#include "interpreter/CFanucInterpreter.h"

#include "interpreter/CFanucDllApp.h"
#include "machinedata/model/MachineData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace detail_records {

bool IsValueRecord(int code)
{
    switch (code) {
    case mdid::W_U: case mdid::W_V: case mdid::W_W:
    case mdid::W_FEED_PER_MINUTE: case mdid::W_FEED_PER_REVOLUTION:
    case mdid::W_SPINDLE_SPEED: case mdid::W_TOOL_NUMBER:
    case mdid::W_LENGTH_OFFSET: case mdid::W_DIAMETER_OFFSET: case mdid::W_TOOL_OFFSET:
    case mdid::ZW_X: case mdid::ZW_Z: case mdid::ZW_TAPER_HEIGHT:
    case mdid::ZW_WIDTH_OF_CUT: case mdid::ZW_GROOVE_DEPTH_OF_CUT: case mdid::ZW_RETRACT:
        return true;
    default:
        return (code >= mdid::DW_FINAL_DEPTH && code <= mdid::DW_REPETITIONS) ||
               (code >= mdid::ZW_X_ALLOWANCE && code <= mdid::ZW_FINISHING_ALLOWANCE);
    }
}

bool IsSingleBlockCycle(int id)
{
    return id >= mdid::Z_STRAIGHT && id <= mdid::Z_TAPER_THREAD;
}

// A chord longer than the diameter of its arc has no centre. Programs write
// end points and radii rounded to the output increment, so a half circle can
// come out a few thousandths long: that much is allowed (the reader treats
// such an arc as the half circle it was meant to be).
constexpr double kChordTolerance = 1e-9;
constexpr double kChordRounding = 0.002;
// A radius below this is a centre on the point itself.
constexpr double kLeastRadius = 1e-4;

// A value as a program writes it: no trailing zeros, at most four decimals.
std::string Number(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string s(text);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace detail_records

const CNCBlockItem* CFanucInterpreter::FindItem(int code, const CNCItemList& items)
{
    for (const CNCBlockItem& item : items)
        if (item.code == code)
            return &item;
    return nullptr;
}

void CFanucInterpreter::RemoveItems(CNCItemList& items, int kind)
{
    items.erase(std::remove_if(items.begin(), items.end(),
                               [kind](const CNCBlockItem& i) {
                                   return i.kind == kind &&
                                          !(kind == CNCBlockItem::GCode && i.code == mdid::G_CUTTER_COMP_CANCEL);
                               }),
                items.end());
}

void CFanucInterpreter::WriteBlockRecords(CNCItemList& items)
{
    // S with the limiting code, or with the coordinate setting code that
    // shares its text in the common lathe dialect (G50 S2500), is the
    // highest speed a constant cutting speed may turn, not a speed.
    const bool limitBlock = m_coordinateSetting || FindItem(mdid::G_SPINDLE_LIMIT, items) != nullptr;
    WriteGCodeRecords(items);
    WriteMCodeRecords(items);
    if (limitBlock) {
        const auto speed = std::find_if(items.begin(), items.end(), [](const CNCBlockItem& i) {
            return i.kind == CNCBlockItem::Word && i.code == mdid::W_SPINDLE_SPEED;
        });
        if (speed != items.end()) {
            m_program.Value(mdid::G_SPINDLE_LIMIT, speed->line, speed->value);
            items.erase(speed);
        }
    }
    int axisIndicator = 0;
    for (const CNCBlockItem& item : items)
        if (item.kind == CNCBlockItem::Word && item.code >= mdid::W_X && item.code <= mdid::W_W)
            axisIndicator = 1;
    // Dwell acts for its own block; the modal motion of the blocks before it goes on.
    const int motion = m_dwellBlock ? static_cast<int>(mdid::G_DWELL) : m_modalMotion;
    m_dwellBlock = false;
    if (m_coordinateSetting) {
        // A coordinate setting block moves nothing and writes no word; the
        // modal motion goes on in the next block.
        m_coordinateSetting = false;
        // Before the first move it says where the tool starts; after one,
        // one that puts the tool anywhere but where it stands moves the
        // frame of every later block, which the records cannot carry.
        const bool framesMove = m_moved && SettingMovesFrame(items);
        if (framesMove)
            ReportError(m_coordinateSettingLine, simrec::kCoordinateSettingNotSimulated, m_coordinateSettingCode);
        WriteTail(items, axisIndicator);
        // The program is simulated up to this block; the blocks after it
        // are still checked.
        if (framesMove)
            m_program.LeaveOut(true);
        return;
    }
    simrec::Position position;
    simrec::Arc arc;
    double dwell = 0.0;
    int dwellLine = 0;
    const bool taken = TakeMotionWords(motion, items, position, arc, dwell, dwellLine);
    WriteWordRecords(items);
    // A dwell word is the dwell's own record, with or without an axis word.
    if (taken && (axisIndicator || motion == mdid::G_DWELL) && !m_blockUnreadable)
        WriteMotionRecord(motion, position, arc, dwell, dwellLine);
    WriteTail(items, axisIndicator);
}

void CFanucInterpreter::WriteGCodeRecords(CNCItemList& items)
{
    bool anyCode = false;
    for (const CNCBlockItem& item : items)
        anyCode = anyCode || item.kind == CNCBlockItem::GCode;
    if (!anyCode)
        return;
    const bool axisWord = FindItem(mdid::W_X, items) || FindItem(mdid::W_Y, items) || FindItem(mdid::W_Z, items);
    for (const CNCBlockItem& item : items) {
        if (item.kind != CNCBlockItem::GCode)
            continue;
        const int id = item.code;
        switch (id) {
        case mdid::G_RAPID:
        case mdid::G_REFERENCE_RETURN: m_modalMotion = mdid::G_RAPID; break;
        case mdid::G_LINEAR:
        case mdid::G_CIRCULAR_CW:
        case mdid::G_CIRCULAR_CCW:
        case mdid::G_LOCAL_COORDINATES: m_modalMotion = id; break;
        case mdid::G_DWELL: m_dwellBlock = true; break;
        case mdid::G_THREAD_CUTTING: m_modalMotion = id; break;
        case mdid::G_INCH:
        case mdid::G_METRIC:
            m_inch = id == mdid::G_INCH;
            m_program.Line(id, item.line);
            break;
        case mdid::G_ABSOLUTE:
        case mdid::G_INCREMENTAL:
            m_incremental = id == mdid::G_INCREMENTAL;
            m_program.Line(id, item.line);
            break;
        case mdid::G_CUTTER_COMP_LEFT:
        case mdid::G_CUTTER_COMP_RIGHT:
            m_compensation = true;
            m_program.Flag(id, item.line, axisWord ? 1 : 0);
            break;
        case mdid::G_FEED_PER_MINUTE:
        case mdid::G_FEED_PER_REVOLUTION:
            m_feedPerRevolution = id == mdid::G_FEED_PER_REVOLUTION;
            m_program.Line(id, item.line);
            break;
        case mdid::G_CANNED_CYCLE_CANCEL:
            m_drillPosition = false;
            m_program.Line(id, item.line);
            break;
        case mdid::G_CSS_ON:
        case mdid::G_CSS_OFF:
        case mdid::G_RETURN_INITIAL:
        case mdid::G_RETURN_SAFE: m_program.Line(id, item.line); break;
        case mdid::G_PLANE_ZX:
            // The plane a lathe turns in: selecting it changes nothing.
            if (!m_md.IsLathe())
                ReportError(item.line, simrec::kPlaneNotSupported, item.text);
            break;
        case mdid::G_PLANE_YZ: ReportError(item.line, simrec::kPlaneNotSupported, item.text); break;
        default:
            if (id >= mdid::G_WORK_COORDINATES_CANCEL && id <= mdid::G_WORK_COORDINATES_6)
                m_program.Text(id, item.line, item.text);
            break;
        }
    }
    RemoveItems(items, CNCBlockItem::GCode);
}

void CFanucInterpreter::WriteMCodeRecords(CNCItemList& items)
{
    bool anyCode = false;
    for (const CNCBlockItem& item : items)
        anyCode = anyCode || item.kind == CNCBlockItem::MCode;
    if (!anyCode)
        return;
    for (const CNCBlockItem& item : items) {
        if (item.kind != CNCBlockItem::MCode)
            continue;
        const int id = item.code;
        if (id >= mdid::M_PROGRAM_STOP && id <= mdid::M_END_SUBPROGRAM) {
            m_program.Text(id, item.line, item.text);
        } else if (id == mdid::M_MIRROR_X || id == mdid::M_MIRROR_Y) {
            simrec::Position mirror;
            mirror.line = item.line;
            mirror.incremental[0] = id == mdid::M_MIRROR_X ? 1 : 0;
            mirror.incremental[1] = id == mdid::M_MIRROR_Y ? 1 : 0;
            for (double& v : mirror.xyz)
                v = 0.0;
            m_program.Position(id, mirror);
        } else if (id == mdid::M_MIRROR_X_CANCEL || id == mdid::M_MIRROR_Y_CANCEL) {
            m_program.Code(id);
        }
    }
    RemoveItems(items, CNCBlockItem::MCode);
}

bool CFanucInterpreter::TakePositionWords(CNCItemList& items, int incremental[3], double xyz[3], int& line)
{
    // The first word of each of X Y Z U V W, taken in that order (U after X
    // on the same axis), found in one pass over the block.
    constexpr int kAxisWords = mdid::W_W - mdid::W_X + 1;
    CNCBlockItem* first[kAxisWords] = {};
    for (CNCBlockItem& item : items)
        if (item.kind == CNCBlockItem::Word && item.code >= mdid::W_X && item.code <= mdid::W_W &&
            !first[item.code - mdid::W_X])
            first[item.code - mdid::W_X] = &item;
    bool taken = false;
    for (int k = 0; k < kAxisWords; ++k) {
        CNCBlockItem* it = first[k];
        if (!it)
            continue;
        const int axis = k % 3;
        xyz[axis] = it->value;
        incremental[axis] = k < 3 ? (m_incremental ? 1 : 0) : 1;
        line = it->line;
        it->kind = CNCBlockItem::Taken;
        taken = true;
    }
    if (taken)
        items.erase(std::remove_if(items.begin(), items.end(), [](const CNCBlockItem& i) { return i.kind == CNCBlockItem::Taken; }),
                    items.end());
    return taken;
}

bool CFanucInterpreter::TakeMotionWords(int motion, CNCItemList& items, simrec::Position& position,
                                        simrec::Arc& arc, double& dwell, int& dwellLine)
{
    auto take = [&items](int code, double& value, int& line) {
        auto it = std::find_if(items.begin(), items.end(), [code](const CNCBlockItem& i) {
            return i.kind == CNCBlockItem::Word && i.code == code;
        });
        if (it == items.end())
            return false;
        value = it->value;
        line = it->line;
        items.erase(it);
        return true;
    };
    switch (motion) {
    case mdid::G_RAPID:
    case mdid::G_LINEAR:
    case mdid::G_LOCAL_COORDINATES:
        return TakePositionWords(items, position.incremental, position.xyz, position.line);
    case mdid::G_THREAD_CUTTING:
        // A thread pass is a straight feed at the lead per turn: it goes into
        // the records as the feed it is, so the path can be followed.
        return TakePositionWords(items, position.incremental, position.xyz, position.line);
    case mdid::G_CIRCULAR_CW:
    case mdid::G_CIRCULAR_CCW: {
        bool taken = TakePositionWords(items, arc.incremental, arc.xyz, arc.line);
        bool centre = false;
        for (int i = 0; i < 3; ++i)
            if (take(mdid::W_ARC_I + i, arc.ijk[i], arc.line))
                centre = taken = true;
        const bool radius = take(mdid::W_ARC_RADIUS, arc.r, arc.line);
        taken = taken || radius;
        arc.direction = motion == mdid::G_CIRCULAR_CW ? 1 : 2;
        arc.radiusProgrammed = (radius || !centre) ? 1 : 0;
        arc.centreMode = m_md.m_nCentreMode;
        arc.centreSign = m_md.m_nCentreSign;
        const int rule = m_md.m_nNegativeRadiusRule;
        arc.negativeRadiusRule = arc.r < 0.0 ? rule : (rule == 0 ? 1 : 0);
        return taken;
    }
    case mdid::G_DWELL:
        // The control takes X and U of a dwell block as its time in seconds,
        // as it takes the dwell word: they move nothing there.
        return take(mdid::W_DWELL, dwell, dwellLine) || take(mdid::W_X, dwell, dwellLine) ||
               take(mdid::W_U, dwell, dwellLine);
    default:
        if (detail_records::IsSingleBlockCycle(motion)) {
            m_program.Count(motion, 0);
            TrackRecord(motion);
            m_cycleRecordUnframed = true;
        }
        return false;
    }
}

void CFanucInterpreter::WriteWordRecords(CNCItemList& items)
{
    for (const CNCBlockItem& item : items) {
        if (item.kind == CNCBlockItem::Comment) {
            m_program.Comment(simrec::kComment, item.line, item.text);
        } else if (item.kind == CNCBlockItem::DrillCycle) {
            const drillcycle_record* cycle = m_md.FindDrillCycleById(item.code);
            const int depth = m_incremental ? 1 : (cycle ? cycle->finalDepthMode : 0);
            const int here = m_drillPosition ? 1 : (cycle ? cycle->currentPosition : 0);
            m_program.Drilling(item.code, item.line, depth, here);
            m_drillPosition = false;
        } else if (item.kind == CNCBlockItem::MultiBlockCycle) {
            m_program.Line(item.code, item.line);
            TrackRecord(item.code);
        } else if (item.kind == CNCBlockItem::Word) {
            if (detail_records::IsValueRecord(item.code)) {
                m_program.Value(item.code, item.line, item.value);
            } else if (item.code == mdid::ZW_GROOVE_FINAL_X || item.code == mdid::ZW_GROOVE_FINAL_Z) {
                const int axis = item.code == mdid::ZW_GROOVE_FINAL_X ? 0 : 2;
                const char* incrementalAddress = axis == 0 ? "U" : "W";
                simrec::Position end;
                end.line = item.line;
                for (double& v : end.xyz)
                    v = 0.0;
                end.incremental[axis] = (std::strcmp(item.address, incrementalAddress) == 0 || m_incremental) ? 1 : 0;
                end.xyz[axis] = item.value;
                m_program.Position(item.code, end);
            }
        }
    }
}

void CFanucInterpreter::WriteMotionRecord(int motion, const simrec::Position& position, const simrec::Arc& arc,
                                          double dwell, int dwellLine)
{
    switch (motion) {
    case mdid::G_RAPID:
    case mdid::G_LINEAR:
        m_program.Position(motion, position);
        TrackMotion(position.incremental, position.xyz);
        break;
    case mdid::G_THREAD_CUTTING:
        m_program.Position(mdid::G_LINEAR, position);
        TrackMotion(position.incremental, position.xyz);
        break;
    case mdid::G_LOCAL_COORDINATES: m_program.Position(motion, position); break;
    case mdid::G_CIRCULAR_CW:
    case mdid::G_CIRCULAR_CCW:
        if (const int fault = ArcFault(arc)) {
            if (fault == simrec::kArcNotDefined) {
                const gmcode_record* g = m_md.FindGCodeById(motion);
                ReportError(arc.line, fault, g ? g->Code() : std::string());
            } else if (fault == simrec::kRadiusTooSmall) {
                ReportError(arc.line, fault, "R" + detail_records::Number(arc.r));
            } else {
                ReportError(arc.line, fault,
                            "I" + detail_records::Number(arc.ijk[0]) + " K" + detail_records::Number(arc.ijk[2]));
            }
        } else {
            m_program.Arc(motion, arc);
        }
        TrackMotion(arc.incremental, arc.xyz);
        break;
    case mdid::G_DWELL: m_program.Value(mdid::G_DWELL, dwellLine, dwell); break;
    default: break;
    }
}

void CFanucInterpreter::WriteTail(CNCItemList& items, int axisIndicator)
{
    if (const CNCBlockItem* end = FindItem(simrec::kEndOfCycle, items)) {
        m_program.Line(simrec::kEndOfCycle, end->line);
        TrackRecord(simrec::kEndOfCycle);
    } else if (m_cycleRecordUnframed) {
        m_program.Line(simrec::kEndOfCycle, m_blockLine);
        TrackRecord(simrec::kEndOfCycle);
    }
    m_cycleRecordUnframed = false;
    if (const CNCBlockItem* cancel = FindItem(mdid::G_CUTTER_COMP_CANCEL, items)) {
        m_program.Flag(mdid::G_CUTTER_COMP_CANCEL, cancel->line, axisIndicator);
        m_compensation = false;
    }
    if (m_toolChangeReturn) {
        simrec::Position home;
        home.xyz[0] = m_md.m_dToolChangeX;
        home.xyz[1] = m_md.m_dToolChangeY;
        home.xyz[2] = m_md.m_dToolChangeZ;
        m_program.Position(mdid::G_REFERENCE_RETURN, home);
        for (int i = 0; i < 3; ++i)
            (m_cycleOpen ? m_cyclePosition : m_position)[i] = home.xyz[i];
        m_toolChangeReturn = false;
    }
}

int CFanucInterpreter::ArcFault(const simrec::Arc& arc) const
{
    const double* start = m_cycleOpen ? m_cyclePosition : m_position;
    double end[3];
    for (int i = 0; i < 3; ++i) {
        end[i] = start[i];
        if (arc.xyz[i] != simrec::kUndefined)
            end[i] = arc.incremental[i] ? start[i] + arc.xyz[i] : arc.xyz[i];
    }
    if (!arc.radiusProgrammed) {
        // The reader measures the two radii of a centre; a centre on the
        // start or the end point makes no arc at all (I0 K0 from the start).
        if (!m_md.IsLathe())
            return 0;
        double centreZ = arc.ijk[2];
        double centreR = arc.ijk[0];
        if (arc.centreMode != 0) {
            const double sign = arc.centreSign == 0 ? 1.0 : -1.0;
            centreZ = start[2] + sign * arc.ijk[2];
            centreR = start[0] * 0.5 + sign * arc.ijk[0];
        }
        const double startRadius = std::hypot(start[2] - centreZ, start[0] * 0.5 - centreR);
        const double endRadius = std::hypot(end[2] - centreZ, end[0] * 0.5 - centreR);
        return startRadius < detail_records::kLeastRadius || endRadius < detail_records::kLeastRadius
                   ? simrec::kArcCentreOnEnd
                   : 0;
    }
    if (arc.r == simrec::kUndefined || arc.r == 0.0)
        return simrec::kArcNotDefined;
    // The turned-part frame: Z along the axis, X as a diameter.
    const double chord = std::hypot(end[2] - start[2], (end[0] - start[0]) * 0.5);
    const bool spans = chord <= 2.0 * std::fabs(arc.r) * (1.0 + detail_records::kChordTolerance) +
                                    detail_records::kChordRounding;
    return spans ? 0 : simrec::kRadiusTooSmall;
}

bool CFanucInterpreter::SettingMovesFrame(const CNCItemList& items) const
{
    constexpr double kSame = 1e-3;
    const double* here = m_cycleOpen ? m_cyclePosition : m_position;
    for (const CNCBlockItem& item : items) {
        if (item.kind != CNCBlockItem::Word)
            continue;
        if (item.code >= mdid::W_X && item.code <= mdid::W_Z &&
            std::fabs(item.value - here[item.code - mdid::W_X]) > kSame)
            return true;
        if (item.code >= mdid::W_U && item.code <= mdid::W_W && std::fabs(item.value) > kSame)
            return true;
    }
    return false;
}

void CFanucInterpreter::TrackMotion(const int incremental[3], const double xyz[3])
{
    m_moved = true;
    double* target = m_cycleOpen ? m_cyclePosition : m_position;
    for (int i = 0; i < 3; ++i)
        if (xyz[i] != simrec::kUndefined)
            target[i] = incremental[i] ? target[i] + xyz[i] : xyz[i];
}

void CFanucInterpreter::TrackRecord(int code)
{
    if (code == simrec::kEndOfCycle) {
        m_cycleOpen = false;
    } else if (code >= mdid::Z_STRAIGHT && code <= mdid::Z_FINISHING) {
        m_moved = true;
        m_cycleOpen = true;
        for (int i = 0; i < 3; ++i)
            m_cyclePosition[i] = m_position[i];
    }
}
