#pragma once
// Start-up registrations of the point patterns: their classes for reading
// archives (a static library drops classes created only by name) and their
// modifiers for Modify object.
void RegisterPatternClasses();
void RegisterPatternModifiers();
