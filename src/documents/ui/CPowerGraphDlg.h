#pragma once
// 'Power graph': the power chart of the job's machining operations against
// the machine's ratings. A double click on a bar edits that operation's
// cutting values and shows its power at them; closing asks whether the
// edited values go into the operations.
#include "documents/CBarChart.h"
#include "documents/PowerChart.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <string>
#include <vector>

// What the chart shows and changes, supplied by the command.
class PowerGraphSource {
public:
    struct Bar {
        int id = 0;
        std::string name;
        double power = 0.0;
        double modifiedPower = 0.0;
        powerchart::CuttingParameters values;
    };
    virtual ~PowerGraphSource() = default;
    virtual std::vector<Bar> Bars() = 0;
    virtual double ContinuousRating() const = 0;
    virtual double HalfHourRating() const = 0;
    virtual int Units() const = 0;
    // The operation's power at the given values (its modified power).
    virtual double PowerAt(int id, const powerchart::CuttingParameters& values) = 0;
    // The edited values go into the operations.
    virtual void Apply(int id, const powerchart::CuttingParameters& values) = 0;
};

class CPowerGraphCtrl;

class CPowerGraphDlg : public platform::Dialog {
public:
    CPowerGraphDlg(PowerGraphSource& source, QWidget* parent = nullptr);

    // Edits the bar of an operation as a double click does; the dialog
    // answers through the callback (tests), else modally.
    void EditBar(int id);
    std::function<int(class CEditCuttingParametersDlg&)> runEditDialog;
    int IsModified() const { return modified_; }
    CBarChart& Chart() { return chart_; }
    const std::vector<PowerGraphSource::Bar>& Bars() const { return bars_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Feed();

    PowerGraphSource& source_;
    CBarChart chart_;
    std::vector<PowerGraphSource::Bar> bars_;
    CPowerGraphCtrl* widget_ = nullptr;
    int modified_ = 0;
};
