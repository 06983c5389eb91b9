#include "platform/base/SystemError.h"

#include "platform/base/MessageService.h"

#include <cstring>

namespace platform {

std::string GetSystemErrorText(int errorCode)
{
    char buffer[256];
    // The GNU strerror_r gives a pointer to the text (ours or a static one).
    const char* text = strerror_r(errorCode, buffer, sizeof buffer);
    return text ? std::string(text) : std::string();
}

void ShowSystemErrorMessage(int errorCode)
{
    Messages().Show(GetSystemErrorText(errorCode), "Error", MB_OK | MB_ICONINFORMATION, 0);
}

}  // namespace platform
