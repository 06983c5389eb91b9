#pragma once
// The entry points of the triangulation library and its process-wide
// state: the one solid, the triangle list of the face being triangulated,
// the sticky error code and the debug dump. Used from one thread only.
#include <memory>
#include <string>
#include <vector>

class CSolidFace;
class CSolidModel;

// Error codes (GetTriangulationError). No operation resets the code.
enum : int {
    TRIANGULATION_OK = 0,
    TRIANGULATION_BAD_VERTEX = 1,       // an edge names a vertex out of range
    TRIANGULATION_SHORT_FACE = 2,       // a face has fewer than three edges
    TRIANGULATION_FACE_FAILED = 3,      // a face cannot be triangulated (diagnostic)
    TRIANGULATION_STL_NOT_CREATED = 4,  // the STL file cannot be created
    TRIANGULATION_FACETS_FAILED = 5,    // the facets of a face cannot be written
    TRIANGULATION_NOT_OPENED = 6,       // the definition file cannot be opened
    TRIANGULATION_BAD_DEFINITION = 7,   // the definition file breaks the grammar
    TRIANGULATION_NO_EDGES = 8,         // the face to triangulate has no edges
    TRIANGULATION_NOT_MAPPED = 9,       // the face cannot be mapped into the XY plane
    TRIANGULATION_NO_ORIENTATION = 10,  // no loop orientation found
};

// Reads the definition file into the solid and keeps the STL path. 1
// success; 0 when the file is missing (no new code) or unreadable.
int LoadSolidDefinition(const std::string& definitionPath, const std::string& stlPath);
// Writes the solid as STL text to the kept path and empties the solid.
int WriteSolidStl();
// The name the simulation uses for WriteSolidStl.
inline int TriangulateSolid() { return WriteSolidStl(); }
int GetTriangulationError();
void SetTriangulationError(int code);

CSolidModel& TheSolidModel();
std::vector<std::unique_ptr<CSolidFace>>& SolidTriangleList();

// Appends "--- FACE : <header>---" and one line per edge (x and y of both
// ends) to the debug file. Nothing happens while no debug file is set (the
// default) or when it cannot be opened.
void DumpFace(const CSolidFace& face, const std::string& header);
void SetTriangulationDebugFile(const std::string& path);
const std::string& GetTriangulationDebugFile();
