#pragma once
// The commands of NC generation and scripting: 'NC program', Machine (and
// the toolbar's machine buttons), Script, Custom objects and the
// installation of a custom object; and the machine dialogs that the
// wizard's configuration page opens.
#include <functional>
#include <string>

class CommandRegistry;
class QWidget;

namespace ncgenui {

void RegisterNCGenerationCommands(CommandRegistry& registry);

// 40440: whether to create the missing machines database at the path.
bool AskCreateMachinesDatabase(const std::string& path);
// 'Machines' (5726) and 'Install postprocessors' (7113), each after
// MACHINES.mdb is open (created on the user's word when missing).
void RunMachinesDialog(QWidget* owner);
void RunInstallPostDialog(QWidget* owner);
// Shows Draw > Custom objects only while a custom object is installed:
// show(command id, visible) sets the item.
void ShowCustomObjectsItem(const std::function<void(int, bool)>& show);

}  // namespace ncgenui
