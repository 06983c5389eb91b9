// The closed loop of the lathe job: every reference job generates its NC
// program with the shipped post-processor (gpost/FanucLathe.gpt); the
// program is the golden file byte for byte, passes the interpreter plug-in
// with FanucLathe.tfg without any error or warning, and the interpreted path
// (its NCProgram.sim records) is the cutter-location path of the job within
// 0.001 mm, arcs included. Canned cycles stand for the passes they replace:
// their words are checked against the operation instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/FanucLatheConventions.h"
#include "common/GoldenTrace.h"
#include "common/ReferenceJobs.h"
#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "interpreter/TAVOFanuc.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/operations/SimulationTimes.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/motions/CSMComments.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningOperationSupport.h"
#include "ncgen/engine/PostData.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/PostSuitability.h"
#include "ncmode/NCCycleOperations.h"
#include "ncmode/NCModeTestSupport.h"
#include "ncrecords/CRecordReader.h"
#include "platform/base/MessageService.h"
#include "platform/base/SharedLibrary.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_ClosedLoop_test {

namespace fs = std::filesystem;

constexpr double kTolerance = 0.001;
constexpr double kUndefined = simrec::kUndefined;

// One motion of a path in the drawing frame: z along the axis, r the radius.
struct Motion {
    enum Kind { Rapid, Feed, Arc } kind;
    double z, r;
    // Arcs: the centre and the direction (1 clockwise, 2 counter-clockwise),
    // as the part is drawn above the axis.
    double cz = 0.0, cr = 0.0;
    int direction = 0;
    int line = 0;  // interpreted motions: the program line
};

std::string Describe(const Motion& m) {
    std::ostringstream out;
    out << (m.kind == Motion::Rapid ? "rapid" : m.kind == Motion::Feed ? "feed" : "arc") << " to Z" << m.z << " R"
        << m.r;
    if (m.kind == Motion::Arc) out << " about Z" << m.cz << " R" << m.cr << (m.direction == 1 ? " cw" : " ccw");
    if (m.line != 0) out << " (line " << m.line << ")";
    return out.str();
}

// ---- the cutter-location path ------------------------------------------------------------

// Each record of the operation's main list from index from up to (not
// including) to, the records of its secondary list and operation
// subprograms in the place of the call that brings them in.
template <class F>
void ForEachRecord(const CMachiningData& op, std::size_t from, std::size_t to, F&& f) {
    const CCLRecordList& list = op.GetMainList();
    for (std::size_t i = from; i < list.GetCount() && i < to; ++i) {
        CCLRecord& r = *list.GetAt(i);
        if (r.GetType() != CL_SECONDARY_TOOLPATH_CALL) {
            f(r);
            continue;
        }
        for (const auto& s : op.GetSecondaryList()) {
            if (s->GetType() != CL_SUBPROGRAM_CALL && s->GetType() != CL_SUBPROGRAM_TOOLPATH_CALL) {
                f(*s);
                continue;
            }
            const int id = s->GetType() == CL_SUBPROGRAM_TOOLPATH_CALL
                               ? static_cast<const CCLSubprogramToolpathCall&>(*s).GetNumber()
                               : static_cast<const CSubProgCall&>(*s).GetSubprogramId();
            if (CSubprogramToolpath* sub = const_cast<CMachiningData&>(op).FindSubprogramToolpath(id))
                for (const auto& t : sub->GetList()) f(*t);
        }
    }
}

bool IsMotion(int type) {
    return type == CL_RAPID || type == CL_LINEAR || type == CL_CIRCULAR || type == CL_THREAD_MOTION;
}

struct CLPath {
    std::vector<Motion> motions;
    rxyzcoord_record at{0.0, 0.0, 0.0};
    bool known = false;

    void Add(CCLRecord& r, bool front) {
        const int type = r.GetType();
        // A thread pass is a straight feed at the lead, as the control reads G32.
        if (type != CL_RAPID && type != CL_LINEAR && type != CL_CIRCULAR && type != CL_THREAD_MOTION) return;
        const rxyzcoord_record start = at;
        const rxyzcoord_record end = r.ComputeEndPoint(at);
        at = end;
        const double sign = front ? -1.0 : 1.0;
        // A move to where the tool stands writes nothing.
        if (known && std::fabs(end.x - start.x) < 1e-9 && std::fabs(end.y - start.y) < 1e-9) return;
        known = true;
        Motion m{type == CL_RAPID ? Motion::Rapid : type == CL_CIRCULAR ? Motion::Arc : Motion::Feed, end.x,
                 sign * end.y};
        if (type == CL_CIRCULAR) {
            const auto& arc = static_cast<const CCLCircular&>(r);
            const rxyzcoord_record centre = arc.ComputeCentreUnrounded(start);
            m.cz = centre.x;
            m.cr = sign * centre.y;
            m.direction = front ? 3 - arc.GetDirection() : arc.GetDirection();
        }
        motions.push_back(m);
    }

    void AddRecords(const CMachiningData& op, bool front, std::size_t from = 0,
                    std::size_t to = static_cast<std::size_t>(-1)) {
        ForEachRecord(op, from, to, [&](CCLRecord& r) { Add(r, front); });
    }
};

// What a canned cycle must do in place of the passes it replaces: reach
// their deepest point along the axis (holes: the bottom; threads: the end of
// the thread at its root diameter).
struct CycleExpectation {
    int operationType = 0;
    double z = 0.0;
    double diameter = kUndefined;  // threads: the root
    double pitch = kUndefined;
    // Roughing cycles: the finishing contour both the roughing and the
    // finishing cycle follow, the allowances (X on the diameter, less than
    // 0 in a bore) and the depth of cut; whether the operation finishes too
    // (the finishing cycle follows) and cuts a bore.
    std::vector<Motion> contour;
    // Where the control compensates the nose the contour is the part's: the
    // passes run on the nose's path, the operation's finishing pass with
    // the nose offset by the program.
    std::vector<Motion> nosePath;
    double allowanceX = kUndefined, allowanceZ = kUndefined, depth = kUndefined;
    bool finishes = true, internal = false;
    // Grooving cycles: the plunges they stand for, each named by where it
    // goes in, each to the bottom diameter; the cycle runs from one
    // outermost plunge to the other in steps no wider than the blade.
    int plunges = 0;
    double firstPlungeAt = kUndefined, lastPlungeAt = kUndefined, bottom = kUndefined;
    double lowestPlungeAt = kUndefined, highestPlungeAt = kUndefined, bladeWidth = kUndefined;
};

bool IsRoughingCycle(int operationType) {
    return operationType == ncgen::kOpContourTurn || operationType == ncgen::kOpContourFace;
}

bool IsGroovingCycle(int operationType) {
    return operationType == ncgen::kOpRadialGroove || operationType == ncgen::kOpFaceGroove;
}

// The plunges of a grooving operation's roughing: feeds into the groove
// (across the axis for a radial groove, along it for a face groove), each
// named by where it goes in (Z, or the diameter of a face groove) and where
// it ends (the diameter, or Z of a face groove).
void ExpectPlunges(const CMachiningData& op, std::size_t from, std::size_t to, CycleExpectation& cycle) {
    const bool radial = cycle.operationType == ncgen::kOpRadialGroove;
    rxyzcoord_record at{0.0, 0.0, 0.0};
    std::size_t index = 0;
    ForEachRecord(op, 0, to, [&](CCLRecord& r) {
        const bool replaced = index++ >= from;
        if (!IsMotion(r.GetType())) return;
        const rxyzcoord_record start = at;
        at = r.ComputeEndPoint(at);
        if (!replaced || r.GetType() != CL_LINEAR) return;
        const double along = radial ? std::fabs(at.y - start.y) : std::fabs(at.x - start.x);
        const double across = radial ? std::fabs(at.x - start.x) : std::fabs(at.y - start.y);
        if (!(along > 1e-6 && across < 1e-6)) return;
        ++cycle.plunges;
        const double place = radial ? at.x : 2.0 * std::fabs(at.y);
        if (cycle.firstPlungeAt == kUndefined) cycle.firstPlungeAt = place;
        cycle.lastPlungeAt = place;
        if (cycle.lowestPlungeAt == kUndefined || place < cycle.lowestPlungeAt) cycle.lowestPlungeAt = place;
        if (cycle.highestPlungeAt == kUndefined || place > cycle.highestPlungeAt) cycle.highestPlungeAt = place;
        cycle.bottom = radial ? 2.0 * std::fabs(at.y) : at.x;
    });
}

CycleExpectation ExpectCycle(const CMachiningData& op, std::size_t from, std::size_t to) {
    CycleExpectation cycle;
    cycle.operationType = op.GetOperationType();
    rxyzcoord_record at{0.0, 0.0, 0.0};
    double deepestZ = kUndefined, rootRadius = kUndefined;
    std::size_t index = 0;
    ForEachRecord(op, 0, to, [&](CCLRecord& r) {
        const bool replaced = index++ >= from;
        if (!IsMotion(r.GetType())) return;
        at = r.ComputeEndPoint(at);
        if (!replaced) return;
        if (r.GetType() == CL_THREAD_MOTION) {
            cycle.z = at.x;
            rootRadius = std::fabs(at.y);
        } else if (deepestZ == kUndefined || at.x < deepestZ) {
            deepestZ = at.x;
        }
    });
    if (cycle.operationType == ncgen::kOpThreading) {
        cycle.diameter = 2.0 * rootRadius;
        if (const auto* thread = dynamic_cast<const CMachThread*>(&op)) cycle.pitch = thread->dThreadPitch;
    } else {
        cycle.z = deepestZ;
    }
    return cycle;
}

// Whether the generator writes the operation as the machine's canned cycle.
bool WrittenAsCycle(ncgen::CPostProcessor& post, const CMachiningData& op, const CToolData& tool) {
    const ncgen::OutputState saved = post.m_state;
    post.m_state.operationType = op.GetOperationType();
    post.m_state.toolHand = tool.GetHand();
    const bool cycle = ncgen::WrittenAsCannedCycle(post, const_cast<CMachiningData&>(op));
    post.m_state = saved;
    return cycle;
}

struct Expected {
    std::vector<Motion> motions;
    std::vector<CycleExpectation> cycles;
};

