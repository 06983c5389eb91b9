#pragma once
// The system's own texts for error codes (errno values here).
#include <string>

namespace platform {

std::string GetSystemErrorText(int errorCode);
// Shows that text in a box captioned "Error" with the information icon.
void ShowSystemErrorMessage(int errorCode);

}  // namespace platform
