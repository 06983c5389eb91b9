#pragma once
// The dialog 'Preferences' of the NC program mode: when to check the
// syntax, cutter radius compensation, block skipping and the initial tool
// position, which "Load from machine" takes from the machine data file.
#include <functional>

#include "platform/ui/Dialog.h"

class CNCPreferencesDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3322, IDC_AFTER_OPENING = 7231, IDC_AFTER_TOOLS = 5762, IDC_CRC = 7233,
        IDC_BLOCK_SKIP = 7235, IDC_X = 7078, IDC_Y = 7079, IDC_Z = 7083, IDC_Y_LABEL = 1009,
        IDC_POSITION_GROUP = 7213, IDC_LOAD = 7193
    };
    explicit CNCPreferencesDlg(QWidget* parent = nullptr);

    int m_bAfterOpening = 0;
    int m_bAfterTools = 0;
    int m_bCRC = 0;
    int m_bBlockSkip = 0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;
    // Reads the machine's tool change position into X, Y and Z.
    std::function<void(double& x, double& y, double& z)> m_loadFromMachine;

    void OnLoadFromMachine();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
};
