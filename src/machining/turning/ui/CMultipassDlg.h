#pragma once
// 'Contour turn - along part' / 'Contour face - along part': the parameters
// of a multipass operation, the contour turn dialog's twin with the total
// depth. The creating command copies the operation into the fields
// (ReadOperation), runs the dialog and copies the fields back after OK
// (WriteOperation).
#include "machining/turning/ui/TwoPassContourDlg.h"

class CContour;
class CMachMultipass;
class CTavDefaults;
class CToolData;

class CMultipassDlg : public TwoPassContourDlg {
public:
    CMultipassDlg(CMachMultipass* operation, CToolData* tool, int inchUnits, CTavDefaults* defaults,
                  int commandId, CContour* blank, CContour* partSection, int editing,
                  QWidget* parent = nullptr);

    void ReadOperation(const CMachMultipass& operation);
    void WriteOperation(CMachMultipass& operation) const;

    // The checks OK, "Advanced >>" and "Save as default" run first; 0 when a
    // field was refused (already reported).
    int ValidateFields();

    double m_dTotalDepth = 0.0;

    unsigned HelpContext() const override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnAdvanced();
    void OnSaveAsDefault();
};
