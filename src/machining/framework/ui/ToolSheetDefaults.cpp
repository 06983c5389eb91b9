/*
 * Connects a tool sheet with the defaults object of its operation kind, so that the sheet starts
 * from saved values and can write new ones back. The constructor finds the object, copies its tool
 * fields into choice_ and gives the sheet a pointer to that copy and two callbacks, one to confirm
 * the rows and one to store the choice. ChoiceOf and Store are the two directions of one field
 * mapping, so a field added to one belongs in the other too.
 */
#include "machining/framework/ui/ToolSheetDefaults.h"

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandWindows.h"
#include "tools/selection/ui/CToolDataSheet.h"

ToolSheetDefaults::ToolSheetDefaults(CToolDataSheet& sheet, CTavDefaultsList* list, QWidget* dialogParent)
{
    const int kind = sheet.Data().m_nDefaultsKind;
    // Both early returns leave defaults_ null, so Linked() then reports false.
    if (list == nullptr || kind < 0)
        return;
    defaults_ = list->FindDefaults(kind);
    if (defaults_ == nullptr)
        return;
    choice_ = ChoiceOf(*defaults_);
    // The sheet holds the address of a member, so this object must neither move nor die while the
    // sheet uses it.
    sheet.m_pDefaults = &choice_;
    sheet.m_confirmSaveAsDefault = [dialogParent](const CToolDataSheet::Rows& rows) {
        CSaveAsDefaultDlg dlg(dialogParent);
        for (const auto& [label, value] : rows)
            dlg.AddRow(label, value);
        return commandwindows::RunModal(dlg) == platform::IDOK;
    };
    // Follows defaults_ only when called, so the list's object must still exist then; it is not
    // owned here.
    sheet.m_defaultsSaved = [this](const toolselection::ToolDefaultsChoice& saved) { Store(saved, *defaults_); };
}

toolselection::ToolDefaultsChoice ToolSheetDefaults::ChoiceOf(const CTavDefaults& d)
{
    toolselection::ToolDefaultsChoice choice;
    choice.goToToolChange = d.m_nGoToToolChange;
    choice.stopCoolant = d.m_nStopCoolant;
    choice.stopSpindle = d.m_nStopSpindle;
    choice.toolClass = d.m_nToolClass;
    choice.library = d.m_nToolLibraryId;
    choice.toolMaterial = d.m_nToolMaterialId;
    choice.toolType = d.m_nToolTypeId;
    choice.toolId = d.m_nToolId;
    // The one further integer the defaults keep with the tool is its coolant.
    choice.coolant = d.m_nToolSelectionOption;
    if (const auto* groove = dynamic_cast<const CTavZezaGrooveDefaults*>(&d))
        choice.referenceEdge = groove->m_nReferenceEdge;
    return choice;
}

void ToolSheetDefaults::Store(const toolselection::ToolDefaultsChoice& choice, CTavDefaults& d)
{
    d.m_nGoToToolChange = choice.goToToolChange;
    d.m_nStopCoolant = choice.stopCoolant;
    d.m_nStopSpindle = choice.stopSpindle;
    d.m_nToolClass = choice.toolClass;
    d.m_nToolLibraryId = choice.library;
    d.m_nToolMaterialId = choice.toolMaterial;
    d.m_nToolTypeId = choice.toolType;
    d.m_nToolId = choice.toolId;
    d.m_nToolSelectionOption = choice.coolant;
    // Only the grooving kinds keep a reference edge (the sheet saves it for them alone).
    if (auto* groove = dynamic_cast<CTavZezaGrooveDefaults*>(&d); groove != nullptr && choice.referenceEdge >= 0)
        groove->m_nReferenceEdge = choice.referenceEdge;
}
