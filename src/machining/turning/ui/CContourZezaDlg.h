#pragma once
// 'Contour turn' / 'Contour face': the parameters of a contour turning
// operation. The creating command copies the operation into the fields
// (ReadOperation), runs the dialog and copies the fields back after OK
// (WriteOperation); the dialog itself edits only its fields.
#include "machining/turning/ui/ContourFamilyDlg.h"

class CContour;
class CMachContourZeza;
class CTavDefaults;
class CToolData;

class CContourZezaDlg : public ContourFamilyDlg {
public:
    CContourZezaDlg(CMachContourZeza* operation, CToolData* tool, int inchUnits,
                    CTavDefaults* defaults, int commandId, CContour* blank, CContour* partSection,
                    int editing, QWidget* parent = nullptr);

    void ReadOperation(const CMachContourZeza& operation);
    void WriteOperation(CMachContourZeza& operation) const;

    // The checks OK runs first; 0 when a field was refused (already reported).
    int ValidateFields();

    double m_dFinishCuttingSpeed = 0.0;
    double m_dRoughCuttingSpeed = 0.0;
    double m_dDepthOfCut = 0.0;
    double m_dFinishFeedRate = 0.0;
    double m_dRoughFeedRate = 0.0;
    int m_nFinishingOn = 0;
    int m_nRoughingOn = 0;
    int m_nEndOfCutMotion = -1;
    double m_dPlungeFeedFactor = 0.0;
    double m_dRoughSurfaceFinish = 0.0;
    double m_dFinishSurfaceFinish = 0.0;

    // Help context of the dialog's command.
    unsigned HelpContext() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void EnableRoughing();
    void EnableFinishing();
    void OnSaveAsDefault();
    void OnAdvanced();
};
