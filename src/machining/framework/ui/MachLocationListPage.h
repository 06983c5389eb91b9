#pragma once
// What the list pages of the machining-location configuration sheet share:
// one list of records with the selected row and its item data, Add, Modify
// and Delete buttons, and the modal record dialogs they open (run through a
// function that tests replace).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/PropertyPage.h"

class CMachLocationSheet;
class CWorkSetUp;

class MachLocationListPage : public platform::PropertyPage {
public:
    MachLocationListPage(CMachLocationSheet& sheet, const std::string& caption, int listId);

    // A click in the list: the row under it, or none (a click beside the rows).
    void OnListClick();
    int GetSelectedIndex() const { return m_nSelected; }

    // Runs a record dialog modally; the result.
    std::function<int(platform::Dialog&)> m_runDialog;

protected:
    void AddButtons();
    virtual void OnAdd() = 0;
    virtual void OnModify() = 0;
    virtual void OnDelete() = 0;

    // 40019 when no row is selected.
    bool HasSelection();
    // 25506; true on Yes.
    bool ConfirmDelete();
    void RemoveSelectedRow();
    // Appends or rewrites a row of texts with its item data.
    void SetRow(int row, const std::vector<std::string>& texts, std::intptr_t data);

    CWorkSetUp& SetUp();

    CMachLocationSheet& m_sheet;
    int m_nListId;
    int m_nSelected = -1;
    std::intptr_t m_selectedData = -1;
};
