#pragma once
// Tells a custom object's library apart from any other file by reading its
// dynamic symbol table straight from the file, so that no code of a file
// that was not made as a custom object is ever run (loading a library runs
// its constructors).
#include <string>

namespace ncgen {

// The function every custom object exports to mark itself as made for this
// system; it is only looked up, never called.
constexpr const char* kCustomObjectMarker = "TavoCustomObjectMarker";

enum class CustomObjectFileKind {
    NotALibrary,  // unreadable, not a 64-bit little-endian ELF shared object of this machine, or damaged
    Unmarked,     // a shared object without the marker export
    Marked,       // a shared object that exports the marker function
};

// Reads only the ELF header, the section headers, the dynamic section, the
// one dynamic symbol table that section names and its string table, every
// read checked against the file's size and bounded, so the time taken grows
// with the file's size, whatever its tables claim.
CustomObjectFileKind InspectCustomObjectFile(const std::string& path);

}  // namespace ncgen
