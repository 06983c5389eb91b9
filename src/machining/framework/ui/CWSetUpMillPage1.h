/*
 * Declares a page that edits the mill sheet's values through a reference, so the sheet must
 * outlive it.
 */
#pragma once
// 'Setup data ' of the milling set-up sheet.
#include "platform/ui/PropertyPage.h"

class CWSetUpMillSheet;

class CWSetUpMillPage1 : public platform::PropertyPage {
public:
    explicit CWSetUpMillPage1(CWSetUpMillSheet& sheet);

    bool OnKillActive() override;
    bool OnSetActive() override;
    void LoadSetUpDefaults();
    // The sheet calls this too, before it offers to save defaults.
    bool CheckFields();

protected:
    bool OnInitDialog() override;

private:
    void Build();
    void OnUnits(int inch);
    void ShowNumbers();

    CWSetUpMillSheet& m_sheet;
};
