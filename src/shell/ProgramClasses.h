#pragma once
// What must be in place before the first document, tool list or defaults
// file is read: every archived class family known to the archives by its
// stored name, the TrueType text entity among them, and the curve library
// installed as the spline entity's fitting service. Safe to call again.
void RegisterProgramClasses();
