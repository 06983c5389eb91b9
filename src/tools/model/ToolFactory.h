#pragma once
// Tool objects by tool class code (1 to 28) and by stored class name.
#include <memory>
#include <string>

class CToolData;

// An empty tool of the class; nullptr for codes outside 1 to 28.
std::unique_ptr<CToolData> CreateToolOfClass(int code);
// An empty tool of the stored class name (the 28 classes, the two
// intermediate bases and the base class); nullptr for other names.
std::unique_ptr<CToolData> CreateToolByClassName(const std::string& name);
// The class name of a code ("" outside 1 to 28).
std::string GetToolClassName(int code);
// The display name of a code (string 25030 + code; "" outside 1 to 28).
std::string GetToolClassDisplayName(int code);
// Makes sure every tool class is linked in and registered with the class
// registry, so that archives can create them by name. Returns the number of
// tool classes known by name.
int RegisterToolClasses();
