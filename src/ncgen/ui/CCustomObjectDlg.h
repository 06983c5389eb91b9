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
    CCustomObjectDlg(const std::string& programFolder, const std::string& resultPath, QWidget* parent = nullptr);
    ~CCustomObjectDlg() override;

    // The contour of the last OK (none when the object declined).
    std::unique_ptr<CContour> m_contour;
    int m_nChosen = -1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string programFolder_;
    std::string resultPath_;
    std::vector<ncgen::CCustomObjectInfo> objects_;
};
