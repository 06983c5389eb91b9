#pragma once
// The turning set-up sheet: units, material, holding, times, clearances,
// jaws, tool change positions, program mode, turret and tool mounting, and
// the documentation texts. "Save as default" stores the sheet's values as
// the work set-up defaults of the current unit system at once.
#include <functional>
#include <memory>

#include "machining/framework/setup/SetUpSheetValues.h"
#include "platform/ui/PropertySheet.h"

class CSaveAsDefaultDlg;
class CTavDefaultsList;
class CWSetUpDocumentPage;
class CWSetUpZezaPage1;
class CWSetUpZezaPage2;
class CWorkSetUp;
struct BlankExtent;

class CWSetUpZezaSheet : public platform::PropertySheet {
public:
    CWSetUpZezaSheet(CTavDefaultsList* defaults, int existingJob, QWidget* parent = nullptr);
    ~CWSetUpZezaSheet() override;

    // The document's work set-up command: copies the set-up in, runs the
    // sheet and on OK copies it back. The sheet's result.
    // With a blank, the clearance and jaw position the set-up lacks are
    // proposed from it (taken only on OK).
    static int Edit(CWorkSetUp& setUp, CTavDefaultsList& defaults, int existingJob,
                    const BlankExtent* blank = nullptr);

    SetUpZezaValues m_values;
    CTavDefaultsList* m_pDefaults = nullptr;
    // The job's blank while the sheet runs (none for a new job): page 1 is
    // not left with a clearance inside it.
    const BlankExtent* m_pBlank = nullptr;

    CWSetUpZezaPage1& Page1() { return *m_page1; }
    CWSetUpZezaPage2& Page2() { return *m_page2; }
    CWSetUpDocumentPage& DocumentPage() { return *m_documentPage; }

    // Runs the 'Save as default' dialog (modal); tests answer it themselves.
    std::function<int(CSaveAsDefaultDlg&)> m_runSaveAsDefault;

    // The command of the "Save as default" button.
    void OnSaveAsDefault();

private:
    void FillSaveAsDefaultRows(CSaveAsDefaultDlg& dlg);
    void StoreAsDefaults();
    bool CheckJawSize();

    std::unique_ptr<CWSetUpZezaPage1> m_page1;
    std::unique_ptr<CWSetUpZezaPage2> m_page2;
    std::unique_ptr<CWSetUpDocumentPage> m_documentPage;
};
