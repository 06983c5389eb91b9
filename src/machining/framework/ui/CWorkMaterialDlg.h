#pragma once
// Work material data: the name of a workpiece material and its specific
// cutting forces. The opener stores the result in the work material table;
// the dialog only checks that the name is free there.
#include <string>

#include "platform/ui/Dialog.h"

class CWorkMaterialDlg : public platform::Dialog {
public:
    explicit CWorkMaterialDlg(QWidget* parent = nullptr);

    std::string m_strName;
    double m_dDrillingForce = 0.0;
    double m_dGroovingForce = 0.0;
    double m_dMillingForce = 0.0;
    double m_dTurningForce = 0.0;
    double m_dMillingFactor = 0.0;
    std::string m_strCaption;
    std::string m_strPreviousName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    bool CheckName();
};
