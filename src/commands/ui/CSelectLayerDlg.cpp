/*
 * Asks for one layer out of a given set and whether new layer properties apply. OnInitDialog fills
 * the list, the selection handler copies the current row and its layer id into public members, and
 * OnOK accepts them for the caller to read. The layer pointers are borrowed and must be valid when
 * the dialog is initialised.
 */
#include "commands/ui/CSelectLayerDlg.h"

#include "geometry/drawing/CLayer.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

#include <QTreeWidget>

CSelectLayerDlg::CSelectLayerDlg(QWidget* parent, std::vector<const CLayer*> layers, int commandId)
    : platform::Dialog(parent, "Layers"), layers_(std::move(layers)), commandId_(commandId)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddStatic(IDC_CAPTION, "Select the layer to which the objects are to be copied");
    QTreeWidget* list = AddListView(IDC_LAYER_LIST, {platform::LoadString(25021)});
    platform::ShowGridLines(*list);
    list->setColumnWidth(0, 150);
    AddCheckBox(IDC_USE_PROPERTIES, "Use new layer properties for objects");
    AddOkCancel();
    AddHelpButton();
    SetControlTextColor(IDC_CAPTION, 0xFF0000);
    // An id of -1 marks no selection, and OnOK tests for exactly that value.
    OnSelChange(IDC_LAYER_LIST, [this]() {
        m_nItem = GetCurSel(IDC_LAYER_LIST);
        m_nLayerId = m_nItem >= 0 ? static_cast<int>(GetItemData(IDC_LAYER_LIST, m_nItem)) : -1;
    });
}

bool CSelectLayerDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    if (commandId_ == 20352)
        SetDlgItemText(IDC_CAPTION, platform::LoadString(25649));
    for (const CLayer* layer : layers_) {
        const int row = InsertItem(IDC_LAYER_LIST, GetCount(IDC_LAYER_LIST), layer->GetName());
        SetItemData(IDC_LAYER_LIST, row, layer->GetId());
    }
    // Reset after the rows are in, so that a selection change raised while filling cannot pass for
    // the user's choice.
    m_nLayerId = -1;
    m_nItem = -1;
    return true;
}

void CSelectLayerDlg::OnOK()
{
    m_bUseProperties = IsDlgButtonChecked(IDC_USE_PROPERTIES);
    // Without a layer the message appears and the dialog stays open.
    if (m_nLayerId == -1) {
        platform::ShowMessageId(40019, platform::MB_OK);
        return;
    }
    EndDialog(platform::IDOK);
}
