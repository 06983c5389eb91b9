#pragma once
// The shop document commands: the time study sheet, the tool list and the
// power graph of the job's machining operations, with their update rule.
#include "documents/ui/CPowerGraphDlg.h"

class CJob;
class CMachiningData;
class CmdUI;
class CommandRegistry;
struct TimeStudyHeader;
struct UpdateUIContext;

namespace shopdocumentsui {

void RegisterShopDocumentCommands(CommandRegistry& registry);

// Disabled without a job or while the simulation runs.
void ShopDocument(const UpdateUIContext& c, CmdUI& ui);

TimeStudyHeader TimeStudyHeaderOf(const CJob& job);

// The power graph's source: the job's machining operations compute their
// cutting power themselves; this hands the values to the power graph
// dialog and takes the edited cutting values back.
class JobPowerSource : public PowerGraphSource {
public:
    // specificCuttingForce: the work material's forces (turning, grooving,
    // drilling) in that order.
    JobPowerSource(CJob& job, const double specificCuttingForce[3]);

    // The power of every machining operation with its own values (both power values).
    void ComputeAll();

    std::vector<Bar> Bars() override;
    // The power ratings of the job's machine (its post-processor), in hp for
    // an inch work set-up, else in kW; 0 where the machine gives none.
    double ContinuousRating() const override;
    double HalfHourRating() const override;
    int Units() const override;
    double PowerAt(int id, const powerchart::CuttingParameters& values) override;
    // The operation takes the values (only when they differ from its own)
    // and is marked to be generated again.
    void Apply(int id, const powerchart::CuttingParameters& values) override;
    // The operations that took edited values, and those behind them, are
    // generated again; a failure is reported as the job's walks report it.
    void RegenerateApplied();

private:
    // Computes the operation's power; with edited values only its modified power.
    void Compute(CMachiningData& operation, const powerchart::CuttingParameters* edited);

    CJob& job_;
    double kc_[3];
    bool applied_ = false;
};

// The operation's cutting values as the power graph edits them.
powerchart::CuttingParameters CuttingValuesOf(const CMachiningData& operation);

}  // namespace shopdocumentsui
