#pragma once
// The hole operations that the drilling cycles of an interpreted program
// become: which class a cycle code makes, and the values the reader gives it.
#include <memory>
#include <string>
#include <vector>

class CEntityList;
class CMachHoleMachining;

// The values of a hole cycle that the reader hands to its operation.
struct NCHoleValues {
    double referenceLevel = 0.0;
    double returnLevel = 0.0;
    double depth = 0.0;
    double feed = 0.0;
    double peckDepth = 0.0;
    double dwell = 0.0;
    double lateralShift = 0.0;
    int inch = 0;
};

// The operation of a drilling cycle code (151 to 157, 159 to 161) with its
// name; null for any other code.
std::unique_ptr<CMachHoleMachining> CreateHoleOperation(int code);
// Base values and the class's own values by the cycle code.
void SetHoleValues(CMachHoleMachining& operation, int code, const NCHoleValues& values);
// The peck drilling operation that a face groove without width of cut
// becomes: peck depth, retract after peck, reference level and depth.
void SetPeckDrillValues(CMachHoleMachining& operation, double peckDepth, double retract,
                        double referenceLevel, double depth);
// The hole points (ids of point patterns of the drawing) as the operation's
// picked entities.
void SetHolePoints(CMachHoleMachining& operation, const std::vector<int>& patternIds,
                   CEntityList& drawing);
