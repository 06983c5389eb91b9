#pragma once
// 'Documentation' of the set-up sheets: part number and name, set-up
// number, fixture, programmer and remarks. No checks.
#include "platform/ui/PropertyPage.h"

struct SetUpDocumentValues;

class CWSetUpDocumentPage : public platform::PropertyPage {
public:
    explicit CWSetUpDocumentPage(SetUpDocumentValues& values);

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnKillActive() override;
    bool OnApply() override;

private:
    SetUpDocumentValues& m_values;
};
