#pragma once
// The folder into which the matrix debugging output goes, and the paths of
// files in it.
#include <cstddef>
#include <string>

// Stores the folder (at most 498 characters; longer ones are refused).
bool SetOutputFolder(const std::string& folder);
const std::string& GetOutputFolder();
// result = folder / name; returns its length, 0 (result cleared) when the
// name or the folder is empty.
std::size_t MakeOutputPath(const std::string& name, std::string& result);
