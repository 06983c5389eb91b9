#pragma once
// 'Select a custom object': the custom objects of the program folder; OK
// runs the chosen one and keeps the contour it made.
#include <memory>
#include <string>
#include <vector>

#include "ncgen/customobjects/CustomObjects.h"
#include "platform/ui/Dialog.h"

class CContour;

class CCustomObjectDlg : public platform::Dialog {
public:
    // The help of the chosen object.
    enum : int { kObjectHelp = 5706 };

    CCustomObjectDlg(const std::string& programFolder, const std::string& resultPath, QWidget* parent = nullptr);
    ~CCustomObjectDlg() override;

    // The contour of the last OK (none when the object declined).
    std::unique_ptr<CContour> m_contour;
    int m_nChosen = -1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // The Help button: the chosen object's own help (none chosen: a
    // message). F1 opens the dialog's topic.
    void OnObjectHelp();

private:
    std::string programFolder_;
    std::string resultPath_;
    std::vector<ncgen::CCustomObjectInfo> objects_;
};
