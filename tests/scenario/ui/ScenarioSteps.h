#pragma once
// Steps that several scenarios take the same way a user takes them: the
// shipped post-processor installed through the wizard, the machine chosen,
// the NC program written, an NC program's tools assigned in the 'Configure'
// sheet and the bar on the machine given in the blank dialog.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace referencejobs {
struct ReferenceJobRow;
}

namespace scenario {

class ScenarioApp;

// Installs the shipped post through the wizard's Configure page; then the
// wizard goes again.
void InstallShippedPost(ScenarioApp& app);
// NCprogram/Machine: the first machine of the list selected.
void SelectFirstMachine(ScenarioApp& app);
// NCprogram/NCprogram: the program's name and folder typed in, the
// generation waited for; the text of the program written.
std::string WriteNCProgram(ScenarioApp& app, const std::filesystem::path& program);
// The 'Configure' sheet that shows next: every row of the program's tool
// numbers gets the first tool of the type; then OK (or Cancel).
void AnswerConfigureSheet(ScenarioApp& app, const std::string& toolType, int expectedRows, bool ok = true);
// Toolpath/Start in the mode ("Line mode", "Solid mode") with Go to End:
// the run steps the job's motions to the end (more than `motions`), the
// view shows it (never a frame of one colour), and the menus greyed during
// the run come back.
void SimulateJobToTheEnd(ScenarioApp& app, const std::string& mode, std::size_t motions = 10);
// The blank dialog that shows next: a bar of the diameter and length, its
// face at the Z.
void AnswerBarStock(ScenarioApp& app, const std::string& length, const std::string& diameter,
                    const std::string& faceZ);
// A hole's point on the axis 2 in front of the face, drawn in the Geometry
// mode (Point pattern/Points - random); back in the Machining mode.
void DrawHolePointInFrontOfTheFace(ScenarioApp& app);
// The lines of the job's drawing.
std::size_t DrawnLineCount(ScenarioApp& app);
// Draw/Line/Point - point from each point typed ("X,Z", X the diameter in a
// new job) to the next, each line waited for.
void DrawPolyline(ScenarioApp& app, const std::vector<std::string>& points);
// The open chain of DrawPolyline, the view zoomed to it, made a contour by
// Draw/Define contour/Auto contour picked at (z, r), saved as a contour.
void DrawAutoContour(ScenarioApp& app, const std::vector<std::string>& points, double z, double r);
// Draw/Define part with the outline clicked at (z, r), then Draw/Define
// blank answered with a bar of the length and diameter, its face at the Z.
void DefinePartOnBar(ScenarioApp& app, double z, double r, const std::string& length, const std::string& diameter,
                     const std::string& faceZ);

// The reference job of the row (or of the row of that name) as the program
// saved it: built, its toolpaths made, written as a job file in the user's
// folder; withLayers gives it the layers of a new job, for a job the user
// draws on.
std::filesystem::path SavedJob(ScenarioApp& app, const referencejobs::ReferenceJobRow& row, bool withLayers = false);
std::filesystem::path SavedJob(ScenarioApp& app, const std::string& rowName, bool withLayers = false);

}  // namespace scenario
