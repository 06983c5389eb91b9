#pragma once
// Machine setup: the machine's name and its controller. The kind of machine
// is not chosen here: the builder makes lathe data, and a file opened keeps
// the kind it was written with.
#include "platform/ui/Dialog.h"

#include <string>

class CMachineSetupDlg : public platform::Dialog {
public:
    enum : int { IDC_MACHINE_NAME = 1004, IDC_CONTROLLER = 1005 };

    explicit CMachineSetupDlg(QWidget* parent = nullptr);

    std::string m_strMachineName = "Mach 1";
    std::string m_strController = "Fanuc";

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
};
