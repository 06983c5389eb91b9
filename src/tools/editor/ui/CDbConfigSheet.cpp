/*
 * Builds the sheet around one CDbConfigPage and hides Help after the base class has initialised,
 * if the edition flag is set.
 */
#include "tools/editor/ui/CDbConfigSheet.h"

#include "platform/base/StringTable.h"
#include "tools/editor/ui/CDbConfigPage.h"

CDbConfigSheet::CDbConfigSheet(long libraryId, bool editionFlag, QWidget* parent)
    : platform::PropertySheet(platform::LoadString(50253), parent),
      m_pPage(std::make_unique<CDbConfigPage>(libraryId, editionFlag)),
      m_bEditionFlag(editionFlag)
{
    AddPage(m_pPage.get());
    AddHelpButton();
    resize(780, 540);
}

// Defaulted here, where CDbConfigPage is complete; unique_ptr cannot delete a forward-declared
// type.
CDbConfigSheet::~CDbConfigSheet() = default;

bool CDbConfigSheet::OnInitDialog()
{
    const bool result = platform::PropertySheet::OnInitDialog();
    if (m_bEditionFlag)
        ShowDlgItem(platform::IDHELP, false);
    return result;
}
