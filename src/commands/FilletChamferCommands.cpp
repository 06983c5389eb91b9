/*
 * Runs the two-pick dialogue that puts a fillet arc or a chamfer at the corner of two objects, and
 * reads the numbers typed for their options. Each step handler stores the point in the host, has
 * the shared pick find a line or arc there, checks the sizes and lets the drawing do the geometry.
 * The drawing's result code then decides whether to start again, ask for the second object or
 * refuse. The step counter lives in the host and rises between calls, so setting it to 0 makes the
 * next point arrive as step 1.
 */
#include "commands/FilletChamferCommands.h"

#include <cstdlib>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/EditCommands.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/ExpressionEvaluator.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

namespace detail_filletchamfer {

// Smallest radius or chamfer distance accepted. The tests use >=, so exactly 1e-05 passes, while
// zero and negative values are refused.
constexpr double kGeometryTolerance = 1e-05;
constexpr unsigned kHelpRadius = 200609;
constexpr unsigned kHelpChamfer = 200608;

// A help of 0 means no help topic: the box then has only its OK button and gets -1 as the help id.
void Message(unsigned id, unsigned help = 0)
{
    platform::ShowMessageId(id, help ? platform::MB_OK | platform::MB_HELP : platform::MB_OK,
                            help ? static_cast<int>(help) : -1);
}

editcommands::PickRule CornerRule()
{
    editcommands::PickRule rule;
    rule.typeMask = 3;
    rule.noFullCircles = true;
    rule.nothingLeft = 40035;
    return rule;
}

// Serves success and refusal alike, so it leaves m_bObjectsSelected alone; a caller that has made
// something sets that flag itself.
void Restart(CCommandHost& host)
{
    host.m_pChosenEntity = nullptr;
    host.EntryBar().SetPrompt(50021);
    host.Step() = 0;
    if (CEntityList* d = host.Drawing())
        d->InvalidateDisplayList();
    host.Invalidate();
}

// The radius refused below the tolerance: the selection is dropped and the
// command starts again at the first object.
bool RadiusRefused(CCommandHost& host)
{
    if (host.m_dFilletRadius >= kGeometryTolerance)
        return false;
    Message(40571);
    if (CEntityList* d = host.Drawing())
        d->ClearSelection(0);
    host.EntryBar().SetPrompt(50021);
    host.Step() = 0;
    return true;
}

// With corner 1 the fillet is tried from the first pick alone, before this run has taken a second
// point; with 0 both points count. command and corner are locals, so their addresses hold only
// during the call.
int CallRadius(CCommandHost& host, int corner)
{
    const int command = host.CurrentCommand();
    return host.Drawing()->InsertRadius(host.m_firstPoint, host.m_secondPoint, 0, &command, nullptr,
                                        &host.m_dFilletRadius, &host.m_nFilletArcType,
                                        &host.m_bTrimObjects, &host.m_bExtendObjects, &corner);
}

// Results 1, 0 and 4 all lead back to the first object, but only 1 marks objects as selected. Any
// other result leaves step and prompt as they are.
void AnswerRadius(CCommandHost& host, int result)
{
    switch (result) {
    case 1:
        host.m_bObjectsSelected = 1;
        Restart(host);
        break;
    case 0:
        Message(40031);
        Restart(host);
        break;
    case 4:
        Message(40067, kHelpRadius);
        Restart(host);
        break;
    default: break;
    }
}

// 1 when the chamfer values fit the type at this step.
bool ChamferValuesValid(const CCommandHost& host, int step)
{
    // Type 2 tests one distance per step: with distances 2 and 0 it passes step 1 and is refused
    // at step 2, whereas type 1 refuses the same pair at once. The remaining types look at the
    // first distance only.
    const double d1 = host.m_dChamferDistance1, d2 = host.m_dChamferDistance2;
    switch (host.m_nChamferType) {
    case 1: return d1 >= kGeometryTolerance && d2 >= kGeometryTolerance;
    case 2: return step == 1 ? d1 >= kGeometryTolerance : d2 >= kGeometryTolerance;
    default: return d1 >= kGeometryTolerance;
    }
}

int CallChamfer(CCommandHost& host, platform::DeviceContext* dc, int step)
{
    const int command = host.CurrentCommand();
    return host.Drawing()->Chamfer(host.m_firstPoint, host.m_secondPoint, &host.m_nChamferType,
                                   &host.m_dChamferDistance1, &host.m_dChamferDistance2, dc,
                                   &command, nullptr, &step, &host.m_bTrimObjects,
                                   &host.m_bExtendObjects, &host.m_bAllowCorner);
}

// A chamfer that was not made: 4 needs the help, -1 starts again, the
// rest takes the second object again.
void AnswerChamferRefusal(CCommandHost& host, int result, int& step)
{
    if (result == 4) {
        Message(40072, kHelpChamfer);
        Restart(host);
    } else if (result == -1) {
        Message(40031);
        Restart(host);
    } else {
        Message(40035);
        host.EntryBar().SetPrompt(50021);
        // Repeats the current pick: from step 2 the counter drops to 1 and the next point arrives
        // as 2 again; from step 1 it drops to 0 and the first object is asked for.
        --step;
    }
}

}  // namespace detail_filletchamfer

