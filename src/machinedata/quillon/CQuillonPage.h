#pragma once
// Base of the builder's six pages: a property page that reaches the machine
// data and the tree selection through the view that shows it.
#include "platform/ui/PropertyPage.h"

class CMachineData;
class CQuillonView;

class CQuillonPage : public platform::PropertyPage {
public:
    CQuillonPage(CQuillonView& view, const std::string& caption);

protected:
    CMachineData& Data();
    CQuillonView& View() { return view_; }
    // Blue text of the page's group boxes and labels.
    void MakeBlue(int id);
    // Calls handler when the user moves the selection of a list box. A mouse
    // click makes the entry current before it selects it, so the current-row
    // notice alone comes while GetCurSel still finds nothing; the handler
    // also runs once the selection has followed and must ignore a choice it
    // has already taken.
    void OnListChoice(int listId, Handler handler);

private:
    CQuillonView& view_;
};
