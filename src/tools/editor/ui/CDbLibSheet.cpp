#include "tools/editor/ui/CDbLibSheet.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/TreeImages.h"
#include "tools/editor/ui/CDbLibPage1.h"
#include "tools/model/ToolClasses.h"

namespace detail_CDbLibSheet {

constexpr unsigned kStaysOpen = 40908;
// The class whose tree image is the sheet's icon.
constexpr int kIconToolClass = toolclass::kExternalTurning;

}  // namespace detail_CDbLibSheet

CDbLibSheet::CDbLibSheet(bool editionFlag, QWidget* parent)
    : platform::PropertySheet(platform::LoadString(50252), parent),
      m_pPage(std::make_unique<CDbLibPage1>(editionFlag)),
      m_bEditionFlag(editionFlag)
{
    // The sheet carries an icon of its own: the tool of the library's first
    // class, as the class tree shows it.
    setWindowIcon(platform::TreeImageIcon(platform::ToolClassTreeImage(detail_CDbLibSheet::kIconToolClass)));
    AddPage(m_pPage.get());
    AddHelpButton();
    resize(420, 360);
}

CDbLibSheet::~CDbLibSheet() = default;

bool CDbLibSheet::OnInitDialog()
{
    const bool result = platform::PropertySheet::OnInitDialog();
    if (m_bEditionFlag)
        ShowDlgItem(platform::IDHELP, false);
    return result;
}

void CDbLibSheet::OnCancel()
{
    if (m_pPage->CopyRunning()) {
        platform::DoMessageBox(platform::LoadString(detail_CDbLibSheet::kStaysOpen));
        return;
    }
    platform::PropertySheet::OnCancel();
}

void CDbLibSheet::OnOK()
{
    if (m_pPage->CopyRunning()) {
        platform::DoMessageBox(platform::LoadString(detail_CDbLibSheet::kStaysOpen));
        return;
    }
    platform::PropertySheet::OnOK();
}
