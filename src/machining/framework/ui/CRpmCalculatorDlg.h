#pragma once
// 'RPM calculator' of a turning or drilling tool: cutting speed and feed per
// revolution against spindle speed and feed rate.
#include "machining/framework/defaults/RpmCalculator.h"
#include "platform/ui/Dialog.h"

class CToolData;

class CRpmCalculatorDlg : public platform::Dialog {
public:
    enum Case { kSpindleSpeed = 1, kCuttingSpeed, kFeedRate, kFeedPerRev };

    CRpmCalculatorDlg(const CToolData* tool, int inch, QWidget* parent = nullptr);
    CRpmCalculatorDlg(const RpmToolValues& tool, int inch, QWidget* parent = nullptr);

    // Reads the source edit, computes the case's formula and writes the
    // result into the target edit.
    void Recalculate(int sourceId, int targetId, int calcCase);

    double m_dFeedPerRev = 0.0;
    double m_dCuttingSpeed = 0.0;
    double m_dSpindleSpeed = 0.0;
    double m_dFeedRate = 0.0;
    double m_dShownDiameter = 0.0;
    int m_nInch = 0;
    RpmToolValues m_tool;
    double m_dToolDiameter = 0.0;
    int m_nUpdating = 1;
    int m_nOperation = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void Build();
    void SetUnitCaptions();
};
