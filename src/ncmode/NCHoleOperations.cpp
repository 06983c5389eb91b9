#include "ncmode/NCHoleOperations.h"

#include "machining/framework/operations/CMachiningData.h"

std::unique_ptr<CMachiningData> CreateHoleOperation(int code)
{
    (void)code;
    return nullptr;
}

void SetHoleValues(CMachiningData& operation, int code, const NCHoleValues& values)
{
    (void)operation;
    (void)code;
    (void)values;
}

void SetPeckDrillValues(CMachiningData& operation, double peckDepth, double retract,
                        double referenceLevel, double depth)
{
    (void)operation;
    (void)peckDepth;
    (void)retract;
    (void)referenceLevel;
    (void)depth;
}

void SetHolePoints(CMachiningData& operation, const std::vector<int>& patternIds, CEntityList& drawing)
{
    (void)operation;
    (void)patternIds;
    (void)drawing;
}