// The motions of the job's toolpaths; canned cycles keep their lead-in and
// lead-out only, and what they replace is expected of the cycle. byProgram,
// when given, is the same job with every nose offset by the program: its
// finishing passes are the nose's paths of the cycles the control
// compensates.
Expected ExpectedPath(referencejobs::ReferenceJob& job, ncgen::CPostProcessor& post,
                      const referencejobs::ReferenceJob* byProgram = nullptr) {
    Expected expected;
    CLPath path;
    std::size_t index = 0;
    for (const auto& item : job.list.GetSequence()) {
        const std::size_t at = index++;
        if (item->GetKind() == CMachiningBase::KIND_SINGLE_MOTION) {
            for (const auto& r : item->GetMainList()) {
                if (r->GetType() != CL_SUBPROGRAM_CALL) {
                    path.Add(*r, false);
                    continue;
                }
                const auto& call = static_cast<const CSubProgCall&>(*r);
                const auto* sub = dynamic_cast<const CSubProgramMotions*>(job.list.FindSubProgram(call.GetSubprogramId()));
                if (sub == nullptr) continue;
                for (int pass = 0; pass < call.GetRepeatCount(); ++pass)
                    for (const auto& motion : sub->GetMotions())
                        for (const auto& m : motion->GetMainList()) path.Add(*m, false);
            }
            continue;
        }
        const auto* op = dynamic_cast<const CMachiningData*>(item.get());
        if (op == nullptr) continue;
        const CToolData* tool = job.list.FindTool(op->GetToolNumber());
        const bool front = tool != nullptr && tool->nTurretPosition == 0;
        const CCLRecordList& list = op->GetMainList();
        if (tool == nullptr || !WrittenAsCycle(post, *op, *tool)) {
            path.AddRecords(*op, front);
            continue;
        }
        std::size_t leadIn = 0;
        while (leadIn < list.GetCount() && list.GetAt(leadIn)->GetType() != CL_TOOL_CHANGE) ++leadIn;
        // A grooving cycle starts at the machining start, at one wall of the
        // groove: the rapids there are the program's own, a rapid on to a
        // first plunge elsewhere (the middle of a narrow groove) is not.
        const bool grooving = IsGroovingCycle(op->GetOperationType());
        if (grooving) {
            const auto* groove = dynamic_cast<const CMachGroove*>(op);
            rxyzcoord_record at{0.0, 0.0, 0.0};
            for (std::size_t i = 0; i <= leadIn && i < list.GetCount(); ++i)
                if (IsMotion(list.GetAt(i)->GetType())) at = list.GetAt(i)->ComputeEndPoint(at);
            while (leadIn + 1 < list.GetCount() && (list.GetAt(leadIn + 1)->GetType() == CL_RAPID ||
                                                     list.GetAt(leadIn + 1)->GetType() == CL_FEED_RATE)) {
                ++leadIn;
                CCLRecord* r = list.GetAt(leadIn);
                if (r->GetType() != CL_RAPID) continue;
                at = r->ComputeEndPoint(at);
                if (groove != nullptr && std::fabs(at.x - groove->ptMachiningStart.x) < 1e-4 &&
                    std::fabs(std::fabs(at.y) - std::fabs(groove->ptMachiningStart.y)) < 1e-4)
                    break;
            }
        }
        path.AddRecords(*op, front, 0, leadIn + 1);
        const rxyzcoord_record cycleStart = path.at;
        // A grooving cycle stands for the roughing plunges only: the
        // finishing passes after them are written as they are.
        std::size_t leadOut = list.GetCount();
        for (std::size_t i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i)->GetType() == CL_END_OF_PASS && !(grooving && leadOut != list.GetCount()))
                leadOut = i + 1;
        expected.cycles.push_back(ExpectCycle(*op, leadIn + 1, leadOut));
        if (grooving) {
            ExpectPlunges(*op, leadIn + 1, leadOut, expected.cycles.back());
            expected.cycles.back().bladeWidth = tool->GetTipWidth();
        }
        if (IsRoughingCycle(expected.cycles.back().operationType)) {
            CycleExpectation& cycle = expected.cycles.back();
            CCLRecordList contour;
            op->GetCycleContour(contour, 0);
            CLPath blocks;
            blocks.at = cycleStart;
            blocks.known = true;
            for (const auto& r : contour) blocks.Add(*r, front);
            cycle.contour = blocks.motions;
            const auto* compensated = dynamic_cast<const CMachContourZeza*>(op);
            if (compensated != nullptr && compensated->m_nNoseRadiusCompensation != 2 && byProgram != nullptr &&
                at < byProgram->list.GetSequence().size()) {
                CCLRecordList nose;
                if (const auto* same = dynamic_cast<const CMachiningData*>(byProgram->list.GetSequence()[at].get()))
                    same->GetCycleContour(nose, 0);
                CLPath offset;
                offset.at = cycleStart;
                offset.known = true;
                for (const auto& r : nose) offset.Add(*r, front);
                cycle.nosePath = offset.motions;
            }
            if (const auto* turning = dynamic_cast<const CMachContourZeza*>(op)) {
                cycle.internal = toolclass::IsBarTurning(tool->GetToolClass());
                cycle.allowanceX = (cycle.internal ? -2.0 : 2.0) * turning->m_dFinishAllowanceX;
                cycle.allowanceZ = turning->m_dFinishAllowanceZ;
                cycle.depth = turning->m_dDepthOfCut;
                cycle.finishes = turning->m_nProcess != 0;
            }
        }
        // The control ends its cycle where it began it; after a roughing
        // cycle the tool stays there, clear of the stock.
        path.at = cycleStart;
        if (!IsRoughingCycle(expected.cycles.back().operationType)) path.AddRecords(*op, front, leadOut);
    }
    expected.motions = path.motions;
    return expected;
}

// ---- the interpreted path --------------------------------------------------------------

// One cycle of the interpreted program: its code and the words it holds.
struct InterpretedCycle {
    int code = 0;
    std::vector<std::pair<int, double>> values;
    // Roughing and finishing cycles: the contour blocks they follow.
    std::vector<Motion> contour;
    // Where the tool stood when the cycle began (X a diameter).
    double startX = kUndefined, startZ = kUndefined;

    double Value(int word) const {
        for (const auto& [w, v] : values)
            if (w == word) return v;
        return kUndefined;
    }
};

struct Interpreted {
    std::vector<Motion> motions;
    std::vector<InterpretedCycle> cycles;
    std::vector<std::string> errors;
};

double Resolve(double value, int incremental, double current) {
    if (value == kUndefined) return current;
    return incremental ? current + value : value;
}

// The centre of an R arc from start to end (Fanuc: R > 0 the arc below half
// a circle, R < 0 the larger one), in the radius frame.
bool RadiusArcCentre(double sz, double sr, double ez, double er, double r, int direction, double& cz, double& cr) {
    const double radius = std::fabs(r);
    const double dz = ez - sz, dr = er - sr;
    const double chord = std::hypot(dz, dr);
    if (chord < 1e-9 || chord > 2.0 * radius + 0.002) return false;
    const double h = std::sqrt(std::max(0.0, radius * radius - chord * chord / 4.0));
    const double mz = (sz + ez) / 2.0, mr = (sr + er) / 2.0;
    // Left of the chord (seen from start to end) for a counter-clockwise minor arc.
    const double lz = -dr / chord, lr = dz / chord;
    const bool minor = r > 0.0;
    const bool left = (direction == 2) == minor;
    cz = mz + (left ? h : -h) * lz;
    cr = mr + (left ? h : -h) * lr;
    return true;
}

Interpreted ReadInterpretation(const fs::path& folder) {
    Interpreted out;
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(simrec::ReadRecordFile((folder / "NCProgram.sim").string(), bytes));
    simrec::CRecordReader reader(bytes.data(), bytes.size(), simrec::CRecordReader::File::Program);
    simrec::Record r;
    double z = 0.0, x = 0.0;
    const auto motionTo = [&](const simrec::Record& m, std::vector<Motion>& motions) {
        if (m.code == 1 || m.code == 2) {
            x = Resolve(m.position.xyz[0], m.position.incremental[0], x);
            z = Resolve(m.position.xyz[2], m.position.incremental[2], z);
            motions.push_back({m.code == 1 ? Motion::Rapid : Motion::Feed, z, x / 2.0, 0, 0, 0, m.position.line});
            return;
        }
        const double sz = z, sr = x / 2.0;
        x = Resolve(m.arc.xyz[0], m.arc.incremental[0], x);
        z = Resolve(m.arc.xyz[2], m.arc.incremental[2], z);
        Motion a{Motion::Arc, z, x / 2.0, 0, 0, m.code == 3 ? 1 : 2, m.arc.line};
        EXPECT_EQ(m.arc.radiusProgrammed, 1) << "line " << m.arc.line;
        EXPECT_TRUE(RadiusArcCentre(sz, sr, a.z, a.r, m.arc.r, a.direction, a.cz, a.cr)) << "line " << m.arc.line;
        motions.push_back(a);
    };
    const auto motion = [&](const simrec::Record& m) { motionTo(m, out.motions); };
    // Inside a turning cycle the control moves on its own; the block that
    // ends the cycle has its motion record before the end of the cycle.
    // A roughing cycle (G71, G72) and the finishing cycle (G70) name a
    // contour: its blocks are the cycle's, and the control ends the cycle
    // where it began it.
    enum { kNone, kDrill, kTurning, kContour } cycle = kNone;
    std::vector<simrec::Record> pending;
    double cycleX = 0.0, cycleZ = 0.0;
    const auto contourCycle = [](int code) { return code == 207 || code == 208 || code == 213; };
    while (reader.Next(r) == simrec::CRecordReader::Status::Record) {
        if (r.code == simrec::kStartPosition || r.code == 32) {  // 32: reference return
            x = r.position.xyz[0];
            z = r.position.xyz[2];
        } else if (r.code >= 1 && r.code <= 4) {
            if (cycle == kContour)
                motionTo(r, out.cycles.back().contour);
            else if (cycle == kTurning)
                pending.push_back(r);
            else if (cycle == kNone)
                motion(r);
        } else if (r.code >= 151 && r.code <= 160) {
            out.cycles.push_back({r.code, {}, {}});
            cycle = kDrill;
        } else if (contourCycle(r.code)) {
            // The two blocks of a roughing cycle are one cycle.
            const bool secondBlock = cycle == kContour && out.cycles.back().code == r.code;
            if (!secondBlock) {
                out.cycles.push_back({r.code, {}, {}});
                cycleX = x;
                cycleZ = z;
            }
            cycle = kContour;
        } else if (r.code >= 201 && r.code <= 213) {
            out.cycles.push_back({r.code, {}, {}, x, z});
            cycle = kTurning;
        } else if (r.code == 15 && cycle == kDrill) {  // G80
            cycle = kNone;
        } else if (r.code == simrec::kEndOfCycle && cycle == kContour) {
            cycle = kNone;
            x = cycleX;
            z = cycleZ;
        } else if (r.code == simrec::kEndOfCycle) {
            cycle = kNone;
            for (const simrec::Record& m : pending)
                if ((m.code <= 2 ? m.position.line : m.arc.line) >= r.line) motion(m);
            pending.clear();
        } else if (cycle != kNone && r.payload == simrec::Payload::Value) {
            out.cycles.back().values.emplace_back(r.code, r.value);
        } else if (cycle != kNone && r.payload == simrec::Payload::Position) {
            // The end of a groove cycle: one axis of its own.
            for (int axis : {0, 2})
                if (r.position.xyz[axis] != kUndefined && r.position.xyz[axis] != 0.0)
                    out.cycles.back().values.emplace_back(r.code, r.position.xyz[axis]);
        }
    }
    EXPECT_EQ(cycle, kNone) << "a cycle that never ends";
    std::vector<unsigned char> errors;
    EXPECT_TRUE(simrec::ReadRecordFile((folder / "Error.sim").string(), errors));
    simrec::CRecordReader errorReader(errors.data(), errors.size(), simrec::CRecordReader::File::Errors);
    while (errorReader.Next(r) == simrec::CRecordReader::Status::Record)
        if (r.code == simrec::kError)
            out.errors.push_back("line " + std::to_string(r.line) + " kind " + std::to_string(r.kind) + ": " + r.text);
    return out;
}

