#pragma once
// Three shop parts of our own, each built as a machinist builds it in the
// running program: the shipped post installed first, the half-section
// drawn by the entry bar and made the part, the stock given (a bar, or a
// tube or casting drawn around the part and made the blank through the
// wizard, since a bore is turned only where the blank has one: a drilling
// leaves the stock as it was), for bores the work set-up's Clearance ID
// set inside the stock's bore, the operations taken from the Machining
// menu with the library's tools and the dialogs' proposals (facings to
// size, contour turns roughed and finished), the machine chosen. Each
// leaves the app ready for scenario::WriteNCProgram; a refused operation
// fails the test.
namespace scenario {

class ScenarioApp;

namespace shopjobs {

// A bushing Ø60 x 40 from a tube Ø64/Ø22 x 52: an M36 x 1.5 internal thread
// (its minor Ø34.376 behind a 1 x 45 chamfer) from the face to Z-16, its
// relief Ø37 to Z-20, a bore Ø32 with an internal groove Ø36 from Z-25 to
// Z-29, a bore Ø26 from Z-32 through. Operations: facing, the outside
// contour, the bore roughed and finished by Contour turn, the internal
// groove and the relief, the internal thread.
void BuildSteppedBore(ScenarioApp& app);
// The same bushing with the work set-up's Clearance ID left at its default
// of 0: the internal operations take their default approach and end
// position all the same (each made with the note, allowed here, that it
// keeps its tool above the Clearance ID, where the tool's body clears the
// stock across the axis).
void BuildSteppedBoreAtDefaultClearanceId(ScenarioApp& app);

// A flanged bushing from a casting: a body Ø50 at the front (Z0 to Z-33)
// and a flange Ø80 to Z-45, a bore Ø30 through; the casting follows it
// with 2.5 on the diameters' radius and the flange's face and 3 on the
// front face, its bore cored Ø25, 7 longer behind the flange for the jaws. Operations: facing, the outside contour
// over body and flange, the bore.
void BuildFlangedBushingFromCasting(ScenarioApp& app);

// A disc Ø80 x 30 from a bar Ø84 with an axial groove in its front face,
// Ø40 to Ø52 and 4 deep, cut with the library's face grooving tool set to
// the right face; a facing and the outside turned first.
void BuildFaceGroove(ScenarioApp& app);

// For a job opened from its file (the walk's bushing): the shipped post
// and the machine chosen, then Machining/Turning/Finish turn appended after
// every other operation, with the library's external turning tool, over
// the back taper Ø58.646 to Ø56 and the Ø56 behind it (Z-20.802 to Z-50),
// the dialog's proposals taken: a finishing pass after a tool change that
// leads in at feed.
void AppendFinishTurnToTheBushing(ScenarioApp& app);

// A ring Ø46 x 30 with a 3 x 45 chamfer at each outside corner, from a bar
// Ø50 that goes on behind it to the chuck, parted off at Z-30 with the
// library's 3 mm blade set to its right reference edge and the dialog's
// parting type Chamfer at 3: the rear chamfer stands at the parting plane.
// A facing and the outside roughed and finished first.
void BuildChamferedRingPartedOff(ScenarioApp& app);

// A shaft Ø76 x 60 from a bar Ø80 with a V groove whose walls run from 10
// wide at Ø76 (Z-25 to Z-35) to 4 wide at its Ø66 bottom, grooved with the
// library's external grooving tool; the face turned first, then the OD
// contour (roughed and finished) and the groove, in either order.
void BuildVGroove(ScenarioApp& app, bool grooveFirst);

}  // namespace shopjobs
}  // namespace scenario
