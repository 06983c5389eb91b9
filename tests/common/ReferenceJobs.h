#pragma once
// The reference jobs of the closed loop: small lathe jobs built in code, one
// for each kind of turning and hole machining (a stepped shaft with chamfer
// and fillet, a shaft from a casting, a shaft, a bore and a face roughed by
// the control's cycles alone, a shaft and a bore roughed and finished by
// the control's cycles with the nose compensated by the control, a recess, a taper, a bore, a
// tube faced, turned and bored to a step, a face, a
// grooved shaft faced and turned by an insert whose edge leans back from
// the walls, radial and face grooves, a thread relief grooved and a collar
// parted off, external and internal threads, a shaft threaded into its
// relief groove, parting, drilling,
// pecking and tapping on the axis, a hole centre drilled, then drilled and
// pecked by one drill, a flange whose hole is centre drilled, drilled,
// pecked with a dwell and countersunk from the bar's face before its rim is
// grooved by a subprogram). Each job holds its drawing, work set-up, tools and operations;
// PrepareForNCOutput generates their toolpaths as the NC program command
// does before a generation. The table is shared by every test that runs a
// job through the whole chain (NC output, job files, reopening).
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"

class CMachiningData;
class CToolData;

namespace referencejobs {

// Where a job is built: its drawing, work set-up and operation list, owned
// elsewhere (a ReferenceJob, or a document).
struct JobTarget {
    CEntityList& drawing;
    CWorkSetUp& setUp;
    COperationList& list;

    // The tool joins the job's tool list; number n takes offset n, starts the
    // spindle clockwise with flood coolant, stops both and goes to its tool
    // change position at its end.
    CToolData& AddTool(std::unique_ptr<CToolData> tool, int number);
    // The operation joins the end of the sequence.
    CMachiningData& AddOperation(std::unique_ptr<CMachiningData> operation);
    // A single motion joins the end of the sequence.
    CMachiningBase& AddMotion(std::unique_ptr<CMachiningBase> motion);
};

struct ReferenceJob {
    CEntityList drawing;
    CWorkSetUp setUp;
    COperationList list;
};

struct ReferenceJobRow {
    const char* name;  // also the name of the job's golden files
    void (*build)(JobTarget& job);
};

// Every reference job, in a fixed order.
const std::vector<ReferenceJobRow>& ReferenceJobTable();

// Whole jobs beside the table, for tests that work on a job as a user has
// it: a shaft faced, turned (contour, plain region, finishing pass),
// grooved on its diameter and its shoulder's face, threaded and parted; a
// bar with a hole made by every hole kind and grooves cut by a subprogram.
const ReferenceJobRow& TurnedShaftJob();
const ReferenceJobRow& HolesAndSubprogramJob();

// The job of the row, built afresh.
std::unique_ptr<ReferenceJob> BuildReferenceJob(const ReferenceJobRow& row);
// The job of the row built into a drawing, set-up and operation list that
// are new (empty drawing and list, a set-up as constructed).
void BuildReferenceJobInto(const ReferenceJobRow& row, JobTarget target);

// Every operation's toolpath generated for NC output, each on the stock the
// one before left (as the NC program command does). 1 on success; the
// messages of a failure go to the message service.
int PrepareForNCOutput(JobTarget job);
int PrepareForNCOutput(ReferenceJob& job);

}  // namespace referencejobs
