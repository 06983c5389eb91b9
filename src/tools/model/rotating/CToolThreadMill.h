/*
 * Holds the thread mill's dimensions as public fields and answers the base class's queries from
 * them. The private helpers serve BuildOutline: one finds the corners of a tooth, and the other
 * two turn them into sections for a single tooth or a row.
 */
#pragma once
// The thread mill: one tooth or several teeth of a thread form.
#include <memory>
#include <string>

#include "tools/model/CToolData.h"

class CToolThreadMill : public CToolData {
    TAVO_DECLARE_SERIAL(CToolThreadMill)
public:
    void Serialize(platform::Archive& ar) override;
    int GetToolClass() const override { return 17; }
    double GetDiameter() const override { return dDiameter; }
    double GetLengthFromHolder() const override { return dLengthFromHolderFace; }
    int GetNumberOfTeeth() const override { return nNumberOfTeeth; }
    int GetHand() const override { return nHand; }
    void SetDiameter(double diameter) override { dDiameter = diameter; }
    int BuildView(int view) override { return BuildRotatingView(view); }
    int BuildOutline() override;
    int ListParameters(CToolParameterList& list) const override;
    int WriteSilhouette(std::string& file) override;

private:
    // Only declared here, which is enough for the references below; the members are defined beside
    // the code that uses them.
    struct ToothPoints;
    int ComputeTooth(ToothPoints& tooth);
    void AddSingleToothSections(const ToothPoints& tooth);
    void AddMultipleToothSections(const ToothPoints& tooth, int count);

public:
    std::unique_ptr<CToolData> Clone() const override;
    virtual int GetExtraValue() const { return 0; }

    double dDiameter = 0.0;
    // The count shown as flutes. The teeth along the thread are worked out from length and pitch
    // instead.
    int nNumberOfTeeth = 0;
    double dThreadPitch = 0.0;
    double dThreadLength = 0.0;
    double dThreadAngle = 0.0;
    int nHand = -1;
    // 0 is a single tooth and 1 a row of teeth. With the initial -1, BuildOutline adds nothing.
    int nSingleOrMultiple = -1;
    double dLengthFromHolderFace = 0.0;
};
