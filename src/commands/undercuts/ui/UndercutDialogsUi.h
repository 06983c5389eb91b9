#pragma once
// The dialogs of the undercuts: 'Undercuts' (the type choice, its buttons
// drawn from the picture scripts), the fifteen parameter dialogs (one class
// over the type table), 'Unable to generate undercut' and the two selection
// dialogs 'Select the undercut by clicking over it'.
#include <map>
#include <string>
#include <vector>

#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "platform/ui/Dialog.h"

class CUndercutPictureWnd;
class CUndercutParameterPicture;
class CUndercutPreviewWnd;
class QPushButton;

class CUndercutsDlg : public platform::Dialog {
public:
    enum : int { IDC_SHOULDER_GROUP = 6866, IDC_DIAMETER_GROUP = 6867, IDC_HELP = 5475 };
    explicit CUndercutsDlg(QWidget* parent = nullptr);

    int m_nSelectedButton = -1;
    int m_nSelectedKind = 1;
    // Clicks a type button as the user would (double: a double click).
    void ClickType(int buttonId, bool doubleClick = false);

protected:
    bool OnInitDialog() override;
    // A double click on a type button is that button's double click.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<int, QPushButton*> m_buttons;
};

class CUndercutParameterDlg : public platform::Dialog {
public:
    enum : int {
        IDC_L1 = 6484, IDC_L2 = 6513, IDC_L3 = 6268, IDC_R1 = 6486, IDC_R2 = 6489,
        IDC_R3 = 6514, IDC_A1 = 6492, IDC_A2 = 6107, IDC_H1 = 6198, IDC_D1 = 6495,
        IDC_D2 = 6498, IDC_L1_LABEL = 6183, IDC_H1_LABEL = 6516, IDC_NOTE = 6535,
        IDC_COLOR = 5800
    };
    // The dialog of the request's type, filled from it.
    CUndercutParameterDlg(const CUndercutEditRequest& request, QWidget* parent = nullptr);
    // After IDOK: the values, colour and dialog state in the request's order.
    void TakeResults(CUndercutEditRequest& request) const;

    double Value(int controlId) const;
    int GetErrorMark() const { return m_nErrorMark; }
    int GetLastEdited() const { return m_nLastEdited; }
    int GetDialogState() const { return m_nDialogState; }
    platform::COLORREF GetColour() const { return m_colour; }
    CUndercutParameterPicture* Picture() const { return m_picture; }

    // The colour chooser; false when cancelled (tests replace it).
    virtual bool ChooseColor(platform::COLORREF& colour);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnLinkedChange(bool depth);
    void OnLimitChange(int editId);
    // Draws the marked control in its error colour, every other one plainly.
    void ShowErrorMark();
    bool Check(int id, double lo, double hi, unsigned message);
    bool CheckFormatted(int id, double lo, double hi, unsigned message, double shown);
    bool CheckLinkedPair();
    bool RunChecks();
    void ReadAllFields();
    double& Ref(int controlId) { return m_values[controlId]; }

    int m_nTypeIndex;
    CUndercutEditRequest m_request;
    std::vector<int> m_fillOrder;        // field control ids
    std::map<int, double> m_values;      // by field control id
    int m_nErrorMark = 0;
    int m_nLastEdited = 1;
    int m_nDialogState = 0;
    int m_nHorizontal = 1;
    platform::COLORREF m_colour = 0;
    CUndercutParameterPicture* m_picture = nullptr;
};

class CUndercutFailedDlg : public platform::Dialog {
public:
    enum : int { IDC_MESSAGE = 5483, IDC_REQUIRED = 6552, IDC_GENERATED = 6551 };
    CUndercutFailedDlg(const std::string& message, int requiredScript, int generatedScript,
                       int highlightCode, QWidget* parent = nullptr);
    CUndercutPreviewWnd* Required() const { return m_required; }
    CUndercutPreviewWnd* Generated() const { return m_generated; }

protected:
    bool OnInitDialog() override;

private:
    std::string m_message;
    int m_nRequired;
    int m_nGenerated;
    int m_nHighlight;
    CUndercutPreviewWnd* m_required = nullptr;
    CUndercutPreviewWnd* m_generated = nullptr;
};

class CSelectUndercutDlg : public platform::Dialog {
public:
    enum : int { IDC_TRIM = 6553, IDC_EDIT = 6536 };
    // shortDialog: the two-picture form (kinds 3 and 4).
    CSelectUndercutDlg(bool shortDialog, CUndercutSelection& selection,
                       QWidget* parent = nullptr);
    std::vector<CUndercutPictureWnd*> Pictures() const { return m_pictures; }
    void ChoosePicture(int kind);
    int m_nTrimState;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnTrim();
    bool m_bShort;
    CUndercutSelection& m_selection;
    std::vector<CUndercutPictureWnd*> m_pictures;
};
