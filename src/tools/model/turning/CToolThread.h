#pragma once
// The common base of the threading tools: thread form, minimum depth of
// cut, holder sizes and hand. Never a tool of its own (class -1).
#include <memory>

#include "tools/model/CToolData.h"

class CToolThread : public CToolData {
    TAVO_DECLARE_SERIAL(CToolThread)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return -1; }
    int GetHand() const override { return iToolHand; }
    double GetCutterSize(int*) const override { return 0.0; }
    // Threading tools have no offset value: the call is an error, logged.
    double GetOffsetValue() const override;
    double GetThreadDepth() const override { return dMaxThreadDepth; }
    double GetThreadAngle() const override { return dThreadAngle; }
    virtual double GetShankWidth() const { return dShankWidth; }

    double dThreadAngle = 0.0;
    double dMaxThreadDepth = 0.0;
    double dMinDepthOfCut = 0.0;
    double dShankWidth = 0.0;
    double dShankLength = 0.0;
    int iToolHand = 0;

protected:
    void CopyThreadTo(CToolThread& target) const;
    double ThreadCutterSize(int* kind) const;
};
