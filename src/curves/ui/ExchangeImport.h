#pragma once
// The windows of the DXF and IGES imports: the options dialog, the wait
// cursor while the file is read and the Yes/No questions of the readers.
// The view's import commands call these; the readers themselves never ask.
#include <functional>
#include <string>

class CDxfImportDlg;
class CDxfReader;
class CEntityList;
class CIgesReader;

namespace platform {
class DeviceContext;
}

// Runs the options dialog (modal unless a runner is given; tests answer it
// themselves) and returns its result.
using ImportDialogRunner = std::function<int(CDxfImportDlg&)>;

// Asks for the options, then reads the file under the wait cursor. 1:
// cancelled, declined or read; -1: the file cannot be opened or holds no
// DXF drawing (the command then shows 40089).
int RunDxfImport(CDxfReader& reader, CEntityList* list, const std::string& path,
                 platform::DeviceContext* dc, int documentUnits,
                 const ImportDialogRunner& runDialog = {});
// Asks for the options, then reads the file. 1: cancelled, declined or
// read; 0: the file cannot be opened; -1: no IGES file, or document units
// neither 0 nor 1.
int RunIgesImport(CIgesReader& reader, CEntityList* list, const std::string& path,
                  platform::DeviceContext* dc, int documentUnits,
                  const ImportDialogRunner& runDialog = {});
// The drawing's IGES import entry: runs a reader on the drawing.
int ImportIges(CEntityList& list, const std::string& path, platform::DeviceContext* dc,
               int documentUnits);
