#pragma once
// The dialogs of a coordinate point X, Y, Z: 'Local coordinate system', and
// 'Work coordinate system' with its choice of the machine's work
// coordinate systems (1-based, 0 for none).
#include <vector>

#include "machining/motions/ui/CMotionDialog.h"

class CCoordSystemDlg : public CMotionDialog {
public:
    // With numbers (the machine's work coordinate systems) the dialog is the
    // work coordinate dialog; without, the local one.
    CCoordSystemDlg(const std::vector<int>* numbers, QWidget* parent);

    int m_nChoice = 0;
    double m_dX = 0.0, m_dY = 0.0, m_dZ = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const std::vector<int>* m_pNumbers;
    int m_ids[3];
};
