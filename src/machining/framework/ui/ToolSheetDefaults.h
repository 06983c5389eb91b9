#pragma once
// The document's defaults object of an operation kind behind the "Select
// tool" sheet: a new tool's sheet opens on the tool saved for the kind, and
// the sheet's "Save as default" lists the choice in the 'Save as default'
// dialog and, on "&Save", stores it in that object (the defaults file keeps
// it with the document's other defaults).
#include "tools/selection/CToolSheetData.h"

class CTavDefaults;
class CTavDefaultsList;
class CToolDataSheet;
class QWidget;

class ToolSheetDefaults {
public:
    // Links the sheet with the defaults object of its operation kind in the
    // list; a kind without one (or no list) leaves the sheet as it was.
    // Must outlive the sheet's run.
    ToolSheetDefaults(CToolDataSheet& sheet, CTavDefaultsList* list, QWidget* dialogParent = nullptr);
    ToolSheetDefaults(const ToolSheetDefaults&) = delete;
    ToolSheetDefaults& operator=(const ToolSheetDefaults&) = delete;

    bool Linked() const { return defaults_ != nullptr; }

    // The tool selection fields of a defaults object, and back.
    static toolselection::ToolDefaultsChoice ChoiceOf(const CTavDefaults& defaults);
    static void Store(const toolselection::ToolDefaultsChoice& choice, CTavDefaults& defaults);

private:
    toolselection::ToolDefaultsChoice choice_;
    CTavDefaults* defaults_ = nullptr;
};
