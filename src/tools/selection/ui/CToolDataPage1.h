#pragma once
// The "Tool" page of the tool selection sheet: library, tool types by
// class, tools, material, the picture, and for grooving tools the reference
// edge. Its handlers take the user's choices into the sheet.
#include <memory>
#include <string>

#include "platform/ui/PropertyPage.h"

class CToolDataSheet;
class CToolDataWnd;
class QTreeWidget;
class ToolChoiceControls;

class CToolDataPage1 : public platform::PropertyPage {
public:
    explicit CToolDataPage1(CToolDataSheet& sheet);
    ~CToolDataPage1() override;

    ToolChoiceControls& Choice() { return *m_pChoice; }
    QTreeWidget* Tree() const;
    CToolDataWnd* Picture() const;
    void ShowReferenceEdgePicture();
    // The radios and the picture of the data's reference edge.
    void ShowReferenceEdge();
    // The bitmap resource the reference edge shows (0 none).
    int GetReferenceEdgeBitmap() const { return m_nReferenceEdgeBitmap; }

    bool OnKillActive() override;
    bool OnApply() override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void Build();

    CToolDataSheet& m_sheet;
    std::unique_ptr<ToolChoiceControls> m_pChoice;
    int m_nReferenceEdgeBitmap = 0;
};

// The reference edge bitmap of a grooving class (0 none).
int ReferenceEdgeBitmap(int toolClass, int edge);
