#pragma once
// The motions of an operation's main CL list as plain values (type, end
// point), for the tests of the finishing, grooving, threading and parting
// operations.
#include <vector>

#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLFeedRate.h"
#include "machining/framework/cl/CCLToolChange.h"

namespace turning_test {

struct Motion {
    int type = 0;
    double x = 0.0;
    double y = 0.0;
    double feed = 0.0;  // the feed in force (feed-rate and tool-change records set it)
};

// Every record of the list: motions with their end points (the tool
// position carried through), the other records with the position reached.
inline std::vector<Motion> Motions(const CCLRecordList& list, rxyzcoord_record start = {0, 0, 0})
{
    std::vector<Motion> out;
    rxyzcoord_record p = start;
    double feed = 0.0;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CCLRecord* record = list.GetAt(i);
        if (record == nullptr)
            continue;
        if (record->GetType() == CL_FEED_RATE)
            feed = static_cast<CCLFeedRate*>(record)->GetFeed();
        if (record->GetType() == CL_TOOL_CHANGE)
            feed = static_cast<CCLToolChange*>(record)->GetFeed();
        p = record->ComputeEndPoint(p);
        out.push_back({record->GetType(), p.x, p.y, feed});
    }
    return out;
}

inline std::vector<Motion> OfType(const std::vector<Motion>& motions, std::vector<int> types)
{
    std::vector<Motion> out;
    for (const Motion& m : motions)
        for (int t : types)
            if (m.type == t)
                out.push_back(m);
    return out;
}

}  // namespace turning_test
