#pragma once
// The work materials offered by the set-up sheets: names with their ids,
// read from the tool database's work material table.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Dialog;
}

using SetUpMaterialRows = std::vector<std::pair<std::string, long>>;

// Names and ids of every work material (empty after a reported failure).
SetUpMaterialRows ReadSetUpMaterials();
// Fills a combo box of the dialog with them (item data = id).
void FillSetUpMaterialCombo(platform::Dialog& dialog, int comboId);
// Selects the material with the id; false when the combo has none.
bool SelectSetUpMaterial(platform::Dialog& dialog, int comboId, long id);

// The "?" button beside the material: it shows its picture, the help
// sign, and opens the help on work materials.
void AddMaterialHelpButton(platform::Dialog& dialog, int buttonId);

// Tests: materials from here instead of the database (empty function: the database again).
void SetSetUpMaterialSourceForTesting(std::function<SetUpMaterialRows()> source);
