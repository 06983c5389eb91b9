#pragma once
// The Power command: the power graph of the document's machining operations.
// The operations compute their cutting power through the power operations of
// their own classes; this source hands the values to the power graph dialog
// and takes the edited cutting values back.
#include "documents/ui/CPowerGraphDlg.h"

class CTAVODoc;
class CTAVOView;
class CMachiningData;

namespace powerglue {

class DocumentPowerSource : public PowerGraphSource {
public:
    // specificCuttingForce: the work material's forces (turning, grooving,
    // drilling) in that order.
    DocumentPowerSource(CTAVODoc& doc, const double specificCuttingForce[3]);

    // The power of every machining operation with its own values (both power values).
    void ComputeAll();

    std::vector<Bar> Bars() override;
    // The machine data carry no power ratings: the chart scales from its bars.
    double ContinuousRating() const override { return 0.0; }
    double HalfHourRating() const override { return 0.0; }
    int Units() const override;
    double PowerAt(int id, const powerchart::CuttingParameters& values) override;
    void Apply(int id, const powerchart::CuttingParameters& values) override;

private:
    // Computes the operation's power; with edited values only its modified power.
    void Compute(CMachiningData& operation, const powerchart::CuttingParameters* edited);

    CTAVODoc& doc_;
    double kc_[3];
};

// The operation's cutting values as the power graph edits them.
powerchart::CuttingParameters CuttingValuesOf(const CMachiningData& operation);

// Command 20199.
void PowerGraph(CTAVOView& view);

}  // namespace powerglue
