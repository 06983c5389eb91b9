#pragma once
// 'Finish turn' / 'Finish face': the parameters of a single finishing pass.
// The creating command copies the operation into the fields
// (ReadOperation), runs the dialog and copies the fields back after OK
// (WriteOperation); the dialog itself edits only its fields.
#include "machining/turning/ui/ContourFamilyDlg.h"

class CContour;
class CMachSinglePass;
class CTavDefaults;
class CToolData;

class CSinglePassDlg : public ContourFamilyDlg {
public:
    CSinglePassDlg(CMachSinglePass* operation, CToolData* tool, int inchUnits,
                   CTavDefaults* defaults, int commandId, CContour* blank, CContour* partSection,
                   int editing, QWidget* parent = nullptr);

    void ReadOperation(const CMachSinglePass& operation);
    void WriteOperation(CMachSinglePass& operation) const;

    // The field checks in their order; 0 when a field was refused (already
    // reported, the field has the focus).
    int ValidateFields();
    // Help context of the dialog's command.
    unsigned HelpContext() const override;

    double m_dCuttingSpeed = 0.0;
    double m_dFeedRate = 0.0;
    double m_dOvershootX = 0.0;
    double m_dOvershootZ = 0.0;
    double m_dUndershootX = 0.0;
    double m_dUndershootZ = 0.0;
    double m_dSurfaceFinish = 0.0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnAdvanced();
    void OnSaveAsDefault();
    int CheckAllowances(CMachSinglePass& check);
};
