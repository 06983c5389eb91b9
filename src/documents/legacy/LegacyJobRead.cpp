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
    read.drawing = &job.m_EntityList;
    read.workSetUp = &job.m_WorkSetUp;
    read.operations = &job.m_OperationList;
    read.readViewBlock = std::move(readViewBlock);
    CLegacyDocumentReader reader;
    if (reader.ReadVersion71Bytes(std::move(bytes), read) != CLegacyDocumentReader::Read)
        return 0;
    SetTolerance(read.tolerance);
    job.m_dXFactor = read.xScale;
    job.m_OperationList.SetRecomputeFlag(1);
    ApplyLayerColors(job.m_EntityList, 0, 0, 0, 0, 0, 0);
    job.m_EntityList.InvalidateDisplayList();
    return 1;
}
