#pragma once
// The value input dialog (template 3010): one number above 0, with a
// caption and a label that the command gives.
#include <string>

#include "platform/ui/Dialog.h"

class CValueInputDlg : public platform::Dialog {
public:
    enum : int { kValue = 5464, kLabel = 5465 };

    explicit CValueInputDlg(QWidget* parent = nullptr);

    double m_dValue = 0.0;
    std::string m_strLabel;
    std::string m_strCaption;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