namespace filletchamfer {

void RadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    using namespace detail_filletchamfer;
    if (host.Drawing() == nullptr)
        return;
    const int step = host.Step();
    if (step == 1) {
        host.m_firstPoint = p;
        if (editcommands::PickOne(host, p, CornerRule()) == nullptr)
            return;
        // Dropped once used, so that a choice made for the first object is not still set when the
        // second is picked.
        host.m_pChosenEntity = nullptr;
        host.m_bObjectsSelected = 0;
        // One pick can be enough when corners are allowed. Results 3 and 6 fall through to the
        // prompt for the second object.
        if (host.m_bAllowCorner == 1) {
            if (RadiusRefused(host))
                return;
            const int result = CallRadius(host, 1);
            if (result != 3 && result != 6) {
                AnswerRadius(host, result);
                return;
            }
        }
        host.EntryBar().SetPrompt(50030);
        return;
    }
    if (step != 2)
        return;
    host.m_secondPoint = p;
    if (editcommands::PickOne(host, p, CornerRule()) == nullptr)
        return;
    host.m_pChosenEntity = nullptr;
    // Tested here in every case, because step 1 checks the radius only when corners are allowed
    // and the option can change between the picks.
    if (RadiusRefused(host))
        return;
    AnswerRadius(host, CallRadius(host, 0));
}

void ChamferStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int)
{
    using namespace detail_filletchamfer;
    if (host.Drawing() == nullptr)
        return;
    // A reference, not a copy as in RadiusStep: the decrements below must reach the host's
    // counter.
    int& step = host.Step();
    if (step == 1) {
        host.m_firstPoint = p;
        if (editcommands::PickOne(host, p, CornerRule()) == nullptr)
            return;
        if (!ChamferValuesValid(host, 1)) {
            Message(40627);
            --step;
            return;
        }
        const int result = CallChamfer(host, dc, 1);
        // At step 1 a result of 1 finishes the chamfer only when corners are allowed; otherwise it
        // asks for the second object, just as 3 does.
        if (result == 1) {
            host.m_pChosenEntity = nullptr;
            if (host.m_bAllowCorner == 1) {
                host.m_bObjectsSelected = 1;
                Restart(host);
            } else {
                host.m_bObjectsSelected = 0;
                host.EntryBar().SetPrompt(50030);
            }
        } else if (result == 3) {
            host.m_pChosenEntity = nullptr;
            host.m_bObjectsSelected = 0;
            host.EntryBar().SetPrompt(50030);
        } else {
            AnswerChamferRefusal(host, result, step);
        }
        return;
    }
    if (step != 2)
        return;
    if (!ChamferValuesValid(host, 2)) {
        Message(40627);
        --step;
        return;
    }
    host.m_secondPoint = p;
    if (editcommands::PickOne(host, p, CornerRule()) == nullptr)
        return;
    host.m_pChosenEntity = nullptr;
    const int result = CallChamfer(host, dc, 2);
    if (result == 1) {
        host.m_bObjectsSelected = 1;
        Restart(host);
    } else {
        AnswerChamferRefusal(host, result, step);
    }
}

double ReadOptionText(const std::string& text)
{
    if (text.find_first_of(".0123456789+-/*()") == std::string::npos)
        return 0.0;
    // A sign counts as an operator, so "-5" and "1e-3" go to the evaluator while "12.5" goes to
    // strtod. value starts at 0 because the evaluator's own result is not looked at.
    if (text.find_first_of("+-/*()") != std::string::npos) {
        double value = 0.0;
        platform::EvaluateExpression(platform::BracketNegativeTerms(text), value);
        return value;
    }
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace filletchamfer
