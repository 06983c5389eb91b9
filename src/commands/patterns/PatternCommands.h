#pragma once
// The point pattern commands of the drawing: the seven dialog patterns (a
// dialog, a preview that follows the cursor, one click places the pattern),
// random points (one per click), the points file, and the modifier that
// Modify object runs on a pattern. The dialogs, questions and the preview
// are asked for through CPatternDialogs, which the shell implements with
// windows and tests without.
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "core/PointRecord.h"
#include "platform/base/DeviceContext.h"

class CCommandHost;
class CEntityList;
class CPointPattern;
class CTavEntity;

// The values of a pattern dialog, kept between the dialog and the click as
// the view keeps them (length, breadth, radius, angle, diameter, second
// angle, counts, pitch, input mode, pitch list).
struct CPatternValues {
    platform::COLORREF colour = 0xFFFFFF;
    int modify = 0;
    int inputMode = -1;
    double length = 0.0;
    double breadth = 0.0;
    double radius = 0.0;
    double angle = 0.0;
    double diameter = 0.0;
    double angle2 = 0.0;
    double pitch = 0.0;
    int count = 0;
    int count2 = 0;
    std::vector<double> pitches;
};

class CPatternDialogs {
public:
    // Answers of the questions.
    enum : int { ANSWER_CANCEL = 2, ANSWER_YES = 6, ANSWER_NO = 7 };

    virtual ~CPatternDialogs() = default;
    // The dialog of the pattern kind on the values; 1 OK (values taken over), 0 Cancel.
    virtual int EditPattern(int kind, CPatternValues& values) = 0;
    // A question with Yes, No and Cancel.
    virtual int AskYesNoCancel(unsigned messageId) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // The pattern drawn at the cursor while the command waits for its
    // point (its key point at the cursor); null takes it away.
    virtual void ShowPreview(std::unique_ptr<CPointPattern> preview) = 0;
    virtual void SetPrompt(unsigned) {}
    // The entry field's text (the old reference point of a modification).
    virtual void SetEntryText(const std::string&) {}
    // The file dialog of the points file; 1 with the chosen path.
    virtual int ChoosePointsFile(std::string& path) = 0;

    // What the view keeps between the dialog and the point.
    CPatternValues m_kept;
    int m_nKeptKind = 0;
};

// How the commands find the dialogs of a host: the host itself when it
// implements CPatternDialogs, else the finder that the shell installs.
using PatternDialogsFinder = CPatternDialogs* (*)(CCommandHost& host);
void SetPatternDialogsFinder(PatternDialogsFinder finder);
CPatternDialogs* FindPatternDialogs(CCommandHost& host);

namespace patterncommands {

// Command ids.
enum : int {
    CMD_RANDOM = 20028,
    CMD_LINE_EQUAL = 20029,
    CMD_LINE_UNEQUAL = 20030,
    CMD_PARALLELOGRAM = 20031,
    CMD_GRID = 20032,
    CMD_CIRCLE = 20033,
    CMD_ARC_EQUAL = 20034,
    CMD_ARC_UNEQUAL = 20035,
    CMD_POINTS_FILE = 20036,
    CMD_POINT_POINT = 20041,
    CMD_MODIFY = 20124,
};

// The pattern kind of a dialog pattern command, 0 for another id.
int KindOfCommand(int commandId);
// A pattern of the kind set from the values with its key point at p by the
// values' input mode; null when the kind's setter refuses the values.
std::unique_ptr<CPointPattern> MakePattern(int kind, CPatternValues& values,
                                           const rxyzcoord_record& p, int takePitches);
// Sets the pattern (of any kind) from the values with its key point at p,
// its pitch list replaced; 0 when the kind's setter refuses the values.
int ApplyValues(CPointPattern& target, CPatternValues& values, const rxyzcoord_record& p,
                int takePitches);
// The dialog values of a pattern (its getters chosen by its input mode,
// its pitch list), with its colour and modify flag 1.
CPatternValues ValuesOf(const CPointPattern& pattern);

// After the command state was set: the dialog; Cancel ends the command; OK
// keeps the values and shows the preview. 1 when the dialog ended with OK.
int StartDialogPattern(CCommandHost& host, int commandId);
// The click of a dialog pattern: at step 1 the pattern is placed with an
// undo record of its own; the command ends.
void DialogPatternStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                       int inputKind);
// Every point is one random point with its own undo step; the command goes on.
void RandomStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                int inputKind);

// Reads a points file: each line two numbers, as "%lf %lf" reads them;
// each becomes a random point on the current layer, all under one undo
// record. A line that is not two numbers stops the reading with 0 and its
// line number (from 1) in badLine; the points before it stay.
int ReadPointsFile(CEntityList& drawing, std::istream& file, int& badLine);
// The first two numbers of a line as "%lf %lf" scans them (C locale); false
// when the line does not begin with two finite numbers.
bool ScanTwoNumbers(const std::string& line, double& x, double& y);
// The Points from file command after its file dialog: opens and reads the
// file, reports what stopped it (with the line). 1 when the whole file was read.
int ReadPointsFileAt(CCommandHost& host, const std::string& path);

// The modifier of Modify object for point patterns.
void ModifyPattern(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& point,
                   platform::DeviceContext* dc, int inputKind);

}  // namespace patterncommands

// Start-up registration of the pattern modifier with Modify object.
void RegisterPatternModifiers();
