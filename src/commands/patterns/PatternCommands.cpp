/*
 * Creates point patterns from dialog values, single clicks or a file of coordinates, and edits
 * patterns already in the drawing. StartDialogPattern stores the accepted values and their kind in
 * the dialogs object, and DialogPatternStep later builds the pattern from them at the picked
 * point. ModifyPattern uses the same stored values when the pattern is to move, and replaces the
 * old object with a changed clone. ApplyValues and ValuesOf translate between the common value
 * structure and the separate pattern classes, so a new field or kind has to be handled in both.
 * Finished patterns are handed to the drawing, which owns them from then on.
 */
#include "commands/patterns/PatternCommands.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <istream>
#include <string>

#include "commands/CommandHost.h"
#include "commands/ObjectModifiers.h"
#include "geometry/objects/patterns/CPointPattern.h"
#include "geometry/objects/patterns/PPArcEq.h"
#include "geometry/objects/patterns/PPArcUnEq.h"
#include "geometry/objects/patterns/PPCircle.h"
#include "geometry/objects/patterns/PPGrid.h"
#include "geometry/objects/patterns/PPLineEq.h"
#include "geometry/objects/patterns/PPLineUnEq.h"
#include "geometry/objects/patterns/PPParGram.h"
#include "geometry/objects/patterns/PPRandom.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CUndoRecord.h"
#include "platform/base/FileException.h"
#include "platform/base/LineFileReader.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

namespace detail_patternCommands {

// Null until SetPatternDialogsFinder is called; FindPatternDialogs then finds only hosts that are
// dialogs objects themselves.
PatternDialogsFinder g_finder = nullptr;

constexpr unsigned kPromptCentre = 50170;
constexpr unsigned kPromptStart = 50190;
constexpr unsigned kPromptRandom = 50132;
constexpr unsigned kAskStart = 50087;
constexpr unsigned kAskCentre = 50089;
constexpr unsigned kPromptNewStart = 50015;
constexpr unsigned kPromptNewCentre = 50016;
constexpr unsigned kRandomRefused = 50090;
constexpr unsigned kBadPointsLine = 40686;
constexpr unsigned kEmptyFile = 46204;
// The bytes of a points file line that are read: two numbers fit many times.
constexpr std::size_t kMaxPointsLine = 4096;

// Only the first %s is replaced, and by plain text substitution, so percent signs within the path
// are not taken as formats. A text without %s comes back unchanged.
std::string WithPath(unsigned id, const std::string& path)
{
    std::string text = platform::LoadString(id);
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}
constexpr platform::COLORREF kImportedPatternColour = 0x00FFFF;

// Decides whether prompts and questions speak of a centre or of a start point.
bool IsCentred(int kind)
{
    return kind == CPointPattern::KIND_CIRCLE || kind == CPointPattern::KIND_ARC_EQUAL ||
           kind == CPointPattern::KIND_ARC_UNEQUAL;
}

// The layer colour that a command's dialog opens with: the third for the
// lines and the grid, the second for the others.
platform::COLORREF OfferedColour(CEntityList& drawing, int commandId)
{
    CLayer* layer = drawing.GetCurrentLayer();
    if (layer == nullptr)
        return 0xFFFFFF;
    using namespace patterncommands;
    const bool third = commandId == CMD_LINE_EQUAL || commandId == CMD_LINE_UNEQUAL ||
                       commandId == CMD_GRID;
    return third ? layer->GetColor3() : layer->GetColor2();
}

// Builds a preview from the kept values at X and Y zero and the current Z, and passes its
// ownership to the dialogs object. If the values are refused, ShowPreview receives null.
void ShowPreviewOf(CCommandHost& host, CPatternDialogs& ui)
{
    rxyzcoord_record origin{};
    host.Drawing()->GetCurrentZ(&origin);
    origin.x = origin.y = 0.0;
    // MakePattern takes the values by non-const reference, so it works on a copy and the kept ones
    // remain for the step that places the pattern.
    CPatternValues values = ui.m_kept;
    std::unique_ptr<CPointPattern> preview =
        patterncommands::MakePattern(ui.m_nKeptKind, values, origin, 0);
    if (preview) {
        preview->SetColor(ui.m_kept.colour);
        preview->GeneratePoints(host.CurrentCommand(), ui.m_kept.colour);
    }
    ui.ShowPreview(std::move(preview));
    host.SetInputMode(1);
    host.Invalidate();
}

// Whitespace as the scan format's blank and %lf skip it.
std::size_t SkipBlanks(const std::string& s, std::size_t i)
{
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// Reads one number from position i and moves i just behind it; value is written only on success.
// "12.5abc" gives 12.5 and leaves i at the letter a, so the caller decides what the rest means.
bool ScanNumber(const std::string& s, std::size_t& i, double& value)
{
    i = SkipBlanks(s, i);
    bool negative = false;
    // The sign is read by hand because std::from_chars does not accept a leading plus.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // A second sign has to be refused here: from_chars accepts a minus itself, so "+-5" would
    // otherwise be read as -5.
    if (i >= s.size() || s[i] == '+' || s[i] == '-')
        return false;
    double v = 0.0;
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), v);
    // from_chars also understands "inf" and "nan", which cannot be coordinates.
    if (result.ec != std::errc() || !std::isfinite(v))
        return false;
    i = static_cast<std::size_t>(result.ptr - s.data());
    value = negative ? -v : v;
    return true;
}

