// The block kinds a job's generation expands, found by walking its items as
// the generator does (tool changes, canned cycles, subprograms, retracts),
// compared with the templates the post-processor holds.
#include "ncgen/generator/PostSuitability.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLDwell.h"
#include "machining/framework/cl/CCLSpindleSpeed.h"
#include "machining/framework/cl/CCLTool.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/cl/CSubProgCall.h"
#include "machining/framework/cl/CSubprogramToolpath.h"
#include "machining/framework/cl/CCLSubprogramToolpathCall.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/motions/CSingleMotion.h"
#include "machining/motions/CSubProgramMotions.h"
#include "ncgen/engine/MachineFile.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/CycleContourSource.h"
#include "platform/base/StringTable.h"
#include "tools/model/CToolData.h"

namespace ncgen {

namespace detail_PostSuitability {

constexpr unsigned kTemplateNames = 69970;  // + template index
constexpr unsigned kCycleNames = 69930;     // + cycle data set
constexpr unsigned kMessageMissing = 69960;
constexpr unsigned kMessageMachineData = 69961;

// The operation types whose canned cycle asks for a finishing contour; CannedCycle treats
// threading separately, and the other types need neither.
bool IsContourCycle(int type) {
    switch (type) {
    case kOpPlainTurn:
    case kOpPlainFace:
    case kOpAlongFace:
    case kOpAlongTurn:
    case kOpFinishTurn:
    case kOpFinishFace:
    case kOpContourTurn:
    case kOpContourFace: return true;
    default: return false;
    }
}

// One walk over a job: the kinds its generation would expand.
class NeedWalk {
public:
    // Only references are kept, so the post-processor, the list and the contour source must
    // outlive the walk.
    NeedWalk(CPostProcessor& post, const COperationList& list, CCycleContourSource& contours)
        : post_(post), list_(list), contours_(contours) {}

    // Walks the items in sequence order, because the tool in use decides which tool change
    // template comes next. The set holds a kind once however often the job uses it, in ascending
    // order.
    std::set<int> Run() {
        for (const auto& item : list_.GetSequence()) {
            const int kind = item->GetKind();
            if (kind == CMachiningBase::KIND_OPERATION) {
                if (auto* op = dynamic_cast<CMachiningData*>(item.get())) Operation(*op);
            } else if (kind == CMachiningBase::KIND_SINGLE_MOTION) {
                // With a single motion as the current item, Secondary finds no operation and adds
                // nothing.
                current_ = item.get();
                Records(item->GetMainList(), false);
            }
        }
        // No later tool change ends the last tool, so its end motions are added here.
        if (currentTool_ != nullptr) ToolEnd(*currentTool_);
        needed_.insert(gpt::kTplProgramEnd);
        return needed_;
    }

private:
    // An unknown tool or the one already in use needs nothing. For the tools A, A, B, the first A
    // needs the first tool change; B needs A's end motions and then the ordinary tool change.
    void ToolChange(CToolData* tool) {
        if (tool == nullptr || tool == currentTool_) return;
        if (currentTool_ != nullptr) ToolEnd(*currentTool_);
        needed_.insert(currentTool_ == nullptr ? gpt::kTplFirstToolChange : gpt::kTplToolChange);
        currentTool_ = tool;
    }

    // Motions stored with the tool need the rapid template, except the tool change itself and
    // miscellaneous functions.
    void ToolEnd(const CToolData& tool) {
        for (const CToolMotionRecord& motion : tool.GetToolChangeMotions())
            if (motion.nType != CToolMotionRecord::TOOL_CHANGE_MOTION &&
                motion.nType != CToolMotionRecord::MISC_FUNCTION)
                needed_.insert(gpt::kTplRapid);
    }

    void Operation(CMachiningData& op) {
        current_ = &op;
        css_ = op.m_nConstantSurfaceSpeed == 1;
        CToolData* tool = list_.FindTool(op.GetToolNumber());
        ToolChange(tool);
        needed_.insert(gpt::kTplStartOfOperation);
        const CCLRecordList& records = op.GetMainList();
        // The walk borrows the post-processor's state: operation type and tool hand are set for
        // this operation and put back at the end, so the caller gets the state back as it was.
        // They must be set before the cycle queries, as GetCycleBlockFormats and
        // CycleSetOfOperation are not handed the operation.
        const OutputState saved = post_.m_state;
        post_.m_state.operationType = opkind::PostOperationCode(op.GetOperationType());
        post_.m_state.toolHand = tool != nullptr ? tool->GetHand() : 0;
        // The same choice as the generation's, the operation's cycle choices
        // included.
        const bool canned = WrittenAsCannedCycle(post_, op);
        if (canned)
            CannedCycle(op, records);
        else
            Records(records, false);
        post_.m_state = saved;
    }

