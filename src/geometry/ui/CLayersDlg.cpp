/*
 * Shows the document's layers, one grid row each, and applies every button's change to the
 * document at once, not when the dialog closes. SelectRow records the chosen row and its layer id
 * and points the preview at that layer; the button handlers work from this recorded pair. The
 * rows, the list's m_rowColours and the active row number, held in m_nCurrentRow and copied to
 * m_nActiveRow, must stay in step, so code that adds or removes a row has to update them together.
 */
#include "geometry/ui/CLayersDlg.h"

#include <QTreeWidget>

#include "geometry/drawing/CLayerDocument.h"
#include "geometry/ui/CInPlaceListCtrl.h"
#include "geometry/ui/CLayerSettingsDlg.h"
#include "geometry/ui/CLayerWindow.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ColumnShares.h"

namespace detail_layersDlg {

void Show(unsigned id, unsigned type = platform::MB_OK | platform::MB_ICONEXCLAMATION)
{
    platform::DoMessageBox(platform::LoadString(id), type);
}

bool IsFixedLayer(int id)
{
    return id >= 1 && id <= 4;
}

}  // namespace detail_layersDlg

CLayersDlg::CLayersDlg(CLayerDocument* document, QWidget* parent)
    : Dialog(parent, "Layers"), m_pDocument(document)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    using platform::LoadString;
    // The owner-drawn grid: a check mark on the active layer's row, the
    // current cell, the colour swatches.
    m_pList = new CInPlaceListCtrl;
    m_pList->setColumnCount(3);
    // The columns are name, visibility and colour, and the string ids do not ascend in that order.
    // The grid's delegate counts on the marker being in column 0 and the swatch in column 2.
    m_pList->setHeaderLabels({QString::fromStdString(LoadString(25021)), QString::fromStdString(LoadString(25023)),
                              QString::fromStdString(LoadString(25022))});
    // The delegate takes the alignment of cell texts from the header item, so this centres the
    // cells as well as the titles.
    m_pList->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    m_pList->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    m_pList->SetGridLines();
    platform::KeepColumnShares(*m_pList, {50, 25, 24});
    AddControl(IDC_LAYER_LIST, m_pList);
    // A plain widget holds the place in the layout; OnInitDialog later hands it to
    // CreateChildWindow for the OpenGL preview.
    auto* placeholder = new QWidget;
    placeholder->setMinimumSize(200, 150);
    AddControl(IDC_PREVIEW, placeholder);
    BeginRow();
    AddButton(IDC_SET_ACTIVE, "&Set active");
    AddButton(IDC_ADD, "&Add");
    AddButton(IDC_DELETE, "&Delete");
    AddButton(IDC_MODIFY, "&Modify");
    EndRow();
    BeginRow();
    AddButton(platform::IDOK, "OK");
    AddButton(IDC_HELP_BUTTON, "&Help");
    EndRow();
    OnClicked(IDC_SET_ACTIVE, [this] { OnSetActive(); });
    OnClicked(IDC_ADD, [this] { OnAdd(); });
    OnClicked(IDC_DELETE, [this] { OnDelete(); });
    OnClicked(IDC_MODIFY, [this] { OnModify(); });
    OnClicked(IDC_HELP_BUTTON, [this] { OnHelp(); });
    OnSelChange(IDC_LAYER_LIST, [this] { SelectRow(GetCurSel(IDC_LAYER_LIST)); });
    OnDoubleClick(IDC_LAYER_LIST, [this] { OnModify(); });
}

CLayersDlg::~CLayersDlg() = default;

bool CLayersDlg::OnInitDialog()
{
    FillList();
    // The preview is created once, even if the dialog is initialised again.
    if (!m_pPreview) {
        m_pPreview = new CLayerWindow;
        m_pPreview->SetDocument(m_pDocument);
        m_pPreview->CreateChildWindow(IDC_PREVIEW, this, GetDlgItem(IDC_PREVIEW));
        m_pPreview->SetCurrentView(3);
    }
    return true;
}

void CLayersDlg::FillList()
{
    ResetContent(IDC_LAYER_LIST);
    m_pList->m_rowColours.clear();
    // -1 stands for no row. If no layer matches the current id, the active row stays -1 and no
    // check mark is drawn.
    m_nCurrentRow = -1;
    m_nSelectedRow = -1;
    m_nSelectedId = -1;
    if (!m_pDocument)
        return;
    const int currentId = m_pDocument->GetCurrentLayerId();
    for (const auto& layer : m_pDocument->GetLayerList()) {
        const int row = AppendRow(layer->GetId());
        if (layer->GetId() == currentId)
            m_nCurrentRow = row;
    }
    m_pList->m_nActiveRow = m_nCurrentRow;
    // Starts with no current row, so the handlers that need a layer show message 40019 until one
    // is picked.
    m_pList->setCurrentItem(nullptr);
}

