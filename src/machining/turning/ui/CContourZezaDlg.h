#pragma once
// 'Contour turn' / 'Contour face': the parameters of a contour turning
// operation. The creating command copies the operation into the fields
// (ReadOperation), runs the dialog and copies the fields back after OK
// (WriteOperation); the dialog itself edits only its fields.
#include "machining/turning/ui/TwoPassContourDlg.h"

class CContour;
class CMachContourZeza;
class CTavDefaults;
class CToolData;

class CContourZezaDlg : public TwoPassContourDlg {
public:
    CContourZezaDlg(CMachContourZeza* operation, CToolData* tool, int inchUnits,
                    CTavDefaults* defaults, int commandId, CContour* blank, CContour* partSection,
                    int editing, QWidget* parent = nullptr);

    void ReadOperation(const CMachContourZeza& operation);
    void WriteOperation(CMachContourZeza& operation) const;

    // The checks OK runs first; 0 when a field was refused (already reported).
    int ValidateFields();

    int m_nEndOfCutMotion = -1;
    double m_dPlungeFeedFactor = 0.0;

    // Help context of the dialog's command.
    unsigned HelpContext() const override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSaveAsDefault();
    void OnAdvanced();
};
