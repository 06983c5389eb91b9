#pragma once
// The "Layers" dialog: lists the layers with their visibility and colour,
// previews the selected layer and makes a layer current, adds, deletes and
// modifies layers. Every change goes to the document's layer table at once.
#include "platform/base/DeviceContext.h"
#include "platform/ui/Dialog.h"

class CInPlaceListCtrl;
class CLayerDocument;
class CLayerSettingsDlg;
class CLayerWindow;
class QWidget;

class CLayersDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3111,
        IDC_LIST_PLACE = 6289,
        IDC_PREVIEW = 6283,
        IDC_LAYER_LIST = 15000,
        IDC_SET_ACTIVE = 5112,
        IDC_ADD = 5007,
        IDC_DELETE = 5041,
        IDC_MODIFY = 5051,
        IDC_HELP_BUTTON = 5735,
    };

    explicit CLayersDlg(CLayerDocument* document, QWidget* parent = nullptr);
    ~CLayersDlg() override;

    // What a user's selection of a row does (-1 clears the selection).
    void SelectRow(int row);
    int GetSelectedRow() const { return m_nSelectedRow; }
    int GetSelectedLayerId() const { return m_nSelectedId; }
    int GetCurrentRow() const { return m_nCurrentRow; }
    // The colour a row shows.
    platform::COLORREF GetRowColor(int row) const;
    CLayerWindow* GetPreview() const { return m_pPreview; }
    CInPlaceListCtrl* GetList() const { return m_pList; }

    void OnSetActive();
    void OnAdd();
    void OnDelete();
    void OnModify();
    void OnHelp() override;

protected:
    bool OnInitDialog() override;
    // Runs the "Layer settings" dialog; its result.
    virtual int RunLayerSettings(CLayerSettingsDlg& dialog);
    // Context help of the dialog (its help id plus 0x20000).
    virtual void ShowHelp(unsigned helpId);

private:
    void FillList();
    int AppendRow(int layerId);
    void ShowRow(int row, int layerId);
    void SetRowColor(int row, platform::COLORREF color);

    CLayerDocument* m_pDocument;
    CLayerWindow* m_pPreview = nullptr;
    CInPlaceListCtrl* m_pList = nullptr;
    int m_nCurrentRow = -1;
    int m_nSelectedRow = -1;
    int m_nSelectedId = -1;
};
