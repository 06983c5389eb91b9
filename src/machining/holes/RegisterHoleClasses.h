#pragma once
// Registers the hole operation classes with the archive machinery; the
// number registered.
int RegisterHoleClasses();
