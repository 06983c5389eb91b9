#pragma once
// The outline a finishing pass is written on when the control compensates
// the nose radius (G41/G42). A control offsets each element of the program
// by the nose radius, meets two offsets in an inside corner at their
// crossing and rounds an outside corner about its point. Where an element
// is shorter than the crossings at its ends need (a flat between two walls
// closer than the nose is wide, the back wall of a leaned groove), its
// offset runs backwards: a control stops with its interference alarm, one
// that does not check cuts back along it. The nose cannot reach such a
// stretch anyway; the outline written instead runs where the nose touches:
// along the profile up to where the nose leaves it and, round a centre
// where the nose touches both sides, on an arc a little wider than the nose
// to where it meets the profile again. Everything else stays as drawn,
// corners included, so the control's own corner handling is not replaced.
//
// The profiles are in an operation's frame with the nose on the right of
// the way (the side the nose offset of the display's path takes); a caller
// whose material lies on the right reverses the profile first.
class CContour;

namespace turning_ops {

// The profile with every stretch the nose cannot follow replaced as above.
// The result is the number of stretches replaced; the profile is left as it
// is when there is none, or when no outline could be found that a control
// follows forwards everywhere without the nose touching the profile closer
// than its radius (never seen; the profile then goes out as drawn).
int MakeOutlineTheNoseFollows(CContour& profile, double noseRadius);

// How far the nose centre of a control's compensation would run backwards
// along one element of the profile, the worst element (0: never). The
// profile's first element may start and its last end anywhere (a
// compensation starts up and ends on moves of its own).
double CompensationRunsBack(const CContour& profile, double noseRadius);

}  // namespace turning_ops
