#pragma once
// 'Add standards': the name, units and location of one thread type. OK
// refuses an empty or blank name and a name another type has already
// (letter case aside) unless it is the name the type had before.
#include "platform/ui/Dialog.h"

#include <string>

namespace platform {
class Database;
}

class CAddStandardDlg : public platform::Dialog {
public:
    explicit CAddStandardDlg(platform::Database* db, QWidget* parent = nullptr);

    std::string m_strName;
    int m_nUnits = 0;     // 0 mm, 1 inch
    int m_nLocation = 0;  // 0 internal, 1 external
    std::string m_strNameBefore;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    platform::Database* db_;
};
