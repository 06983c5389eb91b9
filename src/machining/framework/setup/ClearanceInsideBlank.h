#pragma once
// The work set-up's clearances against the job's blank.
struct BlankExtent;

// A clearance inside the blank sends every rapid to or from it through the
// stock: 40766 when the outer clearance diameter is below the blank's
// largest diameter, 40767 when the clearance Z is below the blank's largest
// Z, 0 when both clear it (touching counts as clear).
unsigned ClearanceInsideBlank(double clearanceOd, double clearanceZ, const BlankExtent& blank);
