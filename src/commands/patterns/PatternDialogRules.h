#pragma once
// The computations of the pattern dialogs, kept out of the windows so that
// tests reach them: the pitch proposals when holes cannot be evenly spaced
// and the rule by which two of three fields decide the third.

// Circle pattern, a pitch typed in (degrees): 1 when it divides the turn
// (within 0.001), else 0 with the proposal, a pitch that gives a whole
// number of holes; -1 for a pitch that gives no hole (0 or less).
int CirclePitchProposal(double pitch, double& proposal);
// Equal line, pitch and length given: 1 when the pitch divides the length
// (within 1e-05), else 0 with the proposal length / n.
int LinePitchProposal(double length, double pitch, double& proposal);
// Equal arc, pitch and both angles given: 1 accepted, 0 with a proposal,
// 2 when the span (last - first, no wrap) is below the pitch.
int ArcPitchProposal(double firstAngle, double lastAngle, double pitch, double& proposal);

// Two of three fields decide the third: x is the changed field, first and
// second the other two in the order the dialog names. Out: whether first and
// second are enabled. 'Filled' means the field is not empty.
void DecideThirdField(bool xFilled, bool firstFilled, bool secondFilled, bool& firstEnabled,
                      bool& secondEnabled);
