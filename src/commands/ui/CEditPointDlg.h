#pragma once
// 'Edit point' (template 3044): the two coordinates of a point.
#include "platform/ui/Dialog.h"

class CEditPointDlg : public platform::Dialog {
public:
    enum : int { IDD = 3044, IDC_X = 5089, IDC_Y = 5583 };

    explicit CEditPointDlg(QWidget* parent = nullptr);

    double m_dX = 0.0;
    double m_dY = 0.0;

protected:
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;
};
