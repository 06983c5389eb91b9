/*
 * Runs a version 7.1 read straight into a job's own drawing, work set-up and operations, then
 * hands over the values the reader leaves in its LegacyJob.
 */
#include "documents/legacy/LegacyJobRead.h"

#include <utility>

#include "documents/legacy/CLegacyDocumentReader.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"

int legacyjob::ReadVersion71(CJob& job, std::vector<unsigned char> bytes,
                             std::function<int(platform::Archive&)> readViewBlock)
{
    LegacyJob read;
    read.drawing = &job.Drawing();
    read.workSetUp = &job.WorkSetUp();
    read.operations = &job.Operations();
    read.readViewBlock = std::move(readViewBlock);
    CLegacyDocumentReader reader;
    if (reader.ReadVersion71Bytes(std::move(bytes), read) != CLegacyDocumentReader::Read)
        return 0;
    // Reached only after a full read: a refused one leaves the tolerance and x scale alone.
    SetTolerance(read.tolerance);
    job.SetXFactor(read.xScale);
    job.Operations().SetRecomputeFlag(1);
    ApplyLayerColors(job.Drawing(), 0, 0, 0, 0, 0, 0);
    job.Drawing().InvalidateDisplayList();
    return 1;
}
