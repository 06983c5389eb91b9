/*
 * Builds a page of six text fields and moves their text to and from the caller's
 * SetUpDocumentValues through one exchange list, which UpdateData runs.
 */
#include "machining/framework/ui/CWSetUpDocumentPage.h"

#include "machining/framework/setup/SetUpSheetValues.h"
#include "platform/ui/DataExchange.h"

CWSetUpDocumentPage::CWSetUpDocumentPage(SetUpDocumentValues& values)
    : platform::PropertyPage("Documentation"), m_values(values)
{
    SetHelpContext(platform::kDialogHelpBase + 3157);
    AddEdit(5925, "Part number");
    AddEdit(5935, "Part name");
    AddEdit(5943, "Setup number");
    AddEdit(5954, "Fixture");
    AddEdit(5974, "Programmer");
    AddMultiLineEdit(5998, "Remarks");
}

// Each id here must be one that the constructor added.
void CWSetUpDocumentPage::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(5925, m_values.partNumber);
    dx.Text(5935, m_values.partName);
    dx.Text(5943, m_values.setUpNumber);
    dx.Text(5954, m_values.fixture);
    dx.Text(5974, m_values.programmer);
    dx.Text(5998, m_values.remarks);
}

bool CWSetUpDocumentPage::OnKillActive()
{
    return UpdateData(true);
}

// Applying uses the same exchange as leaving, so text on the page still open reaches the values
// too.
bool CWSetUpDocumentPage::OnApply()
{
    return UpdateData(true);
}
