/*
 * Lets the user edit a copy of a tool's values in the dialog that fits its class. Hole tools are
 * tried first and use CHoleToolDlg; the others go through CreateToolFormDlg with an opener that
 * carries the mode, caption and name. In both paths the sheet's hand is put into the values before
 * the dialog is built from them. The caller's record is written only after OK, so a false result
 * leaves it untouched.
 */
#include "tools/editor/ui/SheetToolGeometry.h"

#include <memory>

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/database/ToolTableInfo.h"
#include "tools/editor/HoleToolChecks.h"
#include "tools/editor/ToolForms.h"
#include "tools/editor/ui/CHoleToolDlg.h"
#include "tools/editor/ui/ToolFormDialogs.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ui/ToolChoiceControls.h"

namespace detail_SheetToolGeometry {

constexpr int kSheetMode = 2;
constexpr unsigned kModifyCaption = 25077;
// The name typed for the tool goes back under its table's name column.
constexpr const char* kNameColumn = "strToolId";

// The hand the sheet keeps, not the one the tool holds for its mounting.
void ShowHand(int toolClass, int hand, tooldb::ToolDbRecord& values)
{
    // The values stay as they are when the class has no table information or hand column, when the
    // record lacks that column, or when the hand is negative. Hand 0 is written, -1 is not.
    const tooldb::ToolTableInfo* info = tooldb::ToolTableInfo::ForClass(toolClass);
    if (info != nullptr && !info->handColumn.empty() && values.Has(info->handColumn) && hand >= 0)
        values.Set(info->handColumn, platform::DbValue(static_cast<long long>(hand)));
}

}  // namespace detail_SheetToolGeometry

namespace tooleditorui {

bool EditSheetToolGeometry(const CToolData& tool, int hand, int operationKind, QWidget* parent,
                           tooldb::ToolDbRecord& edited)
{
    namespace d = detail_SheetToolGeometry;
    const int toolClass = tool.GetToolClass();
    tooldb::ToolDbRecord values;
    if (tooleditor::HoleToolValues(tool, values)) {
        d::ShowHand(toolClass, hand, values);
        CHoleToolDlg dialog(toolClass, values, tool.GetToolId(), parent);
        if (dialog.DoModal() != platform::IDOK)
            return false;
        edited = dialog.Values();
        // The name is set after the assignment, which replaces the whole record and would
        // otherwise wipe it out.
        edited.Set(d::kNameColumn, platform::DbValue(dialog.Identification()));
        return true;
    }
    if (!tooleditor::ToolFormValues(tool, values))
        return false;
    d::ShowHand(toolClass, hand, values);
    std::unique_ptr<CToolFormDlg> dialog = CreateToolFormDlg(toolClass, values, parent);
    // A class without a form dialog ends here with the same false as a cancel.
    if (!dialog)
        return false;
    ToolFormOpener opener;
    opener.mode = d::kSheetMode;
    // The operation decides whether the insert's rotation may change.
    opener.commandId = operationKind;
    opener.caption = platform::LoadString(d::kModifyCaption);
    opener.identification = tool.GetToolId();
    ApplyToolFormOpener(*dialog, opener);
    if (dialog->DoModal() != platform::IDOK)
        return false;
    edited = dialog->TableValues();
    // Without a name box there is no typed name, so the column is left as TableValues gave it.
    if (dialog->ShowsIdentification())
        edited.Set(d::kNameColumn, platform::DbValue(dialog->m_strIdentification));
    return true;
}

// Hands the sheets a plain function pointer, so the function's signature must keep matching what
// SetGeometryEditor takes.
void InstallSheetToolGeometryEditor() { ToolChoiceControls::SetGeometryEditor(&EditSheetToolGeometry); }

}  // namespace tooleditorui
