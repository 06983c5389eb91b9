/*
 * Sweeps external grooving over a grid of groove shapes, bar radii, blades, processes and pick
 * orders, and checks each generated toolpath against the geometry it was built from. Each
 * combination builds its own part, blank, tool and operation, generates the toolpath, then either
 * records a refusal or passes the motions to the oracle. The results are printed and tallied
 * rather than asserted, so the output has to be read. The environment variables SHOWREFUSED,
 * SHOWOK and TRACE widen that output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TurningChainFixture.h"
#include "TurningMotionTrace.h"
#include <cstdlib>
#include "geometry/math/MathCore.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/ContourTurningFixture.h"
#include "machining/turning/ToolpathOracle.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"

namespace {
using namespace turning_test;

// Only width, nose radius and turret position vary; the rest is fixed for the whole sweep. The
// caller owns the tool and must keep it alive while the generation context and the oracle setting
// hold its raw pointer.
std::unique_ptr<CToolExtGroove> Tool(double width, double nose, int turret)
{
    auto tool = std::make_unique<CToolExtGroove>();
    tool->nToolNumber = 6;
    tool->dToolTipWidth = width;
    tool->dToolNoseRadius = nose;
    tool->dEffectiveCutLength = 10.0;
    tool->dShankWidth = 20.0;
    tool->dShankLength = 100.0;
    tool->iToolHand = 0;
    tool->nTurretPosition = turret;
    return tool;
}

TEST(ScratchGrooveSweep, ExternalGrooves)
{
    SetGeometryTolerance(0.001);
    std::map<std::string, int> kinds;
    int runs = 0, refused = 0, flagged = 0;
    for (double w : {3.0, 5.0, 8.0, 12.0})
    for (double d : {1.0, 3.0, 6.0})
    for (double ch : {0.0, 0.5})
    for (double wallAngle : {0.0, 10.0})
    for (double barR : {20.5, 25.0})
    for (double toolW : {2.0, 3.0})
    for (double nose : {0.0, 0.2})
    for (int process : {0, 5})
    for (int reversed : {0, 1})
    for (int turret : {1}) {
        if (toolW > w) continue;
        const double top = 20.0, bottom = 20.0 - d;
        const double z0 = -10.0, z1 = -10.0 - w;
        // How far each wall leans in by the bottom. At d 6 and 10 degrees it is about 1.058, so a
        // groove 5 wide is about 2.884 wide at the bottom: the 2.0 blade is run and the 3.0 blade
        // skipped.
        const double slant = d * std::tan(wallAngle * M_PI / 180.0);
        // The groove is w wide at the top, narrower at the bottom by the walls' slant.
        if (w - 2 * slant < toolW) continue;
        // Points carry Z in x and the radius in y. The contour runs from the face towards negative
        // Z.
        Points part{{0, 0, 0}, {0, top, 0}};
        if (ch > 0) { part.push_back({z0 + ch, top, 0}); part.push_back({z0, top - ch, 0}); }
        else part.push_back({z0, top, 0});
        part.push_back({z0 - slant, bottom, 0});
        part.push_back({z1 + slant, bottom, 0});
        if (ch > 0) { part.push_back({z1, top - ch, 0}); part.push_back({z1 - ch, top, 0}); }
        else part.push_back({z1, top, 0});
        part.push_back({-60, top, 0});
        part.push_back({-60, 0, 0});
        const Points blank{{2, 0, 0}, {2, barR, 0}, {-80, barR, 0}, {-80, 0, 0}};
        CEntityList drawing;
        AppendBlankAndPart(drawing, blank, part);
        CWorkSetUp setUp = MakeSetUp();
        auto tool = Tool(toolW, nose, turret);
        CMachGroove op;
        op.SetName("External groove");
        op.m_nPickedObjectId = 7;
        op.nGrooveType = CMachGroove::EXTERNAL;
        // The picks are the groove's outer corners on the top diameter, beyond the chamfers if
        // there are any: w 3 with ch 0.5 gives Z-9.5 and Z-13.5.
        rxyzcoord_record a{z0 + (ch > 0 ? ch : 0), top, 0}, b{z1 - (ch > 0 ? ch : 0), top, 0};
        op.ptFirstPick = reversed ? b : a;
        op.ptSecondPick = reversed ? a : b;
        op.dSafeApproach = 1.0;
        op.dRoughFeed = 0.08;
        op.dFinishFeed = 0.05;
        op.dRoughCuttingSpeed = 100.0;
        op.dFinishCuttingSpeed = 120.0;
        op.dWidthOfCut = 0.8 * toolW;
        op.dDepthOfCut = 1.0;
        op.dRetractDistance = 0.5;
        op.dFinishAllowance = process == 5 ? 0.2 : 0.0;
        op.nProcess = process;
        char name[256];
        // The name is also the key TRACE is compared with, so it must stay unique. A second turret
        // value, or widths differing only in decimals, would need more in the format.
        std::snprintf(name, sizeof name, "w%.0f d%.0f ch%.1f wall%.0f bar%.1f tool%.0f nose%.1f proc%d rev%d", w, d,
                      ch, wallAngle, barR, toolW, nose, process, reversed);
        // Made anew for each combination, before generation, so the texts read below belong to
        // this run alone.
        platform::ScopedRecordingMessages messages;
        GenerationContext context{tool.get(), &setUp, &drawing, 4, 0};
        op.SetValidationState(1);
        ++runs;
        const int result = op.GenerateToolpath(context);
        if (result != 1) {
            ++refused;
            std::string m = messages->texts().empty() ? "(no message)" : messages->texts()[0];
            if (m == "(no message)") std::printf("REFUSED SILENT %s\n", name);
            if (std::getenv("SHOWREFUSED")) std::printf("REFUSED %s: %s\n", name, m.c_str());
            // Cutting the text to 60 characters groups refusals that differ only further on.
            kinds["refused: " + m.substr(0, 60)]++;
            continue;
        }
        toolpath_oracle::Setting s;
        s.tool = tool.get();
        s.part = {part};
        s.blank = blank;
        // The oracle gets the same allowance as the operation: 0.2 for process 5, otherwise 0.
        s.roughAllowance = op.dFinishAllowance;
        s.start = setUp.GetCurrentToolPosition();
        // The groove's window: between its walls, below the part's top.
        s.window = {{{z0 - slant, bottom, 0}, {z0, top, 0}, {z1, top, 0}, {z1 + slant, bottom, 0}}};
        const auto report = toolpath_oracle::Check(op.GetMainList(), s);
        // An oracle error replaces the fault list, and so counts as flagged too.
        const std::string faults = report.error.empty() ? report.Faults(0.001) : "oracle: " + report.error;
        // Needs the full name, such as "w3 d1 ch0.0 wall0 bar20.5 tool2 nose0.0 proc0 rev0".
        // Refused runs never get here.
        if (const char* want = std::getenv("TRACE"); want && std::string(want) == name) {
            for (auto& m : Motions(op.GetMainList(), s.start))
                std::printf("  t%d Z%.3f R%.3f f%.2f\n", m.type, m.x, m.y, m.feed);
            for (auto& t : messages->texts()) std::printf("  msg %s\n", t.c_str());
        }
        if (std::getenv("SHOWOK") && faults.empty()) std::printf("OK %s\n", name);
        if (!faults.empty()) {
            ++flagged;
            std::string warn;
            for (auto& t : messages->texts()) warn += " [" + t.substr(0, 70) + "]";
            std::printf("FLAG %s: %s%s\n", name, faults.c_str(), warn.c_str());
            kinds[faults.substr(0, 30)]++;
        }
    }
    // Runs leaves out the skipped combinations. No run is both refused and flagged, so the tallies
    // below add up to the two together.
    std::printf("runs %d refused %d flagged %d\n", runs, refused, flagged);
    for (auto& k : kinds) std::printf("  %5d %s\n", k.second, k.first.c_str());
}
}  // namespace
