#pragma once
// 'Save as default': shows the values a caller is about to store as its
// defaults, as rows of a label and a value, and asks Save or Cancel. The
// dialog itself never touches the defaults; the caller adds the rows (see
// SaveAsDefaultRows) before it runs the dialog.
#include "machining/framework/defaults/SaveAsDefaultRows.h"
#include "platform/ui/Dialog.h"

class CSaveAsDefaultDlg : public platform::Dialog, public SaveAsDefaultRows {
public:
    explicit CSaveAsDefaultDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