// The interpreter plug-in of the program folder over the program.
int Interpret(const fs::path& program, const fs::path& folder) {
    platform::SharedLibrary plugin;
    if (!plugin.Load((tavotest::BinDir() / "libTAVOFanuc.so").string())) return -99;
    const auto interpret = plugin.Resolve<TAVOFanuc_InterpretFn>("TAVOFanuc_Interpret");
    if (interpret == nullptr) return -99;
    const std::string machineData = (tavotest::BinDir() / "FanucLathe.tfg").string();
    return interpret(program.string().c_str(), folder.string().c_str(), machineData.c_str(), nullptr, 0, 0, nullptr);
}

// ---- comparison ---------------------------------------------------------------------------

bool Near(double a, double b) { return std::fabs(a - b) <= kTolerance; }

// Every point of the interpreted arc lies on the expected one.
bool SameArc(const Motion& expected, const Motion& actual, double startZ, double startR) {
    if (expected.direction != actual.direction || !Near(expected.z, actual.z) || !Near(expected.r, actual.r))
        return false;
    const double radius = std::hypot(startZ - expected.cz, startR - expected.cr);
    const double a0 = std::atan2(startR - actual.cr, startZ - actual.cz);
    double a1 = std::atan2(actual.r - actual.cr, actual.z - actual.cz);
    const double pi = 3.14159265358979323846;
    if (actual.direction == 2 && a1 < a0) a1 += 2 * pi;
    if (actual.direction == 1 && a1 > a0) a1 -= 2 * pi;
    const double actualRadius = std::hypot(startZ - actual.cz, startR - actual.cr);
    for (int i = 1; i < 8; ++i) {
        const double a = a0 + (a1 - a0) * i / 8.0;
        const double z = actual.cz + actualRadius * std::cos(a), r = actual.cr + actualRadius * std::sin(a);
        if (std::fabs(std::hypot(z - expected.cz, r - expected.cr) - radius) > kTolerance) return false;
    }
    return true;
}

// The interpreted path holds the expected motions in order; in between it
// may hold only rapids of the post-processor's own (tool change positions,
// the tools' retracts and the return at the end).
::testing::AssertionResult SamePath(const std::vector<Motion>& expected, const std::vector<Motion>& actual) {
    std::size_t a = 0;
    double z = 0.0, r = 0.0;
    for (std::size_t e = 0; e < expected.size(); ++e) {
        const Motion& want = expected[e];
        for (;; ++a) {
            if (a >= actual.size())
                return ::testing::AssertionFailure() << "motion " << e << " not in the program: " << Describe(want);
            const Motion& got = actual[a];
            const bool match = got.kind == want.kind &&
                               (want.kind == Motion::Arc ? SameArc(want, got, z, r)
                                                         : Near(got.z, want.z) && Near(got.r, want.r));
            if (match) break;
            if (got.kind != Motion::Rapid)
                return ::testing::AssertionFailure()
                       << "motion " << e << ": expected " << Describe(want) << ", the program has " << Describe(got);
            z = got.z;
            r = got.r;
        }
        z = actual[a].z;
        r = actual[a].r;
        ++a;
    }
    for (; a < actual.size(); ++a)
        if (actual[a].kind != Motion::Rapid)
            return ::testing::AssertionFailure() << "the program goes on cutting: " << Describe(actual[a]);
    return ::testing::AssertionSuccess();
}

// The machine data ids of the words that hold a cycle's end.
enum : int {
    kFinalDepth = 181,
    kAllowanceX = 256,
    kAllowanceZ = 257,
    kDepthOfCut = 258,
    kThreadFinalX = 262,
    kThreadFinalZ = 263,
    kThreadPitch = 267,
    kGrooveFinalX = 273,
    kGrooveFinalZ = 274,
    kGrooveShift = 275,
    kGrooveDepthOfCut = 276
};

// Each canned cycle, in order, reaches what its passes reached.
::testing::AssertionResult SameCycles(const std::vector<CycleExpectation>& expected,
                                      const std::vector<InterpretedCycle>& actual) {
    std::size_t a = 0;
    for (std::size_t i = 0; i < expected.size(); ++i, ++a) {
        if (a >= actual.size())
            return ::testing::AssertionFailure() << "cycle " << i << " is not in the program";
        const CycleExpectation& want = expected[i];
        const InterpretedCycle& got = actual[a];
        std::ostringstream why;
        if (IsRoughingCycle(want.operationType)) {
            // The roughing cycle with its words, then the finishing cycle
            // over the same contour, which is the finishing pass; roughing
            // alone leaves the allowance to a later operation.
            const int code = want.operationType == ncgen::kOpContourTurn ? 207 : 208;
            if (got.code != code) return ::testing::AssertionFailure() << "cycle " << i << ": code " << got.code << " for " << code;
            if (!Near(got.Value(kAllowanceX), want.allowanceX)) why << " U " << got.Value(kAllowanceX) << " for " << want.allowanceX;
            if (!Near(got.Value(kAllowanceZ), want.allowanceZ)) why << " W " << got.Value(kAllowanceZ) << " for " << want.allowanceZ;
            if (!Near(got.Value(kDepthOfCut), want.depth)) why << " depth " << got.Value(kDepthOfCut) << " for " << want.depth;
            if (!why.str().empty()) return ::testing::AssertionFailure() << "cycle " << i << ":" << why.str();
            if (auto same = SamePath(want.contour, got.contour); !same)
                return ::testing::AssertionFailure() << "cycle " << i << " contour: " << same.message();
            if (!want.finishes) {
                if (a + 1 < actual.size() && actual[a + 1].code == 213)
                    return ::testing::AssertionFailure() << "cycle " << i << " roughs alone, yet a finishing cycle follows";
                continue;
            }
            if (++a >= actual.size() || actual[a].code != 213)
                return ::testing::AssertionFailure() << "cycle " << i << " has no finishing cycle after it";
            if (auto same = SamePath(want.contour, actual[a].contour); !same)
                return ::testing::AssertionFailure() << "cycle " << i << " finishing: " << same.message();
            continue;
        }
        if (IsGroovingCycle(want.operationType)) {
            // G75 (212) plunges across the axis, G74 (211) along it, from
            // where the tool stands to the end word, shifting each time by
            // at most the shift word: as many plunges as the passes had.
            const bool radial = want.operationType == ncgen::kOpRadialGroove;
            const int code = radial ? 212 : 211;
            const double bottom = got.Value(radial ? kGrooveFinalX : kGrooveFinalZ);
            const double end = got.Value(radial ? kGrooveFinalZ : kGrooveFinalX);
            const double start = radial ? got.startZ : got.startX;
            const double shift = got.Value(kGrooveShift);
            if (got.code != code) why << " code " << got.code << " for " << code;
            if (!Near(bottom, want.bottom)) why << " bottom " << bottom << " for " << want.bottom;
            // From one outermost plunge to the other, whichever it starts at.
            const bool spans = (Near(start, want.lowestPlungeAt) && Near(end, want.highestPlungeAt)) ||
                               (Near(start, want.highestPlungeAt) && Near(end, want.lowestPlungeAt));
            if (!spans)
                why << " from " << start << " to " << end << " for the plunges from " << want.lowestPlungeAt << " to "
                    << want.highestPlungeAt;
            // The shift along X is a radius; no stock stands between plunges.
            if (!(shift > 0.0) || (want.bladeWidth != kUndefined && shift > want.bladeWidth + kTolerance))
                why << " shift " << shift << " for a blade " << want.bladeWidth << " wide";
            if (!(got.Value(kGrooveDepthOfCut) > 0.0)) why << " no depth of cut";
        } else if (want.operationType == ncgen::kOpThreading) {
            if (!Near(got.Value(kThreadFinalX), want.diameter)) why << "root X " << got.Value(kThreadFinalX) << " for " << want.diameter;
            if (!Near(got.Value(kThreadFinalZ), want.z)) why << " end Z " << got.Value(kThreadFinalZ) << " for " << want.z;
            if (!Near(got.Value(kThreadPitch), want.pitch)) why << " lead " << got.Value(kThreadPitch) << " for " << want.pitch;
        } else {
            const double z = got.Value(kFinalDepth) != kUndefined ? got.Value(kFinalDepth) : got.Value(kGrooveFinalZ);
            if (!Near(z, want.z)) why << "bottom Z " << z << " for " << want.z;
        }
        if (!why.str().empty()) return ::testing::AssertionFailure() << "cycle " << i << " (code " << got.code << "): " << why.str();
    }
    if (a != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " cycles expected, the program has more: code " << actual[a].code;
    return ::testing::AssertionSuccess();
}

// ---- the control's roughing passes -------------------------------------------------------

using Point = rxyzcoord_record;  // x along the axis, y the radius

// The points a path passes through from start: ends of lines, arcs in
// chords that stray from them by no more than a hundredth of the tolerance.
std::vector<Point> PathPoints(const Point& start, const std::vector<Motion>& path) {
    std::vector<Point> points{start};
    Point at = start;
    for (const Motion& m : path) {
        if (m.kind == Motion::Arc) {
            const double pi = 3.14159265358979323846;
            const double radius = std::hypot(at.x - m.cz, at.y - m.cr);
            const double a0 = std::atan2(at.y - m.cr, at.x - m.cz);
            double a1 = std::atan2(m.r - m.cr, m.z - m.cz);
            if (m.direction == 2 && a1 < a0) a1 += 2 * pi;
            if (m.direction == 1 && a1 > a0) a1 -= 2 * pi;
            const double step = 2.0 * std::acos(std::max(0.0, 1.0 - 0.01 * kTolerance / std::max(radius, 1e-9)));
            const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / std::max(step, 1e-6))));
            for (int i = 1; i < steps; ++i) {
                const double a = a0 + (a1 - a0) * i / steps;
                points.push_back({m.cz + radius * std::cos(a), m.cr + radius * std::sin(a), 0.0});
            }
        }
        at = {m.z, m.r, 0.0};
        points.push_back(at);
    }
    return points;
}

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    const double t = length > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The control's roughing cycle, as our NC program mode runs it from the
// interpreted program, clears the stock down to its contour moved by the
// operation's allowances (on the diameter, less than 0 in a bore, and along
// the axis) and no further: none of its passes enters the part or its
// allowance, and its last pass runs along the allowance, so the stock it
// leaves is the allowance the job's roughing leaves.
::testing::AssertionResult PassesLeaveTheAllowance(const CycleExpectation& want, const InterpretedCycle& got,
                                                   const CMachiningData& op) {
    // The program's contour is the nose's path, unless the control
    // compensates the nose: then the passes run on the compensated path.
    const std::vector<Motion>& contour = want.nosePath.empty() ? got.contour : want.nosePath;
    if (contour.size() < 2) return ::testing::AssertionFailure() << "no contour";
    const double dz = want.allowanceZ, dr = want.allowanceX / 2.0;
    // The contour from where its first block (across from the start) ends.
    const Motion& lead = contour.front();
    std::vector<Point> profile =
        PathPoints({lead.z, lead.r, 0.0}, std::vector<Motion>(contour.begin() + 1, contour.end()));
    for (Point& p : profile) p = {p.x + dz, p.y + dr, 0.0};
    // Closed on the part's side: towards the axis (a bore: away from it)
    // when turning, towards the chuck when facing.
    const bool facing = want.operationType == ncgen::kOpContourFace;
    std::vector<Point> region = profile;
    if (facing) {
        region.push_back({-1000.0, profile.back().y, 0.0});
        region.push_back({-1000.0, profile.front().y, 0.0});
    } else {
        const double side = want.internal ? 1000.0 : -1.0;
        region.push_back({profile.back().x, side, 0.0});
        region.push_back({profile.front().x, side, 0.0});
    }
    std::vector<turning_ops::Chord> chords;
    for (std::size_t i = 1; i < region.size(); ++i) chords.emplace_back(region[i - 1], region[i]);

    // A front turret's passes lie below the axis: the program's part is the same.
    CLPath path;
    path.AddRecords(op, false);
    if (std::any_of(path.motions.begin(), path.motions.end(), [](const Motion& m) { return m.r < -1e-9; })) {
        path = CLPath();
        path.AddRecords(op, true);
    }
    if (path.motions.empty()) return ::testing::AssertionFailure() << "no passes";
    const Point start{path.motions.front().z, path.motions.front().r, 0.0};
    std::vector<Point> passes = PathPoints(start, std::vector<Motion>(path.motions.begin() + 1, path.motions.end()));
    for (std::size_t i = 0; i < passes.size(); ++i) {
        // Along each straight piece too, not only at its ends.
        const Point& p = passes[i];
        const Point mid = i == 0 ? p : Point{(p.x + passes[i - 1].x) / 2.0, (p.y + passes[i - 1].y) / 2.0, 0.0};
        for (const Point& q : {p, mid})
            if (const double depth = turning_ops::DepthInside(chords, q); depth > kTolerance)
                return ::testing::AssertionFailure()
                       << "a pass runs " << depth << " into the allowance at Z" << q.x << " X" << 2.0 * q.y;
    }
    // The contour's first point lies across from the cycle's start, which
    // the allowance moves beyond the cycle's reach.
    for (std::size_t k = 1; k < profile.size(); ++k) {
        const Point& p = profile[k];
        double nearest = 1e300;
        for (std::size_t i = 1; i < passes.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(p, passes[i - 1], passes[i]));
        if (nearest > kTolerance)
            return ::testing::AssertionFailure()
                   << "the passes leave more than the allowance at Z" << p.x << " X" << 2.0 * p.y << " (" << nearest
                   << " from it)";
    }
    return ::testing::AssertionSuccess();
}

