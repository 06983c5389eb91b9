#pragma once
// Makes sure that the serialisable classes of the entities are registered
// for reading archives: a static library drops object files that no code
// refers to, and archives create these classes only by their stored names.
void RegisterEntityClasses();