    // Collects what an operation written as a canned cycle needs: the records up to the tool
    // change, the cycle block, its contour or threading extras, and the lead-out. The passes
    // between are not walked, since the cycle block stands for them.
    void CannedCycle(CMachiningData& op, const CCLRecordList& records) {
        const int type = op.GetOperationType();
        std::size_t at = 0;
        // Runs up to and including the first tool change and leaves at just behind it; without
        // one, the whole list is taken.
        for (; at < records.GetCount(); ++at) {
            Record(*records.GetAt(at), true);
            if (records.GetAt(at)->GetType() == CL_TOOL_CHANGE) {
                ++at;
                break;
            }
        }
        std::string first, second;
        post_.GetCycleBlockFormats(first, second);
        // A cycle kind enters the set only when its first block is empty, so it is always reported
        // as missing. Set 3 is stored as kCycleBlockKinds + 3.
        if (first.empty()) needed_.insert(kCycleBlockKinds + post_.CycleSetOfOperation());
        int option = 0, placement = 0;
        std::string start, end;
        if (IsContourCycle(type) && post_.GetCycleContourSettings(option, placement, start, end) == 1) {
            CCLRecordList contour;
            contours_.GetCycleContour(op, option, contour);
            Records(contour, true);
            // Placement 0 puts the contour in a subprogram, which needs its start and end blocks;
            // otherwise it adds no frame.
            if (placement == 0) {
                needed_.insert(gpt::kTplSubStart);
                needed_.insert(gpt::kTplSubEnd);
            }
        } else if (type == kOpThreading) {
            // Counting starts behind the first tool change, so only a further one in the threading
            // records asks for the rapid template.
            for (std::size_t i = at; i < records.GetCount(); ++i)
                if (records.GetAt(i)->GetType() == CL_TOOL_CHANGE) needed_.insert(gpt::kTplRapid);
        }
        // The lead-out: what follows the passes, in the ordinary formats.
        std::size_t from = records.GetCount();
        // Threading leads out after its last end of pass, the other cycles after their first. With
        // ends of pass at 4 and 9 in 12 records, threading takes 10 and 11, the others 5 to 11.
        // Without an end of pass there is no lead-out.
        for (std::size_t i = 0; i < records.GetCount(); ++i)
            if (records.GetAt(i)->GetType() == CL_END_OF_PASS) {
                from = i + 1;
                if (type != kOpThreading) break;
            }
        for (std::size_t i = from; i < records.GetCount(); ++i) Record(*records.GetAt(i), false);
    }

    // Follows calls into what they call and hands the other records to Record. The cycle formats
    // do not carry over into a called subprogram, whose motions use the ordinary templates.
    void Records(const CCLRecordList& records, bool cycleFormats) {
        for (const auto& r : records) {
            const int type = r->GetType();
            if (type == CL_SUBPROGRAM_CALL) {
                DocumentSubprogram(*r);
            } else if (type == CL_SECONDARY_TOOLPATH_CALL) {
                Secondary();
            } else {
                Record(*r, cycleFormats);
            }
        }
    }

    // A call block is needed in either mode, the start and end blocks only when kSubMode is 0.
    void SubprogramFrame() {
        needed_.insert(gpt::kTplSubCall);
        if (post_.m_post.I16(gpt::kSubMode) == 0) {
            needed_.insert(gpt::kTplSubStart);
            needed_.insert(gpt::kTplSubEnd);
        }
    }

    void DocumentSubprogram(const CCLRecord& call) {
        SubprogramFrame();
        const int id = static_cast<const CSubProgCall&>(call).GetSubprogramId();
        // A subprogram's content is walked once, which also ends the recursion when subprograms
        // call each other. The frame comes before this test because it belongs to the call.
        if (!visited_.insert(id).second) return;
        auto* motions = dynamic_cast<CSubProgramMotions*>(list_.FindSubProgram(id));
        if (motions == nullptr) return;
        for (const auto& item : motions->GetMotions()) Records(item->GetMainList(), false);
    }

    // Walks the secondary toolpath of the operation that current_ points to, so current_ must be
    // set before its records are walked.
    void Secondary() {
        auto* op = dynamic_cast<CMachiningData*>(current_);
        if (op == nullptr) return;
        if (op->HasSeveralTargets() && post_.m_post.I16(gpt::kSubMode) == 0) SubprogramFrame();
        for (const auto& r : op->GetSecondaryList()) {
            const int type = r->GetType();
            if (type == CL_SUBPROGRAM_CALL || type == CL_SUBPROGRAM_TOOLPATH_CALL) {
                // The two call records keep their number in different classes, so the type must be
                // tested before the cast.
                const int id = type == CL_SUBPROGRAM_CALL
                                   ? static_cast<const CSubProgCall&>(*r).GetSubprogramId()
                                   : static_cast<const CCLSubprogramToolpathCall&>(*r).GetNumber();
                if (post_.m_post.I16(gpt::kSubMode) == 0) SubprogramFrame();
                // The toolpath is followed one level deep: subprogram calls inside it are passed
                // over.
                if (CSubprogramToolpath* sub = op->FindSubprogramToolpath(id))
                    for (const auto& s : sub->GetList())
                        if (s->GetType() != CL_SUBPROGRAM_CALL) Record(*s, false);
            } else {
                Record(*r, false);
            }
        }
    }

