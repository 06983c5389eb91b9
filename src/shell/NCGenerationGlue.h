#pragma once
// The shell's side of NC generation and scripting: the 'NC program',
// Machine, Script and Install custom objects commands of the main view.
#include <string>

class CMainFrame;
class CTAVOView;
class QWidget;

namespace ncgenerationglue {

void OnNCProgram(CTAVOView& view);
// 40440: whether to create the missing machines database at the path.
bool AskCreateMachinesDatabase(const std::string& path);
// The document's Machine command and the toolbar's machine buttons.
void OnMachine(CTAVOView& view);
// The wizard's configuration page: 'Machines' (5726) and 'Install
// postprocessors' (7113), each after MACHINES.mdb is open (created on the
// user's word when missing).
void RunMachinesDialog(QWidget* owner);
void RunInstallPostDialog(QWidget* owner);
// The main program a generation wrote, shown in the NC program page of the
// main window's pane sheet; false when it cannot be read.
bool ShowGeneratedProgram(const std::string& path);
// Utilities > Script: runs a script of the program folder.
void OnScript(CTAVOView& view);
// Draw > Custom objects, and the installation of a custom object's library.
void OnCustomObjects(CTAVOView& view);
void OnInstallCustomObjects(CTAVOView& view);
// Shows Draw > Custom objects only while a custom object is installed.
void ShowCustomObjectsItem(CMainFrame& frame);

}  // namespace ncgenerationglue
