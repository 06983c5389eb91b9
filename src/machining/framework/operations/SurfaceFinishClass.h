#pragma once
// The roughness classes of the turning operations' surface finish: which of
// the three classes a roughness value belongs to.

// Roughness class 0, 1 or 2 of a surface finish value; unit 0 micrometres,
// 1 microinches; -1 outside every class or for another unit. Each bound is
// widened by 1e-05; the classes overlap and the lower class wins.
int GetSurfaceFinishClass(int unit, double roughness);
