#pragma once
// The dialogs of the threading, grooving and parting operations: each
// copies the operation into its fields, checks the user's values on OK and
// copies them back only then.
#include "platform/ui/Dialog.h"

class CMachGroove;
class CMachParting;
class CMachThread;

class CThreadingDlg : public platform::Dialog {
public:
    CThreadingDlg(int inchUnits, QWidget* parent = nullptr);
    void ReadOperation(const CMachThread& op);
    void WriteOperation(CMachThread& op) const;

protected:
    void OnOK() override;

private:
    int inchUnits_;
    std::string name_;
    double safe_ = 0, pitch_ = 0, depth_ = 0, allowance_ = 0, entry_ = 0, exit_ = 0, speed_ = 0;
    int passes_ = 1, starts_ = 1, idle_ = 0, hand_ = 1, infeed_ = 0;
};

class CPartingDlg : public platform::Dialog {
public:
    CPartingDlg(int inchUnits, QWidget* parent = nullptr);
    void ReadOperation(const CMachParting& op);
    void WriteOperation(CMachParting& op) const;

protected:
    void OnOK() override;

private:
    int inchUnits_;
    std::string name_;
    double safe_ = 0, startDia_ = 0, endDia_ = 0, reducedDia_ = 0, speed_ = 0, feed_ = 0;
    double reducedFactor_ = 0, peck_ = 0, retract_ = 0, overshoot_ = 0, corner_ = 0;
    int pecking_ = 0, type_ = 0, approach_ = 0;
};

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
