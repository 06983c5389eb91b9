#pragma once
// 'Machining locations' page of the hole operation sheets: the user chooses
// and orders the machining locations that the operation machines.
//
// The locations' use counts change when the sheet is confirmed (Apply or
// OK), by the difference between the choice at opening and at the end; a
// cancelled sheet leaves them as they were.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/PropertyPage.h"

class CMachiningLocationId;
class CMachiningLocationsList;

class CMachiningLocationPage : public platform::PropertyPage {
public:
    CMachiningLocationPage();

    // The ids of the operation's locations, in order (ids of 0 left out).
    void SetChosenIds(const std::vector<std::unique_ptr<CMachiningLocationId>>& locations);

    bool OnApply() override;

    void OnAddLocation();
    void OnRemoveLocation();
    // Moves a chosen entry to another place (the drag and drop of the list).
    void MoveChosen(int from, int to);

    const CMachiningLocationsList* m_pLocations = nullptr;
    std::vector<std::uint32_t> m_chosenIds;
    std::int32_t m_nReserved1 = -1;
    std::int32_t m_nReserved2 = 0;

protected:
    bool OnInitDialog() override;

private:
    static void MoveEntry(platform::Dialog& dialog, int fromList, int index, int toList);
    void ApplyUseCounts(const std::vector<std::uint32_t>& chosen);

    std::vector<std::uint32_t> m_openedWith;
};