// The new pattern takes the old one's place under one undo record.
void RecordReplacement(CEntityList& drawing, std::unique_ptr<CPointPattern> pattern,
                       CTavEntity& old, platform::COLORREF colour)
{
    CPointPattern* added = pattern.get();
    drawing.AddEntityOnCurrentLayer(std::move(pattern), patterncommands::CMD_MODIFY, colour, 0,
                                    old.GetLayerId());
    CUndoRecord* record = drawing.BeginUndo(patterncommands::CMD_MODIFY);
    record->AddId2(added, 0);
    record->AddId(&old, 1);
}

// A clone of the picked pattern (its id, reference count, layer and pen
// kept, rotation tracking on) set from the values with its key point at p.
std::unique_ptr<CPointPattern> ChangedCopy(const CPointPattern& old, CPatternValues& values,
                                           const rxyzcoord_record& p, int commandId)
{
    std::unique_ptr<CTavEntity> clone = old.Clone();
    auto* copy = dynamic_cast<CPointPattern*>(clone.get());
    // On a failed cast or refused values, clone still owns the copy and frees it; the picked
    // pattern itself is not changed.
    if (copy == nullptr || patterncommands::ApplyValues(*copy, values, p, 1) == 0)
        return nullptr;
    // copy and clone point to the same object. Ownership is released only after the values were
    // accepted, and before the typed pointer takes over, so there is one owner at a time.
    clone.release();
    std::unique_ptr<CPointPattern> made(copy);
    made->SetColor(values.colour);
    made->RegeneratePoints(commandId, values.colour);
    return made;
}

}  // namespace detail_patternCommands

void SetPatternDialogsFinder(PatternDialogsFinder finder)
{
    detail_patternCommands::g_finder = finder;
}

// A host that is itself a dialogs object wins over the registered finder. The result may be null,
// so callers have to test it before use.
CPatternDialogs* FindPatternDialogs(CCommandHost& host)
{
    if (auto* ui = dynamic_cast<CPatternDialogs*>(&host))
        return ui;
    return detail_patternCommands::g_finder ? detail_patternCommands::g_finder(host) : nullptr;
}

