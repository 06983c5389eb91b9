#pragma once
// "Edit tool geometry" of the tool selection sheet: the tool's class dialog
// in the sheet's mode, on the values of the sheet's working tool.
namespace tooldb {
class ToolDbRecord;
}
class CToolData;
class QWidget;

namespace tooleditorui {

// Shows the class's dialog for the tool with the given hand, as the sheet of
// the operation kind opens it; on OK the edited values, by the columns of
// the tool's table, with the name typed for the tool under strToolId where
// the dialog names it. False when cancelled or when the class has no dialog.
bool EditSheetToolGeometry(const CToolData& tool, int hand, int operationKind, QWidget* parent,
                           tooldb::ToolDbRecord& edited);
// Makes the tool selection sheets open the dialogs above.
void InstallSheetToolGeometryEditor();

}  // namespace tooleditorui
