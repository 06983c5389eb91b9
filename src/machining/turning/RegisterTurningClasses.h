#pragma once
// Registers the turning operation classes for loading by name; the number
// registered.
int RegisterTurningClasses();
