/*
 * Lets the user choose how the part contour is joined to the blank and shows the result in a
 * preview window. The click handlers change preview_, and Repaint passes that state to the window
 * and refreshes the pictures. The members m_nStartJoin and m_nEndJoin are the page's exchange
 * values: they are loaded into preview_ when the page is initialised and at each activation, and
 * DoDataExchange ties them to the buttons. The preview window exists only after OnInitDialog has
 * run inside an AdvancedSettingsSheet and its creation succeeded.
 */
#include "machining/turning/ui/CAdvPropertyPage3.h"

#include "machining/turning/ui/AdvancedSettingsSheet.h"
#include "machining/turning/ui/COperationPreviewWnd.h"
#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"

#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>

namespace detail_CAdvPropertyPage3 {
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 160;
const QSize kJoinPicture(88, 66);
}  // namespace detail_CAdvPropertyPage3

CAdvPropertyPage3::CAdvPropertyPage3() : platform::PropertyPage("Machining area")
{
    SetHelpContext(platform::kDialogHelpBase + 3098);
    BeginGroup(6344, "Part contour");
    AddStatic(platform::IDC_STATIC,
              "Specify how the part and blank must be joined to determine the machining area");
    EndGroup();
    // Each join's radio button with its picture; the picture of the join
    // chosen is framed. The pictures carry their bitmap's id.
    using detail_CAdvPropertyPage3::kJoinPicture;
    BeginGroup(6380, "At contour start, draw line to blank");
    BeginRow();
    AddRadioButton(5983, "Horizontally", true);
    // The frame follows preview_, not m_nStartJoin, so a click shows at once without a data
    // exchange. In both groups 0 means horizontal and 1 vertical.
    turning_ui::AddChoicePicture(*this, 1104, 1104, [this] { return preview_.joinStart == 0; }, kJoinPicture);
    AddRadioButton(5992, "Vertically");
    turning_ui::AddChoicePicture(*this, 1106, 1106, [this] { return preview_.joinStart == 1; }, kJoinPicture);
    EndRow();
    EndGroup();
    BeginGroup(6382, "At contour end, draw line to blank");
    BeginRow();
    AddRadioButton(5995, "Horizontally  ", true);
    turning_ui::AddChoicePicture(*this, 1105, 1105, [this] { return preview_.joinEnd == 0; }, kJoinPicture);
    AddRadioButton(6001, "Vertically");
    turning_ui::AddChoicePicture(*this, 1103, 1103, [this] { return preview_.joinEnd == 1; }, kJoinPicture);
    EndRow();
    EndGroup();
    AddStatic(platform::IDC_STATIC, "Preview:");
    AddStatic(6522, "");
    EnableDlgItem(6522, false);
    // The frame keeps the room the preview takes over.
    GetDlgItem(6522)->setMinimumSize(detail_CAdvPropertyPage3::kPreviewWidth,
                                     detail_CAdvPropertyPage3::kPreviewHeight);
    AddButton(6554, "&Zoom in");

    OnClicked(5983, [this] { preview_.joinStart = 0; Repaint(); });
    OnClicked(5992, [this] { preview_.joinStart = 1; Repaint(); });
    OnClicked(5995, [this] { preview_.joinEnd = 0; Repaint(); });
    OnClicked(6001, [this] { preview_.joinEnd = 1; Repaint(); });
    OnClicked(6554, [this] { OnZoom(); });
}

// Each group is named by its first button, the horizontal one, which stands for 0.
void CAdvPropertyPage3::DoDataExchange(platform::DataExchange& dx)
{
    dx.Radio(5995, m_nEndJoin);
    dx.Radio(5983, m_nStartJoin);
}

bool CAdvPropertyPage3::OnInitDialog()
{
    const int groups[] = {6344, 6380, 6382};
    turning_ui::ColourGroupTitles(*this, groups, 3);
    preview_.joinEnd = m_nEndJoin;
    preview_.joinStart = m_nStartJoin;
    auto* sheet = dynamic_cast<AdvancedSettingsSheet*>(GetSheet());
    if (sheet != nullptr) {
        // A page shown again keeps the window it made the first time.
        if (previewWnd_ == nullptr) {
            auto preview = std::make_unique<COperationPreviewWnd>(this);
            // The unique_ptr gives up the window only when Create succeeds. On failure the window
            // is destroyed and previewWnd_ stays null, which Repaint and PassChoicesToWindow allow
            // for.
            if (preview->Create(sheet->GetBlank(), sheet->GetPartSection(), sheet->GetTool(),
                                QRect(), this, 6522, GetDlgItem(6522)) != 0) {
                previewWnd_ = preview.release();
                previewWnd_->setMinimumSize(detail_CAdvPropertyPage3::kPreviewWidth,
                                            detail_CAdvPropertyPage3::kPreviewHeight);
            }
        }
        preview_.commandId = sheet->GetCommandId();
    }
    // Needed for a window that already existed too, since the joins and the command may have
    // changed since it was made.
    PassChoicesToWindow();
    return true;
}

void CAdvPropertyPage3::Repaint()
{
    // Counts the requests, also when there is no window; GetPreview makes the count readable.
    ++preview_.repaints;
    // The state is passed on before update(), so the paint that update() schedules finds the new
    // values.
    PassChoicesToWindow();
    if (previewWnd_ != nullptr)
        previewWnd_->update();
    for (int id : {1104, 1106, 1105, 1103})
        if (QWidget* picture = GetDlgItem(id)) picture->update();
}

void CAdvPropertyPage3::PassChoicesToWindow()
{
    if (previewWnd_ == nullptr)
        return;
    previewWnd_->m_nStartVertical = preview_.joinStart;
    previewWnd_->m_nEndVertical = preview_.joinEnd;
    previewWnd_->m_nExtentsMode = preview_.zoom;
    previewWnd_->m_nCommandId = preview_.commandId;
}

void CAdvPropertyPage3::OnZoom()
{
    // The button toggles the view and its own caption: starting from 1, the first click gives 0
    // with text 25395, the next gives 1 with text 25394.
    if (preview_.zoom == 1) {
        preview_.zoom = 0;
        SetDlgItemText(6554, platform::LoadString(25395));
    } else {
        preview_.zoom = 1;
        SetDlgItemText(6554, platform::LoadString(25394));
    }
    Repaint();
}

bool CAdvPropertyPage3::OnSetActive()
{
    // Page 2 may have written new joins into the members while this page was hidden, so the
    // preview takes them over before it is repainted.
    preview_.joinEnd = m_nEndJoin;
    preview_.joinStart = m_nStartJoin;
    // From the second activation on, the buttons are set again from the members; without this they
    // could still show the old joins beside a preview of the new ones.
    if (++activations_ > 1)
        UpdateData(false);
    Repaint();
    return true;
}
