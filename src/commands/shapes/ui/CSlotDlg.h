/*
 * Carries a slot's values in both directions: set before the dialog runs, taken back by the caller
 * only after IDOK.
 */
#pragma once
// 'Slot': length, breadth and rotation angle.
#include "commands/shapes/ui/CShapeDlgBase.h"

class CSlotDlg : public CShapeDlgBase {
public:
    enum : int { IDC_LENGTH = 5149, IDC_BREADTH = 5948, IDC_ANGLE = 6013 };
    explicit CSlotDlg(QWidget* parent = nullptr);

    double m_dBreadth = 0.0;
    double m_dLength = 0.0;
    double m_dAngle = 0.0;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
};
