#pragma once
// Registers the turning operation classes for loading by name and hands
// the turning kinds' factories to their descriptors; the number of classes
// registered.
int RegisterTurningClasses();
