#pragma once
// "Enter the password": OK closes only when the check accepts the text;
// otherwise 40439 and the text selected.
#include "platform/ui/Dialog.h"

#include <functional>

class CPasswordDlg : public platform::Dialog {
public:
    enum : int { IDD = 3122, IDC_PASSWORD = 5734, IDC_HELP_TEXT = 5735 };
    explicit CPasswordDlg(std::function<bool(const std::string&)> check, QWidget* parent = nullptr);

protected:
    void OnOK() override;

private:
    std::function<bool(const std::string&)> m_check;
};
