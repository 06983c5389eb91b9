#pragma once
// "Configure tools and FS library": the sheet around the configuration of
// one tool library. Its one page carries the library's name on its tab;
// with the edition flag set the sheet offers no Help button.
#include "platform/ui/PropertySheet.h"

#include <memory>

class CDbConfigPage;

class CDbConfigSheet : public platform::PropertySheet {
public:
    CDbConfigSheet(long libraryId, bool editionFlag, QWidget* parent = nullptr);
    ~CDbConfigSheet() override;

    CDbConfigPage& Page() const { return *m_pPage; }

protected:
    bool OnInitDialog() override;

private:
    std::unique_ptr<CDbConfigPage> m_pPage;
    bool m_bEditionFlag;
};
