#pragma once
// Plain records that tools exchange with their callers: the motions of a
// tool's move to its tool change position, the clearances of the work set-up
// that those motions read, the parameter rows of the tool lists and the
// cutting profile list of the hole operations.
//
// The machining framework turns the motion records into its own
// cutter-location records (type 14 rapid, 29 tool change motion, 10
// miscellaneous function) and fills the clearances from its work set-up;
// the tool model itself knows neither.
#include <memory>
#include <string>
#include <vector>

class CTavEntity;

// A coordinate of a motion that keeps the axis where it is.
constexpr double kToolMotionUnset = -999999.999;

// One record of a tool change motion.
struct CToolMotionRecord {
    enum : int { MISC_FUNCTION = 10, RAPID = 14, TOOL_CHANGE_MOTION = 29 };
    int nType = RAPID;
    double x = kToolMotionUnset;  // axial (the lathe's Z)
    double y = kToolMotionUnset;  // radial (the lathe's X as a radius)
    double z = kToolMotionUnset;
    int nMode = 0;
    int nFunction = 0;  // miscellaneous functions: the function's string id
};

using CToolMotionList = std::vector<CToolMotionRecord>;

// The two values of the work set-up that tool change motions read.
struct ToolChangeClearances {
    double dClearanceZ = 5.0;                     // axial retract position
    double dClearanceDiameter = kToolMotionUnset;  // outer clearance, a diameter
};

// The two-column list control of the tool lists (label, value).
class CToolParameterList {
public:
    virtual ~CToolParameterList() = default;
    // Inserts a row with its label in column 0; returns its index.
    virtual int InsertItem(int row, const std::string& label) = 0;
    virtual void SetItemText(int row, int column, const std::string& text) = 0;
};

// The lines of the cutting profile a hole tool hands to its hole operation.
using CToolProfileList = std::vector<std::unique_ptr<CTavEntity>>;

// Results of the builders (outline, views, silhouette records).
enum : int { TOOL_BUILD_FAILED = 0, TOOL_BUILD_OK = 1 };

// String ids the tool model shows or lists.
enum : unsigned {
    IDS_TOOL_CLASS_BEGIN = 25030,
    IDS_TOOL_HAND_LEFT = 25111,
    IDS_TOOL_HAND_RIGHT = 25112,
    IDS_TOOL_TEETH_SINGLE = 25113,
    IDS_TOOL_TEETH_MULTIPLE = 25114,
    IDS_TOOL_FORM_A = 25115,
    IDS_TOOL_FORM_B = 25116,
    IDS_TOOL_SPINDLE_STOP = 25143,
    IDS_TOOL_BUILD_FAILED = 40171,
    IDS_TOOL_BAD_FILE_FORMAT = 40706,
};