namespace patterncommands {

// Gives 0 for a command without a dialog pattern, such as CMD_RANDOM; StartDialogPattern ends the
// command on 0.
int KindOfCommand(int commandId)
{
    switch (commandId) {
    case CMD_LINE_EQUAL: return CPointPattern::KIND_LINE_EQUAL;
    case CMD_LINE_UNEQUAL: return CPointPattern::KIND_LINE_UNEQUAL;
    case CMD_PARALLELOGRAM: return CPointPattern::KIND_PARALLELOGRAM;
    case CMD_GRID: return CPointPattern::KIND_GRID;
    case CMD_CIRCLE: return CPointPattern::KIND_CIRCLE;
    case CMD_ARC_EQUAL: return CPointPattern::KIND_ARC_EQUAL;
    case CMD_ARC_UNEQUAL: return CPointPattern::KIND_ARC_UNEQUAL;
    default: return 0;
    }
}

// Sets target from the values with its key point at p, by the first class that fits, and returns 0
// when the values are refused or the class has no branch, as with a random point. A refusal can
// leave target partly changed, so callers pass a new object or a clone that they can throw away.
int ApplyValues(CPointPattern& target, CPatternValues& v, const rxyzcoord_record& p,
                int takePitches)
{
    if (auto* line = dynamic_cast<CPointPatternLineEqual*>(&target)) {
        // ok stays 0 for an input mode that matches none of the three, so such values are refused.
        // The mode is stored only after its setter accepted the numbers.
        int ok = 0;
        if (v.inputMode == CPointPatternLineEqual::MODE_COUNT_PITCH)
            ok = line->SetByCountAndPitch(v.count, v.angle, v.pitch, p);
        else if (v.inputMode == CPointPatternLineEqual::MODE_COUNT_LENGTH)
            ok = line->SetByCountAndLength(v.count, v.angle, v.length, p);
        else if (v.inputMode == CPointPatternLineEqual::MODE_PITCH_LENGTH)
            ok = line->SetByPitchAndLength(v.pitch, v.angle, v.length, p);
        if (ok != 0)
            line->SetInputMode(v.inputMode);
        return ok;
    }
    if (auto* lineU = dynamic_cast<CPointPatternLineUnEqual*>(&target)) {
        // A clone made by ChangedCopy still carries the pitches of the old pattern, so they are
        // removed before the edited list is set.
        lineU->RemoveAllPitches();
        return lineU->SetParameters(v.pitches, v.angle, p, takePitches);
    }
    // The parallelogram and the grid share this branch. Their SetParameters takes no position, so
    // the start point follows separately once the numbers are accepted.
    if (auto* sides = dynamic_cast<CPointPatternSides*>(&target)) {
        if (sides->SetParameters(v.angle, v.angle2, v.length, v.breadth, v.count, v.count2) == 0)
            return 0;
        sides->SetStartPoint(p);
        return 1;
    }
    if (auto* circle = dynamic_cast<CPointPatternCircle*>(&target)) {
        int ok = 0;
        if (v.inputMode == CPointPatternCircle::MODE_COUNT)
            ok = circle->SetByNumberOfHoles(v.angle, v.count, v.diameter, p);
        else if (v.inputMode == CPointPatternCircle::MODE_PITCH)
            ok = circle->SetByAngularPitch(v.angle, v.angle2, v.diameter, p);
        if (ok != 0)
            circle->SetInputMode(v.inputMode);
        return ok;
    }
    if (auto* arc = dynamic_cast<CPointPatternArcEqual*>(&target)) {
        int ok = 0;
        if (v.inputMode == CPointPatternArcEqual::MODE_COUNT_PITCH)
            ok = arc->SetByCountAndPitch(v.count, v.pitch, v.radius, v.angle, p);
        else if (v.inputMode == CPointPatternArcEqual::MODE_PITCH_LAST)
            ok = arc->SetByPitchAndLastAngle(v.pitch, v.angle2, v.radius, v.angle, p);
        else if (v.inputMode == CPointPatternArcEqual::MODE_COUNT_LAST)
            ok = arc->SetByCountAndLastAngle(v.count, v.angle2, v.radius, v.angle, p);
        if (ok != 0)
            arc->SetInputMode(v.inputMode);
        return ok;
    }
    if (auto* arcU = dynamic_cast<CPointPatternArcUnEqual*>(&target)) {
        arcU->RemoveAllPitches();
        return arcU->SetParameters(v.pitches, v.angle, v.radius, p, takePitches);
    }
    return 0;
}

// Returns a pattern with its geometry set, or null for an unknown kind or refused values. Setting
// the colour and generating the points is left to the caller.
std::unique_ptr<CPointPattern> MakePattern(int kind, CPatternValues& v, const rxyzcoord_record& p,
                                           int takePitches)
{
    std::unique_ptr<CPointPattern> made;
    switch (kind) {
    case CPointPattern::KIND_LINE_EQUAL: made = std::make_unique<CPointPatternLineEqual>(); break;
    case CPointPattern::KIND_LINE_UNEQUAL: made = std::make_unique<CPointPatternLineUnEqual>(); break;
    case CPointPattern::KIND_PARALLELOGRAM: made = std::make_unique<CPointPatternParallelogram>(); break;
    case CPointPattern::KIND_GRID: made = std::make_unique<CPointPatternGrid>(); break;
    case CPointPattern::KIND_CIRCLE: made = std::make_unique<CPointPatternCircle>(); break;
    case CPointPattern::KIND_ARC_EQUAL: made = std::make_unique<CPointPatternArcEqual>(); break;
    case CPointPattern::KIND_ARC_UNEQUAL: made = std::make_unique<CPointPatternArcUnEqual>(); break;
    default: return nullptr;
    }
    if (ApplyValues(*made, v, p, takePitches) == 0)
        return nullptr;
    return made;
}

// The reverse of ApplyValues, used to open the dialog on an existing pattern. Fields the kind does
// not use keep their defaults, and the branches must fill what ApplyValues reads for the same
// class.
CPatternValues ValuesOf(const CPointPattern& pattern)
{
    CPatternValues v;
    v.colour = pattern.GetColor();
    v.modify = 1;
    // Takes the position that two of the getters also deliver. It is not returned, as callers get
    // the place from GetKeyPoint.
    rxyzcoord_record p;
    if (auto* line = dynamic_cast<const CPointPatternLineEqual*>(&pattern)) {
        v.inputMode = line->GetInputMode();
        v.count = line->GetCount();
        v.pitch = line->GetPitch();
        v.length = line->GetLength();
        v.angle = line->GetAngle();
    } else if (auto* lineU = dynamic_cast<const CPointPatternLineUnEqual*>(&pattern)) {
        lineU->GetParameters(v.angle, p);
        CPointPattern::CopyPitchList(lineU->GetPitchList(), v.pitches);
    } else if (auto* sides = dynamic_cast<const CPointPatternSides*>(&pattern)) {
        sides->GetParameters(v.angle, v.angle2, v.length, v.breadth, v.count, v.count2);
    } else if (auto* circle = dynamic_cast<const CPointPatternCircle*>(&pattern)) {
        v.inputMode = circle->GetInputMode();
        v.angle = circle->GetFirstAngle();
        v.diameter = circle->GetDiameter();
        v.count = circle->GetCount();
        v.angle2 = circle->GetPitch();
    } else if (auto* arc = dynamic_cast<const CPointPatternArcEqual*>(&pattern)) {
        v.inputMode = arc->GetInputMode();
        v.count = arc->GetCount();
        v.pitch = arc->GetPitch();
        v.radius = arc->GetRadius();
        v.angle = arc->GetFirstAngle();
        v.angle2 = arc->GetLastAngle();
    } else if (auto* arcU = dynamic_cast<const CPointPatternArcUnEqual*>(&pattern)) {
        arcU->GetParameters(v.angle, v.radius, p);
        CPointPattern::CopyPitchList(arcU->GetPitchList(), v.pitches);
    }
    return v;
}

// Returns 1 when the values were accepted and the command now waits for a point. In the other
// cases it ends the command, returns 0 and leaves the earlier kept values alone.
int StartDialogPattern(CCommandHost& host, int commandId)
{
    namespace d = detail_patternCommands;
    CPatternDialogs* ui = FindPatternDialogs(host);
    CEntityList* drawing = host.Drawing();
    const int kind = KindOfCommand(commandId);
    if (ui == nullptr || drawing == nullptr || kind == 0) {
        host.Done();
        return 0;
    }
    CPatternValues values;
    values.colour = d::OfferedColour(*drawing, commandId);
    if (ui->EditPattern(kind, values) != 1) {
        host.Done();
        return 0;
    }
    // The kept values and kind must be set before ShowPreviewOf, which builds the preview from
    // them. values is moved from here and not used again.
    ui->m_kept = std::move(values);
    ui->m_nKeptKind = kind;
    host.Step() = 0;
    d::ShowPreviewOf(host, *ui);
    ui->SetPrompt(d::IsCentred(kind) ? d::kPromptCentre : d::kPromptStart);
    return 1;
}

// Places the pattern that StartDialogPattern kept, with p as its key point. Refused values add
// nothing.
void DialogPatternStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CPatternDialogs* ui = FindPatternDialogs(host);
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1 && ui != nullptr && drawing != nullptr) {
        std::unique_ptr<CPointPattern> pattern =
            MakePattern(ui->m_nKeptKind, ui->m_kept, p, 1);
        if (pattern) {
            pattern->SetColor(ui->m_kept.colour);
            pattern->GeneratePoints(host.CurrentCommand(), ui->m_kept.colour);
            drawing->AddEntityOnCurrentLayer(std::move(pattern), host.CurrentCommand(),
                                             ui->m_kept.colour, 1, 0);
        }
    }
    // The preview is removed and the command ended whatever happened above, including a call at a
    // step other than 1.
    if (ui != nullptr)
        ui->ShowPreview(nullptr);
    host.Done();
    host.Invalidate();
}

