// One item of the machining sequence: tool changes, the tool variables, the
// start of an operation and the end of a tool.
#include <cmath>
#include <memory>
#include <string>

#include "machining/framework/cl/CCLCompensation.h"
#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLTool.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CCLRapid.h"
#include "machining/framework/cl/CCLToolChangeMotion.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/GenerationMessages.h"
#include "ncgen/generator/ToolChangeVariables.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

namespace ncgen {

namespace detail_CNCProgramGeneratorItems {

// The operations hand their values to the post-processor: system variables
// by id, and for the contour family the profile kind and angle that the
// cycle words read.
class PostSink : public OperationPostVariables {
public:
    explicit PostSink(CPostProcessor& post) : post_(post) {}
    void SetSysVarValue(int id, double value) override { post_.SetSysVarValue(id, value); }
    void SetSysVarPointer(int id, int value) override { post_.SetSysVarInteger(id, value); }
    void SetTurningCycleValues(int orientation, int toolClass, double angle, int simpleBlank,
                               int areaShape) override {
        post_.m_state.profileKind = orientation;
        post_.m_state.contourAngle = angle;
        (void)toolClass;  // the tool's class is the generator's, from the tool itself
        // A roughing cycle of the control clears from its start point to the
        // contour, step by step: it stands for the passes only where the
        // stock is the bar's corner (A = 1) and the area a plain step
        // (B = 0), without pockets the control would not follow.
        post_.m_state.cycleA = simpleBlank;
        post_.m_state.cycleB = areaShape;
    }
    // Grooving: the control's cycle plunges a groove of plain or standard
    // profile (C = 1 or 2; the machine's cycle mode says which it takes);
    // the variant signs the cycle's words by the side the groove opens to.
    void SetGrooveCycleValues(int profileKind, int grooveType) override {
        post_.m_state.cycleC = profileKind;
        post_.m_state.cycleVariant = grooveType;
    }

private:
    CPostProcessor& post_;
};

void SetOperationPostVariables(CMachiningData& operation, CPostProcessor& post) {
    // Cycle choices another operation left behind are none of this one's.
    post.m_state.cycleA = 0;
    post.m_state.cycleB = 0;
    post.m_state.cycleC = 0;
    PostSink sink(post);
    operation.WritePostVariables(sink);
}

int ToolClassOf(const CToolData& tool, const COperationList& list) {
    (void)list;
    return tool.GetToolClass();
}

}  // namespace detail_CNCProgramGeneratorItems

using namespace detail_CNCProgramGeneratorItems;

bool ToolpathChangesTool(const CMachiningData& operation) {
    for (const auto& r : operation.GetMainList())
        if (r->GetType() == CL_TOOL_CHANGE) {
            const int tool = static_cast<const CCLToolChange*>(r.get())->GetToolNumber();
            return tool > 0 && tool != operation.GetToolNumber();
        }
    return false;
}

int ToolOffsetNumber(const CToolData& tool) {
    // Offset 0 cancels the tool offset on the control: a tool whose offset
    // number was never given cuts on the offset of its own number instead
    // of running with none.
    return tool.nLengthOffset > 0 ? tool.nLengthOffset : tool.nToolNumber;
}

void CNCProgramGenerator::SetToolVariables(CToolData* tool) { SetToolChangeVariables(*m_pPost, *tool); }

void CNCProgramGenerator::SetToolChangePosition(CToolData* tool) {
    SetValue(var::TOOL_CHANGE_X, tool->dToolChangeX / 2.0);
    SetValue(var::TOOL_CHANGE_Y, tool->dToolChangeY);
    SetValue(var::TOOL_CHANGE_Z, tool->dToolChangeZ);
}

void CNCProgramGenerator::ForgetToolCodes(bool operationChange) {
    OutputState& s = m_pPost->m_state;
    s.lastSpindleDir = -1;
    s.lastCoolant = -1;
    s.lastWorkCoords = -1;
    if (operationChange) s.lastCss = -1;
    s.lastSpindleSpeed = kUnsetValue;
    s.lastLimitingSpeed = kUnsetValue;
    if (operationChange) s.lastSurfaceSpeed = kUnsetValue;
    if (m_pPost->m_post.I16(gpt::kKeepPositioningMode) == 0) s.lastAbsIncr = -1;
    if (m_pPost->m_post.I16(gpt::kKeepModalText) == 0) s.lastMotionCode.clear();
}

int CNCProgramGenerator::OutputSequenceItem(CMachiningBase* item, GenerationFile& file) {
    if (IsCancelled()) return STOP;
    const int kind = item->GetKind();
    if (kind != CMachiningBase::KIND_OPERATION && kind != CMachiningBase::KIND_SINGLE_MOTION) return 1;
    m_pPost->m_state.itemKind = kind;
    m_pPost->m_state.cycleVariant = 1;
    ForgetItemSpeeds();
    if (kind == CMachiningBase::KIND_SINGLE_MOTION) return OutputSingleMotion(item, file);
    auto* operation = dynamic_cast<CMachiningData*>(item);
    return operation == nullptr ? 1 : OutputOperation(operation, file);
}

int CNCProgramGenerator::OutputSingleMotion(CMachiningBase* item, GenerationFile& file) {
    const int type = item->GetMotionType();
    m_pPost->m_state.operationType = type;
    std::string name = item->GetName();
    name = name.substr(0, name.find('('));
    ProgressOperation("Single motion (" + name + ")");
    m_pCurrentList = &item->GetMainList();
    if (type == CL_TOOL) {
        const CCLTool* record = nullptr;
        for (const auto& r : item->GetMainList())
            if (r->GetType() == CL_TOOL) {
                record = static_cast<const CCLTool*>(r.get());
                break;
            }
        CToolData* tool = record != nullptr ? m_pOperationList->FindTool(record->GetToolNumber()) : nullptr;
        if (tool == nullptr) {
            ReportGenerationFault(kMessageToolMotionWithoutTool, item->GetName());
            return STOP;
        }
        CToolData* previous = m_pCurrentTool;
        m_pCurrentTool = tool;
        m_nPreviousToolNumber = m_nToolNumber;
        m_nToolNumber = record->GetToolNumber();
        if (m_nToolNumber != m_nPreviousToolNumber) {
            SetToolChangePosition(tool);
            if (!m_bFirstTool && previous != nullptr)
                if (OutputToolEnd(previous, file) == STOP) return STOP;
        }
        const CMachiningBase* after = m_pCurrentOperation != nullptr ? m_pCurrentOperation : item;
        if (CToolData* next = m_pOperationList->GetNextTool(after)) SetInteger(var::NEXT_TOOL_NUM, next->nToolNumber);
        ForgetToolCodes(false);
        // The new tool cuts once its own speed and direction are given.
        m_bSpindleTurning = 0;
        m_pPost->m_state.toolHand = tool->GetHand();
        SetToolVariables(tool);
        ProgressTool(tool->GetToolId());
        m_nPreviousToolNumber = m_nToolNumber;
    }
    if (OutputToolpath(file, CMachiningBase::KIND_SINGLE_MOTION) == STOP) return STOP;
    if (type == CL_TOOL) {
        SetValue(var::X_COORD, kUnsetValue);
        SetValue(var::Y_COORD, kUnsetValue);
        SetValue(var::Z_COORD, kUnsetValue);
    }
    return 1;
}

int CNCProgramGenerator::OutputOperation(CMachiningData* operation, GenerationFile& file) {
    OutputState& s = m_pPost->m_state;
    m_pCurrentOperation = operation;
    s.operationType = opkind::PostOperationCode(operation->GetOperationType());
    m_bToolChangeSeen = 0;
    m_pCurrentList = &operation->GetMainList();
    m_pSecondaryList = &operation->GetSecondaryList();
    if (m_pPost->m_post.I16(gpt::kFeedKeptOverOps) == 0) s.lastFeed = kUnsetValue;

    m_nToolNumber = operation->GetToolNumber();
    if (m_nToolNumber != m_nPreviousToolNumber && !m_bFirstTool) {
        CToolData* previous = m_pOperationList->FindTool(m_nPreviousToolNumber);
        if (previous == nullptr) {
            ReportGenerationFault(kMessageUnknownTool, std::to_string(m_nPreviousToolNumber));
            return STOP;
        }
        if (OutputToolEnd(previous, file) == STOP) return STOP;
    }
    for (const auto& r : operation->GetMainList())
        if (r->GetType() == CL_SPINDLE_SPEED) {
            SetValue(var::SPINDLE_SPEED, static_cast<const CCLSpindleSpeed*>(r.get())->GetSpeed());
            break;
        }

    SetValue(var::FEEDRATE, operation->GetCurrentFeed());
    SetInteger(var::SURFACE_SPEED_CODE, operation->m_nConstantSurfaceSpeed);
    // The speed mode is written again only with a speed: an operation that
    // goes on with the tool before it, in the same mode and at the same
    // speed, writes nothing (a G97 alone would restate no S), one at a new
    // speed writes the code with its S. A change of mode forgets the
    // speeds, so that its code carries its S too. A tool change forgets
    // them all below.
    if (operation->m_nConstantSurfaceSpeed != s.lastCss) {
        s.lastCss = -1;
        s.lastSpindleSpeed = kUnsetValue;
        s.lastSurfaceSpeed = kUnsetValue;
        s.lastLimitingSpeed = kUnsetValue;
    }
    if (operation->m_nConstantSurfaceSpeed == 1) {
        SetValue(var::SURFACE_SPEED, operation->m_dSurfaceSpeed);
        SetValue(var::LIMITING_SPINDLE_SPEED, m_pWorkSetUp->m_dLimitingSpindleSpeed);
    } else {
        double first = 0.0, second = 0.0;
        operation->GetSpindleSpeeds(first, second);
        SetValue(var::SPINDLE_SPEED, first);
        m_dFirstSpindleSpeed = first;
        m_dAlternateSpindleSpeed = second;
        m_bAlternateSpeedPending = second != 0.0 ? 1 : 0;
        s.lastLimitingSpeed = kUnsetValue;
        s.lastSurfaceSpeed = kUnsetValue;
    }

    m_pCurrentTool = m_pOperationList->FindTool(m_nToolNumber);
    if (m_pCurrentTool == nullptr) {
        ReportGenerationFault(kMessageUnknownTool, std::to_string(m_nToolNumber));
        return STOP;
    }
    s.toolClass = ToolClassOf(*m_pCurrentTool, *m_pOperationList);
    if (m_nToolNumber != m_nPreviousToolNumber) {
        m_pPost->m_post.SetI32(gpt::kTurret, m_pCurrentTool->nTurretPosition);
        SetToolChangePosition(m_pCurrentTool);
        ForgetToolCodes(true);
        m_bSpindleTurning = 0;
        s.toolHand = m_pCurrentTool->GetHand();
        if (CToolData* next = m_pOperationList->GetNextTool(operation))
            SetInteger(var::NEXT_TOOL_NUM, next->nToolNumber);
        SetToolVariables(m_pCurrentTool);
        ProgressTool(m_pCurrentTool->GetToolId());
        int format = gpt::kTplToolChange;
        if (m_bFirstTool) {
            format = gpt::kTplFirstToolChange;
            s.firstToolNumber = m_pCurrentTool->nToolNumber;
            m_bFirstTool = 0;
        }
        if (ExpandAndWrite(format, file) == STOP) return STOP;
        SetValue(var::X_COORD, kUnsetValue);
        SetValue(var::Y_COORD, kUnsetValue);
        SetValue(var::Z_COORD, kUnsetValue);
    }
    m_nPreviousToolNumber = m_nToolNumber;
    SetText(var::OPERATION_NAME, operation->GetName());
    ProgressOperation(operation->GetName());
    if (ExpandAndWrite(gpt::kTplStartOfOperation, file) == STOP) return STOP;

    m_bToolChangeSeen = ToolpathChangesTool(*operation) ? 1 : 0;
    s.toolpathHasFlaggedToolChange = m_bToolChangeSeen;
    // The operation's "Do not output as cycle" word. The feed word reads the
    // post-processor's copy as the operation holds it (0: written as a
    // cycle when the machine has one), so the cycle feed format goes with
    // the cycle output. A cycle that cannot carry the operation's dwell is
    // not written: the passes are, dwell and all.
    const bool cycle = WrittenAsCannedCycle(*m_pPost, *operation);
    m_nCycleSuppressed = cycle || operation->m_nWordF != 0 || !m_pPost->HasCannedCycle() ? operation->m_nWordF : 1;
    s.cycleSuppression = m_nCycleSuppressed;
    int result = 1;
    if (cycle)
        result = OutputCannedCycle(operation, file, CMachiningBase::KIND_OPERATION);
    else
        result = OutputToolpath(file, CMachiningBase::KIND_OPERATION);
    return result == STOP ? STOP : 1;
}

namespace detail_CNCProgramGeneratorItems {

// The pecks from a level down to the final depth, every one as deep.
int PeckCount(double from, double peck, double finalDepth) {
    int pecks = 0;
    for (double level = from - peck; level - finalDepth > 1e-05 && pecks < 100000; level -= peck) ++pecks;
    return pecks;
}

// A pecking cycle pecks as deep every time, from where it starts (the
// approach level); the toolpath pecks from the work face, each peck less deep
// by its reduction. They take one time only with pecks as deep and as many;
// a cycle that goes back to its start after every peck (it has no retract
// height of its own) only when it starts at the work face, or every way out
// of the hole is longer or shorter than the toolpath's.
// Whether the templates use the variable, as a word or inside an expression.
bool UsesVariable(const std::string& blocks, const std::string& name) {
    return CPostProcessor::TemplateHasVariable(name, blocks) != 0 || blocks.find("<" + name + ">") != std::string::npos;
}

bool PecksAsTheToolpath(CPostProcessor& post, const std::string& blocks) {
    if (!UsesVariable(blocks, "PECK_DEPTH")) return true;
    double peck = 0.0, reduction = 0.0, start = 0.0, surface = 0.0, finalDepth = 0.0;
    post.GetSysVarValue(var::PECK_DEPTH, peck);
    post.GetSysVarValue(var::DEGRESSION, reduction);
    post.GetSysVarValue(var::SAFE_HEIGHT, start);
    post.GetSysVarValue(var::WORK_SURFACE, surface);
    post.GetSysVarValue(var::FINAL_DEPTH, finalDepth);
    const bool equalPecks = reduction < 1e-05 || reduction > 1.0 - 1e-05;
    if (!equalPecks && !UsesVariable(blocks, "DEGRESSION")) return false;
    if (!UsesVariable(blocks, "RETRACT_HEIGHT") && std::fabs(start - surface) > 1e-05) return false;
    return !(peck > 1e-05) || PeckCount(start, peck, finalDepth) == PeckCount(surface, peck, finalDepth);
}

// A cycle the control compensates switches its compensation on with the
// move to its start: a linear move (G00, G01) before the first tool change.
// Without one the cycles would run the part's profile uncompensated.
bool CompensationFindsItsMove(const CCLRecordList& list) {
    int lastMove = -1;
    bool compensated = false;
    bool beforeTheCycle = true;
    for (const auto& r : list) {
        const int type = r->GetType();
        if (type == CL_TOOL_CHANGE) beforeTheCycle = false;
        if (beforeTheCycle && (type == CL_RAPID || type == CL_LINEAR || type == CL_CIRCULAR)) lastMove = type;
        if (type == CL_COMPENSATION) {
            const int side = static_cast<const CCLCompensation&>(*r).GetCompensation();
            compensated = compensated || side == 0 || side == 1;
        }
    }
    return !compensated || lastMove == CL_RAPID || lastMove == CL_LINEAR;
}

}  // namespace detail_CNCProgramGeneratorItems

bool WrittenAsCannedCycle(CPostProcessor& post, CMachiningData& operation) {
    // The operation's own values, its dwell among them; a dwell some
    // operation before it left behind is none of its own.
    post.SetSysVarValue(var::DWELL_AT_BOTTOM, 0.0);
    post.SetSysVarValue(var::RETRACT_FEEDRATE, 0.0);
    SetOperationPostVariables(operation, post);
    if (operation.m_nWordF != 0 || post.HasCannedCycle() == 0 || ToolpathChangesTool(operation)) return false;
    if (!detail_CNCProgramGeneratorItems::CompensationFindsItsMove(operation.GetMainList())) return false;
    std::string first, second;
    post.GetCycleBlockFormats(first, second);
    const std::string blocks = first + "\n" + second;
    double dwell = 0.0, retract = 0.0;
    post.GetSysVarValue(var::DWELL_AT_BOTTOM, dwell);
    post.GetSysVarValue(var::RETRACT_FEEDRATE, retract);
    if (dwell > 0.0 && CPostProcessor::TemplateHasVariable("DWELL_AT_BOTTOM", blocks) == 0) return false;
    // A cycle that feeds out at F (G85) runs the time the toolpath says
    // only when the retract feed is the feed.
    const double feed = operation.GetCurrentFeed();
    if (retract > 0.0 && std::fabs(retract - feed) > 1e-9 &&
        CPostProcessor::TemplateHasVariable("RETRACT_FEEDRATE", blocks) == 0)
        return false;
    return detail_CNCProgramGeneratorItems::PecksAsTheToolpath(post, blocks);
}

int CNCProgramGenerator::ApplyToolStop(CToolData* tool, GenerationFile& file) {
    if (tool->bStopCoolant) SetInteger(var::COOLANT_STATUS, tool->nCoolantType == 1 ? 4 : 3);
    if (tool->bStopSpindle) {
        SetInteger(var::SPINDLE_DIR, 2);
        m_bSpindleTurning = 0;
    }
    return ExpandAndWrite(gpt::kTplEndOfTool, file);
}

int CNCProgramGenerator::OutputToolEnd(CToolData* tool, GenerationFile& file) {
    const int toolClass = tool->GetToolClass();
    const bool stopInRetract = toolclass::IsBarTurning(toolClass);
    if (!stopInRetract && ApplyToolStop(tool, file) == STOP) return STOP;
    bool stopped = !stopInRetract;
    const int savedMode = m_nPositioningMode;
    m_nPositioningMode = 0;
    int result = 1;
    for (const CToolMotionRecord& motion : tool->GetToolChangeMotions()) {
        if (motion.nType == CToolMotionRecord::TOOL_CHANGE_MOTION) {
            SetValue(var::TOOL_CHANGE_X, motion.y);
            SetValue(var::TOOL_CHANGE_Z, motion.x);
            continue;
        }
        if (motion.nType == CToolMotionRecord::MISC_FUNCTION) {
            if (stopInRetract && !stopped) {
                if (ApplyToolStop(tool, file) == STOP) {
                    result = STOP;
                    break;
                }
                stopped = true;
            }
            continue;
        }
        CCLRapid rapid;
        rapid.SetEndPoint(motion.x, motion.y, motion.z, motion.nMode);
        std::string text;
        const int r = OutputCLRecord(&rapid, text, CMachiningBase::KIND_OPERATION);
        if (r == STOP || (r == 1 && WriteOrStop(text, file) == STOP)) {
            result = STOP;
            break;
        }
    }
    m_nPositioningMode = savedMode;
    if (result == STOP) return STOP;
    // Without a miscellaneous function in the retract the stop still happens.
    if (!stopped && ApplyToolStop(tool, file) == STOP) return STOP;
    if (tool->bGoToToolChange && m_pPost->m_post.I16(gpt::kNoToolChangePositionBlock) == 0)
        if (ExpandAndWrite(gpt::kTplToolChangePosition, file) == STOP) return STOP;
    return 1;
}

}  // namespace ncgen
