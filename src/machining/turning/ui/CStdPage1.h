#pragma once
// 'Thread types': the thread types of the standards database with Add,
// Modify and Delete (editor) or as the first step of choosing a pitch
// (selection: only the types of the tool's location, no editing).
#include "platform/ui/PropertyPage.h"

#include <functional>

namespace platform {
class Database;
}
class CAddStandardDlg;

class CStdPage1 : public platform::PropertyPage {
public:
    CStdPage1(platform::Database* db, int selectionMode, int external);

    // The list's selection as the user left it.
    void OnListClick();
    void OnAdd();
    void OnModify();
    void OnDelete();
    bool OnKillActive() override;
    bool OnSetActive() override;

    long m_nSelectedTypeId = -1;
    int m_nSelectedIndex = -1;
    // How the 'Add standards' dialog runs (tests answer it).
    std::function<int(CAddStandardDlg&)> m_runAddDialog;

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    void SetItemTexts(int index, const std::string& name, int inch, int external);

    platform::Database* db_;
    int selectionMode_;
    int external_;
};
