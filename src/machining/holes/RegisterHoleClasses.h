#pragma once
// Registers the hole operation classes with the archive machinery and hands
// the hole kinds' factories to their descriptors; the number of classes
// registered.
int RegisterHoleClasses();
