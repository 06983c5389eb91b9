#pragma once
// "Configure tools and FS database": a property sheet whose one page,
// 'Tool library', lists the tool libraries (CDbLibPage1). With the edition
// flag set the sheet offers no Help button. While a library copy runs the
// sheet stays open.
#include "platform/ui/PropertySheet.h"

#include <memory>

class CDbLibPage1;

class CDbLibSheet : public platform::PropertySheet {
public:
    explicit CDbLibSheet(bool editionFlag, QWidget* parent = nullptr);
    ~CDbLibSheet() override;

    CDbLibPage1& Page() const { return *m_pPage; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;

private:
    std::unique_ptr<CDbLibPage1> m_pPage;
    bool m_bEditionFlag;
};
