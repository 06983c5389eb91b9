#pragma once
// The shell's side of NC generation and scripting: the 'NC program',
// Machine, Script and Install custom objects commands of the main view.
#include <string>

class CMainFrame;
class CTAVOView;

namespace ncgenerationglue {

void OnNCProgram(CTAVOView& view);
// 40440: whether to create the missing machines database at the path.
bool AskCreateMachinesDatabase(const std::string& path);
// The document's Machine command and the toolbar's machine buttons.
void OnMachine(CTAVOView& view);
// Utilities > Script: runs a script of the program folder.
void OnScript(CTAVOView& view);
// Draw > Custom objects, and the installation of a custom object's library.
void OnCustomObjects(CTAVOView& view);
void OnInstallCustomObjects(CTAVOView& view);
// Shows Draw > Custom objects only while a custom object is installed.
void ShowCustomObjectsItem(CMainFrame& frame);

}  // namespace ncgenerationglue
