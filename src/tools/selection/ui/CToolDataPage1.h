#pragma once
// The "Tool" page of the tool selection sheet: library, tool types by
// class, tools, material, the picture, and for grooving tools the reference
// edge. Its handlers take the user's choices into the sheet.
#include <memory>
#include <string>

#include "platform/qt/PropertyPage.h"
#include "tools/database/ToolDbList.h"

class CToolDataSheet;
class CToolDataWnd;
class QTreeWidget;
class QTreeWidgetItem;

class CToolDataPage1 : public platform::PropertyPage, public tooldb::ToolDbListHost {
public:
    explicit CToolDataPage1(CToolDataSheet& sheet);
    ~CToolDataPage1() override;

    tooldb::ToolDbList* FindList(int controlId) override;
    QTreeWidget* Tree() const { return m_pTree; }
    CToolDataWnd* Picture() const { return m_pPicture; }
    // Selects the tree item whose text is the tool type name; 50286 when none.
    bool SelectToolTypeItem(const std::string& name, bool report);
    // Root items: the class name, its image and its code.
    QTreeWidgetItem* AddToolClassItem(int toolClass);
    void ShowReferenceEdgePicture();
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
    void OnTreeSelection();
    void OnToolSelected();
    void OnMaterialSelected();

    CToolDataSheet& m_sheet;
    QTreeWidget* m_pTree = nullptr;
    CToolDataWnd* m_pPicture = nullptr;
    int m_nReferenceEdgeBitmap = 0;
    struct Lists;
    std::unique_ptr<Lists> m_lists;
};
