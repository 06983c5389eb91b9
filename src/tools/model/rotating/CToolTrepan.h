/*
 * Describes a ring-shaped rotating cutter as tool class 6 and answers the general CToolData
 * queries from its own fields. The plain queries return a field directly, and a request for a view
 * goes straight on to BuildRotatingView.
 */
#pragma once
// The trepanning cutter: a ring between two diameters.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolTrepan : public CToolData {
    TAVO_DECLARE_SERIAL(CToolTrepan)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 6; }
    // Callers that ask for one diameter see the ring by its outer edge; the bore is not part of
    // this answer.
    double GetDiameter() const override { return dOuterDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetHand() const override { return nHand; }
    int BuildCuttingProfile(CToolProfileList* profile, double depth) const override;
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }
    virtual int GetExtraValue2() const { return 0; }

    double dOuterDiameter = 0.0;
    double dInnerDiameter = 0.0;
    double dLength = 0.0;
    double dLengthFromHolderFace = 0.0;
    int nHand = 0;
};
