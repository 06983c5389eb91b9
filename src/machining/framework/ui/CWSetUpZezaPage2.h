#pragma once
// 'Setup data 2' of the turning set-up sheet.
#include "platform/ui/PropertyPage.h"

class CWSetUpZezaSheet;

class CWSetUpZezaPage2 : public platform::PropertyPage {
public:
    // The group boxes whose captions are blue.
    enum : int { kJawSizeGroup = 7290, kToolChangeGroup = 7291, kMountingGroup = 7292 };

    explicit CWSetUpZezaPage2(CWSetUpZezaSheet& sheet);

    bool OnKillActive() override;
    bool OnSetActive() override;

    void ShowNumbers();
    // The checks of "Save as default": jaw sizes and every tool change
    // value within the number range.
    bool CheckForDefaults();

protected:
    bool OnInitDialog() override;

private:
    void Build();
    void TakeChoices();

    CWSetUpZezaSheet& m_sheet;
};
