/*
 * Turns the motions a tool builds for its tool change into cutter-location records. The work
 * set-up's clearances go to the tool, the tool fills its own motion list, and each motion of a
 * known type becomes a new record owned by the target list. The steps can also be used singly, for
 * motions that were built elsewhere.
 */
#include "machining/framework/cl/ToolChangeRecords.h"

#include "machining/framework/cl/CCLMiscFunction.h"
#include "machining/framework/cl/CCLRapid.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/cl/CCLToolChangeMotion.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "tools/model/CToolData.h"

ToolChangeClearances GetToolChangeClearances(const CWorkSetUp& setUp)
{
    ToolChangeClearances clearances;
    clearances.dClearanceZ = setUp.m_dClearanceZ;
    clearances.dClearanceDiameter = setUp.m_dClearanceOd;
    return clearances;
}

std::unique_ptr<CCLRecord> MakeToolChangeRecord(const CToolMotionRecord& motion)
{
    switch (motion.nType) {
    case CToolMotionRecord::RAPID: {
        auto rapid = std::make_unique<CCLRapid>();
        rapid->SetEndPoint(motion.x, motion.y, motion.z, motion.nMode);
        return rapid;
    }
    case CToolMotionRecord::TOOL_CHANGE_MOTION: {
        auto change = std::make_unique<CCLToolChangeMotion>();
        change->SetEndPoint(motion.x, motion.y, motion.z, motion.nMode);
        return change;
    }
    case CToolMotionRecord::MISC_FUNCTION: {
        auto function = std::make_unique<CCLMiscFunction>();
        function->SetFunction(motion.nFunction);
        return function;
    }
    // The null result makes the append loop skip the motion, so the list never receives an empty
    // slot from here.
    default:
        return nullptr;
    }
}

int AppendToolChangeRecords(const CToolMotionList& motions, CCLRecordList& records)
{
    int appended = 0;
    for (const CToolMotionRecord& motion : motions) {
        if (auto record = MakeToolChangeRecord(motion)) {
            records.Append(std::move(record));
            ++appended;
        }
    }
    // Skipped motions are not counted: three motions with one of another type return 2.
    return appended;
}

int BuildToolChangeRecords(CToolData& tool, const CWorkSetUp& setUp, double x, double y,
                           double z, CCLRecordList& records)
{
    const int result = tool.BuildToolChangeMotions(GetToolChangeClearances(setUp), x, y, z);
    if (result == 0)
        return 0;
    // Cleared only once the tool has reported success, because a result of 0 must leave the
    // earlier records in place.
    records.Clear();
    AppendToolChangeRecords(tool.GetToolChangeMotions(), records);
    // This is the tool's own result, not the number of records appended.
    return result;
}
