#pragma once
// Base of the builder's six pages: a property page that reaches the machine
// data and the tree selection through the view that shows it.
#include "platform/qt/PropertyPage.h"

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

private:
    CQuillonView& view_;
};
