#pragma once
// 'Tool library': the tool libraries of the tool database, the way into
// the configuration of one of them and, with the edition flag clear,
// adding (optionally as a copy of another library), changing and deleting
// libraries and taking libraries over from an old database. A library copy
// runs on its own thread; while it runs no library is deleted and the
// sheet stays open.
#include "platform/ui/PropertyPage.h"

#include <functional>
#include <memory>

namespace tooleditor {
class LibraryCopyJob;
}
class CCopyProgressDlg;

class CDbLibPage1 : public platform::PropertyPage {
public:
    enum : int {
        IDD = 3309,
        IDC_LIBRARIES = 6859,
        IDC_READ_OLD = 6766,
        IDC_CONFIGURE = 6545,
        IDC_HINT = 6363,
        ID_ADD_LIBRARY = 3,
        ID_DELETE_LIBRARY = 4,
        ID_MODIFY_LIBRARY = 5,
    };

    explicit CDbLibPage1(bool editionFlag);
    ~CDbLibPage1() override;

    void FillList();
    void SelectLibrary(int row);
    void OnConfigure();
    void OnReadOldVersion();
    void OnAddLibrary();
    void OnModifyLibrary();
    void OnDeleteLibrary();
    bool CopyRunning() const;

    // Runs a modal dialog of a command (tests answer it).
    std::function<int(platform::Dialog&)> m_runDialog;
    // The takeover from an old database (the shell's); nonzero ends the sheet.
    std::function<int()> m_readOldVersion;
    long m_nSelectedLibrary = -1;
    int m_nSelectedIndex = -1;
    CCopyProgressDlg* Progress() const { return m_pProgress.get(); }
    tooleditor::LibraryCopyJob* CopyJob() const { return m_pCopy.get(); }

protected:
    bool OnInitDialog() override;

private:
    int Run(platform::Dialog& dialog) { return m_runDialog ? m_runDialog(dialog) : dialog.DoModal(); }
    void ShowMenu();
    void StartCopy(long target, long source);

    bool m_bEditionFlag;
    std::unique_ptr<tooleditor::LibraryCopyJob> m_pCopy;
    std::unique_ptr<CCopyProgressDlg> m_pProgress;
};
