#pragma once
// The profile: the program's persistent settings under organisation "VARNE",
// application "Lorvo_Zeza 8.1", addressed by section and entry as the
// program's code names them ("Config", "Temp directory" ...). Backed by
// QSettings; tests point it at a temporary folder.
#include <string>

namespace platform {

int GetProfileInt(const std::string& section, const std::string& entry, int defaultValue);
bool WriteProfileInt(const std::string& section, const std::string& entry, int value);
std::string GetProfileString(const std::string& section, const std::string& entry,
                             const std::string& defaultValue = std::string());
bool WriteProfileString(const std::string& section, const std::string& entry,
                        const std::string& value);
// Binary entries (window placements and the like).
std::string GetProfileBinary(const std::string& section, const std::string& entry);
bool WriteProfileBinary(const std::string& section, const std::string& entry,
                        const std::string& bytes);
// Removes an entry, or a whole section when entry is empty.
void RemoveProfileEntry(const std::string& section, const std::string& entry);
// Makes sure pending writes are on disk.
void SyncProfile();

// Tests: keep the profile in an INI file at this path instead of the user's
// settings; an empty path goes back to the normal profile.
void SetProfileFileForTesting(const std::string& iniPath);

}  // namespace platform
