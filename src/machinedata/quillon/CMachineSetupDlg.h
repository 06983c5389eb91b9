#pragma once
// Machine setup: the machine's name, its controller and its kind (mill or
// lathe; the kind decides how cycles and tool words are read).
#include "platform/ui/Dialog.h"

#include <string>

class CMachineSetupDlg : public platform::Dialog {
public:
    enum : int { IDC_MACHINE_NAME = 1004, IDC_CONTROLLER = 1005, IDC_MILL = 1006, IDC_LATHE = 1007 };

    explicit CMachineSetupDlg(QWidget* parent = nullptr);

    std::string m_strMachineName = "Mach 1";
    std::string m_strController = "Fanuc";
    int m_nMachineKind = 0;   // 0 mill, 1 lathe

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
};
