#pragma once
// What the turning dialogs share: the smallest accepted length, the largest
// number a field takes, and the yellow focus and blue group titles.
#include <functional>
#include <string>

class CContour;
class CSaveAsDefaultDlg;
class CTavContourZezaDefaults;
class CToolData;

namespace platform {
class Dialog;
class PropertySheet;
}

namespace turning_ui {

constexpr double kMaxField = 99999.999;

// The program-wide smallest accepted length of the document's unit.
inline double GeometryTolerance(int inchUnits) { return inchUnits != 0 ? 0.00005 : 0.001; }

// The operation name and the rows of the safe approach distance and the
// finish allowance (X and Z each) of the contour-family dialogs, by the ids
// each dialog gives its edits.
struct HeaderIds {
    int name;
    int safeX;
    int safeZ;
    int allowanceX;
    int allowanceZ;
};
void AddNameApproachAndAllowanceRows(platform::Dialog& dialog, const HeaderIds& ids);

// The operation name field: false (40161 shown, the field focused) when it
// is empty, else its text in name.
bool ReadOperationName(platform::Dialog& dialog, int id, std::string& name);

// The unit labels of a cutting speed ("m/min" or "ft/min") and a feed
// ("mm/rev" or "inch/rev") by the document's inch flag.
void SetSpeedAndFeedUnits(platform::Dialog& dialog, int inchUnits, int speedLabel, int feedLabel);

// The check state of a flag (any non-zero value checks).
int Checked(int on);

// Group box titles drawn in blue.
void ColourGroupTitles(platform::Dialog& dialog, const int* ids, int count);

// How a dialog runs its 'Save as default' confirmation (tests answer it).
using RunSaveAsDefault = std::function<int(CSaveAsDefaultDlg&)>;
int RunSaveAsDefaultModal(CSaveAsDefaultDlg& dialog);

// How a dialog runs its advanced settings sheet (tests drive it headless).
using RunSheet = std::function<int(platform::PropertySheet&)>;
int RunSheetModal(platform::PropertySheet& sheet);

// 0 when the tool (a form tool's base tool) is not rotated, 1 when it is
// rotated by +90 degrees, 2 for any other angle.
int ToolRotationCode(const CToolData* tool);

// The tool's class for the approach and position choices; 0 without a tool.
int ToolSideClass(const CToolData* tool);

// The corner feed row's value of 'Save as default': "<factor> X Feed rate".
std::string CornerFeedText(double factor);

// The approach and position rows of 'Save as default' for turning tool
// classes (20 external, 21 and 22 internal); other classes add none.
void AddApproachRows(CSaveAsDefaultDlg& dialog, int toolClass, int approach, int position);

// The approach and position a turning tool class stores as defaults (the
// same classes as AddApproachRows; other classes store none).
void StoreApproachDefaults(CTavContourZezaDefaults& defaults, int toolClass, int approach,
                           int position);

// The roughing and finishing switches of an operation's process (1 finishing
// only, 5 both, any other roughing only), and the process they give back; with
// both switches off the process stays as it was.
void PassesOfProcess(int process, int& roughingOn, int& finishingOn);
int ProcessOfPasses(int roughingOn, int finishingOn, int process);

// The machining area of the contour dialogs: the area shape and joins the
// section gives, or the ones saved when the dialog opened while undercuts
// are omitted.
struct MachiningArea {
    int shape = 0;
    int startJoin = 0;
    int endJoin = 0;
};
void DetectMachiningArea(const CToolData* tool, int commandId, const CContour* partSection,
                         int omitUndercuts, const MachiningArea& saved, int& shape,
                         int& startJoin, int& endJoin);

}  // namespace turning_ui
