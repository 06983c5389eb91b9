// The finishing contour that the NC generation writes for a contour cycle:
// the feed motions of the operation's finishing pass, as its toolpath holds
// them (output frame, turret sign applied). An operation that roughs alone
// has no finishing pass: its contour is the pass a finishing operation
// would make over the allowance the roughing leaves.
#include <memory>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/turning/CMachContourZeza.h"

namespace detail_ContourTurningCycleContour {

// Appends the contour of the pass that starts after the last tool change of
// pass kind 1 (finishing); without one (a single pass) after the last tool
// change. finishing receives whether the list has a finishing pass.
void TakeCycleContour(const CCLRecordList& list, CCLRecordList& contour, bool& finishing)
{
    std::size_t from = 0;
    finishing = false;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CCLRecord* r = list.GetAt(i);
        if (r->GetType() != CL_TOOL_CHANGE)
            continue;
        const bool kind1 = static_cast<const CCLToolChange*>(r)->GetPassKind() == 1;
        if (kind1 || !finishing) {
            from = i + 1;
            finishing = finishing || kind1;
        }
    }
    // The contour's first block brings the tool from the cycle's start to
    // where the finishing pass starts to feed: across the axis alone when
    // both lie at one Z, as the control's roughing cycle asks of its first
    // block.
    if (finishing) {
        rxyzcoord_record at{0.0, 0.0, 0.0};
        bool known = false;
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            CCLRecord* r = list.GetAt(i);
            const int type = r->GetType();
            if (i >= from && (type == CL_LINEAR || type == CL_CIRCULAR || type == CL_END_OF_PASS))
                break;
            if (type == CL_RAPID || type == CL_LINEAR || type == CL_CIRCULAR) {
                at = r->ComputeEndPoint(at);
                known = true;
            }
        }
        if (known) {
            auto lead = std::make_unique<CCLLinear>();
            lead->SetEndPoint(at, CL_ABSOLUTE);
            contour.Append(std::move(lead));
        }
    }
    for (std::size_t i = from; i < list.GetCount(); ++i) {
        const CCLRecord* r = list.GetAt(i);
        const int type = r->GetType();
        if (type == CL_END_OF_PASS || type == CL_TOOL_CHANGE)
            break;
        if (type == CL_LINEAR) {
            auto copy = std::make_unique<CCLLinear>();
            copy->SetEndPoint(r->GetStoredPoint(), r->GetMode());
            contour.Append(std::move(copy));
        } else if (type == CL_CIRCULAR) {
            const auto* arc = static_cast<const CCLCircular*>(r);
            auto copy = std::make_unique<CCLCircular>();
            copy->SetEndPoint(arc->GetStoredPoint(), arc->GetMode());
            const rxyzcoord_record& c = arc->GetCentre();
            copy->SetCentre(c.x, c.y, c.z, arc->GetCentreMode());
            copy->SetDirection(arc->GetDirection());
            contour.Append(std::move(copy));
        }
    }
}

}  // namespace detail_ContourTurningCycleContour

void CMachContourZeza::MakeFinishingPassInto(CCLRecordList& list)
{
    // The pass is the finishing pass of the same generation: the profile
    // that the roughing left the allowance on, offset by the nose as the
    // finishing of an operation that roughs and finishes offsets it. What
    // the pass changes of the operation's working state is put back.
    CCLRecordList* const savedList = GetCurrentList();
    const rxyzcoord_record savedPosition = GetCurrentPosition();
    const double savedFeed = m_dCurrentFeed;
    const int savedPassKind = GetPassKind();
    SetCurrentList(&list, 0);
    SetPassKind(1);
    m_dCurrentFeed = m_dFinishFeedRate;
    CContour profile(m_FinishProfileCopy);
    OffsetFinishingPath(profile);
    OutputFinishPass(profile, 2);
    SetCurrentList(savedList, 0);
    SetCurrentPosition(savedPosition);
    m_dCurrentFeed = savedFeed;
    SetPassKind(savedPassKind);
}

int CMachContourZeza::GetCycleContour(CCLRecordList& contour, int option) const
{
    namespace d = detail_ContourTurningCycleContour;
    (void)option;  // the contour is the same for every option of the machine
    bool finishing = false;
    CCLRecordList taken;
    d::TakeCycleContour(GetMainList(), taken, finishing);
    // Roughing alone: the control's roughing cycle leaves the allowances on
    // the contour the finishing pass would follow. The pass is made aside;
    // the operation comes out as it was.
    const bool roughsAlone =
        m_nProcess == 0 && (m_nOperationType == CONTOUR_TURN || m_nOperationType == CONTOUR_FACE);
    if (!finishing && roughsAlone && m_FinishProfileCopy.GetMemberCount() > 0) {
        taken.Clear();
        CCLRecordList pass;
        const_cast<CMachContourZeza*>(this)->MakeFinishingPassInto(pass);
        d::TakeCycleContour(pass, taken, finishing);
    }
    for (auto& record : taken.Records())
        contour.Append(std::move(record));
    return taken.IsEmpty() ? 0 : 1;
}