// Adds one point pattern at p, with no dialog or kept values. Unlike DialogPatternStep it does not
// call Done, so a further call adds another point.
void RandomStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return;
    CLayer* layer = drawing->GetCurrentLayer();
    const platform::COLORREF colour = layer ? layer->GetColor2() : 0xFFFFFF;
    auto pattern = std::make_unique<CPointPatternRandom>();
    pattern->SetPoint(p);
    pattern->SetColor(colour);
    pattern->GeneratePoints(CMD_RANDOM, colour);
    drawing->AddEntityOnCurrentLayer(std::move(pattern), CMD_RANDOM, colour, 1, 0);
    host.m_bObjectsSelected = 1;
    host.Invalidate();
}

// Takes the first two numbers of a line and ignores what follows: "10 20 30" gives 10 and 20. Only
// blanks are skipped, so "10,20" fails at the comma, and an empty line fails too. x and y are
// written only when both numbers were read.
bool ScanTwoNumbers(const std::string& line, double& x, double& y)
{
    std::size_t i = 0;
    double a = 0.0, b = 0.0;
    if (!detail_patternCommands::ScanNumber(line, i, a) ||
        !detail_patternCommands::ScanNumber(line, i, b))
        return false;
    x = a;
    y = b;
    return true;
}

}  // namespace patterncommands

