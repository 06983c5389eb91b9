#pragma once
// Custom objects: shared libraries in the "customobjects" folder of the
// program folder that export
//   void TavoCustomObjectMarker(void);   (looked up in the file, never called)
//   const char* TavoCustomObjectDescription(void);
//   int GenerateGeometryData(const char* resultPath, short* declined);
// The object writes its geometry into the result file ("Output.txt" in the
// working folder), one record a line; declined = -1 means it wrote none.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/FileException.h"

class CContour;
class CEntityList;

namespace ncgen {

struct CCustomObjectInfo {
    std::string path;         // the library
    std::string description;  // shown in the list
};

// The folder custom objects are loaded from (never any other).
std::string CustomObjectFolder(const std::string& programFolder);
// Every library of that folder that exports the marker and both functions;
// a library is loaded only after its file showed the marker.
std::vector<CCustomObjectInfo> EnumerateRegisteredControls(const std::string& programFolder);

// The object's own help: a file beside its library with the library's name
// and the extension ".html", ".htm" or ".pdf" (in that order); empty when
// it has none.
std::string CustomObjectHelpFile(const CCustomObjectInfo& object);

// Loads the object, lets it write resultPath and reads the contour. 1 with
// a contour (declined: 1 without), 0 after a message. The result file is
// deleted afterwards.
int RunCustomObject(const CCustomObjectInfo& object, const std::string& resultPath,
                    std::unique_ptr<CContour>& contour);

struct CustomObjectResultRead {
    bool read = false;               // the whole file is in the contour
    platform::FileException error;   // the file could not be read
    int badLine = 0;                 // the first line whose record holds a number out of range
};
// Reads a result file into a contour of lines and arcs (Z 0). A record
// whose kind no integer holds, or with a number that is not finite, stops
// the reading at its line: the file then gives no contour.
CustomObjectResultRead ReadCustomObjectResult(const std::string& path, CContour& contour);

enum class InstallResult {
    Installed,         // copied into the folder
    NotALibrary,       // not a shared object of this machine, or damaged
    NotACustomObject,  // a shared object without the marker
    Failed,            // the copy could not be made
};
// Copies a custom object's library into the folder (through a temporary
// name) once its file showed the marker; none of its code runs. Shows the
// message of the result.
InstallResult InstallCustomObject(const std::string& library, const std::string& programFolder);

}  // namespace ncgen