    // Maps one record to the template that writes it; types not listed need none. CL_TOOL also
    // moves the walk on to another tool.
    void Record(const CCLRecord& r, bool cycleFormats) {
        switch (r.GetType()) {
        case CL_SPINDLE_SPEED:
            needed_.insert(static_cast<const CCLSpindleSpeed&>(r).GetConstantSurfaceSpeed() == 1 ? gpt::kTplCss
                                                                                                : gpt::kTplSpindleSpeed);
            break;
        // The speed is written again after a tool change, in the mode the operation set in css_,
        // as this record is not asked for one.
        case CL_TOOL_CHANGE: needed_.insert(css_ ? gpt::kTplCss : gpt::kTplSpindleSpeed); break;
        case CL_TOOL: ToolChange(list_.FindTool(static_cast<const CCLTool&>(r).GetToolNumber())); break;
        case CL_NC_BLOCK: needed_.insert(gpt::kTplNcBlock); break;
        case CL_COMMENT: needed_.insert(gpt::kTplComments); break;
        case CL_MISC_FUNCTION: needed_.insert(gpt::kTplMiscFunction); break;
        case CL_START_OF_OPERATION: needed_.insert(gpt::kTplStartOfOperation); break;
        case CL_DWELL:
            // A dwell of zero time asks for no template.
            if (static_cast<const CCLDwell&>(r).GetDwellTime() != 0.0) needed_.insert(gpt::kTplDwell);
            break;
        // Linear and circular motions have templates of their own inside a cycle; the other
        // motions use the same one in both places.
        case CL_LINEAR: needed_.insert(cycleFormats ? gpt::kTplCycleLinear : gpt::kTplLinear); break;
        case CL_CYLINDRICAL: needed_.insert(gpt::kTplLinear); break;
        case CL_CIRCULAR: needed_.insert(cycleFormats ? gpt::kTplCycleCircular : gpt::kTplCircular); break;
        case CL_HELICAL: needed_.insert(gpt::kTplHelical); break;
        case CL_RAPID:
        case CL_CYLINDRICAL_RAPID: needed_.insert(gpt::kTplRapid); break;
        case CL_THREAD_MOTION: needed_.insert(gpt::kTplThread); break;
        case CL_TABLE_ROTATION: needed_.insert(gpt::kTplTableRotation); break;
        case CL_LOCAL_COORDINATES: needed_.insert(gpt::kTplLocalCoords); break;
        default: break;
        }
    }

    CPostProcessor& post_;
    const COperationList& list_;
    CCycleContourSource& contours_;
    // Template indexes below kCycleBlockKinds, cycle data sets from there on.
    std::set<int> needed_;
    std::set<int> visited_;
    // Not owned; null until the first known tool, which is how ToolChange tells the first change
    // from later ones.
    CToolData* currentTool_ = nullptr;
    CMachiningBase* current_ = nullptr;
    bool css_ = false;
};

bool HasBlocks(const CPostProcessor& post, int kind) {
    if (kind < kCycleBlockKinds) return !post.m_post.Template(kind).empty();
    return false;  // a cycle kind is only needed when its first block is empty
}

}  // namespace detail_PostSuitability

using namespace detail_PostSuitability;

// The post-processor is not const because the walk sets its state for each operation. A null
// contours means the turning contours, and an empty result means that no needed kind lacks blocks.
std::vector<int> FindMissingBlockKinds(CPostProcessor& post, const COperationList& list,
                                       CCycleContourSource* contours) {
    NeedWalk walk(post, list, contours != nullptr ? *contours : TurningCycleContours());
    std::vector<int> missing;
    for (int kind : walk.Run())
        if (!HasBlocks(post, kind)) missing.push_back(kind);
    return missing;
}

std::string BlockKindName(int kind) {
    // Taking the offset off gives the cycle data set again: kCycleBlockKinds + 3 loads text 69933,
    // while template 3 loads 69973.
    if (kind >= kCycleBlockKinds) return platform::LoadString(kCycleNames + static_cast<unsigned>(kind - kCycleBlockKinds));
    return platform::LoadString(kTemplateNames + static_cast<unsigned>(kind));
}

std::string MissingBlocksMessage(const std::string& file, bool machineData, const std::vector<int>& kinds) {
    std::string names;
    for (std::size_t i = 0; i < kinds.size(); ++i) names += (i == 0 ? "" : ", ") + BlockKindName(kinds[i]);
    std::string text = platform::LoadString(machineData ? kMessageMachineData : kMessageMissing);
    // The order matters: the file takes the first "%s" and the list of names the next one.
    for (const std::string& value : {file, names}) {
        const auto at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, value);
    }
    return text;
}

bool IsMachineDataFile(const std::string& file) {
    return MachineFileKindOf(file) == MachineFileKind::MachineData;
}

}  // namespace ncgen
