// A document of version 7.1 read into the job.
#include <utility>

#include "documents/legacy/CLegacyDocumentReader.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"

// The reader gets pointers to the job's own drawing, set-up and operation list and works on them
// directly. Tolerance, X factor and recompute flag are taken over only after it reports Read; any
// other answer returns 0.
int CJob::ReadVersion71(std::vector<unsigned char> bytes, std::function<int(platform::Archive&)> readViewBlock)
{
    LegacyJob job;
    job.drawing = &m_EntityList;
    job.workSetUp = &m_WorkSetUp;
    job.operations = &m_OperationList;
    job.readViewBlock = std::move(readViewBlock);
    CLegacyDocumentReader reader;
    if (reader.ReadVersion71Bytes(std::move(bytes), job) != CLegacyDocumentReader::Read)
        return 0;
    SetTolerance(job.tolerance);
    m_dXFactor = job.xScale;
    m_OperationList.SetRecomputeFlag(1);
    ApplyLayerColors(m_EntityList, 0, 0, 0, 0, 0, 0);
    m_EntityList.InvalidateDisplayList();
    return 1;
}
