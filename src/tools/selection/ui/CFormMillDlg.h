#pragma once
// The "Form tool" dialog of a milling form tool: class, shape file,
// diameter, cutting length, length from the holder face, teeth and hand;
// "&Show tool" shows the shape file's profile.
#include <functional>
#include <string>

#include "platform/ui/Dialog.h"

class CToolShapeDlg;

class CFormMillDlg : public platform::Dialog {
public:
    explicit CFormMillDlg(QWidget* parent = nullptr);

    // 1 when every field passes, else 0 after the field's message.
    int ValidateFields();
    void OnShowTool();
    static void RemoveExtension(std::string& name);

    double m_dDiameter = 0.0;
    double m_dEffectiveCuttingLength = 0.0;
    int m_nHand = 0;
    double m_dLengthFromHolderFace = 0.0;
    int m_nNumberOfTeeth = 0;
    std::string m_strShapeFileName;
    int m_nFormToolClass = 0;
    int m_nClassGiven = 0;
    std::string m_strCaption;
    int m_nMode = 0;
    // The folder the shape files are listed from (the program folder).
    std::string m_strShapeFolder;
    // Runs the "Tool shape" dialog (tests answer without showing it).
    std::function<int(CToolShapeDlg&)> m_runToolShape;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;
};
