#pragma once
// The controls through which the user chooses a tool from the database:
// the library combo (6377), the tool type tree by class (6851), the tool
// list (5013) with the "Selected tool" field (7124), the material list
// (6857) and the picture. The tool page of the sheet and the single-dialog
// form share them; what differs between the two is set in the options.
#include <functional>
#include <map>
#include <string>

#include "tools/database/ToolDbList.h"

class CToolData;
class CToolDataWnd;
class QWidget;
class QTreeWidget;
class QTreeWidgetItem;
namespace platform {
class Database;
class Dialog;
}
namespace toolselection {
class CToolSheetData;
struct ToolDefaultsChoice;
}
namespace tooldb {
class ToolDbRecord;
}

class ToolChoiceControls : public tooldb::ToolDbListHost {
public:
    struct Options {
        // A tool pick copies the tool's row into the parameter block.
        bool copyRowOnPick = true;
        // The form of the tree: 0 the sheet's, 1 the single dialog's.
        int treeForm = 0;
    };

    ToolChoiceControls(toolselection::CToolSheetData& data, platform::Dialog& host,
                       platform::Database* db, Options options);
    ~ToolChoiceControls() override;

    // Adds the tree to the host (control 6851).
    QTreeWidget* CreateTree();
    void SetPicture(CToolDataWnd* picture) { picture_ = picture; }
    // Told when a pick or an edit gave the tool another spindle direction.
    void SetSpindleChanged(std::function<void()> changed) { spindleChanged_ = std::move(changed); }
    CToolDataWnd* Picture() const { return picture_; }
    QTreeWidget* Tree() const { return tree_; }

    tooldb::ToolDbList* FindList(int controlId) override;

    void FillLibraryCombo();
    void OnLibrarySelected();
    void FillToolTree();
    void OnTreeSelection();
    void OnToolTypeChosen(long toolTypeId, int toolClass, const std::string& classText);
    void FillMaterialList();
    void OnMaterialSelected();
    void FillToolList();
    void OnToolChosen(int index);
    void UpdateToolPicture();
    // "Edit tool geometry": the tool's class dialog on the working tool
    // (shown with the block's hand); on OK its values go into the block
    // and the picture is built again. Nothing while no tool of the chosen
    // class is being worked on, or without an editor.
    void EditToolGeometry();
    // The class dialogs belong to the tool library editor, above this
    // library: the program installs the editor once. It shows the dialog
    // for the tool and hand, as the sheet of the operation kind opens it, and
    // returns the edited values by the columns of the tool's table; false
    // when cancelled or the class has no dialog.
    using GeometryEditor = std::function<bool(const CToolData& tool, int hand, int operationKind, QWidget* parent,
                                              tooldb::ToolDbRecord& edited)>;
    static void SetGeometryEditor(GeometryEditor editor);
    void ApplyDefaults(const toolselection::ToolDefaultsChoice* defaults);
    void RestoreSelection();
    QTreeWidgetItem* AddToolClassItem(int toolClass);
    bool SelectToolTypeItem(const std::string& name, bool report);
    // The choice the OK checks need: 0 passes, else the message with the
    // control focused (40253 material, 40254 tool, 40255 tool type).
    unsigned CheckChoice(int& focus);

private:
    class DialogList;
    class TreeList;

    toolselection::CToolSheetData& data_;
    platform::Dialog& host_;
    platform::Database* db_;
    Options options_;
    std::function<void()> spindleChanged_;
    bool keepTool_ = false;
    bool filledOnce_ = false;
    QTreeWidget* tree_ = nullptr;
    CToolDataWnd* picture_ = nullptr;
    std::map<int, tooldb::ToolDbList*> lists_;
    std::map<long, QTreeWidgetItem*> roots_;
};

// The turret, mounting and reference edge groups in one row, which the
// sheet's tool page and the single-dialog form both show.
void AddToolPlacementRow(platform::Dialog& host);
// The "At end of tool" group of spindle, coolant and tool change checks.
void AddEndOfToolGroup(platform::Dialog& host);