// The finishing cycle of a cycle the control compensates, as our NC program
// mode runs it: its feeds follow the nose's path of the operation's own
// finishing pass, and leave none of it out.
::testing::AssertionResult FinishingRunsOnTheNosePath(const CycleExpectation& want, const CMachiningData& op) {
    CLPath path;
    path.AddRecords(op, false);
    if (std::any_of(path.motions.begin(), path.motions.end(), [](const Motion& m) { return m.r < -1e-9; })) {
        path = CLPath();
        path.AddRecords(op, true);
    }
    // The feeds, each from where the motion before it ended.
    std::vector<std::pair<Point, Point>> feeds;
    std::vector<Point> fed;
    Point at{0.0, 0.0, 0.0};
    for (const Motion& m : path.motions) {
        if (m.kind != Motion::Rapid) {
            const std::vector<Point> points = PathPoints(at, {m});
            for (std::size_t k = 1; k < points.size(); ++k) feeds.emplace_back(points[k - 1], points[k]);
            fed.insert(fed.end(), points.begin(), points.end());
        }
        at = {m.z, m.r, 0.0};
    }
    if (feeds.empty()) return ::testing::AssertionFailure() << "no feeds";
    const Motion& lead = want.nosePath.front();
    const std::vector<Point> nose = PathPoints(
        {lead.z, lead.r, 0.0}, std::vector<Motion>(want.nosePath.begin() + 1, want.nosePath.end()));
    const auto nearest = [](const Point& p, const std::vector<Point>& line) {
        double best = 1e300;
        for (std::size_t k = 1; k < line.size(); ++k) best = std::min(best, DistanceToSegment(p, line[k - 1], line[k]));
        return best;
    };
    for (const Point& p : nose) {
        double best = 1e300;
        for (const auto& [a, b] : feeds) best = std::min(best, DistanceToSegment(p, a, b));
        if (best > kTolerance)
            return ::testing::AssertionFailure()
                   << "the nose's path at Z" << p.x << " X" << 2.0 * p.y << " is " << best << " from the feeds";
    }
    for (const Point& p : fed)
        if (const double off = nearest(p, nose); off > kTolerance)
            return ::testing::AssertionFailure()
                   << "a feed at Z" << p.x << " X" << 2.0 * p.y << " runs " << off << " off the nose's path";
    return ::testing::AssertionSuccess();
}

// Every roughing cycle of the program, read back into the NC program mode's
// operations with the job's tools, leaves the allowance its operation leaves.
::testing::AssertionResult RoughingPassesLeaveTheAllowance(const referencejobs::ReferenceJob& job,
                                                           const fs::path& program, const fs::path& folder,
                                                           const Expected& expected, const Interpreted& interpreted) {
    std::vector<const CycleExpectation*> wanted;
    for (const CycleExpectation& c : expected.cycles)
        if (IsRoughingCycle(c.operationType)) wanted.push_back(&c);
    if (wanted.empty()) return ::testing::AssertionSuccess();
    std::vector<const InterpretedCycle*> got;
    for (const InterpretedCycle& c : interpreted.cycles)
        if (c.code == 207 || c.code == 208) got.push_back(&c);
    if (got.size() != wanted.size())
        return ::testing::AssertionFailure() << got.size() << " roughing cycles for " << wanted.size();
    fs::create_directories(folder);
    if (Interpret(program, folder) != TAVOFANUC_OK) return ::testing::AssertionFailure() << "not interpreted";
    std::vector<unsigned char> bytes;
    if (!simrec::ReadRecordFile((folder / "NCProgram.sim").string(), bytes))
        return ::testing::AssertionFailure() << "no records";
    ncmodetest::Document read;
    for (const auto& tool : job.list.GetTools()) read.Assign(tool->nToolNumber, tool->Clone());
    if (read.Read(bytes) != 1) return ::testing::AssertionFailure() << "the NC program mode cannot read it";
    std::vector<const CMachiningData*> roughing;
    for (const auto& item : read.operations.GetSequence()) {
        const auto* op = dynamic_cast<const CMachContourZeza*>(item.get());
        if (op != nullptr && IsRoughingCycle(op->GetOperationType())) roughing.push_back(op);
    }
    if (roughing.size() != wanted.size())
        return ::testing::AssertionFailure() << roughing.size() << " roughing operations read for " << wanted.size();
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (auto left = PassesLeaveTheAllowance(*wanted[i], *got[i], *roughing[i]); !left)
            return ::testing::AssertionFailure() << "roughing cycle " << i << ": " << left.message();
    // The finishing cycles the control compensates run on the nose's path.
    std::vector<const CMachiningData*> finishing;
    for (const auto& item : read.operations.GetSequence())
        if (const auto* op = dynamic_cast<const CNCMachAlongPart*>(item.get())) finishing.push_back(op);
    std::size_t next = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!wanted[i]->finishes) continue;
        if (next >= finishing.size()) return ::testing::AssertionFailure() << "no finishing cycle read for " << i;
        const CMachiningData& op = *finishing[next++];
        if (wanted[i]->nosePath.empty()) continue;
        if (auto on = FinishingRunsOnTheNosePath(*wanted[i], op); !on)
            return ::testing::AssertionFailure() << "finishing cycle " << i << ": " << on.message();
    }
    return ::testing::AssertionSuccess();
}

// The stock the program cuts, as the convention check judges the retracts:
// the job's blank.
tavotest::FanucLatheStock StockOf(referencejobs::ReferenceJob& job) {
    tavotest::FanucLatheStock stock;
    if (auto* blank = dynamic_cast<CContour*>(job.drawing.GetBlankContour())) {
        blank->UpdateExtents();
        stock.diameter = 2.0 * std::max(std::fabs(blank->GetCachedMaxCorner().y), std::fabs(blank->GetCachedMinCorner().y));
        stock.faceZ = blank->GetCachedMaxCorner().x;
    }
    return stock;
}

