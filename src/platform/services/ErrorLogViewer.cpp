/*
 * Shows a message box only when xdg-open cannot be started; what it does with the log afterwards
 * is not reported back.
 */
#include "platform/services/ErrorLogViewer.h"

#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/SystemError.h"
#include "platform/services/ProcessStarter.h"

#include <string>

namespace platform {

void ShowErrorLog()
{
    int error = 0;
    if (!ProcessStarter::StartDetached("xdg-open", {GetErrorLogPath()}, std::string(), &error))
        DoMessageBox(GetSystemErrorText(error), MB_OK);
}

}  // namespace platform