int CLayersDlg::AppendRow(int layerId)
{
    const int row = InsertItem(IDC_LAYER_LIST, GetCount(IDC_LAYER_LIST), std::string());
    SetItemData(IDC_LAYER_LIST, row, layerId);
    // The colour entry must exist before ShowRow runs, because SetRowColor ignores rows beyond the
    // end of m_rowColours. Adding row 4 to a list of four grows the vector to five, and index 4 is
    // then accepted.
    m_pList->m_rowColours.insert(m_pList->m_rowColours.begin() + row, 0);
    ShowRow(row, layerId);
    return row;
}

// Refreshes a row from the document, so changes to the layer must be made before the call. An
// unknown layer leaves the row as it was.
void CLayersDlg::ShowRow(int row, int layerId)
{
    const CLayer* layer = m_pDocument ? m_pDocument->GetLayer(layerId) : nullptr;
    if (!layer)
        return;
    SetItemText(IDC_LAYER_LIST, row, 0, layer->GetName());
    SetItemText(IDC_LAYER_LIST, row, 1, platform::LoadString(layer->IsVisible() ? 25024 : 25025));
    m_pList->topLevelItem(row)->setTextAlignment(1, Qt::AlignCenter);
    SetRowColor(row, layer->GetColor());
}

void CLayersDlg::SetRowColor(int row, platform::COLORREF color)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_pList->m_rowColours.size())
        return;
    m_pList->m_rowColours[static_cast<std::size_t>(row)] = color;
    m_pList->viewport()->update();
}

platform::COLORREF CLayersDlg::GetRowColor(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_pList->m_rowColours.size())
        return 0;
    return m_pList->m_rowColours[static_cast<std::size_t>(row)];
}

// Serves both the list's selection handler and direct calls. A row out of range, such as the -1
// passed by OnDelete, clears the recorded row and id.
void CLayersDlg::SelectRow(int row)
{
    if (row < 0 || row >= GetCount(IDC_LAYER_LIST)) {
        m_nSelectedRow = -1;
        m_nSelectedId = -1;
        return;
    }
    // When the list itself reported the change, the row is already selected and is not set again.
    if (GetCurSel(IDC_LAYER_LIST) != row)
        SetCurSel(IDC_LAYER_LIST, row);
    m_nSelectedRow = row;
    m_nSelectedId = static_cast<int>(GetItemData(IDC_LAYER_LIST, row));
    if (m_pPreview)
        m_pPreview->SetLayer(m_nSelectedId);
}

void CLayersDlg::OnSetActive()
{
    namespace d = detail_layersDlg;
    if (m_nSelectedRow < 0 || !m_pDocument) {
        d::Show(40019);
        return;
    }
    if (m_nSelectedId == m_pDocument->GetCurrentLayerId()) {
        d::Show(40020);
        return;
    }
    // Of the ids 1 to 4 only 3 can become active: 3 passes this test, as does 5, while 4 gets
    // message 40021.
    if (m_nSelectedId < 1 || m_nSelectedId == 1 || m_nSelectedId == 2 || m_nSelectedId == 4) {
        d::Show(40021);
        return;
    }
    m_pDocument->SetCurrentLayer(m_nSelectedId);
    const CLayer* layer = m_pDocument->GetLayer(m_nSelectedId);
    // This is a warning, not a refusal: the hidden layer has already become the current one.
    if (layer && !layer->IsVisible())
        d::Show(40022, platform::MB_OK | platform::MB_ICONWARNING);
    m_nCurrentRow = m_nSelectedRow;
    m_pList->m_nActiveRow = m_nCurrentRow;
    m_pList->viewport()->update();
}

void CLayersDlg::OnAdd()
{
    if (!m_pDocument)
        return;
    CLayerSettingsDlg settings(&m_pDocument->GetLayerList(), this);
    settings.m_nLayerId = 0;
    if (RunLayerSettings(settings) != platform::IDOK)
        return;
    const int id = m_pDocument->AddLayer(settings.m_strName, 0, 1, settings.m_colors[0], 0, 1,
                                         settings.m_colors[1]);
    // AddLayer receives just the first two colours; visibility and the other two are set
    // afterwards. This has to precede AppendRow, which shows the visibility as text.
    if (CLayer* layer = m_pDocument->GetLayer(id)) {
        layer->SetVisible(settings.m_nVisibility == 0 ? 1 : 0);
        layer->SetColor3(settings.m_colors[2]);
        layer->SetColor4(settings.m_colors[3]);
    }
    AppendRow(id);
}

