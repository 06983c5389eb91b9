#pragma once
// The 'List' property page as the entities fill it: its buttons, titles and
// two two-column lists, addressed by control id, and its diameter factor.
#include <string>

#include "platform/base/DeviceContext.h"

class CEntityList;
class CTavEntity;
class CTavText;

class CListPageInterface {
public:
    // Control ids of the page.
    enum : int {
        IDC_LIST_NEXT = 5498,
        IDC_LIST_PREV = 5499,
        IDC_LIST_TITLE = 5483,
        IDC_LIST_FIRST = 5480,
        IDC_LIST_TITLE2 = 5485,
        IDC_LIST_SECOND = 5482,
    };

    virtual ~CListPageInterface() = default;

    virtual void EnableItem(int id, bool enable) = 0;
    virtual void SetItemText(int id, const std::string& text) = 0;
    // Empties one of the two lists.
    virtual void ResetList(int listId) = 0;
    // Appends a row (label in column 0, value in column 1); its index.
    virtual int AddRow(int listId, const std::string& label, const std::string& value) = 0;
    // 1 when values are shown as radius, 2 as diameter.
    virtual int GetDiameterFactor() const = 0;
    // The text entity listed last (the page edits its style through it).
    virtual void SetCurrentText(CTavText* text) = 0;
    // The members of a composite object that Next and Prev walk, the member
    // shown now, the colour that takes a member's highlight off (the
    // owner's) and where the members are drawn. The page keeps copies of
    // the members, so the walk never reaches into an object that has gone.
    // A page without the buttons ignores it.
    virtual void SetMemberWalk(const CEntityList& /*members*/, const CTavEntity& /*current*/,
                               platform::COLORREF /*ownerColour*/, platform::DeviceContext* /*dc*/,
                               platform::COLORREF /*highlight*/)
    {
    }
};
