#pragma once
// What each operation kind asks of the tool selection, in one row per
// kind: the classes the 'Select an existing tool' list takes and the
// columns it shows, the classes and form-tool bases the tool sheet's tree
// offers, the defaults kind of the default tools and the help pages. The
// tool windows are opened with the kind's stored number and look the row
// up here; the machining's kind descriptors hand the same row out.
#include <vector>

namespace toolselection {

enum class ToolListFamily { None, Turning, Grooving, Threading, Plain };

struct OperationToolRule {
    int kind = 0;
    // The 'Select an existing tool' list: the classes it takes (a form tool
    // as its base tool's class) and the columns it shows.
    std::vector<int> listClasses;
    ToolListFamily family = ToolListFamily::None;
    // External turning tools only when mounted at 0 degrees, and the
    // insert's rotation fixed in the form dialog.
    bool uprightExternalOnly = false;
    // The tool sheet's tree, in tree order, and the classes a form tool may
    // have as its base.
    std::vector<int> sheetClasses;
    std::vector<unsigned> formBases;
    // The defaults kind of the default tools; -1 for none.
    int defaultsKind = -1;
    // The help pages of the tool sheet and of the tool data dialog; 0 for none.
    unsigned sheetHelp = 0;
    unsigned dataHelp = 0;
    // The single tool dialog's tree when it differs from the sheet's.
    bool dialogTreeDiffers = false;
    std::vector<int> dialogClasses;
    std::vector<unsigned> dialogFormBases;
    // The tool must come to a point: a tip angle of 180 degrees is refused.
    bool pointedTip = false;
};

// The row of a kind (the tool change motion included); null for numbers
// that ask nothing of the tool selection.
const OperationToolRule* FindOperationToolRule(int kind);
const std::vector<OperationToolRule>& OperationToolRules();

}  // namespace toolselection