// ---- the loop ---------------------------------------------------------------------------

struct Loop {
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    ncgen::CPostProcessor post;
    std::unique_ptr<referencejobs::ReferenceJob> job;
    // The job with every nose offset by the program, where the control
    // compensates one.
    std::unique_ptr<referencejobs::ReferenceJob> byProgram;
    fs::path program;

    Expected Expect() { return ExpectedPath(*job, post, byProgram.get()); }

    Loop() { platform::SetMessageService(&messages); }
    ~Loop() { platform::SetMessageService(nullptr); }

    // edit, when given, changes the job before its toolpaths are made.
    ::testing::AssertionResult Run(const referencejobs::ReferenceJobRow& row,
                                   void (*edit)(referencejobs::ReferenceJob&) = nullptr) {
        if (!post.ReadPostFile((tavotest::BinDir() / "gpost" / "FanucLathe.gpt").string()))
            return ::testing::AssertionFailure() << "the shipped post-processor cannot be read";
        job = referencejobs::BuildReferenceJob(row);
        if (edit != nullptr) edit(*job);
        if (referencejobs::PrepareForNCOutput(*job) != 1)
            return ::testing::AssertionFailure() << "no toolpath: " << Messages();
        bool compensated = false;
        for (const auto& item : job->list.GetSequence())
            if (const auto* op = dynamic_cast<const CMachContourZeza*>(item.get()))
                compensated = compensated || op->m_nNoseRadiusCompensation != 2;
        if (compensated) {
            byProgram = referencejobs::BuildReferenceJob(row);
            if (edit != nullptr) edit(*byProgram);
            for (const auto& item : byProgram->list.GetSequence())
                if (auto* op = dynamic_cast<CMachContourZeza*>(item.get())) op->m_nNoseRadiusCompensation = 2;
            if (referencejobs::PrepareForNCOutput(*byProgram) != 1)
                return ::testing::AssertionFailure() << "no toolpath with the nose offset by the program: " << Messages();
        }
        const std::vector<int> missing = ncgen::FindMissingBlockKinds(post, job->list);
        if (!missing.empty()) return ::testing::AssertionFailure() << "missing block kind " << missing.front();
        program = dir / (std::string(row.name) + ".NC");
        ncgen::CNCProgramGenerator generator;
        ncgen::ProgramNumbering numbering;
        numbering.programNumber = "1234";
        numbering.firstBlock = 10;
        numbering.blockIncrement = 10;
        numbering.firstSubprogram = 1;
        numbering.subprogramIncrement = 1;
        numbering.programPath = program.string();
        generator.Attach(&post, &job->list, &job->setUp, nullptr);
        generator.SetWorkingFolder(dir.path().string());
        generator.SetNumbering(numbering);
        generator.ClearCancel();
        if (generator.Generate() != 1) return ::testing::AssertionFailure() << "generation failed: " << Messages();
        if (!messages.shown().empty()) return ::testing::AssertionFailure() << "asked: " << Messages();
        return ::testing::AssertionSuccess();
    }

    std::string Messages() const {
        std::string all;
        for (const auto& m : messages.shown()) all += m.text + " | ";
        return all;
    }
};

// What our own checker reads of the loop's program, in a folder of its own.
Interpreted CheckedInterpretation(const Loop& loop) {
    const fs::path checked = loop.dir / "checker";
    fs::create_directories(checked);
    EXPECT_EQ(Interpret(loop.program, checked), TAVOFANUC_OK);
    return ReadInterpretation(checked);
}

// The table's row of that name, or the table's end.
std::vector<referencejobs::ReferenceJobRow>::const_iterator ReferenceRow(const std::string& name) {
    const auto& table = referencejobs::ReferenceJobTable();
    return std::find_if(table.begin(), table.end(), [&name](const auto& r) { return r.name == name; });
}

}  // namespace detail_ClosedLoop_test

using namespace detail_ClosedLoop_test;

// One test per reference job, named after it.
class ClosedLoop : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ClosedLoop, TheProgramPassesTheCheckerAndFollowsTheToolpaths) {
    const referencejobs::ReferenceJobRow& row = referencejobs::ReferenceJobTable()[GetParam()];
    Loop loop;
    ASSERT_TRUE(loop.Run(row));
    const std::string text = tavotest::ReadText(loop.program);
    EXPECT_TRUE(tavotest::MatchesGoldenFile(text, fs::path("ncgen/closedloop") / (std::string(row.name) + ".NC")));
    EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
    const Expected expected = loop.Expect();
    EXPECT_TRUE(SamePath(expected.motions, interpreted.motions)) << text;
    EXPECT_TRUE(SameCycles(expected.cycles, interpreted.cycles)) << text;
    EXPECT_TRUE(RoughingPassesLeaveTheAllowance(*loop.job, loop.program, loop.dir / "passes", expected, interpreted))
        << text;
}

INSTANTIATE_TEST_SUITE_P(ReferenceJobs, ClosedLoop,
                         ::testing::Range<std::size_t>(0, referencejobs::ReferenceJobTable().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(referencejobs::ReferenceJobTable()[info.param].name);
                         });

