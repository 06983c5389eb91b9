#pragma once
// 'Enter the text': asks for a single line of text (at most 255 characters).
#include <string>

#include "platform/ui/Dialog.h"

class CEnterTextDlg : public platform::Dialog {
public:
    enum : int { IDD = 3167, IDC_TEXT = 5151 };
    enum : unsigned { MSG_NO_TEXT = 40525 };

    explicit CEnterTextDlg(QWidget* parent = nullptr);

    // After OK: not empty and not only blanks.
    std::string m_strText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
