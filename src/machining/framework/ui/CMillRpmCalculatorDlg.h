#pragma once
// 'RPM calculator' of a milling tool: cutting speed and feed per tooth along
// XY and along Z, for roughing and finishing, against spindle speed and
// feed rates.
#include "machining/framework/defaults/RpmCalculator.h"
#include "platform/ui/Dialog.h"

class CToolData;

class CMillRpmCalculatorDlg : public platform::Dialog {
public:
    enum Case { kSpindleSpeed = 1, kCuttingSpeed, kFeedRate, kFeedPerTooth };

    CMillRpmCalculatorDlg(const CToolData* tool, int inch, QWidget* parent = nullptr);
    CMillRpmCalculatorDlg(const RpmToolValues& tool, int inch, QWidget* parent = nullptr);

    void Recalculate(int sourceId, int targetId, int calcCase);

    double m_dCuttingSpeedRough = 0.0, m_dCuttingSpeedFinish = 0.0;
    double m_dFeedXYRough = 0.0, m_dFeedXYFinish = 0.0;        // per tooth
    double m_dFeedZRough = 0.0, m_dFeedZFinish = 0.0;          // per tooth
    double m_dSpindleRough = 0.0, m_dSpindleFinish = 0.0;
    double m_dFeedRateXYRough = 0.0, m_dFeedRateXYFinish = 0.0;
    double m_dFeedRateZRough = 0.0, m_dFeedRateZFinish = 0.0;
    int m_nInch = 0;
    RpmToolValues m_tool;
    double m_dToolDiameter = 0.0;
    double m_dTeeth = 1.0;
    int m_nUpdating = 1;
    int m_nOperation = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void Build();
    void ConnectHandlers();
    void SetUnitCaptions();
    void DisableByOperation();
    void ComputeEnabledResults();
    void FinishByOperation();
    void OnRoughFeedRateChanged();
    bool IsRough(int id) const;
    double& SpindleOf(int id);
};
