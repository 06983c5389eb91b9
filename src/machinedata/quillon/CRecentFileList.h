#pragma once
// The builder's four recent files, kept in its own profile (company "VARNE",
// application "Quillon", section "Recent File List", entries "File1" on).
#include <string>
#include <vector>

namespace quillon {

std::vector<std::string> RecentFiles();
// Puts path first; the list keeps four entries.
void AddRecentFile(const std::string& path);

}  // namespace quillon
