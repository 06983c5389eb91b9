#pragma once
// 'Machining locations': a plane with a table position, a work offset and a
// local system chosen from the lists make a named machining location.
#include <cstdint>
#include <string>

#include "platform/ui/PropertyPage.h"

class CMachLocationSheet;
class CWorkSetUp;

class CConfigMachLocationPage : public platform::PropertyPage {
public:
    explicit CConfigMachLocationPage(CMachLocationSheet& sheet);

    bool OnSetActive() override;
    bool OnApply() override;

    // A click in one of the three lists (6891, 6894, 6896).
    void OnListClick(int listId);
    void OnAdd();
    void OnClear();
    void OnDelete();

    bool IsEntryChecked(int index) const;
    void SetEntryChecked(int index, bool checked);
    std::string ComposeName() const;

protected:
    bool OnInitDialog() override;

private:
    struct Choice {
        int listId;
        int row = -1;
        std::int32_t id = -1;
    };
    void Build();
    void FillLists();
    void AddLocationEntry(const std::string& name, int id, bool checked);
    Choice& ChoiceOf(int listId);
    int GetPlane() const;
    void ChooseRow(Choice& choice, int row);
    void RecomposeName();
    CWorkSetUp& SetUp();

    CMachLocationSheet& m_sheet;
    Choice m_table{6891};
    Choice m_offset{6894};
    Choice m_local{6896};
};
