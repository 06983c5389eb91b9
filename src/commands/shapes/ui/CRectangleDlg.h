/*
 * Holds the values of one modal run: the caller fills the public members, runs the dialog and
 * reads them back only when it closed with OK.
 */
#pragma once
// 'Rectangle': length, breadth, corner radius and rotation angle.
#include "commands/shapes/ui/CShapeDlgBase.h"

class CRectangleDlg : public CShapeDlgBase {
public:
    enum : int { IDC_LENGTH = 5748, IDC_BREADTH = 5751, IDC_RADIUS = 5753, IDC_ANGLE = 5755 };
    explicit CRectangleDlg(QWidget* parent = nullptr);

    double m_dBreadth = 0.0;
    double m_dRadius = 0.0;
    double m_dLength = 0.0;
    double m_dAngle = 0.0;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
};