// The user's texts printed in comments (tool ids, operation names, comment
// records) may hold parentheses of their own: the program still passes the
// checker, and the texts stay readable in it.
TEST(ClosedLoopTexts, ParenthesesInUserTextsKeepTheProgramReadable) {
    Loop loop;
    ASSERT_TRUE(loop.Run(referencejobs::ReferenceJobTable().front(), [](referencejobs::ReferenceJob& job) {
        for (const auto& tool : job.list.GetTools()) tool->strToolId = "Turn (R0.8) x)(";
        for (const auto& item : job.list.GetSequence())
            if (auto* op = dynamic_cast<CMachiningData*>(item.get())) op->SetName("Shaft (OD");
        auto comment = std::make_unique<CSMComments>();
        comment->SetComment("CHECK) X30");
        referencejobs::JobTarget{job.drawing, job.setUp, job.list}.AddMotion(std::move(comment));
    }));
    const std::string text = tavotest::ReadText(loop.program);
    for (const char* shown : {"(TURN [R0.8] X][)", "(SHAFT [OD)", "(CHECK] X30)"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
    EXPECT_TRUE(SamePath(ExpectedPath(*loop.job, loop.post).motions, interpreted.motions)) << text;
}

// A face on a blank whose ring from Ø20 out stands 2 mm prouder than the
// core: the approach goes round the ring and feeds in to the area. That feed
// is written after the operation's tool change, with the spindle running and
// the operation's roughing feed in force; the program passes the checker.
TEST(ClosedLoopTexts, TheFeedRoundAProudRingRunsAtTheOperationsFeed) {
    Loop loop;
    const auto face = ReferenceRow("face");
    ASSERT_NE(face, referencejobs::ReferenceJobTable().end());
    ASSERT_TRUE(loop.Run(*face, [](referencejobs::ReferenceJob& job) {
        auto* blank = dynamic_cast<CContour*>(job.drawing.FindById(5));
        ASSERT_NE(blank, nullptr);
        blank->RemoveAllMembers();
        const rxyzcoord_record points[] = {{1, 0, 0}, {1, 10, 0}, {3, 10, 0}, {3, 25, 0}, {-100, 25, 0}, {-100, 0, 0}};
        for (std::size_t i = 1; i < std::size(points); ++i) blank->AppendLineFromPoints(points[i - 1], points[i]);
        for (const auto& item : job.list.GetSequence())
            if (auto* contour = dynamic_cast<CMachContourZeza*>(item.get())) {
                contour->m_EndPoint = {0, 8, 0};
                contour->m_nEndJoin = 0;
            }
        // An insert of its full size, which meets the ring on the way in.
        for (const auto& tool : job.list.GetTools())
            if (auto* turning = dynamic_cast<CToolExtZeza*>(tool.get())) {
                turning->dCuttingLength = 12.9;
                turning->dHolderWidth = 25.0;
                turning->dHolderLength = 150.0;
            }
    }));
    const std::string text = tavotest::ReadText(loop.program);
    // The first feed: the spindle started before it and the roughing feed in force.
    std::istringstream lines(text);
    std::string line, feed;
    bool spindle = false;
    const std::regex feedWord("F([0-9.]+)"), spindleStart("M0[34]");
    while (std::getline(lines, line) && line.find("G01") == std::string::npos) {
        std::smatch m;
        if (std::regex_search(line, m, feedWord)) feed = m[1];
        spindle = spindle || std::regex_search(line, spindleStart);
    }
    ASSERT_NE(line.find("G01"), std::string::npos) << text;
    std::smatch m;
    if (std::regex_search(line, m, feedWord)) feed = m[1];
    EXPECT_TRUE(spindle) << line << "\n" << text;
    EXPECT_EQ(feed, "0.3") << line << "\n" << text;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
    EXPECT_TRUE(SamePath(ExpectedPath(*loop.job, loop.post).motions, interpreted.motions)) << text;
}

// Threads with "Do not output as cycle" ticked: the post writes every pass
// as G32 moves, which the checker reads as a thread of the same lead; the
// program follows the toolpath and the machinist's conventions.
TEST(ClosedLoopTexts, ThreadPassesWrittenWithoutTheCyclePassTheChecker) {
    for (const char* name : {"external_thread", "internal_thread"}) {
        SCOPED_TRACE(name);
        Loop loop;
        const auto row = ReferenceRow(name);
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        ASSERT_TRUE(loop.Run(*row, [](referencejobs::ReferenceJob& job) {
            for (const auto& item : job.list.GetSequence())
                if (auto* thread = dynamic_cast<CMachThread*>(item.get())) thread->m_nWordF = 1;
        }));
        const std::string text = tavotest::ReadText(loop.program);
        EXPECT_EQ(text.find("G76"), std::string::npos) << text;
        EXPECT_NE(text.find("G32"), std::string::npos) << text;
        const Interpreted interpreted = CheckedInterpretation(loop);
        EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
        EXPECT_TRUE(SamePath(ExpectedPath(*loop.job, loop.post).motions, interpreted.motions)) << text;
        EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
    }
}

// The roughed shaft cut from a front turret: the roughing cycle's contour,
// made aside from the finishing pass a later operation takes, lies mirrored
// below the axis as the toolpath does; the program is the same part.
TEST(ClosedLoopTexts, RoughingAloneFromAFrontTurretIsTheSamePart) {
    Loop loop;
    const auto row = ReferenceRow("roughed_shaft");
    ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
    ASSERT_TRUE(loop.Run(*row, [](referencejobs::ReferenceJob& job) {
        for (const auto& tool : job.list.GetTools()) {
            tool->nTurretPosition = 0;
            tool->dToolChangeX = -200.0;
        }
    }));
    const std::string text = tavotest::ReadText(loop.program);
    EXPECT_NE(text.find("G71 P90 Q250 U0.3 W0.1"), std::string::npos) << text;
    EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
    const Expected expected = ExpectedPath(*loop.job, loop.post);
    EXPECT_TRUE(SamePath(expected.motions, interpreted.motions)) << text;
    EXPECT_TRUE(SameCycles(expected.cycles, interpreted.cycles)) << text;
    EXPECT_TRUE(RoughingPassesLeaveTheAllowance(*loop.job, loop.program, loop.dir / "passes", expected, interpreted))
        << text;
}

// A step chosen by hand over a profile with a recess (a groove drawn into
// the shaft, its undercuts kept): the control's roughing cycle follows only
// a profile whose diameter and Z each run one way, so the passes are
// written, as they are over a pocket.
TEST(ClosedLoopTexts, AStepOverARecessKeepsItsPasses) {
    Loop loop;
    const auto row = ReferenceRow("roughing_cycle_shaft");
    ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
    ASSERT_TRUE(loop.Run(*row, [](referencejobs::ReferenceJob& job) {
        auto* part = dynamic_cast<CContour*>(job.drawing.FindById(7));
        ASSERT_NE(part, nullptr);
        part->RemoveAllMembers();
        const rxyzcoord_record points[] = {{0, 0, 0},   {0, 9, 0},   {-1, 10, 0},  {-15, 10, 0}, {-15, 16, 0},
                                           {-22, 16, 0}, {-22, 13, 0}, {-26, 13, 0}, {-26, 16, 0}, {-32, 16, 0},
                                           {-36, 20, 0}, {-50, 20, 0}, {-50, 0, 0}};
        for (std::size_t i = 1; i < std::size(points); ++i) part->AppendLineFromPoints(points[i - 1], points[i]);
        for (const auto& item : job.list.GetSequence())
            if (auto* op = dynamic_cast<CMachContourZeza*>(item.get())) {
                op->m_nAreaShape = 0;
                op->m_nOmitUndercuts = 0;
            }
    })) << loop.Messages();
    const std::string text = tavotest::ReadText(loop.program);
    EXPECT_EQ(text.find("G71"), std::string::npos) << text;
    EXPECT_EQ(text.find("G70"), std::string::npos) << text;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
    EXPECT_TRUE(SamePath(ExpectedPath(*loop.job, loop.post).motions, interpreted.motions)) << text;
    EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
}

// Roughing with "Do not output as cycle" ticked: the passes are written
// move by move (no G71, G72 or G70), alone or before the finishing pass,
// and the program follows the toolpath.
TEST(ClosedLoopTexts, RoughingWrittenWithoutTheCycleFollowsTheToolpath) {
    for (const char* name : {"roughed_shaft", "roughed_bore", "roughed_face", "cast_face"}) {
        SCOPED_TRACE(name);
        Loop loop;
        const auto row = ReferenceRow(name);
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        ASSERT_TRUE(loop.Run(*row, [](referencejobs::ReferenceJob& job) {
            for (const auto& item : job.list.GetSequence())
                if (auto* op = dynamic_cast<CMachiningData*>(item.get())) op->m_nWordF = 1;
        }));
        const std::string text = tavotest::ReadText(loop.program);
        for (const char* code : {"G71", "G72", "G70"}) EXPECT_EQ(text.find(code), std::string::npos) << text;
        const Interpreted interpreted = CheckedInterpretation(loop);
        EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
        EXPECT_TRUE(interpreted.cycles.empty()) << text;
        EXPECT_TRUE(SamePath(ExpectedPath(*loop.job, loop.post).motions, interpreted.motions)) << text;
        EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
    }
}

// Where the control is to compensate the nose (G41 or G42), an operation
// that roughs and finishes is written as the control's cycles over the
// part's own profile: the compensation goes on with the move to the cycle's
// start, stays on through G71 and G70 and goes off (G40) at the cycle's
// start after them, before the tool leaves. Roughing alone offsets the nose
// itself whatever the choice: its program is the one without compensation.
TEST(ClosedLoopTexts, ANoseTheControlCompensatesRunsTheCyclesOnThePartsProfile) {
    {
        Loop loop;
        const auto row = ReferenceRow("roughed_bore");
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        ASSERT_TRUE(loop.Run(*row, [](referencejobs::ReferenceJob& job) {
            for (const auto& item : job.list.GetSequence())
                if (auto* op = dynamic_cast<CMachContourZeza*>(item.get())) op->m_nNoseRadiusCompensation = 0;
        }));
        const std::string text = tavotest::ReadText(loop.program);
        EXPECT_TRUE(tavotest::MatchesGoldenFile(text, fs::path("ncgen/closedloop/roughed_bore.NC")));
    }
    const struct {
        const char* job;
        const char* on;
    } cases[] = {{"compensated_shaft", "G42 G00 X52. Z3."}, {"compensated_bore", "G41 G00 X10. Z3."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        Loop loop;
        const auto row = ReferenceRow(c.job);
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        ASSERT_TRUE(loop.Run(*row));
        const std::string text = tavotest::ReadText(loop.program);
        const std::size_t on = text.find(c.on), rough = text.find(" G71 "), finish = text.find(" G70 ");
        const std::size_t off = text.find(" G40 ", finish == std::string::npos ? 0 : finish);
        ASSERT_NE(on, std::string::npos) << text;
        EXPECT_LT(on, rough) << text;
        EXPECT_LT(rough, finish) << text;
        ASSERT_NE(off, std::string::npos) << text;
        EXPECT_LT(off, text.find(" M05", finish)) << text;
        // Once on and once off in the operation.
        EXPECT_EQ(text.find(" G41", on + 1), std::string::npos) << text;
        EXPECT_EQ(text.find(" G42", on + 1), std::string::npos) << text;
    }
}

// The compensated shaft cut from a front turret is the same program, G42
// and all; cut with a K holder, whose reference point is the corner above
// the nose, the program mode's compensated passes follow that corner as
// the job's do (the hand's corner below ran them twice the nose radius
// into the part), and the cycle starts twice the nose radius higher, where
// that corner stands with the nose where the other holders' stands; a face
// roughed and finished with the compensation on the side
// that leaves the part (G41, towards the axis) is written as G72 and G70
// around it. Both read back onto their toolpaths, the passes on the
// compensated path.
TEST(ClosedLoopTexts, CompensatedCyclesFromAFrontTurretAndInFacingFollowTheToolpaths) {
    const struct {
        const char* job;
        void (*edit)(referencejobs::ReferenceJob&);
        const char* golden;  // the program it is the same as; none when null
        const char* on;
    } cases[] = {
        {"compensated_shaft",
         [](referencejobs::ReferenceJob& job) {
             for (const auto& tool : job.list.GetTools()) {
                 tool->nTurretPosition = 0;
                 tool->dToolChangeX = -200.0;
             }
         },
         "compensated_shaft.NC", "G42 G00 X52. Z3."},
        {"compensated_shaft",
         [](referencejobs::ReferenceJob& job) {
             for (const auto& tool : job.list.GetTools())
                 if (auto* external = dynamic_cast<CToolExtZeza*>(tool.get())) external->strISOHolderStyle = "K";
         },
         nullptr, "G42 G00 X55.2 Z3."},
        {"cast_face",
         [](referencejobs::ReferenceJob& job) {
             for (const auto& item : job.list.GetSequence())
                 if (auto* op = dynamic_cast<CMachContourZeza*>(item.get())) op->m_nNoseRadiusCompensation = 0;
         },
         nullptr, "G41 G00 X52. Z4."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        Loop loop;
        const auto row = ReferenceRow(c.job);
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        ASSERT_TRUE(loop.Run(*row, c.edit)) << loop.Messages();
        const std::string text = tavotest::ReadText(loop.program);
        if (c.golden != nullptr) {
            EXPECT_TRUE(tavotest::MatchesGoldenFile(text, fs::path("ncgen/closedloop") / c.golden));
        }
        EXPECT_NE(text.find(c.on), std::string::npos) << text;
        EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
        const Interpreted interpreted = CheckedInterpretation(loop);
        EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
        const Expected expected = loop.Expect();
        EXPECT_TRUE(SamePath(expected.motions, interpreted.motions)) << text;
        EXPECT_TRUE(SameCycles(expected.cycles, interpreted.cycles)) << text;
        EXPECT_TRUE(RoughingPassesLeaveTheAllowance(*loop.job, loop.program, loop.dir / "passes", expected, interpreted))
            << text;
    }
}

// The check of the roughing passes is no formality: a program whose cycle
// puts the allowance on the wrong side (W towards the chuck, U outwards in a
// bore, where the control moves the profile into the bore's wall) has
// passes that take the allowance, and it says so; so does a cycle the
// program leaves uncompensated where the operation wants the control's
// compensation, or compensates to the part's side.
TEST(ClosedLoopTexts, ARoughingCycleWithItsAllowanceTurnedRoundIsCaught) {
    const struct {
        const char* job;
        const char* written;
        const char* turned;
        const char* says;
    } cases[] = {{"roughed_shaft", " W0.1 ", " W-0.1 ", "into the allowance"},
                 {"roughed_face", " W0.15 ", " W-0.15 ", "into the allowance"},
                 // The allowance of a bore on the outside of its profile,
                 // where the bore's wall is.
                 {"roughed_bore", " U-0.4 ", " U0.4 ", "into the allowance"},
                 // Without the compensation the cycle runs the part's
                 // profile with the nose's reference point, which leaves
                 // stock on the chamfer and the taper.
                 {"compensated_shaft", "G42 ", "", "leave more than the allowance"},
                 // Compensated to the part's side, the control runs the nose
                 // through the part.
                 {"compensated_shaft", " G42 ", " G41 ", "into the allowance"},
                 {"compensated_bore", " G41 ", " G42 ", "into the allowance"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        Loop loop;
        const auto row = ReferenceRow(c.job);
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        ASSERT_TRUE(loop.Run(*row));
        std::string text = tavotest::ReadText(loop.program);
        const std::size_t at = text.find(c.written);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string(c.written).size(), c.turned);
        tavotest::WriteText(loop.program, text);
        const Interpreted interpreted = CheckedInterpretation(loop);
        const ::testing::AssertionResult left = RoughingPassesLeaveTheAllowance(
            *loop.job, loop.program, loop.dir / "passes", loop.Expect(), interpreted);
        EXPECT_FALSE(left) << text;
        EXPECT_NE(std::string(left.message()).find(c.says), std::string::npos) << left.message();
    }
}

// The convention check knows where a Fanuc lathe takes the nose
// compensation: G41/G42 with a linear move of their block, never in a
// cycle's profile, and G40 before the next tool.
TEST(FanucLatheConventionsCheck, TheNoseCompensationGoesOnWithALinearMoveAndOffBeforeTheNextTool) {
    const std::string start = "O1\nN10 G21 G40 G99\nN20 T0101 (A)\nN30 G97 S1000 M03\n";
    const std::string cycles = "N50 G71 U2. R0.5\nN60 G71 P70 Q80 U0.4 W0.1 F0.3\nN70 G01 X20. F0.1\n"
                               "N80 X52. Z-20.\nN90 G70 P70 Q80\n";
    const std::string leave = "N110 G00 X200. Z100.\nN120 T0202 (B)\n";
    const struct {
        std::string program;
        const char* fault;  // empty: none
    } cases[] = {
        {start + "N40 G42 G00 X52. Z3.\n" + cycles + "N100 G40 G00 X52. Z3.\n" + leave, ""},
        {start + "N40 G00 X52. Z3.\nN50 G42 G02 X40. Z-3. R5. F0.1\nN60 G40 G00 X52.\n" + leave,
         "G41/G42 not on a linear move"},
        {start + "N40 G00 X52. Z3.\nN45 G42\nN50 G01 X40. F0.1\nN60 G40 G00 X52.\n" + leave,
         "G41/G42 not on a linear move"},
        {start + "N40 G00 X52. Z3.\nN50 G71 U2. R0.5\nN60 G71 P70 Q80 U0.4 W0.1 F0.3\nN70 G42 G01 X20. F0.1\n"
                 "N80 X52. Z-20.\nN90 G70 P70 Q80\nN100 G40 G00 X52. Z3.\n" + leave,
         "switched in a cycle's profile"},
        {start + "N40 G42 G00 X52. Z3.\n" + cycles + leave, "no G40 before it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const ::testing::AssertionResult checked = tavotest::FollowsFanucLatheConventions(c.program, {16, 50.0, 0.0});
        if (*c.fault == '\0') {
            EXPECT_TRUE(checked);
        } else {
            EXPECT_FALSE(checked);
            EXPECT_NE(std::string(checked.message()).find(c.fault), std::string::npos) << checked.message();
        }
    }
}

// Grooves with "Do not output as cycle" ticked: the plunges are written
// move by move (no G75, no G74); the program follows the toolpath. Unticked
// (the table's jobs) the control's cycle stands for them.
TEST(ClosedLoopTexts, GroovesWrittenWithoutTheCycleFollowTheToolpath) {
    for (const char* name : {"radial_groove", "face_groove"}) {
        SCOPED_TRACE(name);
        Loop loop;
        const auto row = ReferenceRow(name);
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        ASSERT_TRUE(loop.Run(*row, [](referencejobs::ReferenceJob& job) {
            for (const auto& item : job.list.GetSequence())
                if (auto* op = dynamic_cast<CMachiningData*>(item.get())) op->m_nWordF = 1;
        }));
        const std::string text = tavotest::ReadText(loop.program);
        EXPECT_EQ(text.find("G75"), std::string::npos) << text;
        EXPECT_EQ(text.find("G74"), std::string::npos) << text;
        const Interpreted interpreted = CheckedInterpretation(loop);
        EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
        EXPECT_TRUE(interpreted.cycles.empty()) << text;
        EXPECT_TRUE(SamePath(ExpectedPath(*loop.job, loop.post).motions, interpreted.motions)) << text;
        EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
    }
}

// A first plunge at a feed of its own (the dialog's factor for the first
// plunge) is no word of the control's grooving cycle, whose one feed would
// run every plunge at it: the groove is written move by move, the first
// plunge at the factor times the roughing feed, the others at the roughing
// feed the dialog shows. With no factor the cycle stands for the plunges
// at the roughing feed.
TEST(ClosedLoopTexts, AFirstPlungeFeedOfItsOwnIsWrittenMoveByMove) {
    for (double factor : {0.5, 1.0}) {
        SCOPED_TRACE(factor);
        Loop loop;
        const auto row = ReferenceRow("relief_groove_and_parting");
        ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
        void (*firstPlunge)(referencejobs::ReferenceJob&) = [](referencejobs::ReferenceJob& job) {
            for (const auto& item : job.list.GetSequence())
                if (auto* op = dynamic_cast<CMachGroove*>(item.get())) op->dFirstPlungeFeedFactor = 0.5;
        };
        if (factor == 1.0) firstPlunge = [](referencejobs::ReferenceJob&) {};
        ASSERT_TRUE(loop.Run(*row, firstPlunge));
        const std::string text = tavotest::ReadText(loop.program);
        const std::size_t groove = text.find("(RELIEF)");
        ASSERT_NE(groove, std::string::npos) << text;
        const std::string cut = text.substr(groove, text.find("(PARTING)") - groove);
        if (factor == 1.0) {
            EXPECT_NE(cut.find("G75"), std::string::npos) << cut;
            EXPECT_NE(cut.find("F0.08"), std::string::npos) << cut;
        } else {
            EXPECT_EQ(cut.find("G75"), std::string::npos) << cut;
            const std::size_t first = cut.find("F0.04");
            ASSERT_NE(first, std::string::npos) << cut;
            EXPECT_NE(cut.find("F0.08", first), std::string::npos) << cut;
        }
        const Interpreted interpreted = CheckedInterpretation(loop);
        EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
        const Expected expected = loop.Expect();
        EXPECT_TRUE(SamePath(expected.motions, interpreted.motions)) << text;
        EXPECT_TRUE(SameCycles(expected.cycles, interpreted.cycles)) << text;
    }
}

// The T word names the tool's station and its offset: a tool whose offset
// number was never given cuts on the offset of its own number (T..00 would
// cancel the offset); a tool beyond the sixteen stations of the shipped
// machine is asked about, and a run without windows stops there.
TEST(ClosedLoopTexts, TheToolWordNamesAStationAndAnOffset) {
    {
        Loop loop;
        ASSERT_TRUE(loop.Run(referencejobs::ReferenceJobTable().front(), [](referencejobs::ReferenceJob& job) {
            for (const auto& tool : job.list.GetTools()) tool->nLengthOffset = 0;
        }));
        const std::string text = tavotest::ReadText(loop.program);
        EXPECT_NE(text.find("T0101 (EXTERNAL TURNING)"), std::string::npos) << text;
    }
    {
        Loop loop;
        EXPECT_FALSE(loop.Run(referencejobs::ReferenceJobTable().front(), [](referencejobs::ReferenceJob& job) {
            for (const auto& tool : job.list.GetTools()) tool->nToolNumber = 17;
            for (const auto& item : job.list.GetSequence()) item->AssignToolNumber(17);
        }));
        EXPECT_EQ(tavotest::ReadText(loop.program).find("T17"), std::string::npos);
    }
}

// Peck drilling with a dwell at the bottom: the control's G74 has no dwell,
// so the pecks are written move by move, with one G04 P500 at the hole's
// bottom (the pecks above it only break the chip); the program follows the
// toolpath and passes the checker.
TEST(ClosedLoopTexts, APeckDwellTheCycleCannotHoldIsWrittenWithThePasses) {
    Loop loop;
    const auto row = ReferenceRow("peck_drilling");
    ASSERT_NE(row, referencejobs::ReferenceJobTable().end());
    ASSERT_TRUE(loop.Run(*row, [](referencejobs::ReferenceJob& job) {
        for (const auto& item : job.list.GetSequence())
            if (auto* peck = dynamic_cast<CMachPeckDrill*>(item.get())) {
                peck->m_dDwellAtBottom = 0.5;
                peck->m_nDwellUnit = 0;
            }
    }));
    const std::string text = tavotest::ReadText(loop.program);
    EXPECT_EQ(text.find("G74"), std::string::npos) << text;
    EXPECT_NE(text.find("G04 P500"), std::string::npos) << text;
    EXPECT_EQ(text.find("G04", text.find("G04") + 1), std::string::npos) << "a dwell at a peck\n" << text;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
    EXPECT_TRUE(SamePath(ExpectedPath(*loop.job, loop.post).motions, interpreted.motions)) << text;
    EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
}

namespace detail_ClosedLoop_test {

// What a hole operation's cycle takes on the machine: its feed time (dwells
// in it) as the time study counts it, and its way out at rapid from the
// approach on: the retracts of the cycle and the final one.
struct HoleCycleTime {
    std::string name;
    double feedTime = 0.0;
    double rapidLength = 0.0;
    int rapids = 0;
};

void AddCycleRapids(CCLRecord& r, rxyzcoord_record& at, bool& approached, HoleCycleTime& cycle) {
    if (!IsMotion(r.GetType())) return;
    const rxyzcoord_record end = r.ComputeEndPoint(at);
    if (approached && r.GetType() == CL_RAPID) {
        cycle.rapidLength += std::hypot(end.x - at.x, end.y - at.y);
        ++cycle.rapids;
    }
    at = end;
}

// The cycle times of every hole operation of the list, in order, after the
// time study's walk over the whole list with the machine's rapid rate.
std::vector<HoleCycleTime> HoleCycleTimes(COperationList& list, const ncgen::CPostProcessor& post) {
    CMachineTimeData machine;
    machine.rapidRateMetric = post.m_post.F64(ncgen::gpt::kRapidRate1);
    machine.minimumSpindleSpeed = post.m_post.F64(ncgen::gpt::kMinSpindle);
    machine.maximumSpindleSpeed = post.m_post.F64(ncgen::gpt::kMaxSpindle);
    std::vector<HoleCycleTime> times;
    rxyzcoord_record start{100.0, 100.0, 0.0};
    double distance = 0.0;
    MotionState state;
    ComputeJobMachiningTime(list, start, distance, machine, state, [](CMachiningBase&) {});
    for (const auto& item : list.GetSequence()) {
        auto* hole = dynamic_cast<CMachHoleMachining*>(item.get());
        if (hole == nullptr) continue;
        HoleCycleTime cycle;
        cycle.name = hole->GetName();
        cycle.feedTime = hole->GetFeedTime();
        // The rapids from the tool change on: the approach before it is the
        // program's own motion.
        rxyzcoord_record at{0.0, 0.0, 0.0};
        bool approached = false;
        for (const auto& r : hole->GetMainList()) {
            if (r->GetType() == CL_TOOL_CHANGE) approached = true;
            if (r->GetType() != CL_SECONDARY_TOOLPATH_CALL) {
                AddCycleRapids(*r, at, approached, cycle);
                continue;
            }
            for (const auto& s : hole->GetSecondaryList()) AddCycleRapids(*s, at, approached, cycle);
        }
        times.push_back(cycle);
    }
    return times;
}

}  // namespace detail_ClosedLoop_test

// The time study counts a hole operation's time from its toolpath; the
// program written for it must take that time on the machine. Every cycle
// the post writes for the holes job (G83 drilling, G74 breaking the chip,
// G83 pecking out of the hole, G85 reaming, G84 tapping), read back through
// our interpreter into the NC program mode's operations, feeds as long
// (dwells included) and leaves the hole at rapid the same way as the time
// study says. A deep drilling that starts above the work face goes back
// there after every peck, where G83 would go back to its own start: its
// passes are written instead.
TEST(ClosedLoopTexts, EveryHoleCycleTakesTheTimeTheTimeStudyCounts) {
    Loop loop;
    ASSERT_TRUE(loop.Run(referencejobs::HolesAndSubprogramJob(), [](referencejobs::ReferenceJob& job) {
        for (const auto& item : job.list.GetSequence()) {
            auto* hole = dynamic_cast<CMachHoleMachining*>(item.get());
            if (hole == nullptr) continue;
            // The reamer feeds out at its feed, as G85 does (its page takes
            // no factor of 0); the deep drill starts at the work face, where
            // G83 pecks from.
            const HoleOwnFields own = hole->OwnFields();
            if (own.retractFeedRate != nullptr) *own.retractFeedRate = 1.0;
            if (dynamic_cast<CMachDeepDrill*>(hole) != nullptr) hole->m_dSafeApproach = 0.0;
        }
    }));
    const fs::path checked = loop.dir / "times";
    fs::create_directories(checked);
    ASSERT_EQ(Interpret(loop.program, checked), TAVOFANUC_OK);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(simrec::ReadRecordFile((checked / "NCProgram.sim").string(), bytes));
    ncmodetest::Document program;
    for (const auto& tool : loop.job->list.GetTools()) program.Assign(tool->nToolNumber, tool->Clone());
    ASSERT_EQ(program.Read(bytes), 1) << loop.Messages();

    std::vector<HoleCycleTime> studied;
    for (const HoleCycleTime& cycle : HoleCycleTimes(loop.job->list, loop.post)) {
        const auto* op = dynamic_cast<const CMachiningData*>(
            [&]() -> const CMachiningBase* {
                for (const auto& item : loop.job->list.GetSequence())
                    if (item->GetName() == cycle.name) return item.get();
                return nullptr;
            }());
        const CToolData* tool = op != nullptr ? loop.job->list.FindTool(op->GetToolNumber()) : nullptr;
        if (tool != nullptr && WrittenAsCycle(loop.post, *op, *tool)) studied.push_back(cycle);
    }
    const std::vector<HoleCycleTime> written = HoleCycleTimes(program.operations, loop.post);
    const std::string text = tavotest::ReadText(loop.program);
    EXPECT_NE(text.find(" Q10000"), std::string::npos) << "no G83 pecking out of the hole\n" << text;
    std::string names;
    for (const auto& c : studied) names += " [" + c.name + "]";
    names += " written:";
    for (const auto& c : written) names += " [" + c.name + "]";
    ASSERT_EQ(studied.size(), written.size()) << names << "\n" << text;
    ASSERT_GE(studied.size(), 5u) << names << "\n" << text;
    for (std::size_t i = 0; i < studied.size(); ++i) {
        SCOPED_TRACE(studied[i].name);
        // A hundredth of a second.
        EXPECT_NEAR(written[i].feedTime, studied[i].feedTime, 0.01 / 60.0) << text;
        EXPECT_EQ(written[i].rapids, studied[i].rapids) << text;
        EXPECT_NEAR(written[i].rapidLength, studied[i].rapidLength, kTolerance) << text;
    }
}

TEST(ClosedLoopTexts, ADeepDrillingAboveTheWorkFaceIsWrittenWithItsPasses) {
    Loop loop;
    ASSERT_TRUE(loop.Run(referencejobs::HolesAndSubprogramJob()));
    const std::string text = tavotest::ReadText(loop.program);
    EXPECT_EQ(text.find(" Q10000"), std::string::npos) << text;
    EXPECT_NE(text.find("G74 Z-33. Q8000"), std::string::npos) << "the peck drilling's pecks are the toolpath's\n"
                                                             << text;
}

// The step drill of the bar with a hole of every kind, whose operation
// leaves the cutting data of its second step empty: its blocks, from its
// tool change to the next one, start the spindle with a speed, feed above 0
// along the axis to the tip depth and write no block that moves nothing;
// our checker reads the whole program without an error.
TEST(ClosedLoopTexts, TheStepDrillStartsItsSpindleAndFeedsAlongTheAxis) {
    Loop loop;
    ASSERT_TRUE(loop.Run(referencejobs::HolesAndSubprogramJob()));
    const std::string text = tavotest::ReadText(loop.program);
    const std::size_t from = text.rfind('\n', text.find("(STEP DRILL 8/12)")) + 1;
    const std::size_t to = text.find(" T", text.find('\n', from));
    ASSERT_NE(to, std::string::npos) << text;
    const std::string blocks = text.substr(from, text.rfind('\n', to) + 1 - from);
    EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(blocks, StockOf(*loop.job))) << blocks;
    // 80 m/min on the last step's 12 mm, at the first step's feed, down the steps.
    EXPECT_NE(blocks.find("S2122 M03"), std::string::npos) << blocks;
    EXPECT_NE(blocks.find("G01 X0. Z-4. F0.12"), std::string::npos) << blocks;
    EXPECT_NE(blocks.find("X0. Z-12."), std::string::npos) << blocks;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
}

// The bar with a hole of every kind, as a machinist reads its program: a
// speed goes out with its G96/G97 and the spindle runs before every cut
// (also where an operation goes on with the tool before it), every feed
// has its F, no cycle drills to the work face, and the tool leaves the
// stock before every tool change; our checker reads the program without
// an error and along the toolpaths, every cycle's words included.
TEST(ClosedLoopTexts, TheHolesJobFollowsTheConventionsAndTheToolpaths) {
    Loop loop;
    ASSERT_TRUE(loop.Run(referencejobs::HolesAndSubprogramJob()));
    const std::string text = tavotest::ReadText(loop.program);
    EXPECT_TRUE(tavotest::FollowsFanucLatheConventions(text, StockOf(*loop.job))) << text;
    const Interpreted interpreted = CheckedInterpretation(loop);
    EXPECT_TRUE(interpreted.errors.empty()) << interpreted.errors.front() << "\n" << text;
    const Expected expected = ExpectedPath(*loop.job, loop.post);
    EXPECT_TRUE(SamePath(expected.motions, interpreted.motions)) << text;
    EXPECT_TRUE(SameCycles(expected.cycles, interpreted.cycles)) << text;
}


namespace detail_ClosedLoop_test {

// Every operation that goes on with the tool before it given a copy of
// that tool under a free number of the turret: each operation starts after
// a tool change, with the spindle stopped at the end of the tool before.
void EveryOperationItsOwnTool(referencejobs::ReferenceJob& job) {
    referencejobs::JobTarget target{job.drawing, job.setUp, job.list};
    int previous = 0;
    for (const auto& item : job.list.GetSequence()) {
        auto* op = dynamic_cast<CMachiningData*>(item.get());
        const CToolData* tool = op != nullptr ? job.list.FindTool(op->GetToolNumber()) : nullptr;
        if (tool == nullptr) continue;
        if (tool->nToolNumber == previous) {
            int number = 1;
            while (number <= 16 && job.list.FindTool(number) != nullptr) ++number;
            ASSERT_LE(number, 16) << "the turret is full";
            target.AddTool(tool->Clone(), number);
            op->AssignToolNumber(number);
        }
        previous = op->GetToolNumber();
    }
}

// The same, and every contour kind finishing alone.
void EveryOperationItsOwnToolAndFinishingAlone(referencejobs::ReferenceJob& job) {
    EveryOperationItsOwnTool(job);
    for (const auto& item : job.list.GetSequence())
        if (auto* contour = dynamic_cast<CMachContourZeza*>(item.get())) contour->m_nProcess = 1;
}

// The faults of the conventions' check that name the spindle.
std::string SpindleFaults(const std::string& program, const tavotest::FanucLatheStock& stock) {
    const ::testing::AssertionResult checked = tavotest::FollowsFanucLatheConventions(program, stock);
    std::istringstream lines(checked.message());
    std::string faults;
    for (std::string line; std::getline(lines, line);)
        if (line.find("spindle") != std::string::npos) faults += line + "\n";
    return faults;
}

}  // namespace detail_ClosedLoop_test

// Every kind of operation, each after a tool change (the spindle stopped at
// the end of the tool before): its spindle turns at its speed before its
// first cut, whatever record of its toolpath gives the speed (a finishing
// pass leads in at feed before its own speed's record).
TEST(ClosedLoopTexts, EveryOperationAfterAToolChangeCutsWithItsSpindleTurning) {
    std::vector<referencejobs::ReferenceJobRow> rows = referencejobs::ReferenceJobTable();
    rows.push_back(referencejobs::TurnedShaftJob());
    rows.push_back(referencejobs::HolesAndSubprogramJob());
    for (auto edit : {EveryOperationItsOwnTool, EveryOperationItsOwnToolAndFinishingAlone}) {
        for (const referencejobs::ReferenceJobRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (edit == EveryOperationItsOwnTool ? "" : ", finishing alone"));
            Loop loop;
            ASSERT_TRUE(loop.Run(row, edit));
            const std::string text = tavotest::ReadText(loop.program);
            EXPECT_EQ(SpindleFaults(text, StockOf(*loop.job)), "") << text;
        }
    }
}
