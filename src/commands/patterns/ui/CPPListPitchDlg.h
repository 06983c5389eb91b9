#pragma once
// What the two unequal pattern dialogs share: the pitch list view with its
// Add, Delete and Modify buttons.
#include "commands/patterns/ui/CPatternDlgBase.h"

class CPPListPitchDlg : public CPatternDlgBase {
public:
    enum : int { IDC_PITCH_LIST = 6095, IDC_ADD_PITCH = 3, IDC_DELETE_PITCH = 4, IDC_MODIFY_PITCH = 5 };

    CPPListPitchDlg(QWidget* parent, const std::string& caption, bool angular);

    int m_nSelected = -1;
    double m_dLastPitch = 0.0;

protected:
    void AddPitchControls();
    // The pitch dialog on a value; 1 with the new value.
    virtual int EditPitch(double& pitch);
    void FillList();
    void OnAdd();
    void OnDelete();
    void OnModify();
    // The arc's rule: the pitches may add up to a turn at most.
    bool SumFits(const std::vector<double>& pitches) const;

    bool angular_;
};