namespace detail_patternCommands {

// Reads the lines nextLine gives: the reading of ReadPointsFile.
int ReadPointsLines(CEntityList& drawing, const std::function<bool(std::string&)>& nextLine, int& badLine)
{
    // Cleared first so that a result of 0 can be told apart: a positive badLine names an
    // unreadable line, while 0 means there was no current layer or a point could not be added.
    badLine = 0;
    // Points are placed on the current layer; a drawing without one takes none.
    if (drawing.GetCurrentLayer() == nullptr)
        return 0;
    // Opened at the first readable line and shared by the points after it, so the import forms one
    // undo record, and an empty file or a bad first line opens none.
    CUndoRecord* record = nullptr;
    std::string line;
    int number = 0;
    while (nextLine(line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        double x = 0.0, y = 0.0;
        if (!patterncommands::ScanTwoNumbers(line, x, y)) {
            // Lines count from 1 and blank ones count as bad: with "1 2", an empty line and "3 4",
            // badLine is 2. The points added before it stay in the drawing.
            badLine = number;
            return 0;
        }
        auto pattern = std::make_unique<CPointPatternRandom>();
        pattern->SetPoint(rxyzcoord_record{x, y, 0.0});
        if (record == nullptr)
            record = drawing.BeginUndo(patterncommands::CMD_POINT_POINT);
        CLayer* layer = drawing.GetCurrentLayer();
        pattern->GeneratePoints(patterncommands::CMD_POINTS_FILE, layer ? layer->GetColor() : 0xFFFFFF);
        // The drawing owns the pattern once it is added (and has destroyed
        // it when it refused it): it is found again by its id.
        const int id = drawing.AddEntityOnCurrentLayer(std::move(pattern), patterncommands::CMD_POINTS_FILE,
                                                       kImportedPatternColour, 0, 0);
        CTavEntity* added = id != 0 ? drawing.FindById(id) : nullptr;
        if (added == nullptr)
            return 0;
        record->AddId(added, 0);
    }
    // An input without lines also ends here with 1, so ReadPointsFileAt checks the line count as
    // well.
    return 1;
}

}  // namespace detail_patternCommands

namespace patterncommands {

// Reads from an open stream without showing messages; the caller learns the outcome from the
// result and badLine.
int ReadPointsFile(CEntityList& drawing, std::istream& file, int& badLine)
{
    return detail_patternCommands::ReadPointsLines(
        drawing, [&file](std::string& line) { return static_cast<bool>(std::getline(file, line)); }, badLine);
}

// Opens the file at path, reads its points and reports problems through the dialogs object.
// Returns 1 only when at least one line was read and none was refused.
int ReadPointsFileAt(CCommandHost& host, const std::string& path)
{
    namespace d = detail_patternCommands;
    CPatternDialogs* ui = FindPatternDialogs(host);
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return 0;
    // Without a dialogs object messages are dropped, but the reading still goes on.
    const auto report = [ui](const std::string& text) {
        if (ui != nullptr)
            ui->ShowMessage(text);
    };
    platform::LineFileReader file;
    platform::FileException error = file.Open(path);
    if (error.Failed()) {
        report(platform::FileExceptionMessage(error));
        return 0;
    }
    int badLine = 0;
    // Only the first two numbers of a line are read: the rest of a long line
    // is passed over without being held.
    const int result = d::ReadPointsLines(
        *drawing, [&file](std::string& line) { return file.Next(line, d::kMaxPointsLine); }, badLine);
    // Redraws before the error tests, because points may have been added before the reading
    // stopped.
    host.Invalidate();
    // The read loop cannot tell a failed read from the end of the file, so the reader's own error
    // is asked before the result is trusted.
    error = file.Error();
    if (error.Failed()) {
        report(platform::FileExceptionMessage(error));
        return 0;
    }
    // A 0 without a bad line gets no message here; the caller sees only the returned 0.
    if (result == 0 && badLine > 0)
        report(platform::LoadString(d::kBadPointsLine) + platform::FormatC("\n\n%s: %d", path.c_str(), badLine));
    else if (result == 1 && file.LineNumber() == 0)
        report(d::WithPath(d::kEmptyFile, path));
    return result == 1 && file.LineNumber() > 0 ? 1 : 0;
}

// Edits a picked pattern in one or two steps. Step 1 opens the dialog and asks about the key
// point: no replaces the pattern where it is, yes keeps the values and waits for a point, and
// another answer changes nothing. Step 2 replaces the pattern at the given point.
void ModifyPattern(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& point,
                   platform::DeviceContext*, int)
{
    namespace d = detail_patternCommands;
    auto* pattern = dynamic_cast<CPointPattern*>(object);
    CPatternDialogs* ui = FindPatternDialogs(host);
    CEntityList* drawing = host.Drawing();
    if (pattern == nullptr || ui == nullptr || drawing == nullptr) {
        host.Done();
        return;
    }
    const int kind = pattern->GetPatternKind();
    // Refused before the dialog, since ApplyValues has no branch for a random point.
    if (kind == CPointPattern::KIND_RANDOM) {
        ui->ShowMessage(platform::LoadString(d::kRandomRefused));
        host.Done();
        return;
    }
    if (host.Step() == 2) {
        // ChangedCopy gets a copy because it takes the values by non-const reference, while the
        // colour in m_kept is still needed for the replacement below.
        CPatternValues kept = ui->m_kept;
        std::unique_ptr<CPointPattern> changed = d::ChangedCopy(*pattern, kept, point, CMD_MODIFY);
        ui->m_kept.pitches.clear();
        ui->ShowPreview(nullptr);
        // Null means the values were refused; the old pattern then stays and no undo record is
        // opened.
        if (changed)
            d::RecordReplacement(*drawing, std::move(changed), *pattern, ui->m_kept.colour);
        host.Invalidate();
        host.Done();
        return;
    }
    if (host.Step() != 1)
        return;
    CPatternValues values = ValuesOf(*pattern);
    if (ui->EditPattern(kind, values) != 1) {
        host.Done();
        host.Invalidate();
        return;
    }
    const int answer = ui->AskYesNoCancel(d::IsCentred(kind) ? d::kAskCentre : d::kAskStart);
    if (answer == CPatternDialogs::ANSWER_YES) {
        ui->m_kept = std::move(values);
        ui->m_nKeptKind = kind;
        const rxyzcoord_record key = pattern->GetKeyPoint();
        ui->SetPrompt(d::IsCentred(kind) ? d::kPromptNewCentre : d::kPromptNewStart);
        // Puts the present key point in the entry field as X and Y with six decimals, such as
        // 10.000000,5.000000.
        ui->SetEntryText(platform::FormatC("%f,%f", key.x, key.y));
        d::ShowPreviewOf(host, *ui);
        // Returns without Done so that the command stays open for step 2.
        return;
    }
    if (answer == CPatternDialogs::ANSWER_NO) {
        // The old key point is passed on, so only the edited values change and the pattern stays
        // in place.
        std::unique_ptr<CPointPattern> changed =
            d::ChangedCopy(*pattern, values, pattern->GetKeyPoint(), CMD_MODIFY);
        if (changed)
            d::RecordReplacement(*drawing, std::move(changed), *pattern, values.colour);
    }
    host.Done();
    host.Invalidate();
}

}  // namespace patterncommands

namespace detail_patternCommands {
// Gives false for a null object too, since dynamic_cast of a null pointer yields null.
bool IsPattern(const CTavEntity* object)
{
    return dynamic_cast<const CPointPattern*>(object) != nullptr;
}
}  // namespace detail_patternCommands

// Pairs the test with its handler for the modify command. The handler casts the object again
// itself, so both have to agree on CPointPattern.
void RegisterPatternModifiers()
{
    modifyobject::RegisterModifier(&detail_patternCommands::IsPattern,
                                   &patterncommands::ModifyPattern);
}
