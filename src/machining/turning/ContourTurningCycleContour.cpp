// The finishing contour that the NC generation writes for a contour cycle:
// the feed motions of the operation's finishing pass, as its toolpath holds
// them (output frame, turret sign applied).
#include <memory>

#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLLinear.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/turning/CMachContourZeza.h"

int CMachContourZeza::GetCycleContour(CCLRecordList& contour, int option) const
{
    (void)option;  // the contour is the same for every option of the machine
    const CCLRecordList& list = GetMainList();
    // The finishing pass starts after the last tool change of pass kind 1;
    // an operation without one (a single pass) after its last tool change.
    std::size_t from = 0;
    bool finishing = false;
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
    int added = 0;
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
            ++added;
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
            ++added;
        } else if (type == CL_CIRCULAR) {
            const auto* arc = static_cast<const CCLCircular*>(r);
            auto copy = std::make_unique<CCLCircular>();
            copy->SetEndPoint(arc->GetStoredPoint(), arc->GetMode());
            const rxyzcoord_record& c = arc->GetCentre();
            copy->SetCentre(c.x, c.y, c.z, arc->GetCentreMode());
            copy->SetDirection(arc->GetDirection());
            contour.Append(std::move(copy));
            ++added;
        }
    }
    return added > 0 ? 1 : 0;
}
