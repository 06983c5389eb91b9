#pragma once
// 'Thread data': the rows (pitch, depth, number of cuts, and threads per
// inch for an inch type) of the type chosen on the first page, with Add,
// Modify and Delete (editor) or as the step that chooses a row (selection).
#include "platform/ui/PropertyPage.h"

#include <functional>
#include <string>

namespace platform {
class Database;
}
class CStdPage1;
class CThreadDataDlg;

class CStdPage2 : public platform::PropertyPage {
public:
    CStdPage2(platform::Database* db, int selectionMode, const CStdPage1& types);

    void OnListClick();
    void OnAdd();
    void OnModify();
    void OnDelete();
    // Next (labelled Finish when choosing): a row must be chosen.
    bool CanFinish();
    bool OnSetActive() override;

    long m_nTypeId = -1;
    long m_nSelectedThreadId = -1;
    int m_nInchType = 0;
    std::string m_strTypeName;
    // How the 'Threading data' dialog runs (tests answer it).
    std::function<int(CThreadDataDlg&)> m_runDataDialog;

protected:
    bool OnInitDialog() override;
    // A click beside the rows keeps the row chosen, on the page and on screen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RebuildList();

    platform::Database* db_;
    int selectionMode_;
    const CStdPage1& types_;
};
