#pragma once
// The dialog of the grooving operation: each
// copies the operation into its fields, checks the user's values on OK and
// copies them back only then.
#include "platform/ui/Dialog.h"

class CMachGroove;

class CGroovingDlg : public platform::Dialog {
public:
    CGroovingDlg(int inchUnits, QWidget* parent = nullptr);
    void ReadOperation(const CMachGroove& op);
    void WriteOperation(CMachGroove& op) const;

protected:
    void OnOK() override;

private:
    int inchUnits_;
    std::string name_;
    double safe_ = 0, allowance_ = 0, widthOfCut_ = 0, depthOfCut_ = 0;
    double roughFeed_ = 0, finishFeed_ = 0, roughSpeed_ = 0, finishSpeed_ = 0;
    int process_ = 5, start_ = 0, pecking_ = 0;
};
