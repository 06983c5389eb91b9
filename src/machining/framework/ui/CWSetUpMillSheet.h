#pragma once
// The milling set-up sheet: units, material, load time, clearance, tool
// change position, table set-up and documentation. No command of the lathe
// system opens it, but its fields belong to every work set-up.
#include <functional>
#include <memory>

#include "machining/framework/setup/SetUpSheetValues.h"
#include "platform/ui/PropertySheet.h"

class CSaveAsDefaultDlg;
class CTableSetupPage;
class CTavDefaultsList;
class CWSetUpDocumentPage;
class CWSetUpMillPage1;
class CWorkSetUp;

class CWSetUpMillSheet : public platform::PropertySheet {
public:
    CWSetUpMillSheet(CTavDefaultsList* defaults, int existingJob, QWidget* parent = nullptr);
    ~CWSetUpMillSheet() override;

    static int Edit(CWorkSetUp& setUp, CTavDefaultsList& defaults, int existingJob);

    SetUpMillValues m_values;
    CTavDefaultsList* m_pDefaults = nullptr;
    std::function<int(CSaveAsDefaultDlg&)> m_runSaveAsDefault;

    CWSetUpMillPage1& Page1() { return *m_page1; }
    CTableSetupPage& TablePage() { return *m_tablePage; }

    void OnSaveAsDefault();

private:
    std::unique_ptr<CWSetUpMillPage1> m_page1;
    std::unique_ptr<CTableSetupPage> m_tablePage;
    std::unique_ptr<CWSetUpDocumentPage> m_documentPage;
};