void CLayersDlg::OnDelete()
{
    namespace d = detail_layersDlg;
    if (m_nSelectedRow < 0 || !m_pDocument) {
        d::Show(40019);
        return;
    }
    // The refusals run from the fixed layers to the current layer to the document's own check, so
    // nothing has changed when any of them returns.
    const int id = m_nSelectedId;
    if (id == 1 || id == 2 || id == 4) {
        d::Show(40598);
        return;
    }
    if (id == 3) {
        d::Show(40026);
        return;
    }
    if (id == m_pDocument->GetCurrentLayerId()) {
        d::Show(40025);
        return;
    }
    const int use = m_pDocument->CheckLayerForDelete(id);
    if (use == 4) {
        d::Show(40677);
        return;
    }
    // A result of 0 asks the user first and 4 was refused above; other results delete without a
    // question.
    if (use == 0 &&
        platform::DoMessageBox(platform::LoadString(40027),
                               platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDNO)
        return;
    m_pDocument->DeleteLayer(id);
    // Held in a local because removing the row can move the list's current item, and the selection
    // handler then overwrites m_nSelectedRow.
    const int row = m_nSelectedRow;
    // Rows below the deleted one move up. Deleting row 2 with row 5 active makes row 4 active;
    // deleting row 5 with row 2 active changes nothing. The two cannot be equal, as the current
    // layer was refused above.
    if (row < m_nCurrentRow)
        --m_nCurrentRow;
    m_pList->m_nActiveRow = m_nCurrentRow;
    DeleteString(IDC_LAYER_LIST, row);
    m_pList->m_rowColours.erase(m_pList->m_rowColours.begin() + row);
    SelectRow(-1);
    m_pList->setCurrentItem(nullptr);
}

void CLayersDlg::OnModify()
{
    if (m_nSelectedRow < 0 || !m_pDocument) {
        detail_layersDlg::Show(40019);
        return;
    }
    const int id = m_nSelectedId;
    CLayer* layer = m_pDocument->GetLayer(id);
    if (!layer)
        return;
    CLayerSettingsDlg settings(&m_pDocument->GetLayerList(), this);
    settings.m_colors[0] = layer->GetColor();
    settings.m_colors[1] = layer->GetColor2();
    settings.m_colors[2] = layer->GetColor3();
    settings.m_colors[3] = layer->GetColor4();
    settings.m_strName = layer->GetName();
    // Lets the dialog exclude this layer from its duplicate name check and lock the name of layers
    // 1 to 4.
    settings.m_nLayerId = id;
    // The radio index runs opposite to the layer's flag: visible is 0 (On), hidden is 1 (Off). It
    // is turned back after the dialog closes.
    settings.m_nVisibility = layer->IsVisible() ? 0 : 1;
    if (RunLayerSettings(settings) != platform::IDOK)
        return;
    // Hiding the current layer brings a warning but is still carried out.
    if (settings.m_nVisibility == 1 && id == m_pDocument->GetCurrentLayerId())
        detail_layersDlg::Show(40022, platform::MB_OK | platform::MB_ICONWARNING);
    layer->SetVisible(settings.m_nVisibility == 0 ? 1 : 0);
    layer->SetColor(settings.m_colors[0]);
    layer->SetColor2(settings.m_colors[1]);
    layer->SetColor3(settings.m_colors[2]);
    layer->SetColor4(settings.m_colors[3]);
    layer->SetName(settings.m_strName);
    // Only the id is passed, so the new colours must already be stored in the layer at this point.
    if (settings.m_nRecolor == 1)
        m_pDocument->ApplyLayerColors(id);
    ShowRow(m_nSelectedRow, id);
    m_pList->viewport()->update();
}

void CLayersDlg::OnHelp()
{
    ShowHelp(IDD + 0x20000);
}

// OnAdd and OnModify both run the settings dialog through here and drop the entries unless the
// result is IDOK.
int CLayersDlg::RunLayerSettings(CLayerSettingsDlg& dialog)
{
    return dialog.DoModal();
}

void CLayersDlg::ShowHelp(unsigned helpId)
{
    platform::ShowHelp(helpId);
}
